/*
 * Turns timeline text into input events sorted by time and feeds them to a Runner as its simulated
 * clock reaches them, or plays pseudo-random inputs instead. ReadTimeline cuts each line into
 * fields, checks the time, the verb and then its arguments; a rejected line adds one problem and
 * no event, and reading goes on. ApplyDue relies on the sorted order and on a position the caller
 * keeps between calls. RandomPlay needs no timeline: it draws from its own generator state and
 * reads the runner's inputs to choose between pressing and letting go.
 */
#include "runner/timeline.h"

#include <algorithm>
#include <charconv>

#include "runner/controller.h"

namespace padwright::runner {
namespace {

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        // Trailing blanks leave `end` equal to `at`, so no empty field is stored and a blank line
        // gives an empty list.
        if (end > at) fields.push_back(line.substr(at, end - at));
        at = end;
    }
    return fields;
}

// The whole text must be a number: "12x", "+5", an empty text or a value beyond a long gives
// nothing, while a leading minus is accepted.
std::optional<long> Integer(std::string_view text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "1500" milliseconds, or "1.5s" seconds.
std::optional<long> Time(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.back() != 's') {
        const auto ms = Integer(text);
        return ms && *ms >= 0 ? ms : std::nullopt;
    }
    text.remove_suffix(1);
    const std::size_t dot = text.find('.');
    // Without a dot the search gives npos and substr takes all that is left, so "2s" reads as 2;
    // ".5s" fails because the whole part is empty.
    const auto whole = Integer(text.substr(0, dot));
    if (!whole || *whole < 0 || *whole > 100'000'000) return std::nullopt;
    long ms = *whole * 1000;
    if (dot != std::string_view::npos) {
        std::string_view part = text.substr(dot + 1);
        if (part.empty() || part.size() > 3 || !Integer(part)) return std::nullopt;
        long fraction = *Integer(part);
        // Pads to three digits: in "1.5s" the 5 becomes 500, giving 1500 ms, and in "1.05s" it
        // becomes 50, giving 1050.
        for (std::size_t i = part.size(); i < 3; ++i) fraction *= 10;
        ms += fraction;
    }
    return ms;
}

}  // namespace

Timeline ReadTimeline(std::string_view text, const std::function<std::optional<int>(std::string_view)>& resolve,
                      std::vector<TimelineProblem>& problems) {
    Timeline timeline;
    int number = 0;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> f = Fields(line);
        if (f.empty()) continue;
        auto fail = [&](const std::string& why) { problems.push_back({number, why}); };
        const auto ms = Time(f[0]);
        if (!ms) {
            fail("'" + std::string(f[0]) + "' is not a time (milliseconds, or seconds ending in s)");
            continue;
        }
        if (f.size() < 2) {
            fail("no event after the time");
            continue;
        }
        const std::string_view verb = f[1];
        if (verb == "rumble") {
            // The count is tested first, so a short line never reads past its fields.
            const auto value = f.size() == 4 ? Integer(f[3]) : std::nullopt;
            if (f.size() != 4 || (f[2] != "A" && f[2] != "B") || !value) {
                fail("rumble wants a motor (A or B) and a value: TIME rumble A 40");
                continue;
            }
            timeline.events.push_back({*ms, InputEvent::Kind::Rumble, f[2] == "A" ? 0 : 1, static_cast<int>(std::clamp(*value, 0L, 100L))});
            timeline.lastMs = std::max(timeline.lastMs, *ms);
            continue;
        }
        if (verb != "press" && verb != "hold" && verb != "release" && verb != "set") {
            fail("'" + std::string(verb) + "' is not an event: press, hold, release, set or rumble");
            continue;
        }
        if (f.size() < 3) {
            fail(std::string(verb) + " wants a button's name");
            continue;
        }
        std::optional<int> id = ControllerConstant(f[2]);
        // The controller's own names win; `resolve` is asked only when they give no input or key,
        // and its answer must pass the same test.
        if (!id || !(IsControllerInput(*id) || IsKey(*id))) id = resolve(f[2]);
        if (!id || !(IsControllerInput(*id) || IsKey(*id))) {
            fail("'" + std::string(f[2]) + "' is not a button, stick, trigger or key");
            continue;
        }
        auto add = [&](long at, int value) {
            timeline.events.push_back({at, InputEvent::Kind::Input, *id, value});
            timeline.lastMs = std::max(timeline.lastMs, at);
        };
        if (verb == "set") {
            const auto value = f.size() == 4 ? Integer(f[3]) : std::nullopt;
            if (!value) {
                fail("set wants a value: TIME set PS4_RX -60");
                continue;
            }
            add(*ms, static_cast<int>(std::clamp(*value, -100L, 100L)));
        } else if (verb == "press") {
            const auto held = f.size() >= 4 ? Integer(f[3]) : std::optional<long>(100);
            if (!held || *held < 1 || f.size() > 4) {
                fail("press wants a name and, if given, the milliseconds it is held");
                continue;
            }
            // A press becomes two events: "100 press PS4_OPTIONS" sets 100 at 100 ms and 0 at 200
            // ms, and lastMs covers the release.
            add(*ms, 100);
            add(*ms + *held, 0);
        } else {
            if (f.size() != 3) {
                fail(std::string(verb) + " wants only a name");
                continue;
            }
            add(*ms, verb == "hold" ? 100 : 0);
        }
    }
    // Lines may come in any order, and a press's release can fall after later lines' events.
    // Stability keeps events of equal time in line order, so the later line has the last word.
    std::stable_sort(timeline.events.begin(), timeline.events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.ms < b.ms; });
    return timeline;
}

// Start `next` at 0 for a new run. An event between two cycles waits for the first call at or
// after its time: with 10 ms cycles, one at 15 ms is applied at 20.
void ApplyDue(const Timeline& timeline, std::size_t& next, Runner& runner) {
    for (; next < timeline.events.size() && timeline.events[next].ms <= runner.timeMs(); ++next) {
        const InputEvent& e = timeline.events[next];
        if (e.kind == InputEvent::Kind::Rumble) runner.SetGameRumble(e.id, e.value);
        else runner.SetInput(e.id, e.value);
    }
}

// A xorshift generator: a state of zero would stay zero, which is why the constructor replaces a
// zero seed with 1.
std::uint32_t RandomPlay::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

void RandomPlay::Apply(Runner& runner) {
    // About one change every 60 ms: a player's pace, not a storm.
    if (Next() % 6 != 0) return;
    // Of 100 draws, 0 to 4 change the rumble, 5 to 19 a key and the rest a controller input.
    const std::uint32_t what = Next() % 100;
    if (what < 5) {
        runner.SetGameRumble(static_cast<int>(Next() % 2), Next() % 3 == 0 ? 0 : static_cast<int>(Next() % 101));
        return;
    }
    if (what < 20) {  // a keyboard key
        const int key = kKeyBase + static_cast<int>(Next() % kKeyCount);
        runner.SetInput(key, runner.Input(key) ? 0 : 100);
        return;
    }
    const int id = static_cast<int>(Next() % 25);
    // One stick move in three returns to the centre; otherwise a remainder of 160 gives 60, within
    // -100 to 100. A trigger at rest gets 1 to 100, never 0, so its next turn lets it go.
    if (IsStickAxis(id)) runner.SetInput(id, Next() % 3 == 0 ? 0 : static_cast<int>(Next() % 201) - 100);
    else if (id == kRightTrigger || id == kLeftTrigger) runner.SetInput(id, runner.Input(id) ? 0 : static_cast<int>(Next() % 100) + 1);
    else runner.SetInput(id, runner.Input(id) ? 0 : 100);
}

}  // namespace padwright::runner
