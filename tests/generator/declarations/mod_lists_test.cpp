// Every row of the two menu lists at once: labels with their leading blanks,
// short entries, bounds, value-line prefixes, toggle-line prefixes and the
// switch that sets each toggle's starting state.
#include <string>
#include <vector>

#include "generator/emitters.h"
#include "support/test_support.h"

namespace padwright {
namespace {

using testing::LinesEqual;

// Every switch on, every number at its lower bound (negative ones included).
Settings EverythingOnAtMinimum() {
    // Supplies the input for every test below. With all switches on, the whole of both lists is
    // printed, and the lower bounds bring negative numbers such as -360 and -40 into the value
    // lines.
    Settings s;
    // Walking the descriptor table means that a setting added there is switched on here too, and
    // the expected lists below must then grow with it if it prints a row.
    for (const SettingDescriptor& d : SettingDescriptors()) {
        // The kind says which pointer type the member holds, and std::get by type depends on the
        // two agreeing. A descriptor of some other kind keeps its default value.
        if (d.kind == Kind::Switch) s.*std::get<bool Settings::*>(d.member) = true;
        // The brackets around the member access are needed because .* binds more loosely than the
        // dot before value. Only the value is overwritten; the rest of the Number stays as
        // constructed.
        if (d.kind == Kind::Number) (s.*std::get<Number Settings::*>(d.member)).value = d.min;
    }
    return s;
}

std::vector<std::string> BannerB(const std::string& title) {
    return {"/*", " .~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~. ", title,
            " `-~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~-* ", "*/ "};
}

// Expected toggle rows in output order, the same order as the labels of the ModToggle array below.
// Names are padded to 15 characters and each line ends in the four characters " On;", a fixed
// width that the default-switch test relies on when it cuts the value off. A new row must go in at
// its printed position, not simply at the end.
const std::vector<std::string> kAllToggleLines = {
    "int PolarAimAssist  =  On;",
    "int ZibPolarAssist  =  On;",
    "int RadiusBoost     =  On;",
    "int AngleBoost      =  On;",
    "int PolarProgAssist =  On;",
    "int DynaPolarProgAA =  On;",
    "int EllipsePolarAim =  On;",
    "int DynamicPolarAim =  On;",
    "int ProgressionAA   =  On;",
    "int VurnAimAssist   =  On;",
    "int FallOffAA       =  On;",
    "int VelkoStickyAA   =  On;",
    "int LegacyAssist    =  On;",
    "int DynamicAimAbuse =  On;",
    "int AdaptiveAbuse   =  On;",
    "int LegacyAimAbuse  =  On;",
    "int VurnAimAbuse    =  On;",
    "int LegacyARecoil   =  On;",
    "int SmartAntiRecoil =  On;",
    "int ProgressionAR   =  On;",
    "int VurnPolarRecoil =  On;",
    "int DropShot        =  On;",
    "int JumpShot        =  On;",
    "int StrafeShot      =  On;",
    "int SmartShot       =  On;",
    "int RapidFire       =  On;",
    "int DynaRapidFire   =  On;",
    "int SmartRapidFire  =  On;",
    "int BurstFire       =  On;",
    "int PumpWall        =  On;",
    "int PumpFloor       =  On;",
    "int PumpRamp        =  On;",
    "int InstantPickaxe  =  On;",
    "int EditShot        =  On;",
    "int WallTake        =  On;",
    "int GhostPeek       =  On;",
    "int PumpSmg         =  On;",
    "int AutoPing        =  On;",
    "int RampFlrWall     =  On;",
    "int BunnyHop90s     =  On;",
    "int InstaFloorRoof  =  On;",
    "int InstantTrap     =  On;",
    "int InstaEditReset  =  On;",
    "int QuickEditAssist =  On;",
    "int InstaFastReset  =  On;",
    "int DoubleEdits     =  On;",
    "int EditSensitivity =  On;",
    "int BuilderPro      =  On;",
    "int BuildTracker    =  On;",
    "int BlockRumble     =  On;",
    "int LEDRainbowFlow  =  On;",
};

// Wraps toggle rows in what surrounds them in the output: banner, the ModSwitch declaration and
// two closing empty lines. Taking the rows as a parameter lets one test pass them all on and
// another pass a copy with one row turned off.
std::vector<std::string> TogglesSection(const std::vector<std::string>& toggles) {
    std::vector<std::string> all = BannerB("(                   Mod Toggles                      ) ");
    all.push_back("int ModSwitch;");
    all.insert(all.end(), toggles.begin(), toggles.end());
    // This section closes with two empty lines, whereas the value section tested below closes with
    // one.
    all.insert(all.end(), {"", ""});
    return all;
}

// Checks the four arrays that describe the menu: toggle labels, value labels, lower bounds and
// upper bounds. The last three run in parallel, so an entry missing from one of them would pair
// every later label with the wrong bounds.
TEST(ModListsEveryRow, MenuArraysWithEveryRow) {
    Script out;
    // The settings are built twice, once for the emitter and once for the row computation. Both
    // calls give equal values, so the rows match the settings being printed.
    EmitMenuArrays(EverythingOnAtMinimum(), ComputePresentRows(EverythingOnAtMinimum()), out);
    const std::vector<std::string> lines = out.all();
    // This has to be an ASSERT, because the iterators below reach up to index 11 and must not be
    // formed on a shorter output.
    ASSERT_EQ(lines.size(), 12u);
    // Indexes 7 to 10 are compared, one expected string for each array. Adjacent literals are
    // joined by the compiler, so the breaks between source lines do not exist in the output, but
    // the uneven blanks around the commas do and must be kept. Every array opens with a filler, ""
    // or 0, so real rows count from 1: index 2 is "Polar/Zib Angle" with bounds 5 and 180, and
    // index 9 is "Polar Angle Min" with bounds -360 and 360.
    EXPECT_TRUE(LinesEqual({lines.begin() + 7, lines.begin() + 11}, {
        "const string ModToggle [] = {\"\" , \"Polar Aim Assist\"  , \"Zib Polar Assist\" "
        " , \"Polar RadiusBoost\"  , \"Polar Angle Boost\"  , \"Polar Progression\" "
        " , \"Polar DynamicProg\"  , \"Elippse Polar Aim\"  , \"Dynamic Polar Aim\" "
        " , \"ProgressionAssist\"  , \" Vurn Aim Assist\"  , \" Fall Off Assist\" "
        " , \"Velko Sticky Aim\"  , \"Legacy Aim Assist\" , \"Dynamic Aim Abuse\" "
        " , \"Adaptive AimAbuse\"  , \"Legacy Aim Abuse\"  , \" Vurn Aim Abuse\" "
        " , \"Legacy AntiRecoil\"  , \"Smart Anti Recoil\"  , \"ProgressionRecoil\" "
        " , \"Vurn Polar Recoil\" , \"    Drop Shot\"  , \"    Jump Shot\"  , \"   Strafe Shot\" "
        " , \"    Smart Shot\" , \"   Rapid Fire\"  , \"Dynamic RapidFire\"  , \"   Smart Fire\" "
        " , \"   Burst Fire\"  , \"    Pump Wall\"  , \"   Pump Floor\"  , \"    Pump Ramp\" "
        " , \" Instant Pickaxe\"  , \" Edit Shot Reset\" , \"    Wall Take\"  , \"    Ghost Peek\" "
        " , \"     Pump SMG\"  , \"    Auto Ping\" , \" Ramp Floor Wall\"  , \"  Bunny Hop 90\" "
        " , \"Insta Floor Roof\"  , \"   Instant Trap\"  , \"Instant EditReset\"  , \"   Edit Assist\" "
        " , \"    Fast Reset\"  , \"   Double Edit\"  , \"Edit Sensitivity\" , \"   Builder Pro\" "
        " , \"   Build Track\"  , \"   Block Rumble\"  , \"LED Rainbow Flow\" };",
        "const string ModValue [] = {\"\"  , \"Polar/Zib Radius\"  , \"Polar/Zib Angle\" "
        " , \"Polar/Zib Boost R\"  , \"Polar/Zib Boost A\"  , \"Polar/Zib AA Rel\" "
        " , \"Polar Radius Min\"  , \"Polar Radius Max\"  , \"Polar Radius Inc\"  , \"Polar Angle Min\" "
        " , \"Polar Angle Max\"  , \"Polar Angle Inc\"  , \"Elippse Radius RX\"  , \"Elippse Radius RY\" "
        " , \"Elippse Angle Low\"  , \"Elippse AngleHigh\"  , \"Dynamic Radius RX\" "
        " , \"Dynamic Radius RY\"  , \"DynamicPolarAngle\"  , \"PolarProgDyna Rel\" "
        " , \"Prog Min AA Power\"  , \"Prog Max AA Power\"  , \"Prog Inc AA Power\" "
        " , \"Prog Min AA Wait\"  , \"Prog Max AA Wait\"  , \"Prog Inc AA Wait\"  , \"Prog Release Val\" "
        " , \"Vurn Min Assist\"  , \"Vurn Max Assist\"  , \" Vurn Increment\"  , \"Falloff RX Assist\" "
        " , \"Falloff RY Assist\"  , \"   Falloff Wait\"  , \"Fall+Vurn Release\" "
        " , \" Velko RX Assist\"  , \" Velko RY Assist\"  , \"Velko Sticky Wait\" "
        " , \"Legacy RX Assist\"  , \"Legacy RY Assist\"  , \"   Legacy Wait\"  , \"Legy+VelkoRelease\" "
        " , \" Dyna Abuse Hold\"  , \" Dyna Abuse Wait\"  , \"AdaptiveAbuseHold\" "
        " , \"AdaptiveAbuseWait\"  , \"Legacy Abuse Hold\"  , \"Legacy Abuse Wait\" "
        " , \"Vurn Abuse Hold\"  , \"Vurn Abuse Wait\"  , \"LegacyAR RY Power\"  , \"Smart AR RY Power\" "
        " , \"Prog AR RY Start\"  , \"Prog AR RY Finish\"  , \"Polar AR RY Power\" "
        " , \"  Drop Shot Wait\"  , \"  Jump Shot Wait\"  , \" Strafe Shot Wait\" "
        " , \" Smart Shot Wait\"  , \" Rapid Fire Hold\"  , \" Rapid Fire Wait\" "
        " , \"Dynamic Fire Hold\"  , \"Dynamic Fire Wait\"  , \" Smart Fire Hold\" "
        " , \" Smart Fire Wait\"  , \" Burst Fire Hold\"  , \" Burst Fire Wait\"  , \"  Pump Wall Wait\" "
        " , \" Pump Floor Wait\"  , \"  Pump Ramp Wait\"  , \"InstaPickaxe Hold\"  , \"Edit Shot Hold\" "
        ", \"Wall Take Hold\"  , \"Ghost Peek Wait\"  , \" Pump Hold Time\"  , \" Edit Hold Time\" "
        " , \"Edit Assist Delay\"  , \"Edit Sensitivity\"  , \"BuildTrackSynTime\" "
        " , \" LED Brightness\" };",
        "const int16 ModDigitMin [] = {  0  , 1  , 5  , 1  , 1  , 1  , 1  , 1  , 1  , -360 "
        " , -360  , 5  , 1  , 1  , -360  , -360  , 1  , 1  , 1  , 1  , -40  , -40  , 1  , 1  , 1 "
        " , 1  , 1  , -40  , 1  , 1  , 1  , 1  , 10  , 1  , 1  , 1  , 10  , 1  , 1  , 10  , 1 "
        " , 40  , 10  , 65  , 10  , 20  , 10  , 20  , 10  , 1  , 1  , 1  , 1  , 1  , 40  , 50 "
        " , 50  , 50  , 30  , 30  , 30  , 33  , 30  , 30  , 150  , 30  , 20  , 20  , 20  , 20 "
        " , 10  , 20  , 50  , 20  , 100  , 10  , 20  , 1000  , 1 };",
        "const int16 ModDigitMax [] = {  0  , 50  , 180  , 20  , 80  , 80  , 50  , 50  , 20 "
        " , 360  , 360  , 180  , 50  , 50  , 360  , 360  , 50  , 50  , 50  , 80  , 40  , 40 "
        " , 20  , 100  , 100  , 50  , 80  , 40  , 40  , 20  , 40  , 40  , 150  , 80  , 40  , 40 "
        " , 150  , 40  , 40  , 150  , 80  , 80  , 60  , 120  , 60  , 750  , 60  , 750  , 60 "
        " , 100  , 100  , 100  , 100  , 100  , 1500  , 2000  , 3000  , 3000  , 1000  , 1000 "
        " , 60  , 70  , 100  , 1000  , 1000  , 1000  , 250  , 250  , 250  , 250  , 250  , 250 "
        " , 250  , 250  , 200  , 200  , 100  , 9000  , 50 };",
    }));
}

// Checks the variable declared for each value row. Since every number sits at its lower bound, the
// values repeat the ModDigitMin entries in the same order after its leading 0: PolarRadius is 1,
// PolarAngle 5, PolarProgMinA -360. Changing a bound in the descriptor table therefore means
// changing both expectations.
TEST(ModListsEveryRow, ValueLinesWithEveryRow) {
    Script out;
    EmitModValues(EverythingOnAtMinimum(), ComputePresentRows(EverythingOnAtMinimum()), out);
    // The expected text is built in output order: banner, the ModDigit declaration, the rows and a
    // closing empty line.
    std::vector<std::string> expected = BannerB("(                Mod Values/Times                    ) ");
    expected.push_back("int ModDigit;");
    // Names are padded to 13 characters, so the equals signs line up. VurnFallReleae and
    // LegacyVelkoRel have 14, which pushes their sign one column to the right; that is part of the
    // expected text.
    expected.insert(expected.end(), {
        "int PolarRadius   = 1;",
        "int PolarAngle    = 5;",
        "int PolarRBoost   = 1;",
        "int PolarABoost   = 1;",
        "int PolarRelease  = 1;",
        "int PolarProgMinR = 1;",
        "int PolarProgMaxR = 1;",
        "int PolarProgIncR = 1;",
        "int PolarProgMinA = -360;",
        "int PolarProgMaxA = -360;",
        "int PolarProgIncA = 5;",
        "int EllipseRadRX  = 1;",
        "int EllipseRadRY  = 1;",
        "int EllipseAngLow = -360;",
        "int EllipseAngHig = -360;",
        "int DynamicRadRX  = 1;",
        "int DynamicRadRY  = 1;",
        "int DynamicAngle  = 1;",
        "int PolarProgRel  = 1;",
        "int ProgPowerMin  = -40;",
        "int ProgPowerMax  = -40;",
        "int ProgPowerInc  = 1;",
        "int ProgWaitMin   = 1;",
        "int ProgWaitMax   = 1;",
        "int ProgWaitInc   = 1;",
        "int ProgRelease   = 1;",
        "int VurnAAMin     = -40;",
        "int VurnAAMax     = 1;",
        "int VurnIncrement = 1;",
        "int FalloffAARX   = 1;",
        "int FalloffAARY   = 1;",
        "int FalloffAAWait = 10;",
        "int VurnFallReleae = 1;",
        "int VelkoAARX     = 1;",
        "int VelkoAARY     = 1;",
        "int VelkoAAWait   = 10;",
        "int LegacyAARX    = 1;",
        "int LegacyAARY    = 1;",
        "int LegacyAASWait = 10;",
        "int LegacyVelkoRel = 1;",
        "int DynamicAAHold = 40;",
        "int DynamicAAWait = 10;",
        "int AdaptiveHold  = 65;",
        "int AdaptiveWait  = 10;",
        "int LegacyAAHold  = 20;",
        "int LegacyAAWait  = 10;",
        "int VurnAbuseHold = 20;",
        "int VurnAbuseWait = 10;",
        "int ArLegacyRY    = 1;",
        "int ArSmartRY     = 1;",
        "int ArProgStart   = 1;",
        "int ArProgFinish  = 1;",
        "int ArPolarRY     = 1;",
        "int DropShotWait  = 40;",
        "int JumpShotWait  = 50;",
        "int StrafeWait    = 50;",
        "int SmartShotWait = 50;",
        "int RapidFireHold = 30;",
        "int RapidFireWait = 30;",
        "int DynaFireHold  = 30;",
        "int DynaFireWait  = 33;",
        "int SmartFireHold = 30;",
        "int SmartFireWait = 30;",
        "int BurstFireHold = 150;",
        "int BurstFireWait = 30;",
        "int PumpWallHTime = 20;",
        "int PumpFlrHTime  = 20;",
        "int PumpRampHTime = 20;",
        "int PickaxeHold   = 20;",
        "int EditShotHTime = 10;",
        "int WallTakeHTime = 20;",
        "int GhostPeekWait = 50;",
        "int PumpSmgHold   = 20;",
        "int EditHoldTime  = 100;",
        "int EditDelay     = 10;",
        "int EditSense     = 20;",
        "int BuildSyncTime = 1000;",
        "int LedBrightness = 1;",
    });
    expected.push_back("");
    // Here the whole Script is compared and not a slice, so extra lines before or after the
    // section fail as well.
    EXPECT_TRUE(LinesEqual(out, expected));
}

// With every switch on, each row has to start as On. This is also the baseline for the next test,
// which changes one default at a time and expects all other rows to stay as they are here.
TEST(ModListsEveryRow, ToggleLinesWithEveryRow) {
    Script out;
    EmitModToggles(EverythingOnAtMinimum(), ComputePresentRows(EverythingOnAtMinimum()), out);
    EXPECT_TRUE(LinesEqual(out, TogglesSection(kAllToggleLines)));
}

// Each default switch turned off alone turns exactly its own row to "Off;".
TEST(ModListsEveryRow, EachDefaultSwitchSetsItsOwnRow) {
    // Pairs a switch with the complete line its row should show once that switch is off. The line
    // does two jobs: its part before the value finds the row to replace, and the whole of it is
    // the replacement.
    struct DefaultCase {
        bool Settings::*defaultSwitch;
        std::string offLine;
    };
    // Listed in the order of the toggle rows, from PolarAimAssist to InstantTrap; the nine rows
    // after that have no entry. The numbers in the switch names do not follow the row order:
    // OnByDefault8 belongs to the fifth row, PolarProgAssist, and OnByDefault3 to the ninth,
    // ProgressionAA. A new pair has to be taken from the emitter's table and not from the number.
    const DefaultCase cases[] = {
        {&Settings::OnByDefault1, "int PolarAimAssist  = Off;"},
        {&Settings::OnByDefault2, "int ZibPolarAssist  = Off;"},
        {&Settings::ledPolarRBoost, "int RadiusBoost     = Off;"},
        {&Settings::ledPolarABoost, "int AngleBoost      = Off;"},
        {&Settings::OnByDefault8, "int PolarProgAssist = Off;"},
        {&Settings::OnByDefault9, "int DynaPolarProgAA = Off;"},
        {&Settings::OnByDefault21, "int EllipsePolarAim = Off;"},
        {&Settings::OnByDefault22, "int DynamicPolarAim = Off;"},
        {&Settings::OnByDefault3, "int ProgressionAA   = Off;"},
        {&Settings::OnByDefault4, "int VurnAimAssist   = Off;"},
        {&Settings::OnByDefault5, "int FallOffAA       = Off;"},
        {&Settings::OnByDefault6, "int VelkoStickyAA   = Off;"},
        {&Settings::OnByDefault7, "int LegacyAssist    = Off;"},
        {&Settings::ledDynamicDefault, "int DynamicAimAbuse = Off;"},
        {&Settings::ledAdaptiveDefault, "int AdaptiveAbuse   = Off;"},
        {&Settings::ledStandardDefault, "int LegacyAimAbuse  = Off;"},
        {&Settings::ledVurnABDefault, "int VurnAimAbuse    = Off;"},
        {&Settings::ledLegacyARDefault, "int LegacyARecoil   = Off;"},
        {&Settings::ledSmartARDefault, "int SmartAntiRecoil = Off;"},
        {&Settings::ledProgARDefault, "int ProgressionAR   = Off;"},
        {&Settings::ledVurnARDefault, "int VurnPolarRecoil = Off;"},
        {&Settings::OnByDefault10, "int DropShot        = Off;"},
        {&Settings::OnByDefault11, "int JumpShot        = Off;"},
        {&Settings::OnByDefault12, "int StrafeShot      = Off;"},
        {&Settings::OnByDefault13, "int SmartShot       = Off;"},
        {&Settings::OnByDefault14, "int RapidFire       = Off;"},
        {&Settings::OnByDefault15, "int DynaRapidFire   = Off;"},
        {&Settings::OnByDefault16, "int SmartRapidFire  = Off;"},
        {&Settings::OnByDefault17, "int BurstFire       = Off;"},
        {&Settings::ledPumpWallDefault, "int PumpWall        = Off;"},
        {&Settings::ledPumpFloorDefault, "int PumpFloor       = Off;"},
        {&Settings::ledPumpRampDefault, "int PumpRamp        = Off;"},
        {&Settings::ledIPickaxeDefault, "int InstantPickaxe  = Off;"},
        {&Settings::ledEditShotDefault, "int EditShot        = Off;"},
        {&Settings::ledWallTakeDefault, "int WallTake        = Off;"},
        {&Settings::ledGhostPeekDefault, "int GhostPeek       = Off;"},
        {&Settings::ledPumpSMGDefault, "int PumpSmg         = Off;"},
        {&Settings::OnByDefault18, "int AutoPing        = Off;"},
        {&Settings::cyAdvLed7, "int RampFlrWall     = Off;"},
        {&Settings::cyAdvLed9, "int BunnyHop90s     = Off;"},
        {&Settings::cyAdvLed10, "int InstaFloorRoof  = Off;"},
        {&Settings::cyAdvLed11, "int InstantTrap     = Off;"},
    };
    for (const DefaultCase& c : cases) {
        // Starting again from everything on keeps each case to a single difference, so a switch
        // wired to two rows, or to the wrong one, shows up as an unexpected line.
        Settings s = EverythingOnAtMinimum();
        // Only the starting state may change. The row itself must stay in the list, so the
        // expected section keeps its length.
        s.*c.defaultSwitch = false;
        // A copy is edited, which leaves the shared list intact for the next case.
        std::vector<std::string> expected = kAllToggleLines;
        int replaced = 0;
        // The loop takes each line by reference so that the assignment changes the expected list
        // itself. Rows are matched without their last four characters, which works because " On;"
        // and "Off;" are equally long: "int DropShot        =  On;" and "int DropShot        =
        // Off;" both shrink to "int DropShot        = ".
        for (std::string& line : expected)
            if (line.substr(0, line.size() - 4) == c.offLine.substr(0, c.offLine.size() - 4)) {
                line = c.offLine;
                ++replaced;
            }
        // Guards the table itself. Zero means the name or padding in offLine matches no row, and
        // more than one means the row list holds a duplicate. Either way the comparison below
        // would mislead, so the test ends here, without running the remaining cases.
        ASSERT_EQ(replaced, 1) << c.offLine;
        Script out;
        EmitModToggles(s, ComputePresentRows(s), out);
        // The full section is compared, which proves both that the intended row went off and that
        // no other row moved or changed. The off line in the message names the failing case, and
        // the loop goes on to the next one.
        EXPECT_TRUE(LinesEqual(out, TogglesSection(expected))) << c.offLine;
    }
}

}  // namespace
}  // namespace padwright
