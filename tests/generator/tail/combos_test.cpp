// The combos section: banner, each combo's condition and exact lines.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "generator/emitters.h"
#include "support/test_support.h"

namespace padwright {
namespace {

using testing::EverySwitchOff;
using testing::With;
using testing::ContainsBlock;
using testing::FindLine;
using testing::LinesEqual;
using Lines = std::vector<std::string>;
using Switch = bool Settings::*;

// Each wrapper runs a single emitter, so a test sees only the lines of that step. The last test
// runs all three into one script.
Lines Aim(const Settings& s) { return EmittedLines(EmitAimCombos, s); }
Lines Action(const Settings& s) { return EmittedLines(EmitActionCombos, s); }
Lines EditSystem(const Settings& s) { return EmittedLines(EmitEditAndSystemCombos, s); }

// The banner begins at its upper border because the comment opener above it is not among the lines
// EmitAimCombos writes.
const Lines kBanner = {
    " .~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~. ",
    "(                   Combos                           ) ",
    " `-~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~-* ",
    "*/ ",
    "",
};

// ---- Aim combos ---------------------------------------------------------------

const Lines kProgression = {
    "combo Progression {", "\t", "\tSet_Val(RY,RadiusFlow);", "\twait(AngleFlow);",
    "\tSet_Val(RX,RadiusFlow);", "\twait(AngleFlow);", "\tSet_Val(RY,RadiusFlow * -1);",
    "\twait(AngleFlow);", "\tSet_Val(RX,RadiusFlow * -1);", "\twait(AngleFlow);", "}", ""};
// Both axes are pushed together for one wait and then pushed back by the same amounts for another,
// so the two offsets cancel over a cycle.
const Lines kFallOff = {
    "combo FallOff {", "", "    Set_Val(RY,FalloffAARY);", "    Set_Val(RX,FalloffAARX);",
    "    wait(FalloffAAWait);", "    Set_Val(RY,FalloffAARY * -1);",
    "    Set_Val(RX,FalloffAARX * -1);", "    wait(FalloffAAWait);", "}", ""};
// Lines that look empty may hold four or eight spaces. They are part of the expected text, as is
// the deeper indentation after each abs test.
const Lines kSticky = {
    "combo Sticky {", "    ", "    Set_Val(RY,VelkoAARY);", "    wait(VelkoAAWait);",
    "    Set_Val(RX,VelkoAARX);", "    ", "    if (abs(get_ival(LX)) < 20)",
    "        Set_Val(LX,VelkoAARX);", "        wait(VelkoAAWait);",
    "        Set_Val(RY,VelkoAARY * -1);", "        wait(VelkoAAWait);",
    "        Set_Val(RX,VelkoAARX * -1);", "        ", "        if (abs(get_ival(LX)) < 20)",
    "            Set_Val(LX,VelkoAARX * -1);", "            wait(VelkoAAWait);", "}", ""};
// Four steps of equal length: RY down by its amount, RX up, RY up, RX down. Each axis gets a value
// and its opposite, and a full cycle takes four times LegacyAASWait.
const Lines kLegacy = {
    "combo Legacy {", "    ", "    set_val(RY,LegacyAARY * -1);", "    wait(LegacyAASWait);",
    "    set_val(RX,LegacyAARX);", "    wait(LegacyAASWait);", "    set_val(RY,LegacyAARY);",
    "    wait(LegacyAASWait);", "    set_val(RX,LegacyAARX * -1);", "    wait(LegacyAASWait);",
    "}", ""};
// DynamicAbuse is both the name of the combo and the variable that holds the press time, so
// renaming one must not touch the other.
const Lines kDynamicAbuse = {
    "combo DynamicAbuse {", "", "    set_val(Ads,100);", "    wait(DynamicAbuse);",
    "    set_val(Ads,0);", "    wait(DynamicAAWait);", "}", ""};
// The same press and release as DynamicAbuse, but with its own two times, so each can be tuned
// alone.
const Lines kAdaptiveAbuse = {
    "combo AdaptiveAbuse {", "", "    set_val(Ads,100);", "    wait(AdaptAbuse);",
    "    set_val(Ads,0);", "    wait(AdaptiveWait);", "}", ""};
// Ads is set to 70 here, where the other three abuse combos set 100.
const Lines kVurnAbuse = {
    "combo VurnAbuse {", "", "    set_val(Ads,70);", "    wait(VurnAbuseHold);",
    "    set_val(Ads,0);", "    wait(VurnAbuseWait);", "}", ""};
const Lines kLegacyAbuse = {
    "combo LegacyAbuse {", "", "    set_val(Ads,100);", "    wait(LegacyAAHold);",
    "    set_val(Ads,0);", "    wait(LegacyAAWait);", "}", ""};

// The block is held by pointer, so the table copies no lines; the blocks it points to are
// constants that live as long as the program.
struct AimCase {
    Switch on;
    const Lines* block;
};
// The order of the rows matters: AllOnInSectionOrder builds its expected text by walking this
// table, so a new combo must be placed where the emitter writes it.
const AimCase kAimCases[] = {
    {&Settings::ledProgAssist, &kProgression},   {&Settings::ledFalloffAssist, &kFallOff},
    {&Settings::ledVelkoAssist, &kSticky},       {&Settings::ledLegacyAssist, &kLegacy},
    {&Settings::ledDynamicAA, &kDynamicAbuse},   {&Settings::ledAdaptiveAA, &kAdaptiveAbuse},
    {&Settings::ledVurnAA, &kVurnAbuse},         {&Settings::ledLegacyAA, &kLegacyAbuse},
};

TEST(AimCombos, AllOffWritesOnlyTheRestOfTheBanner) {
    // The banner does not depend on any switch, so a script without aim combos still has its
    // Combos title.
    EXPECT_TRUE(LinesEqual(Aim(EverySwitchOff()), kBanner));
}

TEST(AimCombos, EachComboFollowsItsOwnSwitch) {
    for (const AimCase& c : kAimCases) {
        // The first line of the block, such as "combo Sticky {", names the failing case.
        SCOPED_TRACE((*c.block)[0]);
        EXPECT_TRUE(LinesEqual(Aim(With({c.on})), Joined({kBanner, *c.block})));
    }
}

TEST(AimCombos, AllOnInSectionOrder) {
    Settings s = EverySwitchOff();
    Lines expected = kBanner;
    for (const AimCase& c : kAimCases) {
        // The switches pile up in s while the blocks pile up in expected; the comparison comes
        // once, after the loop, with all eight on.
        s.*c.on = true;
        expected = Joined({expected, *c.block});
    }
    EXPECT_TRUE(LinesEqual(Aim(s), expected));
}

TEST(AimCombos, OtherAssistsWriteNoAimCombo) {
    // Polar and Vurn assists work without combos.
    Settings s = With({&Settings::ledPolarAssist, &Settings::ledZIBPolar, &Settings::ledVurnAssist,
                       &Settings::ledPolarProgAssist, &Settings::ledAssistToggle,
                       &Settings::ledAbuseToggle});
    // Six switches are on at once, so a failure doesn't tell which one wrote a combo.
    EXPECT_TRUE(LinesEqual(Aim(s), kBanner));
}

// ---- Shot, fire, pump and global-mod combos ------------------------------------

const Lines kDropShot = {
    "combo DropShot {", "", "\tset_val(Crouch,100);", "\twait(50);", "\tset_val(Crouch,0);",
    "\twait(20);", "\twait(DropShotWait);", "}", ""};
// The same steps as DropShot on another button, but indented with four spaces where DropShot uses
// tabs. The fixed part lasts 70 in both, 50 pressed and 20 released, before the adjustable wait.
const Lines kJumpShot = {
    "combo JumpShot {", "", "    set_val(Jump,100);", "    wait(50);", "    set_val(Jump,0);",
    "    wait(20);", "    wait(JumpShotWait);", "}", ""};
// The offsets are added to the stick's current position rather than replacing it: with LX at 30
// the combo writes -70, then 130.
const Lines kStrafeShot = {
    "combo StrafeShot {", "", "    set_val(LX,-100 + get_ival(LX));", "    wait(StrafeWait);",
    "    set_val(LX,100 + get_ival(LX));", "    wait(StrafeWait);", "}", ""};
// The same movement as StrafeShot under its own wait variable, so the two mods keep separate
// timings.
const Lines kSmartShot = {
    "combo SmartShot {", "", "    set_val(LX,-100 + get_ival(LX));", "    wait(SmartShotWait);",
    "    set_val(LX,100 + get_ival(LX));", "    wait(SmartShotWait);", "}", ""};
const Lines kRapidFire = {
    "combo RapidFire {", "", "    set_val(Fire,100);", "    wait(RapidFireHold);",
    "    set_val(Fire,0);", "    wait(RapidFireWait);", "}", ""};
// The names don't follow one pattern: the hold is DynaFireHold, but the pause is DynamicWait. Both
// must match their declarations in the script.
const Lines kDynaFire = {
    "combo DynaFire {", "", "    set_val(Fire,100);", "    wait(DynaFireHold);",
    "    set_val(Fire,0);", "    wait(DynamicWait);", "}", ""};
const Lines kSmartFire = {
    "combo SmartFire {", "", "    set_val(Fire,100);", "    wait(SmartFireHold);",
    "    set_val(Fire,0);", "    wait(SmartFireWait);", "}", ""};
const Lines kBurstFire = {
    "combo BurstFire {", "", "    set_val(Fire,100);", "    wait(BurstFireHold);",
    "    set_val(Fire,0);", "    wait(BurstFireWait);", "}", ""};
// Axe is cleared as the last step, after the press has lasted its hold time, so the flag stays set
// while the combo is still pressing.
const Lines kPickaxe = {
    "combo Pickaxe {", "    ", "    set_val(Pickaxe,100);", "    wait(PickaxeHold);",
    "    Axe = Off;", "}", ""};
// The first Build line is indented with a space, a tab and a space, unlike its neighbours, and the
// text must match as it stands. The waits add up to three times PumpWallHTime plus 80.
const Lines kPumpWall = {
    "combo PumpWall {", "", "    set_val(Fire,100);", "    wait(PumpWallHTime);",
    " \t set_val(Build,100);", "    wait(PumpWallHTime);", "    set_val(Wall,100);",
    "    wait(PumpWallHTime);", "    set_val(Build,100);", "    wait(50);", "    wait(30);", "}",
    ""};
// The third hold is 20 longer than in PumpWall. With PumpFlrHTime at 40 the waits are 40, 40, 60,
// 50 and 30, 220 in all.
const Lines kPumpFloor = {
    "combo PumpFloor {", "", "    set_val(Fire,100);", "    wait(PumpFlrHTime);",
    "    set_val(Build,100);", "    wait(PumpFlrHTime);", "    set_val(Floor,100);",
    "    wait(PumpFlrHTime + 20);", "    set_val(Build,100);", "    wait(50);", "    wait(30);",
    "}", ""};
// The steps and the extra 20 are those of PumpFloor, with Ramp in place of Floor and its own hold
// time.
const Lines kPumpRamp = {
    "combo PumpRamp {", "", "    set_val(Fire,100);", "    wait(PumpRampHTime);",
    "    set_val(Build,100);", "    wait(PumpRampHTime);", "    set_val(Ramp,100);",
    "    wait(PumpRampHTime + 20);", "    set_val(Build,100);", "    wait(50);", "    wait(30);",
    "}", ""};
// This block has no empty line after its brace, unlike the other action combos, so whatever is
// written next starts on the very next line. The two pings take 120 and the closing wait adds 3000
// before a new round.
const Lines kAutoPing = {
    "combo AutoPing {", "    set_val(Ping,100);", "    wait(50);", "    wait(10);",
    "    set_val(Ping,100);", "    wait(50);", "    wait(10);", "    wait(3000);", "}"};
// The fixed waits are 45, 65, 15, 10 and 15, so 150 pass before GhostPeekWait begins. Two of the
// lines end in a space that belongs to the expected text.
const Lines kGhostPeek = {
    "combo GhostPeek {", "    ", "    set_val(Crouch,100);", "    wait(45);",
    "    set_val(Crouch,0);", "    wait(65);", "    set_val(Fire,100);", "    wait(15); ",
    "    wait(10);", "    set_val(Crouch,100);", "    wait(15);", "    set_val(Crouch,0); ",
    "    wait(GhostPeekWait);", "}", ""};
// Switch is first held at 0 for 50 and then at 100 for 50, the reverse of the press-then-release
// order in the other combos.
const Lines kBuildPro = {
    "combo BuildPro {   ", "    ", "    set_val(Switch,0);", "    wait(50);      ",
    "    set_val(Switch,100);", "    wait(50);", "}", ""};
// The combo's name differs from its switch, ledWallTake, and from its WallTakeHTime variable. The
// space in "set_val (Fire,100);" is expected too.
const Lines kWallReplace = {
    "combo WallReplace {", "    ", "    wait(10);", "    set_val (Fire,100);",
    "    wait(WallTakeHTime);", "    set_val(Build,100);", "    wait(WallTakeHTime);",
    "    set_val(Wall,100);", "    wait(WallTakeHTime);", "    set_val(Build,100);",
    "    wait(10);", "}", ""};
// One switch writes both combos, so they form one block. The line between them holds four spaces,
// and two empty lines end the pair. Only RightBumper clears PumpSwap.
const Lines kBumpers = {
    "combo LeftBumper {", "", "    wait(50);", "    set_val(P_Weapon,100);",
    "    wait(PumpSmgHold);", "}    ", "    ", "combo RightBumper {", " ", "    wait(50);",
    "    set_val(N_Weapon,100);", "    wait(PumpSmgHold);", "    PumpSwap = Off;", "}    ", "",
    ""};

// The expected lines are held by value because many are built by Joined on the spot. The switch
// list refers to an array that lives only as long as the table it is written in, so a case must
// not be copied out of its test.
struct SwitchCase {
    const char* what;
    std::initializer_list<Switch> on;
    Lines expected;
};

TEST(ActionCombos, AllOffWritesNothing) {
    EXPECT_TRUE(Action(EverySwitchOff()).empty());
    // Toggles and options of these mods alone write no combo.
    EXPECT_TRUE(Action(With({&Settings::ledDropshotToggle, &Settings::ledSmartshotToggle,
                             &Settings::ledFiremodToggle, &Settings::cyAdvLed1,
                             &Settings::cyAdvLed3, &Settings::ledGlobalmodToggle}))
                    .empty());
}

TEST(ActionCombos, EachConditionAndItsLines) {
    // Where two switches share a combo, the cases cover one alone and both together, which shows
    // that the shared block is written once and not twice.
    const SwitchCase cases[] = {
        {"drop shot", {&Settings::ledDropShot}, kDropShot},
        {"jump shot", {&Settings::ledJumpShot}, kJumpShot},
        {"strafe shot", {&Settings::ledStrafeShot}, kStrafeShot},
        // The smart shot runs the drop-shot combo too.
        {"smart shot alone", {&Settings::ledSmartShot}, Joined({kDropShot, kSmartShot})},
        {"drop and smart shot", {&Settings::ledDropShot, &Settings::ledSmartShot},
         Joined({kDropShot, kSmartShot})},
        {"rapid fire", {&Settings::ledRapidFire}, kRapidFire},
        {"dynamic fire", {&Settings::ledDynamicFire}, kDynaFire},
        {"smart fire", {&Settings::ledSmartFire}, kSmartFire},
        {"burst fire", {&Settings::ledBurstFire}, kBurstFire},
        {"instant pickaxe", {&Settings::LedInstantPickaxe}, kPickaxe},
        // Wall take swings the pickaxe after its wall: both combos.
        {"wall take alone", {&Settings::ledWallTake}, Joined({kPickaxe, kWallReplace})},
        {"wall take and pickaxe", {&Settings::ledWallTake, &Settings::LedInstantPickaxe},
         Joined({kPickaxe, kWallReplace})},
        {"pump wall", {&Settings::ledPumpWall}, kPumpWall},
        {"pump floor", {&Settings::ledPumpFloor}, kPumpFloor},
        {"pump ramp", {&Settings::ledPumpRamp}, kPumpRamp},
        {"auto ping", {&Settings::ledAutoPing}, kAutoPing},
        {"ghost peek", {&Settings::ledGhostPeek}, kGhostPeek},
        {"builder pro", {&Settings::ledBuiderPro}, kBuildPro},
        {"pump smg", {&Settings::ledPumpSMG}, kBumpers},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(LinesEqual(Action(With(c.on)), c.expected));
    }
}

TEST(ActionCombos, AutoPingRunsStraightIntoGhostPeek) {
    const Lines lines = Action(With({&Settings::ledAutoPing, &Settings::ledGhostPeek}));
    EXPECT_TRUE(LinesEqual(lines, Joined({kAutoPing, kGhostPeek})));
    // AutoPing has nine lines, so its brace is 8 below its header and the next header is 9 below.
    EXPECT_EQ(lines[FindLine(lines, "combo AutoPing {") + 8], "}");
    EXPECT_EQ(lines[FindLine(lines, "combo AutoPing {") + 9], "combo GhostPeek {");
}

TEST(ActionCombos, AllOnInSectionOrder) {
    Settings s = With({&Settings::ledDropShot, &Settings::ledJumpShot, &Settings::ledStrafeShot,
                       &Settings::ledSmartShot, &Settings::ledRapidFire, &Settings::ledDynamicFire,
                       &Settings::ledSmartFire, &Settings::ledBurstFire,
                       &Settings::LedInstantPickaxe, &Settings::ledPumpWall,
                       &Settings::ledPumpFloor, &Settings::ledPumpRamp, &Settings::ledAutoPing,
                       &Settings::ledGhostPeek, &Settings::ledBuiderPro, &Settings::ledWallTake,
                       &Settings::ledPumpSMG});
    // DropShot and Pickaxe appear once each here, although two switches ask for each of them.
    EXPECT_TRUE(LinesEqual(
        Action(s), Joined({kDropShot, kJumpShot, kStrafeShot, kSmartShot, kRapidFire, kDynaFire,
                         kSmartFire, kBurstFire, kPickaxe, kPumpWall, kPumpFloor, kPumpRamp,
                         kAutoPing, kGhostPeek, kBuildPro, kWallReplace, kBumpers})));
}

// ---- Edit, build and system combos ---------------------------------------------

const Lines kEditShotBody = {
    "combo EditShot {", "    ", "    set_val(EditAssist,100);", "    wait(12);",
    "    set_val(Select,100);", "    wait(12);", "    set_val(Select,0);",
    "    set_val(EditAssist,0);", "    wait(12);", "    set_val(Confirm,100);", "    wait(12);",
    "    set_val(Confirm,0);", "    set_val(Fire,100);", "    wait(500);", "    set_val(Fire,0);",
    "    set_val(Confirm,100);", "    wait(EditShotHTime);", "    set_val(Confirm,0);",
    "    wait(10);", "    set_val(Select,100);", "    wait(EditShotHTime);",
    "    set_val(Select,0);", "    set_val(EditAssist,100);", "    wait(EditShotHTime);",
    "    set_val(EditAssist,0);", "    wait(10);", "    set_val(Reset,100);", "    wait(40);",
    "    set_val(Reset,0);", "    set_val(Confirm,100);", "    wait(40);",
    "    set_val(Confirm,0);", "    wait(10);", "    set_val(Pickaxe,100);",
    "    wait(EditShotHTime);", "    set_val(Pickaxe,0);", "    wait(10);",
    "    set_val(Pickaxe,100);", "    wait(EditShotHTime);", "    set_val(Pickaxe,0);",
    "    wait(10);"};
// Added to EditShot only when build tracking is on, and placed before the edit-mode lines when
// both are written.
const Lines kEditShotBuildTrack = {"    BuildTrack = Off;"};
// Added to EditShot when edit reset or edit assist is on; either one is enough. The two spaces
// after Edit1 are part of the text.
const Lines kEditShotEditMode = {"    Edit1  = Off;", "    Edit2 = Off;"};
const Lines kClose = {"}", ""};
// Both reset combos end by running this one, so every switch that writes either of them must write
// Confirm too.
const Lines kConfirm = {
    "combo Confirm {", "", "    set_val(Confirm,100);", "    wait(50);", "    set_val(Confirm,0);",
    "    wait(100);", "}", ""};
const Lines kFastReset = {
    "combo FastReset {", "", "    set_val(EditAssist,100);", "    wait(50)",
    "    set_val(Reset,100);        ", "    wait(50);", "    combo_run(Confirm);", "}", ""};
// Edit reset or edit assist writes this combo; fast reset alone doesn't.
const Lines kInstantReset = {
    "combo InstantReset {", "", "    wait(20)", "    combo_run(Confirm);", "}", ""};
// Select and Confirm are pressed twice, with a pause of 100 and an EditAssist press between the
// rounds. The waits add up to 200.
const Lines kDoubleEdit = {
    "combo DoubleEdit {", "", "    set_val(Select,100);", "    wait(20);",
    "    set_val(Confirm,100);", "    wait(20);", "    wait(100);", "    set_val(EditAssist,100);",
    "    wait(20);", "    set_val(Select,100);", "    wait(20);", "    set_val(Confirm,100);",
    "    wait(20);", "}", ""};
// Roof follows Floor after 30, and both are set to 0 together 50 later.
const Lines kFloorRoof = {
    "combo FloorRoof {    ", "    ", "    set_val(Floor,100);", "    wait(30);",
    "    set_val(Roof,100);", "    wait(50);", "    set_val(Floor,0);", "    set_val(Roof,0);",
    "    wait(20);", "}", ""};
const Lines kBunnyHop = {
    "combo BunnyHop90s {", "", "    set_val(Jump,100);", "    wait(50);", "    set_val(Floor,100);",
    "    wait(50);", "    set_val(Ramp,100);", "    wait(50);", "}", ""};
// Two equal taps, 30 pressed and 30 released each, 120 in all.
const Lines kTrap = {
    "combo Trap {", "    ", "    set_val(InstaTrap,100);", "    wait(30);",
    "    set_val(InstaTrap,0);", "    wait(30);", "    set_val(InstaTrap,100);", "    wait(30);",
    "    set_val(InstaTrap,0);", "    wait(30);", "}", ""};
// The header carries 116 spaces after its brace. Building them with std::string keeps the count
// readable and out of reach of editors that trim line ends.
const Lines kRampFloorWall = {
    "combo RampFloorWall {" + std::string(116, ' '), "    ", "    set_val(Ramp,100);",
    "    wait(60);", "    wait(30);", "    set_val(Floor,100);", "    wait(60);", "    wait(30);",
    "    set_val(Wall,100);", "    wait(60);", "    wait(40);", "}", ""};
// The press that started it picks the motor and strength: RecoilUpPress gives RUMBLE_A at 35,
// RecoilDownPress gives RUMBLE_B at 70. Either way the rumble is reset after 250.
const Lines kRumble = {
    "combo Rumble {", "    ", "    if (event_press(RecoilUpPress))",
    "        set_rumble(RUMBLE_A,35);", "        ", "        else if (event_press(RecoilDownPress))",
    "            set_rumble(RUMBLE_B,70);", "    ", "    wait(250);", "    reset_rumble();", "}",
    ""};
// Left open like the EditShot body, so that the saver lines can go in before the closing brace.
const Lines kBootBody = {
    "combo Boot {", "        ", "        wait(Slot);", "    if (Slot == 20000)    ",
    "        cls_oled(0);", "        ", "        if (Slot) {", "            cls_oled(0);",
    "            printf(5,10,0,1,MiscString[3]);", "            printf(5,25,0,1,MiscString[4]);",
    "            printf(18,45,0,1,MiscString[5]);", "            NumX = 32; NumY = 15; NumS = 0;",
    "            FindDigit(get_slot(),DigitValue(get_slot()));", "            Slot = Off;",
    "        }    ", "        ", "        wait(20000);", "        cls_oled(0);",
    "        Clear = On;"};
// These lines depend on the screen saver switch alone, not on which saver type is chosen.
const Lines kBootSaver = {"        Saver = On;", "        ScreenTime = On;"};
// Constants in one file are initialized in the order they are defined, so kBootBody and kClose
// must stay above this line or they would be joined while still empty.
const Lines kBoot = Joined({kBootBody, kClose});
// Modled picks red with a rumble of 70 or green with a rumble of 35. The colour shows for 150,
// goes dark for 250 and is set again before the rumble and the LEDs are reset.
const Lines kVibrateBlink = {
    "combo VibrateBlink {", "    ", "    if (Modled) {", "        set_rgb(255,0,0);",
    "        set_rumble(RUMBLE_B,70);", "    }    ", "        else {",
    "            set_rgb(0,255,0);", "            set_rumble(RUMBLE_A,35);", "        }",
    "    wait(150);", "    set_rgb(0,0,0);", "    wait(250);", "    ", "    if (Modled)",
    "        set_rgb(255,0,0);", "    ", "        else", "            set_rgb(0,255,0);", "",
    "    reset_rumble();", "    reset_leds();", "}", ""};

TEST(EditAndSystemCombos, AllOffWritesOnlyTheBootCombo) {
    const Lines lines = EditSystem(EverySwitchOff());
    // The 19 lines of the Boot body plus the brace and the empty line make 21. The number is
    // written out, so a change to the shared constants is noticed as well.
    EXPECT_EQ(lines.size(), 21u);
    EXPECT_TRUE(LinesEqual(lines, kBoot));
}

TEST(EditAndSystemCombos, EachConditionAndItsLines) {
    // Every case ends with kBoot, since the Boot combo is written whatever the switches are.
    const SwitchCase cases[] = {
        {"edit shot alone", {&Settings::ledEditShot}, Joined({kEditShotBody, kClose, kBoot})},
        {"edit shot with build track",
         {&Settings::ledEditShot, &Settings::ledBuildTrack},
         Joined({kEditShotBody, kEditShotBuildTrack, kClose, kBoot})},
        {"edit shot with edit + reset",
         {&Settings::ledEditShot, &Settings::ledEditReset},
         Joined({kEditShotBody, kEditShotEditMode, kClose, kConfirm, kInstantReset, kBoot})},
        {"edit shot with build track and edit assist",
         {&Settings::ledEditShot, &Settings::ledBuildTrack, &Settings::ledEditAssist},
         Joined({kEditShotBody, kEditShotBuildTrack, kEditShotEditMode, kClose, kConfirm,
               kInstantReset, kBoot})},
        {"edit + reset", {&Settings::ledEditReset}, Joined({kConfirm, kInstantReset, kBoot})},
        {"edit assist", {&Settings::ledEditAssist}, Joined({kConfirm, kInstantReset, kBoot})},
        // The FastReset combo runs Confirm, so fast reset alone writes it too.
        {"fast reset alone", {&Settings::ledFastReset}, Joined({kConfirm, kFastReset, kBoot})},
        {"edit defaults",
         {&Settings::ledEditReset, &Settings::ledEditAssist, &Settings::ledFastReset},
         Joined({kConfirm, kFastReset, kInstantReset, kBoot})},
        // Written whenever double edit is on, even where nothing runs it.
        {"double edit alone", {&Settings::ledDoubleEdit}, Joined({kDoubleEdit, kBoot})},
        {"floor roof", {&Settings::ledFlrRf}, Joined({kFloorRoof, kBoot})},
        {"bunny hop 90", {&Settings::ledBHop90}, Joined({kBunnyHop, kBoot})},
        {"instant trap", {&Settings::ledInstantTrap}, Joined({kTrap, kBoot})},
        {"ramp floor wall", {&Settings::ledRFW}, Joined({kRampFloorWall, kBoot})},
        {"build tracking alone writes no combo", {&Settings::ledBuildTrack}, kBoot},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(LinesEqual(EditSystem(With(c.on)), c.expected));
    }
}

TEST(EditAndSystemCombos, RumbleWithAnyRecoilMethod) {
    for (Switch method : {&Settings::ledARLegacy, &Settings::ledARSmart,
                          &Settings::ledARProgression, &Settings::ledARPolar}) {
        // Each recoil method is tried alone, which shows that one is enough and that Rumble goes
        // before Boot.
        EXPECT_TRUE(LinesEqual(EditSystem(With({method})), Joined({kRumble, kBoot})));
    }
    // The recoil quick toggle alone is no method.
    const Lines toggleOnly = EditSystem(With({&Settings::ledRecoilToggle}));
    // FindLine gives -1 when no line matches, so this checks that the combo is absent.
    EXPECT_EQ(FindLine(toggleOnly, "combo Rumble {"), -1);
}

TEST(EditAndSystemCombos, SnowNeedsTheSaverAndItsType) {
    // The Snow combo (its text pinned by the golden corpus) goes before Boot.
    Settings snow = With({&Settings::ledScreenSaver});
    snow.cboSaverType = "Snow Effect";
    const Lines withSnow = EditSystem(snow);
    const Lines boot = Joined({kBootBody, kBootSaver, kClose});
    // This must hold before the next checks step back boot.size() lines from the end; with fewer
    // lines the iterators would pass the beginning.
    ASSERT_GT(withSnow.size(), boot.size());
    EXPECT_EQ(withSnow.front(), "combo Snow { ");
    EXPECT_TRUE(LinesEqual(Lines(withSnow.end() - boot.size(), withSnow.end()), boot));
    // With the Boot lines cut off, the braces of the Snow part must balance by themselves.
    EXPECT_TRUE(testing::BracesBalance(Lines(withSnow.begin(), withSnow.end() - boot.size())));

    // Other saver types still give Boot its two saver lines but write no Snow combo.
    for (const char* other : {"Pipe Flow", "Text Scroll", "Symbol Bouncer"}) {
        Settings s = With({&Settings::ledScreenSaver});
        s.cboSaverType = other;
        EXPECT_TRUE(LinesEqual(EditSystem(s), Joined({kBootBody, kBootSaver, kClose}))) << other;
    }

    // The type without the switch changes nothing: there is no Snow combo and Boot has no saver
    // lines.
    Settings typeOnly = EverySwitchOff();
    typeOnly.cboSaverType = "Snow Effect";
    EXPECT_TRUE(LinesEqual(EditSystem(typeOnly), kBoot));
}

TEST(EditAndSystemCombos, VibrateBlinkWithAnyQuickToggleSwitch) {
    // Each toggle is tried alone. VibrateBlink comes after Boot, so it closes the section whenever
    // it is written.
    for (Switch toggle :
         {&Settings::ledAssistToggle, &Settings::ledAbuseToggle, &Settings::ledRecoilToggle,
          &Settings::ledDropshotToggle, &Settings::ledJumpshotToggle,
          &Settings::ledStrafeshotToggle, &Settings::ledSmartshotToggle,
          &Settings::ledFiremodToggle, &Settings::cyAdvLed1, &Settings::ledGlobalmodToggle,
          &Settings::ledKillswitchToggle}) {
        // No member switch needed: the toggle switch alone writes it.
        EXPECT_TRUE(LinesEqual(EditSystem(With({toggle})), Joined({kBoot, kVibrateBlink})));
    }
}

TEST(EditAndSystemCombos, AllOnInSectionOrder) {
    // One recoil method and one toggle stand for their groups, since any of them writes the same
    // combo. The saver type is not set here, and the expected text has no Snow combo.
    Settings s = With({&Settings::ledEditShot, &Settings::ledBuildTrack, &Settings::ledEditReset,
                       &Settings::ledEditAssist, &Settings::ledFastReset,
                       &Settings::ledDoubleEdit, &Settings::ledFlrRf, &Settings::ledBHop90,
                       &Settings::ledInstantTrap, &Settings::ledRFW, &Settings::ledARSmart,
                       &Settings::ledScreenSaver, &Settings::cyAdvLed1});
    const Lines lines = EditSystem(s);
    EXPECT_TRUE(LinesEqual(
        lines, Joined({kEditShotBody, kEditShotBuildTrack, kEditShotEditMode, kClose, kConfirm,
                     kFastReset, kInstantReset, kDoubleEdit, kFloorRoof, kBunnyHop, kTrap,
                     kRampFloorWall, kRumble, kBootBody, kBootSaver, kClose,
                     kVibrateBlink})));
    // The EditShot and Boot blocks are put together from open parts, so this also checks that each
    // one is closed.
    EXPECT_TRUE(testing::BracesBalance(lines));
}

// ---- The three steps together ---------------------------------------------------

TEST(Combos, TailStartsWithTheBannerAndKeepsTheStepOrder) {
    // One switch for each step, so the script holds a block from all three and a swapped step
    // would show.
    Settings s = With({&Settings::ledLegacyAA, &Settings::ledPumpSMG, &Settings::ledRFW});
    Script out;
    EmitAimCombos(s, out);
    EmitActionCombos(s, out);
    EmitEditAndSystemCombos(s, out);
    EXPECT_TRUE(LinesEqual(out, Joined({kBanner, kLegacyAbuse, kBumpers, kRampFloorWall, kBoot})));
    // The two empty lines come from the bumper block itself; the next step adds no separator
    // before its first combo.
    EXPECT_TRUE(ContainsBlock(out.all(), {"}    ", "", "", "combo RampFloorWall {" +
                                                                std::string(116, ' ')}));
}

}  // namespace
}  // namespace padwright
