// The combat-mod step of the main block: aim abuse, shot mods and fire mods
// with the guards of their quick toggles.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "generator/emitters.h"
#include "generator/main/button_reads.h"
#include "support/test_support.h"

namespace padwright {
namespace {

using testing::BracesBalance;
using testing::LinesEqual;
using Lines = std::vector<std::string>;

// The group guards around the aim-abuse and fire mods.
const Lines kAbuseGuard = {
    "    if (!AimAbuseMod) {",
    "",
};
// Holds the closing brace and one empty line, so a guarded abuse group ends with the same empty
// line as an unguarded block.
const Lines kAbuseGuardClose = {
    "    }",
    "",
};
// The second line is four spaces, not the empty string found in kAbuseGuard. The two openings
// therefore can't be swapped or built from one shared constant without changing the expected text.
const Lines kFireGuard = {
    "    if (!FireMod) {",
    "    ",
};
const Lines kFireGuardClose = {
    "    }",
    "    ",
};

// Each mod's block, known by its opening line (the golden corpus pins the
// whole texts), in the order the step writes them.
const std::string kDynamicAbuse = "            if (DynamicAimAbuse) {";
const std::string kAdaptiveAbuse = "            if (AdaptiveAbuse) {";
const std::string kVurnAbuse = "            if (VurnAimAbuse) {";
const std::string kLegacyAbuse = "            if (LegacyAimAbuse) {";
const std::string kDropShot = "        if (DropShot && get_ival(Fire)) {";
const std::string kJumpShot = "        if (JumpShot && get_ival(Fire)) {";
// Both stick axes must lie within 35 of zero, ends included: readings of -35 and 35 pass, 36
// fails. Smart Shot below has the same condition apart from its switch.
const std::string kStrafeShot = "        if (StrafeShot && get_ival(Fire) && abs(get_ival(LX)) <= 35 && abs(get_ival(LY)) <= 35) {";
const std::string kSmartShot = "        if (SmartShot && get_ival(Fire) && abs(get_ival(LX)) <= 35 && abs(get_ival(LY)) <= 35) {";
// The Hip variable picks one of two conditions. When it is set, Ads and Fire must both be held;
// when it is clear, Fire alone is enough. Dyna, Smart and Burst Fire follow the same pattern with
// their own variables.
const std::string kRapidFire = "        if ((RapidFire && RapidFireHip && get_ival(Ads) && get_ival(Fire)) || (RapidFire && !RapidFireHip && get_ival(Fire))) {";
const std::string kDynaFire = "        if ((DynaRapidFire && DynaFireHip && get_ival(Ads) && get_ival(Fire)) || (DynaRapidFire && !DynaFireHip && get_ival(Fire))) {";
const std::string kSmartFire = "        if ((SmartRapidFire && SmartFireHip && get_ival(Ads) && get_ival(Fire)) || (SmartRapidFire && !SmartFireHip && get_ival(Fire))) {";
const std::string kBurstFire = "        if ((BurstFire && BurstFireHip && get_ival(Ads) && get_ival(Fire)) || (BurstFire && !BurstFireHip && get_ival(Fire))) {";
// The order counts here: EveryModWithEveryGuardInOrder compares the blocks it finds with this
// whole list. The shot mods stand between the abuse and the fire groups, so a new mod's line
// belongs at the place where the step writes it.
const Lines kHeads = {kDynamicAbuse, kAdaptiveAbuse, kVurnAbuse, kLegacyAbuse, kDropShot,  kJumpShot,
                      kStrafeShot,   kSmartShot,     kRapidFire, kDynaFire,    kSmartFire, kBurstFire};

Lines Emit(const Settings& s) { return EmittedLines(EmitAbuseShotFireMods, s); }

// The blocks these lines hold, by their opening lines.
Lines Heads(const Lines& lines) { return testing::Present(lines, kHeads); }

// The lines of these mods alone, without toggles.
Lines Alone(std::initializer_list<bool Settings::*> on) {
    // Starts from default settings, so the result is one mod's text only while the mod switches
    // default to off. NothingWithEveryModOff would fail if that changed.
    Settings s;
    for (bool Settings::*m : on) s.*m = true;
    return Emit(s);
}

// A shot mod's block without the empty line that ends it.
Lines ShotBody(bool Settings::*mod) {
    Lines lines = Alone({mod});
    // The check keeps pop_back from running on an empty vector, which is undefined behaviour. A
    // mod that writes nothing then shows up as a failed comparison instead of a crash.
    if (!lines.empty()) lines.pop_back();
    return lines;
}

// A shot mod's block inside its own quick toggle's guard.
Lines GuardedShot(const std::string& guard, bool Settings::*mod) {
    // The empty line taken off by ShotBody comes back after the guard's closing brace. A body that
    // ends "}", "" thus becomes "}", "    }", "" and the four-space line follows the guard's
    // opening.
    return Joined({Lines{guard, "    "}, ShotBody(mod), Lines{"    }", ""}});
}

using S = Settings;

// All six toggles are on but no mod is, so a guard opened for a toggle alone would show up as
// output.
TEST(MainAbuseShotFire, NothingWithEveryModOff) {
    Settings s;
    s.ledAbuseToggle = s.ledFiremodToggle = true;
    s.ledDropshotToggle = s.ledJumpshotToggle = s.ledStrafeshotToggle = s.ledSmartshotToggle = true;
    EXPECT_TRUE(Emit(s).empty());
}

TEST(MainAbuseShotFire, EachModAloneWithoutToggleGivesItsOneBlock) {
    struct Case {
        bool S::*on;
        std::string head;
    };
    const Case cases[] = {
        {&S::ledDynamicAA, kDynamicAbuse}, {&S::ledAdaptiveAA, kAdaptiveAbuse}, {&S::ledVurnAA, kVurnAbuse},
        {&S::ledLegacyAA, kLegacyAbuse},   {&S::ledDropShot, kDropShot},        {&S::ledJumpShot, kJumpShot},
        {&S::ledStrafeShot, kStrafeShot},  {&S::ledSmartShot, kSmartShot},      {&S::ledRapidFire, kRapidFire},
        {&S::ledDynamicFire, kDynaFire},   {&S::ledSmartFire, kSmartFire},      {&S::ledBurstFire, kBurstFire},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        const Lines lines = Alone({c.on});
        // Must stop the test here, since front() and back() below are undefined on an empty
        // vector.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.head);
        // Compares the full list of blocks found, so a second mod's block slipping in fails as
        // surely as a missing one.
        EXPECT_TRUE(LinesEqual(Heads(lines), {c.head}));
        EXPECT_EQ(lines.back(), "");
        EXPECT_TRUE(BracesBalance(lines));
    }
}

// The expected text is built from the same mod's output without its toggle. What this checks is
// the wrapping, not the wording of the block itself.
TEST(MainAbuseShotFire, ShotModsWithTheirOwnToggles) {
    struct Case {
        bool S::*mod;
        bool S::*toggle;
        std::string guard;
    };
    const Case cases[] = {
        {&S::ledDropShot, &S::ledDropshotToggle, "    if (!DropShotMod) {"},
        {&S::ledJumpShot, &S::ledJumpshotToggle, "    if (!JumpShotMod) {"},
        {&S::ledStrafeShot, &S::ledStrafeshotToggle, "    if (!StrafeShotMod) {"},
        {&S::ledSmartShot, &S::ledSmartshotToggle, "    if (!SmartShotMod) {"},
    };
    for (const Case& c : cases) {
        Settings s;
        // Member access binds tighter than .*, so this reads as s.*(c.mod) and needs no
        // parentheses.
        s.*c.mod = true;
        s.*c.toggle = true;
        EXPECT_TRUE(LinesEqual(Emit(s), GuardedShot(c.guard, c.mod))) << c.guard;
    }
}

// Two of the four toggles are on, alternating with two that are off. A guard tied to a neighbour's
// toggle, or one guard shared by the four mods, would change the lines.
TEST(MainAbuseShotFire, EachShotGuardFollowsItsOwnToggleOnly) {
    Settings s;
    s.ledDropShot = s.ledJumpShot = s.ledStrafeShot = s.ledSmartShot = true;
    s.ledJumpshotToggle = true;
    s.ledSmartshotToggle = true;
    EXPECT_TRUE(LinesEqual(Emit(s), Joined({Alone({&S::ledDropShot}),
                                            GuardedShot("    if (!JumpShotMod) {", &S::ledJumpShot),
                                            Alone({&S::ledStrafeShot}),
                                            GuardedShot("    if (!SmartShotMod) {", &S::ledSmartShot)})));
}

TEST(MainAbuseShotFire, EveryModWithEveryGuardInOrder) {
    Settings s;
    for (auto sw : {&S::ledDynamicAA, &S::ledAdaptiveAA, &S::ledVurnAA, &S::ledLegacyAA,
                    &S::ledRapidFire, &S::ledDynamicFire, &S::ledSmartFire, &S::ledBurstFire,
                    &S::ledAbuseToggle, &S::ledFiremodToggle})
        s.*sw = true;
    // Alone leaves the toggles off, so these are the bare groups that the guards are then expected
    // to enclose.
    const Lines abuse = Alone({&S::ledDynamicAA, &S::ledAdaptiveAA, &S::ledVurnAA, &S::ledLegacyAA});
    const Lines fire = Alone({&S::ledRapidFire, &S::ledDynamicFire, &S::ledSmartFire, &S::ledBurstFire});
    EXPECT_TRUE(LinesEqual(Heads(abuse), {kDynamicAbuse, kAdaptiveAbuse, kVurnAbuse, kLegacyAbuse}));
    EXPECT_TRUE(LinesEqual(Heads(fire), {kRapidFire, kDynaFire, kSmartFire, kBurstFire}));
    // One guard holds all four blocks of a group. Unlike a shot guard, it keeps the empty line
    // that ends the last block, so that line stands before the closing brace.
    EXPECT_TRUE(LinesEqual(Emit(s), Joined({kAbuseGuard, abuse, kAbuseGuardClose, kFireGuard, fire,
                                            kFireGuardClose})));

    s.ledDropShot = s.ledJumpShot = s.ledStrafeShot = s.ledSmartShot = true;
    s.ledDropshotToggle = s.ledJumpshotToggle = s.ledStrafeshotToggle = s.ledSmartshotToggle = true;
    // With the shot mods added to the same settings, this checks that they land between the two
    // groups; the guards themselves are not in kHeads and so are left to the brace check.
    EXPECT_TRUE(LinesEqual(Heads(Emit(s)), kHeads));
    EXPECT_TRUE(BracesBalance(Emit(s)));
}

TEST(MainAbuseShotFire, GroupGuardsNeedToggleAndMember) {
    // One member is enough for the guard; the toggle alone gives nothing.
    Settings s;
    s.ledAbuseToggle = true;
    s.ledVurnAA = true;
    EXPECT_TRUE(LinesEqual(Emit(s), Joined({kAbuseGuard, Alone({&S::ledVurnAA}), kAbuseGuardClose})));

    Settings t;
    t.ledFiremodToggle = true;
    t.ledBurstFire = true;
    EXPECT_TRUE(LinesEqual(Emit(t), Joined({kFireGuard, Alone({&S::ledBurstFire}), kFireGuardClose})));

    // Members on, toggles off: the blocks stand without guards.
    const Lines u = Alone({&S::ledAdaptiveAA, &S::ledLegacyAA, &S::ledSmartFire});
    // The blocks simply follow one another, even across the step from the abuse group to the fire
    // group, with no joining line.
    EXPECT_TRUE(LinesEqual(u, Joined({Alone({&S::ledAdaptiveAA}), Alone({&S::ledLegacyAA}),
                                      Alone({&S::ledSmartFire})})));
    EXPECT_TRUE(LinesEqual(Heads(u), {kAdaptiveAbuse, kLegacyAbuse, kSmartFire}));
}

TEST(MainAbuseShotFire, HipFireOptionsAndKeyboardBindingsLeaveTheLinesAlone) {
    Settings base;
    // Every mod and toggle of the step is on, so a change in one block or guard can't hide behind
    // a switch that is off.
    for (auto sw : {&S::ledDynamicAA, &S::ledAdaptiveAA, &S::ledVurnAA, &S::ledLegacyAA,
                    &S::ledDropShot, &S::ledJumpShot, &S::ledStrafeShot, &S::ledSmartShot,
                    &S::ledRapidFire, &S::ledDynamicFire, &S::ledSmartFire, &S::ledBurstFire,
                    &S::ledAbuseToggle, &S::ledFiremodToggle, &S::ledDropshotToggle,
                    &S::ledJumpshotToggle, &S::ledStrafeshotToggle, &S::ledSmartshotToggle})
        base.*sw = true;
    Settings s = base;
    for (auto sw : {&S::ledDynamicAAHip, &S::ledAdaptiveAAHip, &S::leLegacyAAHip, &S::ledVurnAAHip,
                    &S::ledRapidHip, &S::ledDynamicHip, &S::ledSmartHip, &S::ledBurstHip})
        s.*sw = true;
    // Without this switch a high index still counts as a controller button, and the rebinding
    // below would not produce key bindings.
    s.ledKey = true;
    for (const QuickToggleGroup& row : QuickToggleGroups()) {
        (s.*row.hold).index = 22;
        (s.*row.press).index = 22;
    }
    // Proves that the bindings really are keys before the comparison. Index 22 is the first key in
    // the PlayStation list but a button in the Xbox list, so a different default platform would
    // make the test pass without testing anything.
    ASSERT_TRUE(IsKeyboardBinding(s, s.ComboBox28));
    EXPECT_TRUE(LinesEqual(Emit(s), Emit(base)));
}

}  // namespace
}  // namespace padwright
