#include "check/builtins.h"

#include <unordered_map>

#include "settings/settings.h"

namespace padwright {
namespace {

struct Entry {
    std::string_view name;
    Word word;
};

constexpr Word F = Word::BuiltinFunction;
constexpr Word C = Word::BuiltinConstant;
constexpr Word T = Word::Type;
constexpr Word S = Word::Statement;

// Every word with a meaning of its own. The controller buttons and keyboard
// keys are added from the binding vocabularies (settings/settings.h), so the
// two lists cannot drift.
constexpr Entry kWords[] = {
    // The language: declarations, types and statements.
    {"define", Word::Define}, {"const", Word::Const}, {"combo", Word::Combo}, {"function", Word::Function},
    {"main", Word::Main}, {"init", Word::Init}, {"int", Word::Int},
    {"int8", T}, {"uint8", T}, {"int16", T}, {"uint16", T}, {"int32", T}, {"uint32", T}, {"fix32", T},
    {"string", T}, {"image", T},
    {"if", S}, {"else", S}, {"while", S}, {"for", S}, {"do", S}, {"return", S}, {"break", S},
    {"continue", S}, {"switch", S}, {"case", S}, {"default", S}, {"data", S}, {"enum", S},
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

// A key's trailing blank is part of its entry, not of the name.
std::string_view WithoutTrailingBlanks(std::string_view entry) {
    while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
    return entry;
}

const std::unordered_map<std::string_view, Word>& Table() {
    static const std::unordered_map<std::string_view, Word> table = [] {
        std::unordered_map<std::string_view, Word> t;
        for (const Entry& e : kWords) t.emplace(e.name, e.word);
        for (std::string_view e : kPs4Buttons) t.emplace(e, C);
        for (std::string_view e : kXb1Buttons) t.emplace(e, C);
        for (std::string_view e : kKeyboardKeys) t.emplace(WithoutTrailingBlanks(e), C);
        return t;
    }();
    return table;
}

}  // namespace

Word WordOf(std::string_view name) {
    const auto& table = Table();
    const auto it = table.find(name);
    return it == table.end() ? Word::Plain : it->second;
}

BuiltinKind BuiltinOf(std::string_view name) {
    switch (WordOf(name)) {
        case Word::BuiltinFunction: return BuiltinKind::Function;
        case Word::BuiltinConstant: return BuiltinKind::Constant;
        default: return BuiltinKind::None;
    }
}

}  // namespace padwright
