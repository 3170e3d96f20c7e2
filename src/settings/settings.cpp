/*
 * Turns the lists in settings.def and bindings.def into constant descriptor tables and answers
 * lookups in them by name or by member pointer. Settings expands the same two lists into its
 * fields, so a row and its field come from one entry. The remaining functions work out which
 * entries a binding's list offers under the current switches and read a stored index against that
 * list.
 */
#include "settings/settings.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <stdexcept>

namespace padwright {
namespace {

// Rows fill SettingDescriptor by position, so these macros must keep the order of its fields. The
// row order is also the order in which settings are written to a file.
constexpr SettingDescriptor kSettings[] = {
#define SWITCH(n, def, pg, panel, label, hint) \
    {#n, Kind::Switch, Page::pg, panel, label, hint, 0, 0, 0, def, 0, {}, &Settings::n},
#define ON_BY_DEFAULT(n, def, group, pg, panel, label, hint)                            \
    {#n, Kind::Switch, Page::pg, panel, label, hint, 0, 0, 0, def, 0, {}, &Settings::n, \
     true, ExclusiveGroup::group},
#define NUMBER(n, lo, hi, st, def, pg, panel, label, hint) \
    {#n, Kind::Number, Page::pg, panel, label, hint, lo, hi, st, false, def, {}, &Settings::n},
#define TEXT(n, def, most, pg, panel, label, hint) \
    {#n, Kind::Text, Page::pg, panel, label, hint, 0, most, 0, false, 0, def, &Settings::n},
#define CHOICE(n, def, pg, panel, label, hint) \
    {#n, Kind::Choice, Page::pg, panel, label, hint, 0, 0, 0, false, 0, def, &Settings::n},
#include "settings/settings.def"
#undef SWITCH
#undef ON_BY_DEFAULT
#undef NUMBER
#undef TEXT
#undef CHOICE
};

// Every binding by its name, and `none`: a partner named in bindings.def is
// checked when compiling.
struct PartnerOf {
    static constexpr Binding Settings::*none = nullptr;
#define BINDING(n, ...) static constexpr Binding Settings::*n = &Settings::n;
#include "settings/bindings.def"
#undef BINDING
};

constexpr BindingDescriptor kBindings[] = {
#define BINDING(n, fam, def, partner, script, pg, panel, label, pos, hint)                   \
    {#n, Family::fam, def, PartnerOf::partner, #script, Page::pg, panel, label, Position::pos, \
     hint, &Settings::n},
#include "settings/bindings.def"
#undef BINDING
};

// Indexed by the value of Page, as are the captions below, so both must keep the enum's order. An
// entry left out at the end would still compile and read as empty.
constexpr std::string_view kPageNames[kPageCount] = {
    "pge0Menu", "pge1Buttons", "pge2Edit", "pge3Build", "pge4Assist",
    "pge5Abuse", "pge6Recoil", "pge7Shot", "pge8Fire", "pge9Global"};
constexpr std::string_view kPageCaptions[kPageCount] = {
    "MENU SYSTEM", "BUTTONS", "EDIT MODE", "BUILD MODE", "AIM ASSIST",
    "AIM ABUSE", "ANTI RECOIL", "SHOT MOD", "FIRE MOD", "GLOBAL MOD"};

}  // namespace

std::span<const SettingDescriptor> SettingDescriptors() { return kSettings; }
std::span<const BindingDescriptor> BindingDescriptors() { return kBindings; }

namespace {

// FNV-1a over a name's bytes.
constexpr std::uint32_t NameHash(std::string_view name) {
    // The cast gives bytes above 127 the same hash whether char is signed or not; the product
    // wraps at 32 bits.
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// A table's names hashed into slots (position + 1, 0 when empty) while
// compiling: a lookup hashes once, probes a slot or two and allocates
// nothing, so the command line touches fewer pages of memory. A name twice in
// a table stops the build.
template <const auto& table>
constexpr auto kNameSlots = [] {
    // At least twice as many slots as rows, rounded up to a power of two: 100 rows get 256 slots.
    // The mask can then replace a division, and an empty slot is always left to end a probe.
    std::array<std::uint16_t, std::bit_ceil(std::size(table) * 2)> slots{};
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = 0; i < std::size(table); ++i) {
        std::size_t h = NameHash(table[i].name) & mask;
        for (; slots[h] != 0; h = (h + 1) & mask)
            if (table[slots[h] - 1].name == table[i].name) throw "a name twice in a descriptor table";
        slots[h] = static_cast<std::uint16_t>(i + 1);
    }
    return slots;
}();

// Must hash, mask and step exactly as the slot builder does. The first empty slot proves the name
// absent and gives null; a found row lives as long as the program.
template <const auto& table>
auto FindByName(std::string_view name) -> decltype(&table[0]) {
    const auto& slots = kNameSlots<table>;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t h = NameHash(name) & mask; slots[h] != 0; h = (h + 1) & mask)
        if (table[slots[h] - 1].name == name) return &table[slots[h] - 1];
    return nullptr;
}

}  // namespace

const SettingDescriptor* FindSetting(std::string_view name) { return FindByName<kSettings>(name); }

const BindingDescriptor* FindBinding(std::string_view name) { return FindByName<kBindings>(name); }

// Scans the rows, since the slots are keyed by name only. A member that no row holds throws.
const BindingDescriptor& DescribeBinding(Binding Settings::*member) {
    for (const auto& d : kBindings)
        if (d.member == member) return d;
    throw std::logic_error("binding without descriptor");
}

std::string_view PageName(Page page) { return kPageNames[static_cast<int>(page)]; }
std::string_view PageCaption(Page page) { return kPageCaptions[static_cast<int>(page)]; }

bool IsReadByGenerator(const BindingDescriptor& binding) {
    return binding.page == Page::pge0Menu || binding.page == Page::pge1Buttons;
}

std::span<const std::string_view> ControllerButtons(const Settings& s) {
    if (s.ledXbox) return kXb1Buttons;
    return kPs4Buttons;
}

int ControllerButtonCount(const Settings& s) {
    return static_cast<int>(ControllerButtons(s).size());
}

// With PlayStation buttons and `ledKey` on, a WithKeys list has 22 + 42 = 64 entries; a
// ButtonsOnly list keeps 22.
int EntryCount(const Settings& s, Family family) {
    int n = ControllerButtonCount(s);
    if (family == Family::WithKeys && s.ledKey) n += static_cast<int>(kKeyboardKeys.size());
    return n;
}

// An index has meaning only under the current switches: in a WithKeys list with `ledKey` on, 22 is
// "KEY_W" after the PlayStation buttons but "XB1_PR2" among the Xbox ones. Out of range,
// kNoSelection included, gives empty text.
std::string_view EntryAt(const Settings& s, Family family, int index) {
    if (index < 0 || index >= EntryCount(s, family)) return {};
    auto buttons = ControllerButtons(s);
    if (index < static_cast<int>(buttons.size())) return buttons[index];
    return kKeyboardKeys[index - buttons.size()];
}

std::string_view BindingText(const Settings& s, const Binding& b) {
    return EntryAt(s, b.family, b.index);
}

bool IsKeyboardBinding(const Settings& s, const Binding& b) {
    return s.ledKey && b.family == Family::WithKeys && b.index >= ControllerButtonCount(s);
}

}  // namespace padwright
