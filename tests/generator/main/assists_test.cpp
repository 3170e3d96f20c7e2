// The aim-assist steps of the main block: Instant Pickaxe, the polar assists,
// the combo-driven assists, and the build-mode and aim-assist guards that the
// main section writes around them.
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
using testing::FindLine;
using testing::LinesEqual;
using Lines = std::vector<std::string>;

// The blocks as the main block writes them.
const Lines kBuildGuard = {
    "    if (!BuildTrack) { ",
    "",
};

const Lines kInstantPickaxe = {
    "        if (InstantPickaxe) {",
    "            if (event_press(Pickaxe)) ",
    "                Axe = On;",
    "        ",
    "            if (Axe) {",
    "                if (event_press(Build) || event_press(Ads) || event_press(N_Weapon) || event_press(P_Weapon)) ",
    "                    Axe = Off;",
    "                    ",
    "                    if (event_release(Fire))",
    "                        combo_run(Pickaxe);",
    "            }",
    "        }",
    "",
};

const Lines kAssistGuard = {
    "    if (!AimAssistMod) {",
    "",
};

const Lines kPolarAimAssist = {
    "    if (PolarAimAssist) {",
    "",
    "        if (get_ival(Ads) && abs(get_ival(RX)) <= PolarRelease && abs(get_ival(RY)) <= PolarRelease) {",
    "            ",
    "            if (RadiusBoost && get_ival(Fire)) {",
    "                Radius = PolarRadius + PolarRBoost;",
    "            }",
    "                else {",
    "                    Radius = PolarRadius;",
    "                }",
    "            ",
    "                    if (AngleBoost && get_ival(Fire)) {",
    "                        Angle = PolarAngle + PolarABoost;",
    "                    }",
    "                        else {",
    "                            Angle = PolarAngle;",
    "                        }",
    "                set_polar(POLAR_RS,Speed = (Speed + Angle) % 360,(abs(get_ival(POLAR_RX)) + abs(get_ival(POLAR_RY))) / 4 + Radius * 328);",
    "            }",
    "        }",
    "",
};

const Lines kZibPolar = {
    "    if (ZibPolarAssist) {",
    "",
    "        if (get_ival(Ads) && abs(get_ival(RX)) <= PolarRelease && abs(get_ival(RY)) <= PolarRelease) {",
    "            actual_X = get_ival(RX);",
    "            actual_Y = get_ival(RY);",
    "            actual_Magnitude = isqrt(pow(actual_X,2) + pow(actual_Y,2));",
    "            max_Magnitude = (actual_Magnitude < 100);",
    "",
    "            if (RadiusBoost && get_ival(Fire)) {",
    "                Radius = PolarRadius + PolarRBoost;",
    "            }",
    "                else {",
    "                    Radius = PolarRadius;",
    "                }",
    "            ",
    "                    if (AngleBoost && get_ival(Fire)) {",
    "                        Angle = PolarABoost;",
    "                    }",
    "                        else {",
    "                            Angle = 0;",
    "                        }",
    "                                 ",
    "                angle += PolarAngle + Angle;",
    "                 angle = angle % 360;",
    "                sin_angle = ZibPolar[angle % 360];",
    "                cos_angle = ZibPolar[(angle + 270) % 360];",
    "                cos_angle = (cos_angle * Radius) / 100;",
    "                sin_angle = (sin_angle * Radius) / 100;",
    "",
    "            if (actual_Magnitude <= Radius) { ",
    "                sin_angle -= actual_Y; ",
    "                cos_angle -= actual_X; ",
    "            }",
    "                else { ",
    "                    sin_angle = (sin_angle * (200 - ((abs(actual_Y) + actual_Magnitude) / 10) * 10) / 200) * max_Magnitude; ",
    "                    cos_angle = (cos_angle * (200 - ((abs(actual_X) + actual_Magnitude) / 10) * 10) / 200) * max_Magnitude; ",
    "                } ",
    "",
    "            set_val(RX,clamp(actual_X + cos_angle, -100,100));",
    "            set_val(RY,clamp(actual_Y + sin_angle, -100,100)); ",
    "        }",
    "    }",
    "",
};

const Lines kPolarProgression = {
    "    if (PolarProgAssist) {        ",
    "        ",
    "        if ((get_ival(Ads)) || (get_ival(Fire) && PolarProgHip)) {",
    "            if (abs(get_ival(RX)) <= PolarProgRel && abs(get_ival(RY)) <= PolarProgRel) {",
    "                ",
    "                RadiusFlow = PolarFlow(RadiusFlow,PolarProgMinR,PolarProgMaxR,PolarProgIncR,RadFlow,1);",
    "                AngleFlow = PolarFlow(AngleFlow,PolarProgMinA,PolarProgMaxA,PolarProgIncA,AngFlow,2);",
    "        ",
    "                set_polar(POLAR_RS,AngleFlow,(abs(get_ival(POLAR_RX)) + abs(get_ival(POLAR_RY))) / 4 + 327 * RadiusFlow);",
    "            }",
    "        }",
    "    }",
    "",
};

const Lines kDynaPolarProg = {
    "    if (DynaPolarProgAA) {        ",
    "        ",
    "        if ((get_ival(Ads)) || (get_ival(Fire) && PolarProgHip)) {",
    "            if (abs(get_ival(RX)) <= PolarProgRel && abs(get_ival(RY)) <= PolarProgRel) {",
    "                ",
    "                RadiusFlow = PolarFlow(RadiusFlow,PolarProgMinR,PolarProgMaxR,PolarProgIncR,RadFlow,1);",
    "                AngleFlow = PolarFlow(AngleFlow,PolarProgMinA,PolarProgMaxA,PolarProgIncA,AngFlow,2);",
    "        ",
    "                    ProgRY = (abs(get_ival(RY) / 2));",
    "                    ProgRX = (abs(get_ival(RX) / 2));",
    "           ",
    "                        ProgDynaRadius = (RadiusFlow + ((-ProgRY) + (-ProgRX)));",
    "                        ProgDynaAngle = (AngleFlow + ((-ProgRY) + (-ProgRX))); ",
    "           ",
    "                   set_polar(POLAR_RS,ProgDynaAngle,ProgDynaRadius * 327);",
    "            }",
    "        }",
    "    }",
    "",
};

const Lines kEllipsePolar = {
    "    if (EllipsePolarAim) {",
    "            ",
    "        if ((get_ival(Ads)) || (get_ival(Fire) && PolarProgHip)) {",
    "            TimeEP += get_rtime();",
    "            ",
    "            if (abs(get_ival(RX)) <= PolarProgRel && abs(get_ival(RY)) <= PolarProgRel) {",
    "                ",
    "                if (TimeEP == EllipseInverTime) {",
    "                    EllipseInvert = !EllipseInvert;",
    "                    TimeEP = Off;",
    "                }",
    "                    ",
    "                        if (EllipseInvert) {",
    "                              AngleInvert = EllipseAngHig;",
    "                          }",
    "                              else {",
    "                                  AngleInvert = Off;",
    "                              }",
    "                ",
    "                  EllipseAngle = (EllipseAngle + EllipseAngLow + AngleInvert) % 360;",
    "                  SetPolar(POLAR_RS,EllipseAngle,EllipseRadRX,EllipseRadRY);",
    "             }",
    "          }",
    "      }",
    "",
};

const Lines kDynamicPolar = {
    "    if (DynamicPolarAim) {",
    "            ",
    "        if ((get_ival(Ads)) || (get_ival(Fire) && PolarProgHip)) {",
    "            ",
    "            if (abs(get_ival(RX)) <= PolarProgRel && abs(get_ival(RY)) <= PolarProgRel) {",
    "                ",
    "                PolAngle = (PolAngle + DynamicAngle) % 360;",
    "                  SetPolar(POLAR_RS,PolAngle,DynamicRadRX,DynamicRadRY);",
    "             }",
    "          }",
    "      }",
    "",
};

const Lines kProgression = {
    "    if (ProgressionAA) {        ",
    "        ",
    "        if (get_ival(Ads) && abs(get_ival(RX)) <= ProgRelease && abs(get_ival(RY)) <= ProgRelease) {",
    "            ",
    "            RadiusFlow = PolarFlow(RadiusFlow,ProgPowerMin,ProgPowerMax,ProgPowerInc,RadFlow,1);",
    "            AngleFlow = PolarFlow(AngleFlow,ProgWaitMin,ProgWaitMax,ProgWaitInc,AngFlow,2);",
    "                ",
    "            combo_run(Progression);",
    "        }",
    "            else {",
    "                ",
    "                combo_stop(Progression);",
    "            }",
    "    }",
    "",
};

const Lines kVurnAssist = {
    "    if (VurnAimAssist){        ",
    "        ",
    "        if ((get_ival(Ads)) || (get_ival(Fire) && StandardAHip)) {",
    "            if (abs(get_ival(RX)) <= VurnFallReleae && abs(get_ival(RY)) <= VurnFallReleae) {",
    "                ",
    "                VurnVersion2 = On;",
    "                VurnVersion2();",
    "            }",
    "        }",
    "        ",
    "        if (event_release(Ads) || event_release(Fire)) {",
    "            VurnVal = VurnAAMin",
    "            VurnVersion2 = Off;",
    "            VurnPos = On;",
    "        }",
    "    }",
    "",
};

const Lines kFallOff = {
    "        if (FallOffAA){        ",
    "        ",
    "            if ((get_ival(Ads)) || (get_ival(Fire) && StandardAHip)) {",
    "                if (abs(get_ival(RX)) <= VurnFallReleae && abs(get_ival(RY)) <= VurnFallReleae) {",
    "                ",
    "                    combo_run(FallOff);",
    "                }",
    "            }",
    "                    else {",
    "                        combo_stop(FallOff);",
    "                    }",
    "        }",
    "",
};

const Lines kSticky = {
    "        if (VelkoStickyAA){        ",
    "        ",
    "            if ((get_ival(Ads)) || (get_ival(Fire) && StandardAHip)) {",
    "                if (abs(get_ival(RX)) <= LegacyVelkoRel && abs(get_ival(RY)) <= LegacyVelkoRel) {",
    "                ",
    "                    combo_run(Sticky);",
    "                }",
    "            }",
    "                    else {",
    "                        combo_stop(Sticky);",
    "                    }",
    "        }",
    "",
};

const Lines kLegacy = {
    "        if (LegacyAssist){        ",
    "        ",
    "            if ((get_ival(Ads)) || (get_ival(Fire) && StandardAHip)) {",
    "                if (abs(get_ival(RX)) <= LegacyVelkoRel && abs(get_ival(RY)) <= LegacyVelkoRel) {",
    "                ",
    "                    combo_run(Legacy);",
    "                }",
    "            }",
    "                    else {",
    "                        combo_stop(Legacy);",
    "                    }",
    "        }",
    "",
};

const Lines kAssistGuardClose = {
    "    }",
    "",
};

Lines Polar(const Settings& s) { return EmittedLines(EmitPolarAssists, s); }

Lines Combo(const Settings& s) { return EmittedLines(EmitComboAssists, s); }

Lines Both(const Settings& s) {
    Script out;
    EmitPolarAssists(s, out);
    EmitComboAssists(s, out);
    return out.all();
}

// The main section's lines from the end of the quick toggles to the start
// of the edit shot: the guards with the assist steps they hold (the other
// combat steps write nothing for these settings).
Lines Guarded(const Settings& s) {
    Script head, tail, whole;
    EmitMainOpening(s, head);
    EmitBuildMods(s, head);
    EmitQuickToggles(s, head);
    EmitEditShotMod(s, tail);
    EmitMainClosing(s, tail);
    EmitMainSection(s, whole);
    const Lines& all = whole.all();
    return Lines(all.begin() + static_cast<long>(head.size()), all.end() - static_cast<long>(tail.size()));
}

using S = Settings;
constexpr bool S::*kPolarSwitches[] = {&S::ledPolarAssist,        &S::ledZIBPolar,
                                       &S::ledPolarProgAssist,    &S::ledDynamicPolarAssist,
                                       &S::ledElippsePolarAssist, &S::ledPolarDynamicAssist};
constexpr bool S::*kComboSwitches[] = {&S::ledProgAssist, &S::ledVurnAssist, &S::ledFalloffAssist,
                                       &S::ledVelkoAssist, &S::ledLegacyAssist};

Settings AllAssists() {
    Settings s;
    for (auto sw : kPolarSwitches) s.*sw = true;
    for (auto sw : kComboSwitches) s.*sw = true;
    return s;
}

TEST(MainAssists, NothingWithEveryAssistAndGuardSourceOff) {
    Settings s;
    EXPECT_TRUE(Both(s).empty());
}

TEST(MainAssists, EachAssistAloneGivesItsBlock) {
    struct Case {
        bool S::*on;
        const Lines* polarStep;
        const Lines* comboStep;
    };
    const Lines none;
    const Case cases[] = {
        {&S::ledPolarAssist, &kPolarAimAssist, &none},
        {&S::ledZIBPolar, &kZibPolar, &none},
        {&S::ledPolarProgAssist, &kPolarProgression, &none},
        {&S::ledDynamicPolarAssist, &kDynaPolarProg, &none},
        {&S::ledElippsePolarAssist, &kEllipsePolar, &none},
        {&S::ledPolarDynamicAssist, &kDynamicPolar, &none},
        {&S::ledProgAssist, &none, &kProgression},
        {&S::ledVurnAssist, &none, &kVurnAssist},
        {&S::ledFalloffAssist, &none, &kFallOff},
        {&S::ledVelkoAssist, &none, &kSticky},
        {&S::ledLegacyAssist, &none, &kLegacy},
    };
    for (const Case& c : cases) {
        Settings s;
        s.*c.on = true;
        EXPECT_TRUE(LinesEqual(Polar(s), *c.polarStep));
        EXPECT_TRUE(LinesEqual(Combo(s), *c.comboStep));
    }
}

TEST(MainAssists, AllTogetherInOrderInsideOneGroupGuard) {
    Settings s = AllAssists();
    s.ledAssistToggle = true;
    const Lines polar = Joined({&kPolarAimAssist, &kZibPolar, &kPolarProgression, &kDynaPolarProg,
                             &kEllipsePolar, &kDynamicPolar});
    const Lines combo = Joined({&kProgression, &kVurnAssist, &kFallOff, &kSticky, &kLegacy});
    EXPECT_TRUE(LinesEqual(Polar(s), polar));
    EXPECT_TRUE(LinesEqual(Combo(s), combo));
    EXPECT_TRUE(LinesEqual(Guarded(s), Joined({&kAssistGuard, &polar, &combo, &kAssistGuardClose})));
    EXPECT_TRUE(BracesBalance(Guarded(s)));
}

TEST(MainAssists, TwoPolarAssistsWithoutToggleStandUnguarded) {
    Settings s;
    s.ledZIBPolar = true;
    s.ledPolarAssist = true;
    EXPECT_TRUE(LinesEqual(Guarded(s), Joined({&kPolarAimAssist, &kZibPolar})));
}

TEST(MainAssists, GroupGuardFollowsTheQuickToggleCondition) {
    // Toggle without any assist: no guard at all.
    Settings s;
    s.ledAssistToggle = true;
    EXPECT_TRUE(Guarded(s).empty());

    // Guard included through one polar assist.
    s.ledElippsePolarAssist = true;
    EXPECT_TRUE(LinesEqual(Guarded(s), Joined({&kAssistGuard, &kEllipsePolar, &kAssistGuardClose})));

    // Included through a combo-driven assist only.
    Settings t;
    t.ledAssistToggle = true;
    t.ledLegacyAssist = true;
    EXPECT_TRUE(LinesEqual(Guarded(t), Joined({&kAssistGuard, &kLegacy, &kAssistGuardClose})));
}

TEST(MainAssists, BuildModeGuardAndPickaxeComeFirst) {
    Settings s;
    s.ledBuildTrack = true;
    EXPECT_TRUE(LinesEqual(Guarded(s), Joined({&kBuildGuard, &kAssistGuardClose})));

    s.LedInstantPickaxe = true;
    s.ledAssistToggle = true;
    s.ledVurnAssist = true;
    EXPECT_TRUE(LinesEqual(Guarded(s), Joined({&kBuildGuard, &kInstantPickaxe, &kAssistGuard, &kVurnAssist,
                                            &kAssistGuardClose, &kAssistGuardClose})));

    Settings t;
    t.LedInstantPickaxe = true;
    EXPECT_TRUE(LinesEqual(Guarded(t), kInstantPickaxe));
}

TEST(MainAssists, SwitchNamesCrossOver) {
    Settings s;
    s.ledDynamicPolarAssist = true;
    const Lines got = Polar(s);
    EXPECT_EQ(FindLine(got, "    if (DynaPolarProgAA) {        "), 0);
    EXPECT_EQ(FindLine(got, "    if (DynamicPolarAim) {"), -1);
}

TEST(MainAssists, VurnResetKeepsItsMissingSemicolon) {
    Settings s;
    s.ledVurnAssist = true;
    EXPECT_EQ(FindLine(Combo(s), "            VurnVal = VurnAAMin"), 11);
}

TEST(MainAssists, HipFireOptionsAndKeyboardBindingsLeaveTheLinesAlone) {
    const Settings base = AllAssists();
    Settings s = base;
    s.ledHipPolar = true;
    s.ledStandardAssistHipFire = true;
    s.ledKey = true;
    for (const QuickToggleGroup& row : QuickToggleGroups()) {
        (s.*row.hold).index = 22;
        (s.*row.press).index = 22;
    }
    ASSERT_TRUE(IsKeyboardBinding(s, s.ComboBox10));
    EXPECT_TRUE(LinesEqual(Both(s), Both(base)));
}

}  // namespace
}  // namespace padwright
