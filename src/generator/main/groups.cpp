/*
 * Decides from the settings which quick toggles belong in a script and which script functions read
 * a binding. A constant table ties each group to its toggle switch and the mods it governs.
 * GroupOf finds a row, and QuickToggleIncluded tests that row's switches against the given
 * Settings. The two binding helpers do not use the table. Nothing here keeps mutable state, so
 * calls can come in any order.
 */
#include "generator/main/groups.h"

#include <stdexcept>

namespace padwright {
namespace {

using S = Settings;
using Member = bool Settings::*;

constexpr Member kAssistMembers[] = {
    &S::ledPolarAssist, &S::ledZIBPolar, &S::ledPolarProgAssist, &S::ledDynamicPolarAssist,
    &S::ledElippsePolarAssist, &S::ledPolarDynamicAssist, &S::ledProgAssist, &S::ledVurnAssist,
    &S::ledFalloffAssist, &S::ledVelkoAssist, &S::ledLegacyAssist};
constexpr Member kAbuseMembers[] = {&S::ledDynamicAA, &S::ledAdaptiveAA, &S::ledLegacyAA,
                                    &S::ledVurnAA};
constexpr Member kRecoilMembers[] = {&S::ledARLegacy, &S::ledARSmart, &S::ledARProgression,
                                     &S::ledARPolar};
constexpr Member kDropMembers[] = {&S::ledDropShot};
constexpr Member kJumpMembers[] = {&S::ledJumpShot};
constexpr Member kStrafeMembers[] = {&S::ledStrafeShot};
constexpr Member kSmartMembers[] = {&S::ledSmartShot};
constexpr Member kFireMembers[] = {&S::ledRapidFire, &S::ledDynamicFire, &S::ledSmartFire,
                                   &S::ledBurstFire};
constexpr Member kPumpSmgMembers[] = {&S::ledPumpSMG};
constexpr Member kGlobalMembers[] = {&S::ledPumpWall, &S::ledPumpFloor, &S::ledPumpRamp,
                                     &S::ledEditShot, &S::ledWallTake, &S::ledGhostPeek,
                                     &S::ledAutoPing};

// A sixth field that isn't empty ends in " && ", so it can be put straight in front of another
// condition. KillSwitch has an empty member list, which QuickToggleIncluded treats as a special
// case.
const GroupRow kGroups[] = {
    {Group::AimAssist, &S::ledAssistToggle, kAssistMembers, &S::ComboBox10, &S::ComboBox19, "",
     "AssistHold", "AssistPress", "AimAssistMod", "AimAssistL"},
    {Group::AimAbuse, &S::ledAbuseToggle, kAbuseMembers, &S::ComboBox11, &S::ComboBox21, "",
     "AbuseHold", "AbusePress", "AimAbuseMod", "AimAbuseL"},
    {Group::AntiRecoil, &S::ledRecoilToggle, kRecoilMembers, &S::ComboBox12, &S::ComboBox34, "",
     "RecoilHold", "RecoilPress", "AntiRecoilMod", "AntiRecoilL"},
    {Group::DropShot, &S::ledDropshotToggle, kDropMembers, &S::ComboBox28, &S::ComboBox35,
     "DropShot && ", "DropShotHold", "DropShotPress", "DropShotMod", "DropShotL"},
    {Group::JumpShot, &S::ledJumpshotToggle, kJumpMembers, &S::ComboBox29, &S::ComboBox36,
     "JumpShot && ", "JumpShotHold", "JumpShotPress", "JumpShotMod", "JumpShotL"},
    {Group::StrafeShot, &S::ledStrafeshotToggle, kStrafeMembers, &S::ComboBox37, &S::ComboBox31,
     "StrafeShot && ", "StrafeShotHold", "StrafeShotPress", "StrafeShotMod", "StrafeShotL"},
    {Group::SmartShot, &S::ledSmartshotToggle, kSmartMembers, &S::ComboBox38, &S::ComboBox32,
     "SmartShot && ", "SmartShotHold", "SmartShotPress", "SmartShotMod", "SmartShotL"},
    {Group::FireMod, &S::ledFiremodToggle, kFireMembers, &S::ComboBox30, &S::ComboBox42, "",
     "FireModHold", "FireModPress", "FireMod", "FireModL"},
    {Group::PumpSmg, &S::cyAdvLed1, kPumpSmgMembers, &S::ComboBox100, &S::ComboBox103,
     "PumpSmg && ", "PumpSMGHold", "PumpSMGPress", "PumpSmgMod", "PumpSMGL"},
    {Group::GlobalMod, &S::ledGlobalmodToggle, kGlobalMembers, &S::ComboBox62, &S::ComboBox41, "",
     "GlobalModHold", "GlobalModPress", "GlobalMod", "GlobalModL"},
    {Group::KillSwitch, &S::ledKillswitchToggle, {}, &S::ComboBox63, &S::ComboBox61, "",
     "KillSwitchHold", "KillSwitchPress", "KillSwitch", "KillSwitchL"},
};

}  // namespace

std::span<const GroupRow> QuickToggleGroups() { return kGroups; }

// Searches the rows in turn and returns a reference into the static table, so the result stays
// valid for the whole run. A new Group value needs a row first, or the lookup throws.
const GroupRow& GroupOf(Group group) {
    for (const GroupRow& row : kGroups)
        if (row.group == group) return row;
    throw std::logic_error("unknown group");
}

// With ledRecoilToggle on, ledARSmart alone is enough for true; with its four recoil mods off the
// result is false, as the toggle would have nothing to control.
bool QuickToggleIncluded(const Settings& s, Group group) {
    const GroupRow& row = GroupOf(group);
    if (!(s.*row.toggle)) return false;
    // An empty list means the toggle stands alone, as for the kill switch. Without this test the
    // loop would find nothing and return false.
    if (row.members.empty()) return true;
    for (Member m : row.members)
        if (s.*m) return true;
    return false;
}

// Stops at the first switch that is on; an empty list gives false.
bool AnyOn(const Settings& s, std::initializer_list<bool Settings::*> switches) {
    for (Member m : switches)
        if (s.*m) return true;
    return false;
}

}  // namespace padwright

namespace padwright {

// Returns the bare function name, so the caller adds the bracket and the button define.
std::string_view HoldFunction(const Settings& s, const Binding& b) {
    return IsKeyboardBinding(s, b) ? "get_keyboard" : "get_ival";
}

std::string_view PressFunction(const Settings& s, const Binding& b) {
    return IsKeyboardBinding(s, b) ? "key_press" : "event_press";
}

}  // namespace padwright
