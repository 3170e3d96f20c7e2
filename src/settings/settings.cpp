/*
 * Expands the macro tables of settings, bindings and share numbers into constant arrays, checks
 * them while compiling, and answers lookups over them. A name goes through a hash table to its
 * descriptor row, a share number through a slot array to a setting, a binding or neither, and
 * entries are found among numbered rows. The functions at the end work out which buttons and keys
 * a binding offers from the controller and keyboard switches in a Settings record. The tables are
 * constant and the functions change nothing, so no order of calls is needed.
 */
#include "settings/settings.h"

#include "settings/share_numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <stdexcept>

namespace padwright {
namespace {

// Each choice's entries, as its row lists them: an array named as the choice.
namespace choice_entries {
// The table gives a choice's entries in parentheses, so placing this macro's name before them
// makes a call that swaps the parentheses for braces: ("A", "B") becomes {"A", "B"}.
#define PADWRIGHT_ENTRY_LIST(...) {__VA_ARGS__}
#define SWITCH(...)
#define NUMBER(...)
#define TEXT(...)
#define CHOICE(n, share, def, entries, ...) constexpr std::string_view n[] = PADWRIGHT_ENTRY_LIST entries;
#include PADWRIGHT_SETTINGS_TABLE
#undef PADWRIGHT_ENTRY_LIST
}  // namespace choice_entries

// A row's position matters: kShareSlots and kNameSlots store it, and the lookups index this array
// with it. A text's `most` travels in the max field, and a choice's entries point at the array of
// the same name above.
constexpr SettingDescriptor kSettings[] = {
// Every field given, the defaults too: the compiler warns of any left out.
#define SWITCH(n, share, def, pg, panel, label, hint)                                               \
    {#n, share, Kind::Switch, Page::pg, panel, label, hint, 0, 0, 0, def, 0, {}, &Settings::n, false, \
     ExclusiveGroup::None, {}},
#define ON_BY_DEFAULT(n, share, def, group, pg, panel, label, hint)                                \
    {#n, share, Kind::Switch, Page::pg, panel, label, hint, 0, 0, 0, def, 0, {}, &Settings::n, true, \
     ExclusiveGroup::group, {}},
#define NUMBER(n, share, lo, hi, st, def, pg, panel, label, hint)                                           \
    {#n, share, Kind::Number, Page::pg, panel, label, hint, lo, hi, st, false, def, {}, &Settings::n, false, \
     ExclusiveGroup::None, {}},
#define TEXT(n, share, def, most, pg, panel, label, hint)                                                 \
    {#n, share, Kind::Text, Page::pg, panel, label, hint, 0, most, 0, false, 0, def, &Settings::n, false, \
     ExclusiveGroup::None, {}},
#define CHOICE(n, share, def, entries, pg, panel, label, hint)                                        \
    {#n, share, Kind::Choice, Page::pg, panel, label, hint, 0, 0, 0, false, 0, def, &Settings::n, false, \
     ExclusiveGroup::None, choice_entries::n},
#include PADWRIGHT_SETTINGS_TABLE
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
#include PADWRIGHT_BINDINGS_TABLE
#undef BINDING
};

constexpr BindingDescriptor kBindings[] = {
#define BINDING(n, share, fam, def, partner, script, pg, panel, label, pos, hint)                  \
    {#n, share, Family::fam, def, PartnerOf::partner, #script, Page::pg, panel, label, Position::pos, \
     hint, &Settings::n},
#include PADWRIGHT_BINDINGS_TABLE
#undef BINDING
};

// Indexed by the value of Page, so names and captions keep the order of that enum. A string
// missing at the end would compile and leave an empty name.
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
    // At least twice as many slots as rows, rounded up to a power of two: 5 rows give 16 slots.
    // The power of two lets a mask stand in for a remainder, and the spare slots guarantee that a
    // probe meets an empty one and ends.
    std::array<std::uint16_t, std::bit_ceil(std::size(table) * 2)> slots{};
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = 0; i < std::size(table); ++i) {
        // A taken slot sends the row on to the next, wrapping from the last slot to the first. An
        // equal name has the same hash and so walks the same path, which is why comparing along it
        // finds a repeat.
        std::size_t h = NameHash(table[i].name) & mask;
        for (; slots[h] != 0; h = (h + 1) & mask)
            if (table[slots[h] - 1].name == table[i].name) throw "a name twice in a descriptor table";
        slots[h] = static_cast<std::uint16_t>(i + 1);
    }
    return slots;
}();

template <const auto& table>
auto FindByName(std::string_view name) -> decltype(&table[0]) {
    // Walks the same path as the build of the slots, so both have to hash and step alike. An empty
    // slot proves that the name is not in the table.
    const auto& slots = kNameSlots<table>;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t h = NameHash(name) & mask; slots[h] != 0; h = (h + 1) & mask)
        if (table[slots[h] - 1].name == name) return &table[slots[h] - 1];
    return nullptr;
}

}  // namespace

// ---- Share numbers -------------------------------------------------------------

namespace {

struct RetiredRow {
    int share;
    ShareForm form;
};
struct EntryRow {
    int number;
    std::string_view text;
};
struct ChoiceEntryRow {
    std::string_view choice;
    int number;
    std::string_view text;
};

#define NEXT_SHARE_NUMBER(n) constexpr int kNextShareNumber = n;
#include PADWRIGHT_SHARE_TABLE
#define RETIRED(n, form) {n, ShareForm::form},
constexpr RetiredRow kRetired[] = {
    {0, ShareForm::Switch},  // 0 is no number
#include PADWRIGHT_SHARE_TABLE
};
#define BUTTON_ENTRY(n, text) {n, text},
constexpr EntryRow kButtonEntries[] = {
#include PADWRIGHT_SHARE_TABLE
};
#define CHOICE_ENTRY(choice, n, text) {#choice, n, text},
constexpr ChoiceEntryRow kChoiceEntries[] = {
    {"", 0, ""},  // keeps the list whole when no choice has entries
#include PADWRIGHT_SHARE_TABLE
};
// The row for revision 0 makes a revision equal to its position here; DefaultChanges leaves that
// row out.
#define DEFAULT_CHANGED(revision, n, old) {revision, n, old},
constexpr DefaultChange kDefaultChanges[] = {
    {0, 0, ""},  // revision 0: the defaults codes began with
#include PADWRIGHT_SHARE_TABLE
};

// Which row holds each number: a setting (index + 1), a binding
// (-(index + 1)), retired (kRetiredSlot) or none (0). Building it stops the
// build on a number twice, out of bounds, or retired and still in use.
constexpr int kRetiredSlot = 1 << 20;
// With settings as positive and bindings as negative values, one int tells the kind and the row:
// the third setting is stored as 3, the third binding as -3. Counting from 1 frees 0 to mean an
// unused number.
constexpr auto kShareSlots = [] {
    std::array<int, kNextShareNumber> slots{};
    auto take = [&](int share, int value) {
        if (share <= 0 || share >= kNextShareNumber) throw "a share number outside 1 to NEXT_SHARE_NUMBER - 1";
        if (slots[share] != 0) throw "a share number given twice, or retired and given again";
        slots[share] = value;
    };
    for (std::size_t i = 0; i < std::size(kSettings); ++i) take(kSettings[i].share, static_cast<int>(i) + 1);
    for (std::size_t i = 0; i < std::size(kBindings); ++i) take(kBindings[i].share, -static_cast<int>(i) - 1);
    for (std::size_t i = 1; i < std::size(kRetired); ++i) take(kRetired[i].share, kRetiredSlot);
    // Gaps are refused too, so a row cannot leave a table without its number being retired or
    // given to another row.
    for (int n = 1; n < kNextShareNumber; ++n)
        if (slots[n] == 0) throw "a share number below NEXT_SHARE_NUMBER is neither used nor retired";
    return slots;
}();

// Entries are numbered from 0 in order, each text once, and every text a
// list offers is among them.
template <const auto& entries, const auto& offered>
constexpr bool EntriesComplete() {
    // A number equal to its position is what lets EntryText index the rows directly. The rows may
    // hold more texts than the lists offer; the reverse fails.
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        if (entries[i].number != static_cast<int>(i)) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (entries[j].text == entries[i].text) return false;
    }
    for (std::string_view text : offered) {
        bool found = false;
        for (const EntryRow& e : entries) found = found || e.text == text;
        if (!found) return false;
    }
    return true;
}
static_assert(EntriesComplete<kButtonEntries, kPs4Buttons>() && EntriesComplete<kButtonEntries, kXb1Buttons>() &&
                  EntriesComplete<kButtonEntries, kKeyboardKeys>(),
              "BUTTON_ENTRY: numbered 0, 1, ... in order, each text once, every button and key listed");

// Each choice's entry rows are numbered 0, 1, ... in order, each text once,
// and every entry the choice offers, its default first, is among them.
constexpr bool ChoiceEntriesComplete() {
    for (const SettingDescriptor& d : kSettings) {
        if (d.kind != Kind::Choice) continue;
        // Counts this choice's rows alone: numbers 0, 0, 1 pass when the middle one belongs to
        // another choice, while 0, 2 for one choice fails.
        int next = 0;
        for (std::size_t i = 1; i < std::size(kChoiceEntries); ++i) {
            const ChoiceEntryRow& row = kChoiceEntries[i];
            if (row.choice != d.name) continue;
            if (row.number != next++) return false;
            for (std::size_t j = 1; j < i; ++j)
                if (kChoiceEntries[j].choice == d.name && kChoiceEntries[j].text == row.text) return false;
        }
        const auto listed = [&](std::string_view text) {
            for (const ChoiceEntryRow& row : kChoiceEntries)
                if (row.choice == d.name && row.text == text) return true;
            return false;
        };
        bool defaultOffered = false;
        for (std::string_view entry : d.entries) {
            if (!listed(entry)) return false;
            defaultOffered = defaultOffered || entry == d.defaultText;
        }
        if (!defaultOffered) return false;
    }
    return true;
}
static_assert(ChoiceEntriesComplete(),
              "CHOICE_ENTRY: each choice's entries numbered 0, 1, ... in order, each text once, every entry of "
              "the choice listed; a choice's default is one of its entries");

// Makes the last row's revision equal to the row count less one, which ShareRevision returns:
// three changes after revision 0 make four rows and revision 3.
constexpr bool RevisionsInOrder() {
    for (std::size_t i = 1; i < std::size(kDefaultChanges); ++i)
        if (kDefaultChanges[i].revision != static_cast<int>(i)) return false;
    return true;
}
static_assert(RevisionsInOrder(), "DEFAULT_CHANGED: revisions 1, 2, ... in order");

template <const auto& entries>
int EntryNumber(std::string_view text) {
    for (const EntryRow& e : entries)
        if (e.text == text) return e.number;
    return -1;
}
template <const auto& entries>
std::string_view EntryText(int number) {
    // A number outside the rows gives an empty text, so callers need not check the range first.
    return number >= 0 && number < static_cast<int>(std::size(entries)) ? entries[number].text : std::string_view{};
}

}  // namespace

const SettingDescriptor* SettingOfShareNumber(int share) {
    if (share <= 0 || share >= kNextShareNumber) return nullptr;
    const int slot = kShareSlots[share];
    // Slot 5 is kSettings[4]. The retired mark is positive too, so it has to be ruled out apart
    // from the sign.
    return slot > 0 && slot != kRetiredSlot ? &kSettings[slot - 1] : nullptr;
}

const BindingDescriptor* BindingOfShareNumber(int share) {
    if (share <= 0 || share >= kNextShareNumber) return nullptr;
    const int slot = kShareSlots[share];
    // Slot -3 is kBindings[2]; retired and unused numbers are not negative and give null.
    return slot < 0 ? &kBindings[-slot - 1] : nullptr;
}

std::optional<ShareForm> RetiredShareForm(int share) {
    for (std::size_t i = 1; i < std::size(kRetired); ++i)
        if (kRetired[i].share == share) return kRetired[i].form;
    return std::nullopt;
}

int NextShareNumber() { return kNextShareNumber; }

int ButtonEntryNumber(std::string_view text) { return EntryNumber<kButtonEntries>(text); }
std::string_view ButtonEntryText(int number) { return EntryText<kButtonEntries>(number); }
// Looks through the rows, not the entries offered, so a text with a row but no place in the
// choice's list still gets its number.
int ChoiceEntryNumber(const SettingDescriptor& choice, std::string_view text) {
    for (std::size_t i = 1; i < std::size(kChoiceEntries); ++i)
        if (kChoiceEntries[i].choice == choice.name && kChoiceEntries[i].text == text) return kChoiceEntries[i].number;
    return -1;
}
std::string_view ChoiceEntryText(const SettingDescriptor& choice, int number) {
    for (std::size_t i = 1; i < std::size(kChoiceEntries); ++i)
        if (kChoiceEntries[i].choice == choice.name && kChoiceEntries[i].number == number) return kChoiceEntries[i].text;
    return {};
}

std::span<const DefaultChange> DefaultChanges() { return std::span(kDefaultChanges).subspan(1); }
int ShareRevision() { return static_cast<int>(std::size(kDefaultChanges)) - 1; }


const SettingDescriptor* FindSetting(std::string_view name) { return FindByName<kSettings>(name); }

const BindingDescriptor* FindBinding(std::string_view name) { return FindByName<kBindings>(name); }

// Null matches no row, since each row holds the address of a real field, so a binding's partner
// has to be tested before it is passed here; otherwise this throws.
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

// 22 buttons for PS4 and 25 for Xbox; with ledKey on, a WithKeys list adds 42 keys, making 64 or
// 67.
int EntryCount(const Settings& s, Family family) {
    int n = ControllerButtonCount(s);
    if (family == Family::WithKeys && s.ledKey) n += static_cast<int>(kKeyboardKeys.size());
    return n;
}

// The keys follow the buttons, so an index means a different entry once the controller changes: 22
// is KEY_W on PS4 but XB1_PR2 on Xbox. The bounds test also turns kNoSelection into an empty text.
std::string_view EntryAt(const Settings& s, Family family, int index) {
    if (index < 0 || index >= EntryCount(s, family)) return {};
    auto buttons = ControllerButtons(s);
    if (index < static_cast<int>(buttons.size())) return buttons[index];
    return kKeyboardKeys[index - buttons.size()];
}

std::string_view BindingText(const Settings& s, const Binding& b) {
    return EntryAt(s, b.family, b.index);
}

// On PS4, 21 is the last button and 22 the first key. With ledKey off the answer is no, whatever
// the index.
bool IsKeyboardBinding(const Settings& s, const Binding& b) {
    return s.ledKey && b.family == Family::WithKeys && b.index >= ControllerButtonCount(s);
}

}  // namespace padwright
