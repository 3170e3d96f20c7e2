// How the main block reads a binding, and the quick-toggle block of one mod
// group (the groups themselves are in settings/mod_groups.h).
#pragma once

#include <string_view>

#include "settings/mod_groups.h"
#include "settings/settings.h"

namespace padwright {

class Script;

// "get_keyboard" for a keyboard binding, else "get_ival" (a held button).
std::string_view HoldFunction(const Settings& s, const Binding& b);
// "key_press" for a keyboard binding, else "event_press" (a new press).
std::string_view PressFunction(const Settings& s, const Binding& b);

// The quick-toggle block of one group (the main block writes the ten groups
// in order and, after the kill-switch guard, the kill switch's).
void EmitQuickToggle(const Settings& s, const QuickToggleGroup& group, Script& out);

}  // namespace padwright
