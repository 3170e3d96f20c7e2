// The mod groups that a quick toggle switches at run time: one row per group
// with every fact the model, the window and the script need (its switches,
// its bindings and the names the script gives them).
#pragma once

#include <span>
#include <string_view>

#include "settings/settings.h"

namespace padwright {

enum class ModGroup {
    AimAssist, AimAbuse, AntiRecoil, DropShot, JumpShot, StrafeShot,
    SmartShot, FireMod, PumpSmg, GlobalMod, KillSwitch,
};

struct QuickToggleGroup {
    ModGroup group;
    bool Settings::*toggle;  // the quick-toggle switch on the bindings page
    bool Settings::*mirror;  // the same switch on the group's own page
    std::span<bool Settings::* const> members;  // empty: the kill switch, which has none
    Binding Settings::*hold;
    Binding Settings::*press;
    std::string_view toggleString;  // its line of the Toggle Strings section
    std::string_view prefix;        // "DropShot && " for a one-mod group, else empty
    std::string_view runtimeSwitch;  // the script's switch the toggle flips
    std::string_view labelArray;     // the toggle string's name
};

// The ten groups in the order the main block writes their toggles, then the
// kill switch.
std::span<const QuickToggleGroup> QuickToggleGroups();
const QuickToggleGroup& QuickToggleGroupOf(ModGroup group);

// The group whose member the switch is; null when it is none's.
const QuickToggleGroup* GroupWithMember(bool Settings::*member);

// The setting `name` is one of the aim assists' switches, whose labels are
// underlined (as their page's note says).
bool IsAimAssistSwitch(std::string_view name);

// What the script writes for a group is asked in generator/conditions.h.

}  // namespace padwright
