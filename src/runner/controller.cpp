/*
 * Translates between input numbers and names. Both directions use the same button and key lists,
 * where a name's position is its number, with keys shifted by kKeyBase; the lookup by name goes on
 * to the constants in builtins.def.
 */
#include "runner/controller.h"

#include "settings/settings.h"

namespace padwright::runner {
namespace {

std::string_view WithoutTrailingBlanks(std::string_view entry) {
    while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
    return entry;
}

}  // namespace

std::string InputName(int id, Family family) {
    if (IsKey(id)) return std::string(WithoutTrailingBlanks(kKeyboardKeys[id - kKeyBase]));
    if (family == Family::PlayStation && id >= 0 && id < static_cast<int>(kPs4Buttons.size()))
        return std::string(kPs4Buttons[id]);
    // Also catches a PlayStation id that its own list does not cover.
    if (id >= 0 && id < static_cast<int>(kXb1Buttons.size())) return std::string(kXb1Buttons[id]);
    return "input " + std::to_string(id);
}

std::optional<int> ControllerConstant(std::string_view name) {
    for (std::size_t i = 0; i < kPs4Buttons.size(); ++i)
        if (kPs4Buttons[i] == name) return static_cast<int>(i);
    for (std::size_t i = 0; i < kXb1Buttons.size(); ++i)
        if (kXb1Buttons[i] == name) return static_cast<int>(i);
    for (std::size_t i = 0; i < kKeyboardKeys.size(); ++i)
        if (WithoutTrailingBlanks(kKeyboardKeys[i]) == name) return kKeyBase + static_cast<int>(i);
// Each CONSTANT entry of the included list becomes one comparison with `name`; BUILTIN entries
// expand to nothing.
#define BUILTIN(...)
#define CONSTANT(text, value, reading) \
    if (name == text) return value;
#include "runner/builtins.def"
#undef BUILTIN
#undef CONSTANT
    return std::nullopt;
}

}  // namespace padwright::runner
