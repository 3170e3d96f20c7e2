// The two menu lists, one row per switchable mod and per adjustable value,
// and the rows a set of settings makes present.
#include "generator/declarations/mod_lists.h"

#include "generator/conditions.h"

#include <iterator>
#include <stdexcept>

namespace padwright {
namespace {

using S = Settings;
using enum MenuLead;

}  // namespace

// Rows name their type, so that each row's place is its own line.
// Row, condition, label, lead, switch variable prefix, default switch, toggle
// number recorded.
constexpr ModToggleRow kModToggleList[51] = {
    ModToggleRow{1, {{&S::ledPolarAssist}}, "Polar Aim Assist", Short, "int PolarAimAssist  = ", &S::OnByDefault1, true},
    ModToggleRow{2, {{&S::ledZIBPolar}}, "Zib Polar Assist", Normal, "int ZibPolarAssist  = ", &S::OnByDefault2, true},
    ModToggleRow{3, {{&S::ledZIBPolar, &S::ledPolarAssist}}, "Polar RadiusBoost", Normal, "int RadiusBoost     = ", &S::ledPolarRBoost, false},
    ModToggleRow{4, {{&S::ledZIBPolar, &S::ledPolarAssist}}, "Polar Angle Boost", Normal, "int AngleBoost      = ", &S::ledPolarABoost, false},
    ModToggleRow{5, {{&S::ledPolarProgAssist}}, "Polar Progression", Normal, "int PolarProgAssist = ", &S::OnByDefault8, true},
    ModToggleRow{6, {{&S::ledDynamicPolarAssist}}, "Polar DynamicProg", Normal, "int DynaPolarProgAA = ", &S::OnByDefault9, true},
    ModToggleRow{7, {{&S::ledElippsePolarAssist}}, "Elippse Polar Aim", Normal, "int EllipsePolarAim = ", &S::OnByDefault21, true},
    ModToggleRow{8, {{&S::ledPolarDynamicAssist}}, "Dynamic Polar Aim", Normal, "int DynamicPolarAim = ", &S::OnByDefault22, true},
    ModToggleRow{9, {{&S::ledProgAssist}}, "ProgressionAssist", Normal, "int ProgressionAA   = ", &S::OnByDefault3, true},
    ModToggleRow{10, {{&S::ledVurnAssist}}, " Vurn Aim Assist", Normal, "int VurnAimAssist   = ", &S::OnByDefault4, true},
    ModToggleRow{11, {{&S::ledFalloffAssist}}, " Fall Off Assist", Normal, "int FallOffAA       = ", &S::OnByDefault5, true},
    ModToggleRow{12, {{&S::ledVelkoAssist}}, "Velko Sticky Aim", Normal, "int VelkoStickyAA   = ", &S::OnByDefault6, true},
    ModToggleRow{13, {{&S::ledLegacyAssist}}, "Legacy Aim Assist", Normal, "int LegacyAssist    = ", &S::OnByDefault7, true},
    ModToggleRow{14, {{&S::ledDynamicAA}}, "Dynamic Aim Abuse", Short, "int DynamicAimAbuse = ", &S::ledDynamicDefault, true},
    ModToggleRow{15, {{&S::ledAdaptiveAA}}, "Adaptive AimAbuse", Normal, "int AdaptiveAbuse   = ", &S::ledAdaptiveDefault, true},
    ModToggleRow{16, {{&S::ledLegacyAA}}, "Legacy Aim Abuse", Normal, "int LegacyAimAbuse  = ", &S::ledStandardDefault, true},
    ModToggleRow{17, {{&S::ledVurnAA}}, " Vurn Aim Abuse", Normal, "int VurnAimAbuse    = ", &S::ledVurnABDefault, true},
    ModToggleRow{18, {{&S::ledARLegacy}}, "Legacy AntiRecoil", Normal, "int LegacyARecoil   = ", &S::ledLegacyARDefault, true},
    ModToggleRow{19, {{&S::ledARSmart}}, "Smart Anti Recoil", Normal, "int SmartAntiRecoil = ", &S::ledSmartARDefault, true},
    ModToggleRow{20, {{&S::ledARProgression}}, "ProgressionRecoil", Normal, "int ProgressionAR   = ", &S::ledProgARDefault, true},
    ModToggleRow{21, {{&S::ledARPolar}}, "Vurn Polar Recoil", Normal, "int VurnPolarRecoil = ", &S::ledVurnARDefault, true},
    ModToggleRow{22, {{&S::ledDropShot}}, "    Drop Shot", Short, "int DropShot        = ", &S::OnByDefault10, false},
    ModToggleRow{23, {{&S::ledJumpShot}}, "    Jump Shot", Normal, "int JumpShot        = ", &S::OnByDefault11, false},
    ModToggleRow{24, {{&S::ledStrafeShot}}, "   Strafe Shot", Normal, "int StrafeShot      = ", &S::OnByDefault12, false},
    ModToggleRow{25, {{&S::ledSmartShot}}, "    Smart Shot", Normal, "int SmartShot       = ", &S::OnByDefault13, false},
    ModToggleRow{26, {{&S::ledRapidFire}}, "   Rapid Fire", Short, "int RapidFire       = ", &S::OnByDefault14, true},
    ModToggleRow{27, {{&S::ledDynamicFire}}, "Dynamic RapidFire", Normal, "int DynaRapidFire   = ", &S::OnByDefault15, true},
    ModToggleRow{28, {{&S::ledSmartFire}}, "   Smart Fire", Normal, "int SmartRapidFire  = ", &S::OnByDefault16, true},
    ModToggleRow{29, {{&S::ledBurstFire}}, "   Burst Fire", Normal, "int BurstFire       = ", &S::OnByDefault17, true},
    ModToggleRow{30, {{&S::ledPumpWall}}, "    Pump Wall", Normal, "int PumpWall        = ", &S::ledPumpWallDefault, false},
    ModToggleRow{31, {{&S::ledPumpFloor}}, "   Pump Floor", Normal, "int PumpFloor       = ", &S::ledPumpFloorDefault, false},
    ModToggleRow{32, {{&S::ledPumpRamp}}, "    Pump Ramp", Normal, "int PumpRamp        = ", &S::ledPumpRampDefault, false},
    ModToggleRow{33, {{&S::LedInstantPickaxe}}, " Instant Pickaxe", Normal, "int InstantPickaxe  = ", &S::ledIPickaxeDefault, false},
    ModToggleRow{34, {{&S::ledEditShot}}, " Edit Shot Reset", Normal, "int EditShot        = ", &S::ledEditShotDefault, false},
    ModToggleRow{35, {{&S::ledWallTake}}, "    Wall Take", Short, "int WallTake        = ", &S::ledWallTakeDefault, false},
    ModToggleRow{36, {{&S::ledGhostPeek}}, "    Ghost Peek", Normal, "int GhostPeek       = ", &S::ledGhostPeekDefault, false},
    ModToggleRow{37, {{&S::ledPumpSMG}}, "     Pump SMG", Normal, "int PumpSmg         = ", &S::ledPumpSMGDefault, false},
    ModToggleRow{38, {{&S::ledAutoPing}}, "    Auto Ping", Normal, "int AutoPing        = ", &S::OnByDefault18, false},
    ModToggleRow{39, {{&S::ledRFW}}, " Ramp Floor Wall", Short, "int RampFlrWall     = ", &S::cyAdvLed7, false},
    ModToggleRow{40, {{&S::ledBHop90}}, "  Bunny Hop 90", Normal, "int BunnyHop90s     = ", &S::cyAdvLed9, false},
    ModToggleRow{41, {{&S::ledFlrRf}}, "Insta Floor Roof", Normal, "int InstaFloorRoof  = ", &S::cyAdvLed10, false},
    ModToggleRow{42, {{&S::ledInstantTrap}}, "   Instant Trap", Normal, "int InstantTrap     = ", &S::cyAdvLed11, false},
    ModToggleRow{43, {{&S::ledEditReset}}, "Instant EditReset", Normal, "int InstaEditReset  = ", nullptr, false},
    ModToggleRow{44, {{&S::ledEditAssist}}, "   Edit Assist", Normal, "int QuickEditAssist = ", nullptr, false},
    ModToggleRow{45, {{&S::ledFastReset}}, "    Fast Reset", Normal, "int InstaFastReset  = ", nullptr, false},
    ModToggleRow{46, {{&S::ledDoubleEdit}}, "   Double Edit", Normal, "int DoubleEdits     = ", nullptr, false},
    ModToggleRow{47, {{&S::ledEditSense}}, "Edit Sensitivity", Normal, "int EditSensitivity = ", nullptr, false},
    ModToggleRow{48, {{&S::ledBuiderPro}}, "   Builder Pro", Short, "int BuilderPro      = ", nullptr, false},
    ModToggleRow{49, {{&S::ledBuildTrack}}, "   Build Track", Normal, "int BuildTracker    = ", nullptr, false},
    ModToggleRow{50, {{&S::ledBlockRumble}}, "   Block Rumble", Normal, "int BlockRumble     = ", nullptr, false},
    ModToggleRow{51, {{&S::ledLEDFlow}}, "LED Rainbow Flow", Normal, "int LEDRainbowFlow  = ", nullptr, false},
};

// Row, condition, label, lead, number (bounds and value), value variable
// prefix. The drop-shot and pickaxe waits come with their combos, whichever
// mod runs them.
constexpr ModValueRow kModValueList[78] = {
    ModValueRow{1, {{&S::ledZIBPolar, &S::ledPolarAssist}}, "Polar/Zib Radius", Normal, &S::sedtPolarRadius, "int PolarRadius   = "},
    ModValueRow{2, {{&S::ledZIBPolar, &S::ledPolarAssist}}, "Polar/Zib Angle", Normal, &S::sedtPolarAngle, "int PolarAngle    = "},
    ModValueRow{3, {{&S::ledZIBPolar, &S::ledPolarAssist}}, "Polar/Zib Boost R", Normal, &S::sedtPolarRBoost, "int PolarRBoost   = "},
    ModValueRow{4, {{&S::ledZIBPolar, &S::ledPolarAssist}}, "Polar/Zib Boost A", Normal, &S::sedtPolarABoost, "int PolarABoost   = "},
    ModValueRow{5, {{&S::ledZIBPolar, &S::ledPolarAssist}}, "Polar/Zib AA Rel", Normal, &S::sedtPolarRelease, "int PolarRelease  = "},
    ModValueRow{6, {{&S::ledDynamicPolarAssist, &S::ledPolarProgAssist}}, "Polar Radius Min", Normal, &S::sedtAltPolarRadiusMin, "int PolarProgMinR = "},
    ModValueRow{7, {{&S::ledDynamicPolarAssist, &S::ledPolarProgAssist}}, "Polar Radius Max", Normal, &S::sedtAltPolarRadiusMax, "int PolarProgMaxR = "},
    ModValueRow{8, {{&S::ledDynamicPolarAssist, &S::ledPolarProgAssist}}, "Polar Radius Inc", Normal, &S::sedtAltPolarRadiusInc, "int PolarProgIncR = "},
    ModValueRow{9, {{&S::ledDynamicPolarAssist, &S::ledPolarProgAssist}}, "Polar Angle Min", Normal, &S::sedtAltPolarAngleMin, "int PolarProgMinA = "},
    ModValueRow{10, {{&S::ledDynamicPolarAssist, &S::ledPolarProgAssist}}, "Polar Angle Max", Normal, &S::sedtAltPolarAngleMax, "int PolarProgMaxA = "},
    ModValueRow{11, {{&S::ledDynamicPolarAssist, &S::ledPolarProgAssist}}, "Polar Angle Inc", Normal, &S::sedtAltPolarAngleInc, "int PolarProgIncA = "},
    ModValueRow{12, {{&S::ledElippsePolarAssist}}, "Elippse Radius RX", Normal, &S::sedtAltElippseRX, "int EllipseRadRX  = "},
    ModValueRow{13, {{&S::ledElippsePolarAssist}}, "Elippse Radius RY", Normal, &S::sedtAltElippseRY, "int EllipseRadRY  = "},
    ModValueRow{14, {{&S::ledElippsePolarAssist}}, "Elippse Angle Low", Normal, &S::sedtAltElippseLow, "int EllipseAngLow = "},
    ModValueRow{15, {{&S::ledElippsePolarAssist}}, "Elippse AngleHigh", Normal, &S::sedtAltElippseHigh, "int EllipseAngHig = "},
    ModValueRow{16, {{&S::ledPolarDynamicAssist}}, "Dynamic Radius RX", Normal, &S::sedtAltDynamicPRX, "int DynamicRadRX  = "},
    ModValueRow{17, {{&S::ledPolarDynamicAssist}}, "Dynamic Radius RY", Normal, &S::sedtAltDynamicPRY, "int DynamicRadRY  = "},
    ModValueRow{18, {{&S::ledPolarDynamicAssist}}, "DynamicPolarAngle", Normal, &S::sedtAltDynamicPAngle, "int DynamicAngle  = "},
    ModValueRow{19, {{&S::ledDynamicPolarAssist, &S::ledElippsePolarAssist, &S::ledPolarDynamicAssist, &S::ledPolarProgAssist}}, "PolarProgDyna Rel", Normal, &S::sedtAltPolarRelease, "int PolarProgRel  = "},
    ModValueRow{20, {{&S::ledProgAssist}}, "Prog Min AA Power", Normal, &S::sedtProgPowMin, "int ProgPowerMin  = "},
    ModValueRow{21, {{&S::ledProgAssist}}, "Prog Max AA Power", Normal, &S::sedtProgPowMax, "int ProgPowerMax  = "},
    ModValueRow{22, {{&S::ledProgAssist}}, "Prog Inc AA Power", Normal, &S::sedtProgPowInc, "int ProgPowerInc  = "},
    ModValueRow{23, {{&S::ledProgAssist}}, "Prog Min AA Wait", Normal, &S::sedtProgWaitMin, "int ProgWaitMin   = "},
    ModValueRow{24, {{&S::ledProgAssist}}, "Prog Max AA Wait", Normal, &S::sedtProgWaitMax, "int ProgWaitMax   = "},
    ModValueRow{25, {{&S::ledProgAssist}}, "Prog Inc AA Wait", Normal, &S::sedtProgWaitInc, "int ProgWaitInc   = "},
    ModValueRow{26, {{&S::ledProgAssist}}, "Prog Release Val", Normal, &S::sedtProgRelease, "int ProgRelease   = "},
    ModValueRow{27, {{&S::ledVurnAssist}}, "Vurn Min Assist", Normal, &S::sedtVurnMin, "int VurnAAMin     = "},
    ModValueRow{28, {{&S::ledVurnAssist}}, "Vurn Max Assist", Normal, &S::sedtVurnMax, "int VurnAAMax     = "},
    ModValueRow{29, {{&S::ledVurnAssist}}, " Vurn Increment", Normal, &S::sedtVurnInc, "int VurnIncrement = "},
    ModValueRow{30, {{&S::ledFalloffAssist}}, "Falloff RX Assist", Normal, &S::sedtFalloffRX, "int FalloffAARX   = "},
    ModValueRow{31, {{&S::ledFalloffAssist}}, "Falloff RY Assist", Normal, &S::sedtFalloffRY, "int FalloffAARY   = "},
    ModValueRow{32, {{&S::ledFalloffAssist}}, "   Falloff Wait", Normal, &S::sedtFalloffWait, "int FalloffAAWait = "},
    ModValueRow{33, {{&S::ledVurnAssist, &S::ledFalloffAssist}}, "Fall+Vurn Release", Normal, &S::sedtVurnFallRelease, "int VurnFallReleae = "},
    ModValueRow{34, {{&S::ledVelkoAssist}}, " Velko RX Assist", Normal, &S::sedtVelkoRX, "int VelkoAARX     = "},
    ModValueRow{35, {{&S::ledVelkoAssist}}, " Velko RY Assist", Normal, &S::sedtVelkoRY, "int VelkoAARY     = "},
    ModValueRow{36, {{&S::ledVelkoAssist}}, "Velko Sticky Wait", Normal, &S::sedtVelkoWait, "int VelkoAAWait   = "},
    ModValueRow{37, {{&S::ledLegacyAssist}}, "Legacy RX Assist", Normal, &S::sedtLegacyRX, "int LegacyAARX    = "},
    ModValueRow{38, {{&S::ledLegacyAssist}}, "Legacy RY Assist", Normal, &S::sedtLegacyRY, "int LegacyAARY    = "},
    ModValueRow{39, {{&S::ledLegacyAssist}}, "   Legacy Wait", Normal, &S::sedtLegacyWait, "int LegacyAASWait = "},
    ModValueRow{40, {{&S::ledVelkoAssist, &S::ledLegacyAssist}}, "Legy+VelkoRelease", Normal, &S::sedtVelkoLegacyRelease, "int LegacyVelkoRel = "},
    ModValueRow{41, {{&S::ledDynamicAA}}, " Dyna Abuse Hold", Normal, &S::sedtDynamicAAHold, "int DynamicAAHold = "},
    ModValueRow{42, {{&S::ledDynamicAA}}, " Dyna Abuse Wait", Normal, &S::sedtDynamicAAWait, "int DynamicAAWait = "},
    ModValueRow{43, {{&S::ledAdaptiveAA}}, "AdaptiveAbuseHold", Normal, &S::sedtAdaptiveAAHold, "int AdaptiveHold  = "},
    ModValueRow{44, {{&S::ledAdaptiveAA}}, "AdaptiveAbuseWait", Normal, &S::sedtAdaptiveAAWait, "int AdaptiveWait  = "},
    ModValueRow{45, {{&S::ledLegacyAA}}, "Legacy Abuse Hold", Normal, &S::sedtLegacyAAHold, "int LegacyAAHold  = "},
    ModValueRow{46, {{&S::ledLegacyAA}}, "Legacy Abuse Wait", Normal, &S::sedtLegacyAAWait, "int LegacyAAWait  = "},
    ModValueRow{47, {{&S::ledVurnAA}}, "Vurn Abuse Hold", Normal, &S::sedtVurnAAHold, "int VurnAbuseHold = "},
    ModValueRow{48, {{&S::ledVurnAA}}, "Vurn Abuse Wait", Normal, &S::sedtVurnAAWait, "int VurnAbuseWait = "},
    ModValueRow{49, {{&S::ledARLegacy}}, "LegacyAR RY Power", Normal, &S::sedtARLegacyRY, "int ArLegacyRY    = "},
    ModValueRow{50, {{&S::ledARSmart}}, "Smart AR RY Power", Normal, &S::sedtARSmartRY, "int ArSmartRY     = "},
    ModValueRow{51, {{&S::ledARProgression}}, "Prog AR RY Start", Normal, &S::sedtARProgRYStart, "int ArProgStart   = "},
    ModValueRow{52, {{&S::ledARProgression}}, "Prog AR RY Finish", Normal, &S::sedtARProgRYFinish, "int ArProgFinish  = "},
    ModValueRow{53, {{&S::ledARPolar}}, "Polar AR RY Power", Normal, &S::sedtARPolarRY, "int ArPolarRY     = "},
    ModValueRow{54, {.named = WritesDropShotCombo}, "  Drop Shot Wait", Normal, &S::sedtDropShotWait, "int DropShotWait  = "},
    ModValueRow{55, {{&S::ledJumpShot}}, "  Jump Shot Wait", Normal, &S::sedtJumpShotWait, "int JumpShotWait  = "},
    ModValueRow{56, {{&S::ledStrafeShot}}, " Strafe Shot Wait", Normal, &S::sedtStrafeShotWait, "int StrafeWait    = "},
    ModValueRow{57, {{&S::ledSmartShot}}, " Smart Shot Wait", Normal, &S::sedtSmartShotWait, "int SmartShotWait = "},
    ModValueRow{58, {{&S::ledRapidFire}}, " Rapid Fire Hold", Normal, &S::sedtRapidHold, "int RapidFireHold = "},
    ModValueRow{59, {{&S::ledRapidFire}}, " Rapid Fire Wait", Normal, &S::sedtRapidWait, "int RapidFireWait = "},
    ModValueRow{60, {{&S::ledDynamicFire}}, "Dynamic Fire Hold", Normal, &S::sedtDynamicHold, "int DynaFireHold  = "},
    ModValueRow{61, {{&S::ledDynamicFire}}, "Dynamic Fire Wait", Normal, &S::sedtDynamicWait, "int DynaFireWait  = "},
    ModValueRow{62, {{&S::ledSmartFire}}, " Smart Fire Hold", Normal, &S::sedtSmartHold, "int SmartFireHold = "},
    ModValueRow{63, {{&S::ledSmartFire}}, " Smart Fire Wait", Normal, &S::sedtSmartWait, "int SmartFireWait = "},
    ModValueRow{64, {{&S::ledBurstFire}}, " Burst Fire Hold", Normal, &S::sedtBurstHold, "int BurstFireHold = "},
    ModValueRow{65, {{&S::ledBurstFire}}, " Burst Fire Wait", Normal, &S::sedtBurstWait, "int BurstFireWait = "},
    ModValueRow{66, {{&S::ledPumpWall}}, "  Pump Wall Wait", Normal, &S::sedtPumpWallHold, "int PumpWallHTime = "},
    ModValueRow{67, {{&S::ledPumpFloor}}, " Pump Floor Wait", Normal, &S::sedtPumpFloorHold, "int PumpFlrHTime  = "},
    ModValueRow{68, {{&S::ledPumpRamp}}, "  Pump Ramp Wait", Normal, &S::sedtPumpRampHold, "int PumpRampHTime = "},
    ModValueRow{69, {.named = WritesPickaxeCombo}, "InstaPickaxe Hold", Normal, &S::sedtInstantPickaxeHold, "int PickaxeHold   = "},
    ModValueRow{70, {{&S::ledEditShot}}, "Edit Shot Hold", Normal, &S::sedtEditShotHold, "int EditShotHTime = "},
    ModValueRow{71, {{&S::ledWallTake}}, "Wall Take Hold", Short, &S::sedtWallTakeHold, "int WallTakeHTime = "},
    ModValueRow{72, {{&S::ledGhostPeek}}, "Ghost Peek Wait", Normal, &S::sedtGhostPeekWait, "int GhostPeekWait = "},
    ModValueRow{73, {{&S::ledPumpSMG}}, " Pump Hold Time", Normal, &S::sedtPumpSMGHold, "int PumpSmgHold   = "},
    ModValueRow{74, {{&S::ledEditReset}}, " Edit Hold Time", Normal, &S::sedtEditHoldTime, "int EditHoldTime  = "},
    ModValueRow{75, {{&S::ledEditAssist}}, "Edit Assist Delay", Normal, &S::sedtEditAssistDelay, "int EditDelay     = "},
    ModValueRow{76, {{&S::ledEditSense}}, "Edit Sensitivity", Normal, &S::sedtCustomEditSens, "int EditSense     = "},
    ModValueRow{77, {.named = SyncsBuildTracking}, "BuildTrackSynTime", Normal, &S::sedtBTSyncTime, "int BuildSyncTime = "},
    ModValueRow{78, {{&S::ledLEDFlow}}, " LED Brightness", Normal, &S::sedtBrightness, "int LedBrightness = "},
};

// Every row is there and stands at its number (a missing row would leave a
// zeroed one at the end).
template <class Row, std::size_t N>
constexpr bool NumberedInOrder(const Row (&rows)[N]) {
    // The index counts from 0 and the rows from 1, so entry i must carry i + 1: the first toggle
    // entry is row 1 and the one at index 50 is row 51. N is deduced from the array type, which
    // lets one template check both the 51 toggle rows and the 78 value rows. The agreement matters
    // because the present lists pass on bare row numbers, and a number that passes this check is
    // also a position in its table. The cast keeps the comparison between ints.
    for (std::size_t i = 0; i < N; ++i)
        if (rows[i].row != static_cast<int>(i) + 1) return false;
    // Reached only when no entry broke the numbering. A gap, a duplicate or two swapped rows fail
    // at the first entry that is off: with rows 1, 2, 4 the test at index 2 compares 4 with 3 and
    // returns false. A toggle list with only 50 initializers for its 51 places would hold row 0 at
    // index 50, where 51 is expected.
    return true;
}
// The check runs at compile time, which is possible because the function and the lists are all
// constexpr, so a misnumbered list stops the build. To insert a mod in the middle, renumber the
// rows after it and raise the array size; more initializers than places is a compile error by
// itself. The check covers the numbers only: a label or default switch on the wrong row still
// compiles.
static_assert(NumberedInOrder(kModToggleList));
// Value rows are numbered on their own: row 20 here is "Prog Min AA Power", while row 20 of the
// toggle list is "ProgressionRecoil". A row number therefore means something only together with
// its list, and the two kinds must not be mixed. The order of this table is also the order in
// which the value names and their bounds appear in the generated arrays, so moving a row moves its
// menu entry.
static_assert(NumberedInOrder(kModValueList));

// The span points at the constexpr array, which has static storage, so it stays valid for the
// whole run and copying it copies no rows. Its length of 51 comes from the array type, and the
// element at index i is row i + 1. It covers the full list whatever the settings are; for the rows
// that apply to given settings, use the toggleRows of ComputePresentRows.
std::span<const ModToggleRow> ModToggleList() { return kModToggleList; }

// Does not return: the given text becomes the message of a std::out_of_range exception. Nothing is
// checked here, so the caller must have found the row number to be outside its list before
// calling. The text must not be null, because the exception builds its message from it; the
// exception keeps its own copy, so the pointer need not outlive the call. As the function is not
// constexpr, reaching it during constant evaluation is a compile error.
void ThrowRowOutOfRange(const char* list) { throw std::out_of_range(list); }

// Tests the two lists separately against the same settings, so a mod's switch row and its value
// rows do not depend on each other. With ledSmartShot as the only switch on, toggle row 25 is
// present, and so are value rows 54 and 57: WritesDropShotCombo also holds for the smart shot, so
// the drop-shot wait comes along although the Drop Shot toggle, row 22, does not.
PresentRows ComputePresentRows(const Settings& s) {
    // Both lists start empty and stay so when no condition holds. EmitMenuArrays can work with
    // that, since it opens each of its row arrays with a fixed first entry, an empty string or a
    // 0. That entry takes index 0 in the generated array, so the first present row stands at index
    // 1.
    PresentRows present;
    // Keeps only the number of a row; its label, lead and variable prefix stay in the table and
    // are looked up again through ModToggleRowAt. The result has no gaps: with just ledDropShot
    // and ledRapidFire on it is 22, 26, so Rapid Fire is row 26 of the table but entry 2 of the
    // generated ModToggle array. A position in the menu must not be taken for a row number.
    for (const ModToggleRow& r : kModToggleList)
        if (r.when.holds(s)) present.toggleRows.push_back(r.row);
    // With just ledDropShot and ledRapidFire on, this gives 54, 58, 59. The value names and both
    // bound arrays are written by walking this one list, which keeps a name and its limits at the
    // same index; filtering or sorting for one array alone would pair a value with another's
    // limits. A row is added at most once even if two mods need it: ledWallTake and
    // LedInstantPickaxe together still give a single row 69, the pickaxe hold. A mod can also be
    // present without its value: row 77 needs cyAdvLed49 besides ledBuildTrack.
    for (const ModValueRow& r : kModValueList)
        if (r.when.holds(s)) present.valueRows.push_back(r.row);
    // Both lists are in ascending order without duplicates, which follows from the numbering
    // checked above and the single pass over each table. The result is a snapshot: switches
    // changed afterwards do not alter it, so compute it again before emitting. EmitMenuArrays
    // takes the settings and the rows as separate arguments and does not compare them, so rows
    // from other settings would put names in the menu for mods that are switched off.
    return present;
}

}  // namespace padwright
