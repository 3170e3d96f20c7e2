/*
 * Applies user actions to a Settings, finding the control by name in the descriptor tables and
 * writing through the member pointer kept there. An unknown name, a wrong kind or a value the
 * setter does not accept is refused before anything is written. Switch rules write the linked
 * members directly instead of clicking them, so one rule cannot set off another. A binding holds
 * only an index into a list that depends on the controller and keys, so a change to those must be
 * followed by Refill with the state from before it.
 */
#include "settings/model.h"

#include "settings/mod_groups.h"

#include <algorithm>
#include <array>
#include <variant>

#include "text/message_text.h"

namespace padwright {
namespace {

using SwitchMember = bool Settings::*;

ActionResult Fail(std::string message) { return {false, std::move(message)}; }

const SettingDescriptor* FindOfKind(std::string_view name, Kind kind) {
    const SettingDescriptor* d = FindSetting(name);
    return d && d->kind == kind ? d : nullptr;
}

// Refills every binding after the controller type or the keys changed.
// Controller buttons keep their position (the lists are parallel up to
// index 21); a keyboard key keeps the same key; a position the new list does
// not have loses its selection.
void Refill(Settings& s, int oldButtons, bool oldKey) {
    const int newButtons = ControllerButtonCount(s);
    for (const auto& d : BindingDescriptors()) {
        Binding& b = s.*d.member;
        if (b.index == kNoSelection) continue;
        // The old count and key state decide what an index meant: at or past the old buttons it
        // was a key. Tested first, since the button test below would clear or misread it.
        const bool wasKey = d.family == Family::WithKeys && oldKey && b.index >= oldButtons;
        if (wasKey) {
            // Keys follow the buttons, so the index shifts by the change in button count: with 20
            // old and 22 new buttons, 25 becomes 27. With the keys now off, the selection is
            // dropped.
            b.index = s.ledKey ? b.index - oldButtons + newButtons : kNoSelection;
        } else if (b.index >= newButtons) {
            b.index = kNoSelection;
        }
    }
}

void ClickController(Settings& s, SwitchMember which) {
    // Both must be read before the switches change, because Refill interprets the stored indexes
    // by the old list.
    const int oldButtons = ControllerButtonCount(s);
    const bool oldKey = s.ledKey;
    if (which == &Settings::ledKey) {
        s.ledKey = !s.ledKey;
    } else {
        // Pair rule: the clicked switch ends on, its partner off.
        s.ledPS = which == &Settings::ledPS;
        s.ledXbox = which == &Settings::ledXbox;
    }
    Refill(s, oldButtons, oldKey);
}

}  // namespace

ActionResult ClickSwitch(Settings& s, std::string_view name) {
    const SettingDescriptor* d = FindOfKind(name, Kind::Switch);
    if (!d) return Fail("not a switch");
    const SwitchMember m = std::get<SwitchMember>(d->member);
    if (m == &Settings::ledOledMenu) return {};
    // These three return early: they change the lists that bindings index into, so they go through
    // ClickController and its Refill.
    if (m == &Settings::ledPS || m == &Settings::ledXbox || m == &Settings::ledKey) {
        ClickController(s, m);
        return {};
    }
    const bool now = !(s.*m);
    s.*m = now;
    // A quick-toggle switch and its mirror on the group's page are one.
    for (const QuickToggleGroup& g : QuickToggleGroups()) {
        // Works in both directions, so whichever of the two was clicked, the other takes its new
        // value.
        if (g.toggle == m) s.*g.mirror = now;
        if (g.mirror == m) s.*g.toggle = now;
    }
    // Only switching on clears the rest of the group; switching off may leave the whole group off.
    // Each member of an exclusive group must be a bool setting, or std::get throws.
    if (now && d->exclusive != ExclusiveGroup::None) {
        for (const SettingDescriptor& other : SettingDescriptors())
            if (other.exclusive == d->exclusive && &other != d) s.*std::get<SwitchMember>(other.member) = false;
    }
    // The assists copy the new state both ways, so switching this off also clears assists that
    // were switched on one by one.
    if (m == &Settings::cyAdvLed5)  // all aim assists
        for (SwitchMember assist : QuickToggleGroupOf(ModGroup::AimAssist).members) s.*assist = now;
    return {};
}

bool IsDrivingSwitch(std::string_view name) {
    const SettingDescriptor* d = FindOfKind(name, Kind::Switch);
    if (!d) return false;
    const SwitchMember m = std::get<SwitchMember>(d->member);
    if (m == &Settings::cyAdvLed5) return true;
    for (const QuickToggleGroup& g : QuickToggleGroups())
        if (g.mirror == m) return true;
    return false;
}

ActionResult SetSwitch(Settings& s, std::string_view name, bool on) {
    const SettingDescriptor* d = FindOfKind(name, Kind::Switch);
    if (!d) return Fail("not a switch");
    const SwitchMember m = std::get<SwitchMember>(d->member);
    if (m == &Settings::ledOledMenu) {
        if (!on) return Fail("is always on");
        return {};
    }
    // A click toggles, so it runs only when the value differs; setting the value a switch already
    // has runs no rules.
    if (s.*m != on) return ClickSwitch(s, name);
    return {};
}

void ClickLogo(Settings& s, Logo logo) {
    // Built from the same list as the Logo enum, so a Logo's value is the index of its switch.
    constexpr SwitchMember kSwitchOf[] = {
#define LOGO(name, sw, ...) &Settings::sw,
#include "settings/logos.def"
    };
    const int at = static_cast<int>(logo);
    if (at >= 0 && at < kLogoCount) ClickController(s, kSwitchOf[at]);
}

ActionResult StepNumber(Settings& s, std::string_view name, int direction) {
    const SettingDescriptor* d = FindOfKind(name, Kind::Number);
    if (!d) return Fail("not a number");
    Number& n = s.*std::get<Number Settings::*>(d->member);
    const long next = static_cast<long>(n.value) + static_cast<long>(direction) * n.step;
    // A step past a bound lands on the bound: 9 with step 5 and maximum 10 gives 10, and the next
    // step down gives 5.
    n.value = static_cast<int>(std::clamp<long>(next, n.min, n.max));
    return {};
}

// Anything not below the minimum is reported as above the maximum, so call it only for a value
// already found out of range.
std::string OutOfRange(std::string_view shown, long long value, const SettingDescriptor& d) {
    return std::string(shown) + (value < d.min ? " is below " + std::to_string(d.min)
                                               : " is above " + std::to_string(d.max));
}

ActionResult SetNumber(Settings& s, std::string_view name, int value) {
    const SettingDescriptor* d = FindOfKind(name, Kind::Number);
    if (!d) return Fail("not a number");
    Number& n = s.*std::get<Number Settings::*>(d->member);
    // The test uses the number's own bounds and the message quotes the descriptor's, so the two
    // ranges must agree for the message to be true.
    if (value < n.min || value > n.max)
        return Fail(OutOfRange(std::to_string(value), value, *d));
    n.value = value;
    return {};
}

// Bytes of 0x80 and up fail whether char is signed or not: they are either negative or above 0x7e.
bool IsAcceptedNameCharacter(char c) { return c >= 0x20 && c <= 0x7e && c != '"'; }

ActionResult SetText(Settings& s, std::string_view name, std::string_view text) {
    const SettingDescriptor* d = FindOfKind(name, Kind::Text);
    if (!d) return Fail("not a text");
    if (text.size() > static_cast<std::size_t>(d->max))
        return Fail("has " + std::to_string(text.size()) + " characters, more than " + std::to_string(d->max));
    // The whole text is checked before the assignment, so a refused text leaves the old one in
    // place. Empty text passes.
    for (char c : text)
        if (!IsAcceptedNameCharacter(c))
            return Fail(c == '"' ? "holds a double quote, which the field refuses"
                                 : "holds a character the field refuses (printable ASCII only)");
    s.*std::get<std::string Settings::*>(d->member) = std::string(text);
    return {};
}

ActionResult SetChoice(Settings& s, std::string_view name, std::string_view entry) {
    const SettingDescriptor* d = FindOfKind(name, Kind::Choice);
    if (!d) return Fail("not a choice");
    if (std::find(d->entries.begin(), d->entries.end(), entry) == d->entries.end()) {
        std::string offered;
        for (std::string_view e : d->entries) offered += (offered.empty() ? "" : ", ") + std::string(e);
        return Fail(Quoted(entry) + " is not one of its entries (" + offered + ")");
    }
    s.*std::get<std::string Settings::*>(d->member) = std::string(entry);
    return {};
}

ActionResult PickBinding(Settings& s, std::string_view name, int index) {
    const BindingDescriptor* d = FindBinding(name);
    if (!d) return Fail("not a binding");
    if (index < 0 || index >= EntryCount(s, d->family)) return Fail("no such entry");
    (s.*d->member).index = index;
    // The index is copied without a check against the partner's list, so partners need lists that
    // agree entry for entry.
    if (d->partner) (s.*d->partner).index = index;
    return {};
}

ActionResult PickBindingEntry(Settings& s, std::string_view name, std::string_view entry) {
    const BindingDescriptor* d = FindBinding(name);
    if (!d) return Fail("not a binding");
    const int count = EntryCount(s, d->family);
    for (int i = 0; i < count; ++i) {
        std::string_view e = EntryAt(s, d->family, i);
        // One trailing blank is dropped, so the entry "Q " is found by "Q " or "Q". The first
        // match wins.
        std::string_view trimmed = e.ends_with(' ') ? e.substr(0, e.size() - 1) : e;
        if (e == entry || trimmed == entry) return PickBinding(s, name, i);
    }
    return Fail(Quoted(entry) + " is not in its current list");
}

namespace {
// The on-by-default switches that have a hint show it only once the pointer
// has been over one of them.
bool IsOnByDefaultHintSwitch(std::string_view control) {
    const SettingDescriptor* d = FindSetting(control);
    return d && d->onByDefault && !d->hint.empty();
}
}  // namespace

void PointerMovedOver(HintState& hints, std::string_view control) {
    if (IsOnByDefaultHintSwitch(control)) hints.onByDefaultHints = true;
    if (control == "ledKey") hints.keyHint = true;
}

// The two kinds of hint that wait for the pointer are tested first; the general lookup below would
// show them at once.
std::string_view HintFor(const HintState& hints, std::string_view control) {
    if (IsOnByDefaultHintSwitch(control))
        return hints.onByDefaultHints ? FindSetting(control)->hint : std::string_view{};
    if (control == "ledKey") return hints.keyHint ? FindSetting(control)->hint : std::string_view{};
    if (const SettingDescriptor* d = FindSetting(control)) return d->hint;
    if (const BindingDescriptor* b = FindBinding(control)) return b->hint;
    return {};
}

}  // namespace padwright

namespace padwright {
namespace {

Page PageOfSwitch(bool Settings::*member) {
    for (const SettingDescriptor& d : SettingDescriptors())
        if (auto m = std::get_if<bool Settings::*>(&d.member); m && *m == member) return d.page;
    return Page::pge0Menu;
}

}  // namespace

void ResetPage(Settings& s, Page page) {
    const Settings defaults;
    // Taken before the defaults are copied in, for the Refill at the end.
    const int oldButtons = ControllerButtonCount(s);
    const bool oldKey = s.ledKey;
    for (const SettingDescriptor& d : SettingDescriptors()) {
        if (d.page != page) continue;
        // The variant holds a member pointer of the setting's own type, so one generic copy serves
        // each kind; a Number gets its bounds and step back too.
        std::visit([&](auto member) { s.*member = defaults.*member; }, d.member);
    }
    for (const BindingDescriptor& b : BindingDescriptors()) {
        if (b.page != page) continue;
        s.*b.member = defaults.*b.member;
        // A partner on this same page is left to the loop, which gives it its own default.
        if (b.partner && DescribeBinding(b.partner).page != page) (s.*b.partner).index = (s.*b.member).index;
    }
    for (const QuickToggleGroup& g : QuickToggleGroups()) {
        // Runs after the defaults are in, so the side on this page passes its default to the side
        // elsewhere. When both are here, the quick-toggle switch decides.
        if (PageOfSwitch(g.toggle) == page) s.*g.mirror = s.*g.toggle;
        else if (PageOfSwitch(g.mirror) == page) s.*g.toggle = s.*g.mirror;
    }
    if (ControllerButtonCount(s) != oldButtons || s.ledKey != oldKey) Refill(s, oldButtons, oldKey);
}

void ResetAll(Settings& s) { s = Settings{}; }

}  // namespace padwright
