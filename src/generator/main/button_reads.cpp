// How the main block reads the player's buttons (see button_reads.h).
#include "generator/main/button_reads.h"

namespace padwright {

std::string_view HoldFunction(const Settings& s, const Binding& b) {
    return IsKeyboardBinding(s, b) ? "get_keyboard" : "get_ival";
}

std::string_view PressFunction(const Settings& s, const Binding& b) {
    return IsKeyboardBinding(s, b) ? "key_press" : "event_press";
}

}  // namespace padwright
