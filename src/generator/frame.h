// The frame of a script: header, section banners and their conditions, the
// two halves of generation and the delivered text.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "generator/script.h"
#include "settings/mod_groups.h"
#include "settings/settings.h"

namespace padwright {

// The sections of a script, in script order.
enum class Section {
    MenuArrays,
    ToggleStrings,
    InGameButtons,
    ModButtons,
    ModTriggers,
    ModToggleButtons,  // the optional "Mod Toggles" of the quick-toggle defines
    RecoilOnTheFly,
    MenuButtons,
    ScriptVariables,
    ModValues,
    ModToggles,  // the switch variables, always written
    Init,
    Main,
    Combos,
    Functions,
    AsciiTable,
    ScrollArray,
};

// Whether the section (and so its banner) is written for these settings.
bool SectionWritten(const Settings& s, Section section);

// Appends the section's banner. The Menu Arrays banner has no opening line
// (it closes the header's comment); the Combos banner starts at its second
// line, since the first half of generation ends with its "/* ".
void Banner(Script& out, Section section);
// The "/* " that ends the first half of generation.
void CombosBannerOpening(Script& out);

// Toggle numbers of the menu-adjustable mods, by their row in the list of
// switchable mods (1 to 51); 0 where none is recorded. Recorded while the
// Mod Toggles section is written, read by the menu functions.
struct ToggleNumbers {
    std::array<int, 52> byRow{};
    int at(int row) const { return byRow[row]; }
};

// The clock texts of the creation line, as the window's clock shows them.
struct ClockTexts {
    std::string time;
    std::string date;
};
// The local time and date after the system's regional settings.
ClockTexts CurrentClockTexts();

// What a locale says about its time of day: twelve or twenty-four hours, a
// leading zero on the hour, the separator, and where the AM/PM designator
// stands.
struct ClockFormat {
    bool twelveHour = false;
    bool leadingZero = true;
    std::string separator = ":";
    bool designatorFirst = false;
    std::string am = "AM";
    std::string pm = "PM";
};
// The time text of the clock: the hour, the separator, two-digit minutes,
// the separator, two-digit seconds, and the designator on a twelve-hour clock.
std::string FormatClockTime(const ClockFormat& format, int hour, int minute, int second);

void EmitHeader(const ClockTexts& clock, Script& out);

// A binding that the script uses but that has no selected entry.
struct MissingBinding {
    std::string name;   // the binding read by the generator
    std::string label;  // its caption
    std::string page;   // its page
};

struct GenerationResult {
    Script script;
    std::vector<MissingBinding> missing;  // non-empty: no script is delivered
    bool ok() const { return missing.empty(); }
    std::string_view delivered() const& { return script.delivered(); }
    std::string_view delivered() const&& = delete;
};

// Writes the whole script for the settings.
GenerationResult Generate(const Settings& s, const ClockTexts& clock);

// One line per missing binding: label and page.
std::string DescribeMissing(const std::vector<MissingBinding>& missing);

// The caption of the message shown in place of the completion message when
// no script is delivered.
inline constexpr std::string_view kRefusalCaption = "Script Not Generated";

// The completion message and its caption.
inline constexpr std::string_view kCompletionCaption = "Confirm";
inline constexpr std::string_view kCompletionMessage =
    "\t       Your Script Has Been Generated !!!\r\n"
    "Open Zen Studio and Hold CTRL and Press N to open a Empty File\r\n"
    "           Then Hold CTRL and Press V to Paste Your Script.";

}  // namespace padwright
