// Inputs for a run: a timeline read from a small text format, and seeded
// random play.
//
//   # a comment; one event a line, at a time in milliseconds ("1500") or seconds ("1.5s")
//   0      hold    PS4_L2        held until released
//   100    press   PS4_OPTIONS   held 100 ms (or the milliseconds given after the name), then let go
//   900    release PS4_L2
//   1000   set     PS4_RX -60    a stick (-100 to 100) or trigger (0 to 100) at a value
//   1200   rumble  A 40          the game asks motor A (or B) for 40
//
// Names are the controller's buttons and keyboard keys, or a name the script
// defines for one ("Fire").
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runner/runner.h"

namespace padwright::runner {

struct InputEvent {
    long ms;
    enum class Kind : std::uint8_t { Input, Rumble } kind;
    int id;  // input or key; motor for rumble
    int value;
};

struct Timeline {
    std::vector<InputEvent> events;  // in the order of their times
    long lastMs = 0;
};

struct TimelineProblem {
    int line;
    std::string message;
};

// Reads a timeline; `resolve` gives the input of a name the script defines.
Timeline ReadTimeline(std::string_view text, const std::function<std::optional<int>(std::string_view)>& resolve,
                      std::vector<TimelineProblem>& problems);

// Sets the runner's inputs to the events due by its time, from `next` on.
void ApplyDue(const Timeline& timeline, std::size_t& next, Runner& runner);

// Seeded random play: now and then a button pressed or let go, a stick or
// trigger moved, a key, a rumble from the game.
class RandomPlay {
public:
    explicit RandomPlay(std::uint32_t seed) : state_(seed ? seed : 1) {}
    void Apply(Runner& runner);

private:
    std::uint32_t Next();
    std::uint32_t state_;
};

}  // namespace padwright::runner
