#include "check/builtins.h"

#include <string>
#include <unordered_map>

#include "settings/settings.h"

namespace padwright {
namespace {

struct Builtin {
    std::string_view name;
    BuiltinKind kind;
};

constexpr BuiltinKind F = BuiltinKind::Function;
constexpr BuiltinKind C = BuiltinKind::Constant;

// Every built-in a generated script relies on, by where it comes from. The
// controller buttons and keyboard keys are added from the binding
// vocabularies (settings/settings.h), so the two lists cannot drift.
constexpr Builtin kBuiltins[] = {
    // The adapter's functions the scripts are written against.
    {"set_val", F}, {"get_val", F}, {"get_ival", F}, {"get_ptime", F}, {"get_rtime", F},
    {"event_press", F}, {"event_release", F}, {"get_keyboard", F}, {"get_slot", F},
    {"combo_run", F}, {"wait", F}, {"set_rumble", F}, {"reset_rumble", F}, {"set_rgb", F},
    {"reset_leds", F}, {"cls_oled", F}, {"printf", F}, {"rect_oled", F}, {"line_oled", F},
    {"pixel_oled", F}, {"putc_oled", F}, {"puts_oled", F}, {"random", F}, {"abs", F},
    {"clamp", F}, {"isqrt", F}, {"pow", F}, {"sizeof", F},
    // Its two rumble motors.
    {"RUMBLE_A", C}, {"RUMBLE_B", C},
    // Used by the main block and the combos without being in that list:
    // stopping and testing combos (aim assists, shot mods), the polar stick
    // (polar aim assists), the rumble block at the top of main, the edit
    // sensitivity, and the rumble reading of the anti-recoil.
    {"combo_stop", F}, {"combo_running", F}, {"set_polar", F}, {"block_rumble", F},
    {"stickize", F}, {"get_rumble", F},
    {"POLAR_RS", C}, {"POLAR_RX", C}, {"POLAR_RY", C},
    {"POLAR_LS", C}, {"POLAR_LX", C}, {"POLAR_LY", C},
    // Truth values; the script defines On and Off over them as well.
    {"TRUE", C}, {"FALSE", C}, {"On", C}, {"Off", C},
};

constexpr std::string_view kKeywords[] = {
    "if", "else", "while", "for", "do", "return", "break", "continue", "switch", "case", "default",
    "define", "int", "const", "combo", "function", "main", "init", "data", "enum",
    "int8", "uint8", "int16", "uint16", "int32", "uint32", "fix32", "string", "image",
};

// A key's trailing blank is part of its entry, not of the name.
std::string_view Trimmed(std::string_view entry) {
    while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
    return entry;
}

const std::unordered_map<std::string_view, BuiltinKind>& Table() {
    static const std::unordered_map<std::string_view, BuiltinKind> table = [] {
        std::unordered_map<std::string_view, BuiltinKind> t;
        for (const Builtin& b : kBuiltins) t.emplace(b.name, b.kind);
        for (std::string_view e : kPs4Buttons) t.emplace(e, C);
        for (std::string_view e : kXb1Buttons) t.emplace(e, C);
        for (std::string_view e : kKeyboardKeys) t.emplace(Trimmed(e), C);
        return t;
    }();
    return table;
}

}  // namespace

BuiltinKind BuiltinOf(std::string_view name) {
    const auto& table = Table();
    const auto it = table.find(name);
    return it == table.end() ? BuiltinKind::None : it->second;
}

bool IsKeyword(std::string_view name) {
    for (std::string_view k : kKeywords)
        if (k == name) return true;
    return false;
}

}  // namespace padwright
