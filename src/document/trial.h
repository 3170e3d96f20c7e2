// Trying the work's script before it is pasted: a runner for the script,
// the inputs that keys, buttons on the screen and a real controller give it,
// what it sends to the game, its screen, the mods' switches and values as
// the quick toggles and the menu leave them, and the faults with their lines.
// The same in every front end; plain C++, no Qt. A front end steps it in
// real time and draws what it reads back.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generator/frame.h"
#include "runner/runner.h"
#include "settings/settings.h"

namespace padwright {

// Where an input comes from; each holds its own values and the runner gets
// them together (buttons and triggers the largest, sticks the sum).
enum class InputSource : std::uint8_t { Keys, Screen, Controller };
inline constexpr int kInputSources = 3;

// A part of a real controller, as the front ends' controller interfaces
// name them (south is the lower face button).
enum class PadPart : std::uint8_t {
    South, East, West, North, Back, Guide, Start, LeftStickClick, RightStickClick,
    LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Touchpad,
    UpperRightPaddle, UpperLeftPaddle, LowerRightPaddle, LowerLeftPaddle,
    LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger,
};
// The runner's input a part drives.
int InputOfPart(PadPart part);

// A key of the computer's keyboard and the controller input it drives: a
// button held at 100, or a stick pushed to one side. Keys are named as the
// script's keyboard keys are, without "KEY_" ("W", "SPACE"), and the others
// likewise ("UP", "BACKSPACE", "I").
struct KeyMapping {
    std::string_view key;
    int input;
    int value;
};
std::span<const KeyMapping> KeyMap();

// A line of the key map as shown: "W A S D" and "left stick (PS4_LX, PS4_LY)".
struct KeyMapLine {
    std::string keys;
    std::string what;
};

// What the Try it view says of the runner, in every front end.
inline constexpr std::string_view kTrialNote =
    "Try it runs the script on Padwright's reading of the language, not on the adapter: "
    "a script that runs here can still behave differently there.";

// What a front end says of a real controller.
enum class ControllerState : std::uint8_t { CannotBeUsed, NoneConnected, Connected };
// `detail`: why it cannot be used, or the controller's name.
std::string ControllerStatus(ControllerState state, std::string_view detail);

// A binding the script reads, as the player bound it.
struct BoundButton {
    std::string label;   // "Fire", "Aim Assist hold"
    std::string button;  // "PS4_R2", "KEY_W"
    int input;           // the runner's input or key
    std::string key;     // the computer's key that reaches it ("" when none)
};
// "Fire: PS4_R2"
std::string Describe(const BoundButton& bound);

// A switch of a mod as the script holds it now.
struct ModSwitchState {
    std::string label;     // as the quick toggle's binding or the menu names it
    std::string variable;  // the script's variable
    bool quickToggle;      // a group's switch (its quick toggle), else one mod's (the menu's)
    bool on;               // the mods run
};

// A value the menu adjusts, as the script holds it now.
struct ModValueState {
    std::string label;
    std::string variable;
    int value;
    int min, max;
};

// A fault at run time, with the script's line it happened on.
struct TrialFault {
    std::string text;      // "185: ModDigitMin[1] is ... (at 40 ms)"
    int line;
    std::string lineText;  // the script's line, blanks at its ends left out
};

// The inputs and outputs of one past cycle, for the strip of the last seconds.
struct CycleRecord {
    std::array<std::int8_t, runner::kControllerInputs> inputs;
    std::array<std::int8_t, runner::kControllerInputs> outputs;
};

class Trial {
public:
    // Runs the script generated for the settings `s`; the settings name the
    // mods' rows of the menu and the bindings.
    Trial(const Settings& s, const GenerationResult& script);

    // Whether the script runs; why not when it does not.
    bool running() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }

    // ---- Inputs ---------------------------------------------------------------
    // A controller input (0 to 36) or a keyboard key from one source, held
    // until changed; clamped to the input's range. A press let go again
    // before the next cycle still lasts that one cycle.
    void SetInput(InputSource source, int id, int value);
    int SourceInput(InputSource source, int id) const;
    void ReleaseAll(InputSource source);
    // A key of the computer's keyboard pressed or let go. A key the script
    // binds as a keyboard key reaches it as that key only; another key of
    // the script's keyboard list reaches it as a key and also drives the
    // key map's input. False when the key means nothing here.
    bool KeyDown(std::string_view key);
    bool KeyUp(std::string_view key);
    // The key that reaches an input through the key map ("" when none).
    std::string KeyFor(int input) const;
    std::vector<KeyMapLine> KeyMapLines() const;
    // A controller's parts, values as the runner counts them.
    void SetPart(PadPart part, int value) { SetInput(InputSource::Controller, InputOfPart(part), value); }

    // ---- Running ----------------------------------------------------------------
    // One cycle of the script with the inputs as they stand.
    void Step();
    long timeMs() const;
    int cycleMs() const;

    // ---- What it does -----------------------------------------------------------
    // The inputs the runner has and the outputs the game receives.
    // (A script that does not run gives 0s and a dark screen.)
    int Input(int id) const;
    int Output(int id) const;
    const runner::Screen& screen() const;
    runner::Family family() const;
    std::string InputName(int id) const { return runner::InputName(id, family()); }
    // The last seconds of inputs and outputs, oldest first.
    const std::deque<CycleRecord>& history() const { return history_; }
    static constexpr long kHistoryMs = 4000;
    // The OLED menu is open, and where it stands: a row of values() or of
    // switches().
    bool menuOpen() const;
    struct MenuPlace {
        bool onValues;
        std::size_t row;
    };
    std::optional<MenuPlace> menuPlace() const;

    const std::vector<BoundButton>& boundButtons() const { return bound_; }
    std::vector<ModSwitchState> switches() const;
    std::vector<ModValueState> values() const;
    std::vector<TrialFault> faults() const;

    // A variable of the script by name (nothing when it has none).
    std::optional<int> Variable(std::string_view name, int index = 0) const;

private:
    void ApplyKeys();
    void NotePress(int slot, int value);
    bool BoundAsKey(int keyId) const;

    runner::Runner runner_;
    std::string problem_;
    std::vector<std::string> lines_;  // of the script, for the faults
    std::vector<BoundButton> bound_;
    struct SwitchRow {
        std::string label, variable;
        bool quickToggle;
    };
    std::vector<SwitchRow> switchRows_;
    struct ValueRow {
        std::string label, variable;
        int min, max;
    };
    std::vector<ValueRow> valueRows_;
    // Per source: the controller's inputs, then the keyboard's keys.
    static constexpr int kSlots = runner::kControllerInputs + runner::kKeyCount;
    std::array<std::array<int, kSlots>, kInputSources> sources_{};
    std::set<std::string, std::less<>> heldKeys_;
    std::array<int, kSlots> pressedSinceStep_{};  // the farthest value set since the last cycle
    std::deque<CycleRecord> history_;
    runner::Screen dark_;
};

}  // namespace padwright
