// The mod groups that a quick toggle switches at run time, and the one test
// of whether a group's toggle (and its guard in the main block) is included.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "settings/settings.h"

namespace padwright {

enum class Group {
    AimAssist, AimAbuse, AntiRecoil, DropShot, JumpShot, StrafeShot,
    SmartShot, FireMod, PumpSmg, GlobalMod, KillSwitch,
};

struct GroupRow {
    Group group;
    bool Settings::*toggle;
    std::span<bool Settings::* const> members;  // empty: included whenever the toggle is on
    Binding Settings::*hold;
    Binding Settings::*press;
    std::string_view prefix;  // "DropShot && " and the like, or empty
    std::string_view holdName;
    std::string_view pressName;
    std::string_view runtimeSwitch;
    std::string_view labelArray;
};

// The ten groups of the quick toggles in emission order, then the kill switch.
std::span<const GroupRow> QuickToggleGroups();
const GroupRow& GroupOf(Group group);

// The group's toggle switch is on and at least one member switch is on.
bool QuickToggleIncluded(const Settings& s, Group group);

// Whether any of the named switches is on.
bool AnyOn(const Settings& s, std::initializer_list<bool Settings::*> switches);

class Script;

// "get_keyboard" for a keyboard binding, else "get_ival" (a held button).
std::string_view HoldFunction(const Settings& s, const Binding& b);
// "key_press" for a keyboard binding, else "event_press" (a new press).
std::string_view PressFunction(const Settings& s, const Binding& b);

// The quick-toggle block of one group (the main block writes the ten groups
// in order and, at its end, the kill switch).
void EmitQuickToggle(const Settings& s, const GroupRow& row, Script& out);

}  // namespace padwright
