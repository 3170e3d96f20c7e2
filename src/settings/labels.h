// What the player calls a control: the text beside it on the page, so that a
// message or a find result speaks the player's words, never a field name.
#pragma once

#include <string>
#include <string_view>

#include "settings/settings.h"

namespace padwright {

// The label without its trailing colon ("Screen Saver Length"); a binding of
// a Hold + Press pair adds which one ("Ping (Press)"); a small switch without
// a label is named by its row's label and its hint; the controller switches
// and the keyboard switch by their picture. The name itself for an unknown name.
std::string ControlLabel(std::string_view name);

// Settings of this panel have no control on screen.
inline constexpr std::string_view kHiddenPanel = "HIDDEN";

}  // namespace padwright
