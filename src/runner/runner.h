// Runs a script Padwright generated on a virtual controller, the way
// Padwright reads the language (not the adapter's own behaviour): `init`
// once, then on every cycle `main` and, beside it, the running combos one
// step at a time. A front end loads a script, sets the inputs, steps cycles
// and reads the outputs, the OLED screen, the recorded rumble and light calls
// and the faults, each with its line. Plain C++; no Qt.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runner/controller.h"
#include "runner/screen.h"

namespace padwright::runner {

// What went wrong at run time; each is reported once per line, counted after.
enum class FaultKind : std::uint8_t {
    IndexOutOfRange,   // past the variables, an array or a table
    DivisionByZero,    // "/" or "%" by 0
    OffScreen,         // printf past the screen's edges, putc_oled outside the line
    NeverYields,       // a loop or combo step that does not end within the cycle
    Undeclared,        // a name, function or combo the script never declares
    NoSuchInput,       // an input number the controller does not have
    WaitOutsideCombo,  // wait() in main, init or a function
    TooDeep,           // calls nested past the runner's depth
};

struct Fault {
    FaultKind kind;
    int line;             // from 1
    std::string message;  // in the player's words
    long firstMs;         // simulated time of the first one
    long count;
};

// "LINE: message", and " (N times, first at T ms)" when repeated.
std::string DescribeFault(const Fault& fault);

// A script the runner cannot read, at its line.
struct LoadProblem {
    int line;
    std::string message;
};

// A rumble or light call, at its simulated time.
struct RecordedCall {
    enum class Kind : std::uint8_t { SetRumble, ResetRumble, SetRgb, ResetLeds } kind;
    long ms;
    int a = 0, b = 0, c = 0;  // motor and value; or red, green and blue
};

// A text drawn on the screen and still there (a clear or a filled rectangle
// over it removes it).
struct ScreenText {
    int x, y, font;
    std::string text;  // character codes; 127 to 136 are the controller symbols
};

class Program;  // a loaded script

class Runner {
public:
    Runner();
    ~Runner();
    Runner(Runner&&) noexcept;
    Runner& operator=(Runner&&) noexcept;

    // Reads the script; problems when it cannot be run (nothing runs then).
    std::vector<LoadProblem> Load(std::string_view script);
    bool loaded() const;

    // Settings of the run, before the first Step.
    void SetCycleMs(int ms);
    void SetSeed(std::uint32_t seed);
    void SetSlot(int slot);

    // Inputs, held until changed: a controller input (0 to 36) or a key
    // (kKeyBase + n); the game's rumble request of a motor (0 or 1).
    void SetInput(int id, int value);
    void SetGameRumble(int motor, int value);
    int Input(int id) const;

    // One cycle: the first also runs `init`.
    void Step();
    // Cycles until `ms` of simulated time have passed.
    void RunFor(long ms);
    long timeMs() const;
    int cycleMs() const;

    // After a Step: what the game receives.
    int Output(int id) const;
    int Rumble(int motor) const;                        // 0 to 100 reaching the motor
    std::optional<std::array<int, 3>> Light() const;    // none: the game's own
    const Screen& screen() const;
    const std::vector<ScreenText>& texts() const;
    const std::vector<RecordedCall>& calls() const;     // the last kRecordedCalls
    static constexpr std::size_t kRecordedCalls = 4096;

    const std::vector<Fault>& faults() const;

    // The script's own names: a variable's value (with the index rule:
    // `index` reaches the variables after it), a define's or an adapter
    // constant's value; nothing for a name the script does not have.
    std::optional<int> Variable(std::string_view name, int index = 0) const;
    bool SetVariable(std::string_view name, int value, int index = 0);
    std::optional<int> Constant(std::string_view name) const;
    // The family of the buttons the script names.
    Family family() const;
    // Whether the script declares a combo, or runs it now.
    bool HasCombo(std::string_view name) const;
    bool ComboRunning(std::string_view name) const;

private:
    std::unique_ptr<Program> program_;
};

}  // namespace padwright::runner
