// User actions on the settings, with the rules that keep linked settings
// consistent: controller refill, repeaters, mirrors, exclusive on-by-default
// groups and the all-aim-assists switch. A value set by a rule starts no
// further rule.
#pragma once

#include <string>
#include <string_view>

#include "settings/settings.h"

namespace padwright {

// The controller pictures beside the switches of the first page.
enum class Logo {
#define LOGO(name, ...) name,
#include "settings/logos.def"
};
inline constexpr int kLogoCount = 0
#define LOGO(...) +1
#include "settings/logos.def"
    ;

// Result of an action that may be refused; `error` says why.
struct ActionResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
};

// A click on a switch: toggles it, then runs its rules. `ledOledMenu` never
// changes; the one of `ledPS` / `ledXbox` that is on stays on.
ActionResult ClickSwitch(Settings& s, std::string_view name);

// Switches that only drive others: the mirrors of the quick-toggle switches
// and the all-aim-assists switch. The generator never reads them.
bool IsDrivingSwitch(std::string_view name);

// Sets a switch by clicking it when it differs (used by the settings file).
ActionResult SetSwitch(Settings& s, std::string_view name, bool on);

// A click on a controller picture: the same as a click on its switch.
void ClickLogo(Settings& s, Logo logo);

// Steps a number by its step (direction +1 or -1), stopping at the bound.
ActionResult StepNumber(Settings& s, std::string_view name, int direction);

// Sets a number to a value within its range.
ActionResult SetNumber(Settings& s, std::string_view name, int value);
// Why a number is refused ("99 is above 10"); `shown` is the value as given.
std::string OutOfRange(std::string_view shown, long long value, const SettingDescriptor& d);

// The script-name lines take at most kNameLineMax printable ASCII characters,
// without the double quote (it would end the script's string literal).
bool IsAcceptedNameCharacter(char c);
ActionResult SetText(Settings& s, std::string_view name, std::string_view text);

// Picks one of a choice's entries.
ActionResult SetChoice(Settings& s, std::string_view name, std::string_view entry);

// A pick in a binding: selects the entry at `index` of its current list and
// mirrors it to its repeater partner.
ActionResult PickBinding(Settings& s, std::string_view name, int index);
// The same, by entry text; a key's trailing blank may be left out.
ActionResult PickBindingEntry(Settings& s, std::string_view name, std::string_view entry);

// Hints of the small on-by-default switches and of `ledKey` show only once
// the pointer has moved over one of them.
struct HintState {
    bool onByDefaultHints = false;
    bool keyHint = false;
};
void PointerMovedOver(HintState& hints, std::string_view control);
// The hint a control shows now ("" when none).
std::string_view HintFor(const HintState& hints, std::string_view control);

}  // namespace padwright

namespace padwright {

// Puts every setting and binding of a page back to its default, keeping the
// linked settings elsewhere consistent: the partner of a quick-toggle switch
// or of a repeater follows, and a controller change refills every binding.
void ResetPage(Settings& s, Page page);
// Puts everything back to the defaults the window starts on.
void ResetAll(Settings& s);

}  // namespace padwright
