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

// The blocks as the main block writes them.
const Lines kAbuseGuard = {
    "    if (!AimAbuseMod) {",
    "",
};

const Lines kDynamicAbuse = {
    "            if (DynamicAimAbuse) {",
    "        ",
    "                if (get_ival(Ads)) {",
    "                    DynamicAbuse = DynamicAAHold * 10 - (get_ival(Ads) * 3);",
    "                    combo_run(DynamicAbuse);",
    "                    }",
    "                    ",
    "                    else if (!get_ival(Ads) && get_ival(Fire) && DynamicAAHip) {",
    "                        DynamicAbuse = DynamicAAHold * 10 - (get_ival(Fire) * 3);",
    "                        combo_run(DynamicAbuse);",
    "                    }",
    "                    ",
    "                        else {",
    "                            combo_stop(DynamicAbuse);",
    "                        }",
    "            }",
    "",
};

const Lines kAdaptiveAbuse = {
    "            if (AdaptiveAbuse) {",
    "",
    "                if ((get_ival(Ads) >= 90) || (get_ival(Fire) && AdaptiAAHip)) {",
    "                    AdaptAbuse =  AdaptiveHold * 5 - ",
    "                    isqrt((abs(get_ival(RX))) * (abs(get_ival(RX))) + (abs(get_ival(RY))) * (abs(get_ival(RY))) * 5);",
    "                    combo_run(AdaptiveAbuse);",
    "                    }",
    "                    ",
    "                    else {",
    "                        combo_stop(AdaptiveAbuse);",
    "                    }",
    "            }",
    "",
};

const Lines kVurnAbuse = {
    "            if (VurnAimAbuse) {",
    "        ",
    "                if ((get_ival(Ads) >= 90) || (get_ival(Fire) && VurnAbuseHip)) {",
    "                    combo_run(VurnAbuse);",
    "                }",
    "                    else {",
    "                        combo_stop(VurnAbuse);",
    "                    }",
    "            ",
    "            }",
    "",
};

const Lines kLegacyAbuse = {
    "            if (LegacyAimAbuse) {",
    "        ",
    "                if ((get_ival(Ads) >= 90) || (get_ival(Fire) && LegacyAAHip)) {",
    "                    combo_run(LegacyAbuse);",
    "                }",
    "                    else {",
    "                        combo_stop(LegacyAbuse);",
    "                    }",
    "            ",
    "            }",
    "",
};

const Lines kAbuseGuardClose = {
    "    }",
    "",
};

const Lines kDropShotBody = {
    "        if (DropShot && get_ival(Fire)) {",
    "            combo_run(DropShot);",
    "        }    ",
    "            else {",
    "                combo_stop(DropShot);",
    "            }",
    "    ",
};

const Lines kJumpShotBody = {
    "        if (JumpShot && get_ival(Fire)) {",
    "            combo_run(JumpShot);",
    "        }    ",
    "            else {",
    "                combo_stop(JumpShot);",
    "            }",
    "    ",
};

const Lines kStrafeShotBody = {
    "        if (StrafeShot && get_ival(Fire) && abs(get_ival(LX)) <= 35 && abs(get_ival(LY)) <= 35) {",
    "            combo_run(StrafeShot);",
    "        }    ",
    "            else {",
    "                combo_stop(StrafeShot);",
    "            }",
    "    ",
};

const Lines kSmartShotBody = {
    "        if (SmartShot && get_ival(Fire) && abs(get_ival(LX)) <= 35 && abs(get_ival(LY)) <= 35) {",
    "            combo_run(SmartShot);",
    "            combo_run(DropShot);",
    "        }    ",
    "            else {",
    "                combo_stop(SmartShot);",
    "                combo_stop(DropShot);",
    "            }",
    "    ",
};

const Lines kFireGuard = {
    "    if (!FireMod) {",
    "    ",
};

const Lines kRapidFire = {
    "        if ((RapidFire && RapidFireHip && get_ival(Ads) && get_ival(Fire)) || (RapidFire && !RapidFireHip && get_ival(Fire))) {",
    "            combo_run(RapidFire);",
    "        }    ",
    "            else {",
    "                combo_stop(RapidFire);",
    "            }",
    "",
};

const Lines kDynaFire = {
    "        if ((DynaRapidFire && DynaFireHip && get_ival(Ads) && get_ival(Fire)) || (DynaRapidFire && !DynaFireHip && get_ival(Fire))) {",
    "            DynamicWait = DynaFireWait * 10 - (get_ival(Fire) * 3);",
    "            combo_run(DynaFire);",
    "        }    ",
    "            else {",
    "                combo_stop(DynaFire);",
    "            }",
    "",
};

const Lines kSmartFire = {
    "        if ((SmartRapidFire && SmartFireHip && get_ival(Ads) && get_ival(Fire)) || (SmartRapidFire && !SmartFireHip && get_ival(Fire))) {",
    "            combo_run(SmartFire);",
    "        }    ",
    "            else {",
    "                combo_stop(SmartFire);",
    "            }",
    "",
};

const Lines kBurstFire = {
    "        if ((BurstFire && BurstFireHip && get_ival(Ads) && get_ival(Fire)) || (BurstFire && !BurstFireHip && get_ival(Fire))) {",
    "            combo_run(BurstFire);",
    "        }    ",
    "            else {",
    "                combo_stop(BurstFire);",
    "            }",
    "",
};

const Lines kFireGuardClose = {
    "    }",
    "    ",
};

Lines Emit(const Settings& s) { return EmittedLines(EmitAbuseShotFireMods, s); }

const Lines kShotGuardFill = {"    "};
const Lines kShotClose = {"    }"};
const Lines kEmptyLine = {""};

using S = Settings;

TEST(MainAbuseShotFire, NothingWithEveryModOff) {
    Settings s;
    s.ledAbuseToggle = s.ledFiremodToggle = true;
    s.ledDropshotToggle = s.ledJumpshotToggle = s.ledStrafeshotToggle = s.ledSmartshotToggle = true;
    EXPECT_TRUE(Emit(s).empty());
}

TEST(MainAbuseShotFire, EachModAloneWithoutToggle) {
    struct Case {
        bool S::*on;
        Lines expected;
    };
    const Case cases[] = {
        {&S::ledDynamicAA, kDynamicAbuse},
        {&S::ledAdaptiveAA, kAdaptiveAbuse},
        {&S::ledVurnAA, kVurnAbuse},
        {&S::ledLegacyAA, kLegacyAbuse},
        {&S::ledDropShot, Joined({&kDropShotBody, &kEmptyLine})},
        {&S::ledJumpShot, Joined({&kJumpShotBody, &kEmptyLine})},
        {&S::ledStrafeShot, Joined({&kStrafeShotBody, &kEmptyLine})},
        {&S::ledSmartShot, Joined({&kSmartShotBody, &kEmptyLine})},
        {&S::ledRapidFire, kRapidFire},
        {&S::ledDynamicFire, kDynaFire},
        {&S::ledSmartFire, kSmartFire},
        {&S::ledBurstFire, kBurstFire},
    };
    for (const Case& c : cases) {
        Settings s;
        s.*c.on = true;
        EXPECT_TRUE(LinesEqual(Emit(s), c.expected));
    }
}

TEST(MainAbuseShotFire, ShotModsWithTheirOwnToggles) {
    struct Case {
        bool S::*mod;
        bool S::*toggle;
        std::string guard;
        const Lines* body;
    };
    const Case cases[] = {
        {&S::ledDropShot, &S::ledDropshotToggle, "    if (!DropShotMod) {", &kDropShotBody},
        {&S::ledJumpShot, &S::ledJumpshotToggle, "    if (!JumpShotMod) {", &kJumpShotBody},
        {&S::ledStrafeShot, &S::ledStrafeshotToggle, "    if (!StrafeShotMod) {", &kStrafeShotBody},
        {&S::ledSmartShot, &S::ledSmartshotToggle, "    if (!SmartShotMod) {", &kSmartShotBody},
    };
    for (const Case& c : cases) {
        Settings s;
        s.*c.mod = true;
        s.*c.toggle = true;
        const Lines guard = {c.guard};
        EXPECT_TRUE(LinesEqual(Emit(s), Joined({&guard, &kShotGuardFill, c.body, &kShotClose,
                                            &kEmptyLine})));
    }
}

TEST(MainAbuseShotFire, EachShotGuardFollowsItsOwnToggleOnly) {
    Settings s;
    s.ledDropShot = s.ledJumpShot = s.ledStrafeShot = s.ledSmartShot = true;
    s.ledJumpshotToggle = true;
    s.ledSmartshotToggle = true;
    const Lines jumpGuard = {"    if (!JumpShotMod) {"};
    const Lines smartGuard = {"    if (!SmartShotMod) {"};
    EXPECT_TRUE(LinesEqual(
        Emit(s), Joined({&kDropShotBody, &kEmptyLine,
                     &jumpGuard, &kShotGuardFill, &kJumpShotBody, &kShotClose, &kEmptyLine,
                     &kStrafeShotBody, &kEmptyLine,
                     &smartGuard, &kShotGuardFill, &kSmartShotBody, &kShotClose, &kEmptyLine})));
}

TEST(MainAbuseShotFire, EveryModWithEveryGuardInOrder) {
    Settings s;
    for (auto sw : {&S::ledDynamicAA, &S::ledAdaptiveAA, &S::ledVurnAA, &S::ledLegacyAA,
                    &S::ledRapidFire, &S::ledDynamicFire, &S::ledSmartFire, &S::ledBurstFire,
                    &S::ledAbuseToggle, &S::ledFiremodToggle})
        s.*sw = true;
    EXPECT_TRUE(LinesEqual(
        Emit(s), Joined({&kAbuseGuard, &kDynamicAbuse, &kAdaptiveAbuse, &kVurnAbuse, &kLegacyAbuse,
                     &kAbuseGuardClose, &kFireGuard, &kRapidFire, &kDynaFire, &kSmartFire,
                     &kBurstFire, &kFireGuardClose})));

    s.ledDropShot = s.ledJumpShot = s.ledStrafeShot = s.ledSmartShot = true;
    s.ledDropshotToggle = s.ledJumpshotToggle = s.ledStrafeshotToggle = s.ledSmartshotToggle = true;
    EXPECT_TRUE(BracesBalance(Emit(s)));
}

TEST(MainAbuseShotFire, GroupGuardsNeedToggleAndMember) {
    // One member is enough for the guard; the toggle alone gives nothing.
    Settings s;
    s.ledAbuseToggle = true;
    s.ledVurnAA = true;
    EXPECT_TRUE(LinesEqual(Emit(s), Joined({&kAbuseGuard, &kVurnAbuse, &kAbuseGuardClose})));

    Settings t;
    t.ledFiremodToggle = true;
    t.ledBurstFire = true;
    EXPECT_TRUE(LinesEqual(Emit(t), Joined({&kFireGuard, &kBurstFire, &kFireGuardClose})));

    // Members on, toggles off: the blocks stand without guards.
    Settings u;
    u.ledAdaptiveAA = u.ledLegacyAA = u.ledSmartFire = true;
    EXPECT_TRUE(LinesEqual(Emit(u), Joined({&kAdaptiveAbuse, &kLegacyAbuse, &kSmartFire})));
}

TEST(MainAbuseShotFire, HipFireOptionsAndKeyboardBindingsLeaveTheLinesAlone) {
    Settings base;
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
    s.ledKey = true;
    for (const QuickToggleGroup& row : QuickToggleGroups()) {
        (s.*row.hold).index = 22;
        (s.*row.press).index = 22;
    }
    ASSERT_TRUE(IsKeyboardBinding(s, s.ComboBox28));
    EXPECT_TRUE(LinesEqual(Emit(s), Emit(base)));
}

}  // namespace
}  // namespace padwright
