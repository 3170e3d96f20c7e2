/*
 * Ties the switches, bindings and script names of each mod group together in one constant table of
 * pointers to Settings members. The table holds no setting values, so one copy serves every
 * Settings object. Callers reach a row by the group's number or by scanning for a switch, and walk
 * the whole table to keep linked switches equal. Lookup by number relies on the compile-time check
 * that rows and enumerators share one order.
 */
#include "settings/mod_groups.h"

#include <iterator>

namespace padwright {
namespace {

using S = Settings;
using Member = bool Settings::*;

// The rows below keep spans into these arrays, not copies. A switch added here is also set by the
// all-aim-assists click and counted by IsAimAssistSwitch.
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

using enum ModGroup;

// The fields are filled by position. Toggle and mirror share a type, as do hold and press, so a
// swapped pair would still compile. The kill switch's {} gives an empty span, which member scans
// pass over.
constexpr QuickToggleGroup kGroups[] = {
    {AimAssist, &S::ledAssistToggle, &S::cyAdvLed40, kAssistMembers, &S::ComboBox10, &S::ComboBox19,
     "const string AimAssistL  = \"Master Aim Assist\";", "", "AimAssistMod", "AimAssistL"},
    {AimAbuse, &S::ledAbuseToggle, &S::cyAdvLed39, kAbuseMembers, &S::ComboBox11, &S::ComboBox21,
     "const string AimAbuseL   = \"Master Aim Abuse\";", "", "AimAbuseMod", "AimAbuseL"},
    {AntiRecoil, &S::ledRecoilToggle, &S::cyAdvLed66, kRecoilMembers, &S::ComboBox12, &S::ComboBox34,
     "const string AntiRecoilL = \"Master AntiRecoil\";", "", "AntiRecoilMod", "AntiRecoilL"},
    {DropShot, &S::ledDropshotToggle, &S::cyAdvLed52, kDropMembers, &S::ComboBox28, &S::ComboBox35,
     "const string DropShotL   = \"  Drop Shot Mod\";", "DropShot && ", "DropShotMod", "DropShotL"},
    {JumpShot, &S::ledJumpshotToggle, &S::cyAdvLed53, kJumpMembers, &S::ComboBox29, &S::ComboBox36,
     "const string JumpShotL   = \"  Jump Shot Mod\";", "JumpShot && ", "JumpShotMod", "JumpShotL"},
    {StrafeShot, &S::ledStrafeshotToggle, &S::cyAdvLed54, kStrafeMembers, &S::ComboBox37, &S::ComboBox31,
     "const string StrafeShotL = \" Strafe Shot Mod\";", "StrafeShot && ", "StrafeShotMod", "StrafeShotL"},
    {SmartShot, &S::ledSmartshotToggle, &S::cyAdvLed55, kSmartMembers, &S::ComboBox38, &S::ComboBox32,
     "const string SmartShotL  = \" Smart Shot Mod\";", "SmartShot && ", "SmartShotMod", "SmartShotL"},
    {FireMod, &S::ledFiremodToggle, &S::cyAdvLed64, kFireMembers, &S::ComboBox30, &S::ComboBox42,
     "const string FireModL    = \" Master Fire Mod\";", "", "FireMod", "FireModL"},
    {PumpSmg, &S::cyAdvLed1, &S::cyAdvLed2, kPumpSmgMembers, &S::ComboBox100, &S::ComboBox103,
     "const string PumpSMGL    = \"  Pump SMG Mod\";", "PumpSmg && ", "PumpSmgMod", "PumpSMGL"},
    {GlobalMod, &S::ledGlobalmodToggle, &S::cyAdvLed72, kGlobalMembers, &S::ComboBox62, &S::ComboBox41,
     "const string GlobalModL  = \"Master Global Mod\";", "", "GlobalMod", "GlobalModL"},
    {KillSwitch, &S::ledKillswitchToggle, &S::cyAdvLed73, {}, &S::ComboBox63, &S::ComboBox61,
     "const string KillSwitchL = \"Master KillSwitch\";", "", "KillSwitch", "KillSwitchL"},
};

// Rows stand in the order of the groups, so a group finds its row by number.
constexpr bool RowsInGroupOrder() {
    for (int i = 0; i < static_cast<int>(std::size(kGroups)); ++i)
        if (static_cast<int>(kGroups[i].group) != i) return false;
    // The loop alone would accept a table that stops early. KillSwitch is number 10, so exactly 11
    // rows must exist. An enumerator added after KillSwitch must take its place here.
    return std::size(kGroups) == static_cast<int>(KillSwitch) + 1;
}
static_assert(RowsInGroupOrder());

}  // namespace

std::span<const QuickToggleGroup> QuickToggleGroups() { return kGroups; }

// The number is used as an index unchecked, so the group must be one of the named enumerators.
const QuickToggleGroup& QuickToggleGroupOf(ModGroup group) { return kGroups[static_cast<int>(group)]; }

// Compares member pointers, so no Settings object is needed. A group's toggle and mirror are not
// among its members and give null.
const QuickToggleGroup* GroupWithMember(Member member) {
    for (const QuickToggleGroup& g : kGroups)
        for (Member m : g.members)
            if (m == member) return &g;
    return nullptr;
}

bool IsAimAssistSwitch(std::string_view name) {
    const SettingDescriptor* d = FindSetting(name);
    // The kind is tested before std::get, which throws when the variant holds another member type.
    // A switch such as ledDynamicAA passes this test but ends as false, since its group is
    // AimAbuse.
    if (!d || d->kind != Kind::Switch) return false;
    const QuickToggleGroup* group = GroupWithMember(std::get<Member>(d->member));
    return group && group->group == ModGroup::AimAssist;
}

}  // namespace padwright
