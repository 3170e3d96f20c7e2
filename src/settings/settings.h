// The settings record: one field per control of the window, named as the
// control, expanded from settings.def and bindings.def.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "settings/tables.h"

namespace padwright {

enum class Page { pge0Menu, pge1Buttons, pge2Edit, pge3Build, pge4Assist,
                  pge5Abuse, pge6Recoil, pge7Shot, pge8Fire, pge9Global };
inline constexpr int kPageCount = 10;

enum class Kind { Switch, Number, Text, Choice };

// A binding's list: the controller's buttons, followed by the keyboard keys
// while `ledKey` is on (WithKeys), or the controller's buttons alone.
enum class Family { WithKeys, ButtonsOnly };

// Which of a "Hold + Press" pair a binding is, or neither.
enum class Position { Single, Hold, Press };

// A whole number whose range is written into the script too.
struct Number {
    int value;
    int min;
    int max;
    int step;
    bool operator==(const Number&) const = default;
};

// The selected entry of a binding's list, by position; -1 when nothing is
// selected.
struct Binding {
    Family family;
    int index;
    bool operator==(const Binding&) const = default;
};
inline constexpr int kNoSelection = -1;

// Button vocabularies.
inline constexpr std::array<std::string_view, 22> kPs4Buttons = {
    "PS4_PS", "PS4_SHARE", "PS4_OPTIONS", "PS4_R1", "PS4_R2", "PS4_R3",
    "PS4_L1", "PS4_L2", "PS4_L3", "PS4_RX", "PS4_RY", "PS4_LX", "PS4_LY",
    "PS4_UP", "PS4_DOWN", "PS4_LEFT", "PS4_RIGHT", "PS4_TRIANGLE",
    "PS4_CIRCLE", "PS4_CROSS", "PS4_SQUARE", "PS4_TOUCH"};
inline constexpr std::array<std::string_view, 25> kXb1Buttons = {
    "XB1_XBOX", "XB1_VIEW", "XB1_MENU", "XB1_RB", "XB1_RT", "XB1_RS",
    "XB1_LB", "XB1_LT", "XB1_LS", "XB1_RX", "XB1_RY", "XB1_LX", "XB1_LY",
    "XB1_UP", "XB1_DOWN", "XB1_LEFT", "XB1_RIGHT", "XB1_Y", "XB1_B",
    "XB1_A", "XB1_X", "XB1_PR1", "XB1_PR2", "XB1_PL1", "XB1_PL2"};
// Fourteen keys end in a blank, which reaches the script.
inline constexpr std::array<std::string_view, 42> kKeyboardKeys = {
    "KEY_W", "KEY_E", "KEY_R", "KEY_T", "KEY_Y",
    "KEY_A", "KEY_S", "KEY_D", "KEY_F", "KEY_G", "KEY_H",
    "KEY_Z", "KEY_X", "KEY_C", "KEY_V", "KEY_B", "KEY_N", "KEY_M",
    "KEY_SPACE ", "KEY_LEFTALT ", "KEY_LEFTCTRL ", "KEY_LEFTSHIFT ",
    "KEY_CAPSLOCK ", "KEY_TAB ", "KEY_ENTER ", "KEY_ESC ", "KEY_HOME ",
    "KEY_INSERT ", "KEY_DELETE ", "KEY_END ", "KEY_PAGEDOWN ", "KEY_PAGEUP ",
    "KEY_F1", "KEY_F2", "KEY_F3", "KEY_F4", "KEY_F5",
    "KEY_1", "KEY_2", "KEY_3", "KEY_4", "KEY_5"};

// Position of a default entry in the PS4 list (every binding starts on it).
constexpr int Ps4Index(std::string_view entry) {
    for (int i = 0; i < static_cast<int>(kPs4Buttons.size()); ++i)
        if (kPs4Buttons[i] == entry) return i;
    return kNoSelection;
}

// The most characters of a script-name line.
inline constexpr int kNameLineMax = 17;

struct Settings {
#define SWITCH(name, share, def, ...) bool name = def;
#define ON_BY_DEFAULT(name, share, def, ...) bool name = def;
#define NUMBER(name, share, lo, hi, st, def, ...) Number name{def, lo, hi, st};
#define TEXT(name, share, def, ...) std::string name = def;
#define CHOICE(name, share, def, ...) std::string name = def;
#include PADWRIGHT_SETTINGS_TABLE
#undef SWITCH
#undef ON_BY_DEFAULT
#undef NUMBER
#undef TEXT
#undef CHOICE
#define BINDING(name, share, fam, def, ...) Binding name{Family::fam, Ps4Index(def)};
#include PADWRIGHT_BINDINGS_TABLE
#undef BINDING
    bool operator==(const Settings&) const = default;
};

// The on-by-default switches of which at most one may be on.
enum class ExclusiveGroup { None, AimAssist, AimAbuse, AntiRecoil, ShotMod, FireMod };

// One row of the descriptor table of settings.
struct SettingDescriptor {
    std::string_view name;
    int share;  // its number in share codes, its own for ever
    Kind kind;
    Page page;
    std::string_view panel;
    std::string_view label;
    std::string_view hint;
    int min = 0, max = 0, step = 0;  // numbers
    bool defaultSwitch = false;
    int defaultNumber = 0;
    std::string_view defaultText;  // texts and choices
    std::variant<bool Settings::*, Number Settings::*, std::string Settings::*> member;
    bool onByDefault = false;  // the switch has its mod start on
    ExclusiveGroup exclusive = ExclusiveGroup::None;
    std::span<const std::string_view> entries;  // a choice's entries, in the order offered
};

// One row of the descriptor table of bindings.
struct BindingDescriptor {
    std::string_view name;
    int share;  // its number in share codes, its own for ever
    Family family;
    std::string_view defaultEntry;
    Binding Settings::*partner;   // its repeater; null when it has none
    std::string_view scriptName;  // the define name the script gives its value
    Page page;
    std::string_view panel;
    std::string_view label;
    Position position;
    std::string_view hint;
    Binding Settings::*member;
};

std::span<const SettingDescriptor> SettingDescriptors();
std::span<const BindingDescriptor> BindingDescriptors();
const SettingDescriptor* FindSetting(std::string_view name);
const BindingDescriptor* FindBinding(std::string_view name);
const BindingDescriptor& DescribeBinding(Binding Settings::*member);

std::string_view PageName(Page page);
// The page caption that the navigation row shows ("MENU SYSTEM", ...).
std::string_view PageCaption(Page page);

// The generator reads a binding when it is not a repeater: the bindings of
// the first two pages.
bool IsReadByGenerator(const BindingDescriptor& binding);

// The list a binding currently offers.
std::span<const std::string_view> ControllerButtons(const Settings& s);
int ControllerButtonCount(const Settings& s);
int EntryCount(const Settings& s, Family family);
std::string_view EntryAt(const Settings& s, Family family, int index);

// A binding's value: its selected entry's text, or empty.
std::string_view BindingText(const Settings& s, const Binding& b);

// A binding on a keyboard key: keys are offered and its selection lies past
// the controller's own buttons.
bool IsKeyboardBinding(const Settings& s, const Binding& b);

}  // namespace padwright
