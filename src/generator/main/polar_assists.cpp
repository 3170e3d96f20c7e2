// Main block, step four: Instant Pickaxe (outside build mode) and the six
// polar aim assists (inside the aim-assist guard).
#include <string_view>

#include "generator/emitters.h"
#include "generator/main/button_reads.h"

namespace padwright {
namespace {

// Axe stays set between passes: pressing Pickaxe sets it, and building, aiming or changing weapon
// clears it. The Fire test is not nested under the clearing test despite its indentation, so a
// release in that same pass still runs the combo. Pump SMG also reads Axe to hold off its swap
// when this mod is included.
void EmitPickaxeBlock(Script& out) {
    out.lines<Block{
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
    }>();
}

// The radius with its boost while firing, and the opening of the angle's
// boost test, shared by two polar assists.
void EmitBoostedRadius(Script& out) {
    // Leaves the AngleBoost brace open. The caller must continue with its own boosted Angle, then
    // close it and add the else branch. With PolarRadius 10 and PolarRBoost 5, Radius is 15 while
    // firing and 10 otherwise.
    out.lines<Block{
        "            if (RadiusBoost && get_ival(Fire)) {",
        "                Radius = PolarRadius + PolarRBoost;",
        "            }",
        "                else {",
        "                    Radius = PolarRadius;",
        "                }",
        "            ",
        "                    if (AngleBoost && get_ival(Fire)) {",
    }>();
}

// Needs Ads held, so firing from the hip does not start it. The release limit is inclusive: at 20,
// a stick value of 20 still runs and 21 stops it.
void EmitPolarAimAssist(Script& out) {
    out.lines<Block{
        "    if (PolarAimAssist) {",
        "",
        "        if (get_ival(Ads) && abs(get_ival(RX)) <= PolarRelease && abs(get_ival(RY)) <= PolarRelease) {",
        "            ",
    }>();
    EmitBoostedRadius(out);
    // Speed carries the angle from pass to pass, wrapping at 360: 350 plus an Angle of 20 gives
    // 10. The stick's own movement enlarges the radius: POLAR_RX 400, POLAR_RY 800 and Radius 10
    // give 1200 / 4 + 3280 = 3580.
    out.lines<Block{
        "                        Angle = PolarAngle + PolarABoost;",
        "                    }",
        "                        else {",
        "                            Angle = PolarAngle;",
        "                        }",
        "                set_polar(POLAR_RS,Speed = (Speed + Angle) % 360,(abs(get_ival(POLAR_RX)) + abs(get_ival(POLAR_RY))) / 4 + Radius * 328);",
        "            }",
        "        }",
        "",
    }>();
}

// The polar circle computed from the script's sine table.
void EmitZibPolarAssist(Script& out) {
    // max_Magnitude is a flag, not a length: 1 while the stick's magnitude is below 100, else 0.
    // RX 30 and RY 40 give a magnitude of 50 and a flag of 1.
    out.lines<Block{
        "    if (ZibPolarAssist) {",
        "",
        "        if (get_ival(Ads) && abs(get_ival(RX)) <= PolarRelease && abs(get_ival(RY)) <= PolarRelease) {",
        "            actual_X = get_ival(RX);",
        "            actual_Y = get_ival(RY);",
        "            actual_Magnitude = isqrt(pow(actual_X,2) + pow(actual_Y,2));",
        "            max_Magnitude = (actual_Magnitude < 100);",
        "",
    }>();
    EmitBoostedRadius(out);
    // Angle holds just the boost here, because PolarAngle is added in the step below. The second
    // lookup is 270 entries ahead, wrapped: angle 100 reads entries 100 and 10. Within Radius the
    // stick value is subtracted and then added back, so the circle alone is output. Beyond it a
    // shrinking offset joins the stick: RY 40, magnitude 50 and sin_angle 20 give 20 * 110 / 200 =
    // 11, so RY becomes 51. At magnitude 100 the flag makes the offset zero.
    out.lines<Block{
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
    }>();
}

// The opening both polar progressions share: aiming (or hip fire) with the
// right stick within the release limit steps the radius and the angle.
void EmitProgressionOpening(std::string_view runtimeSwitch, Script& out) {
    // Leaves three braces open for the caller to close: the switch, the aiming test and the
    // release test. Both progressions share RadiusFlow and AngleFlow, so with both switched on the
    // PolarFlow calls can run twice in one pass.
    out.add("    if (", runtimeSwitch, ") {        ");
    out.lines<Block{
        "        ",
        "        if ((get_ival(Ads)) || (get_ival(Fire) && PolarProgHip)) {",
        "            if (abs(get_ival(RX)) <= PolarProgRel && abs(get_ival(RY)) <= PolarProgRel) {",
        "                ",
        "                RadiusFlow = PolarFlow(RadiusFlow,PolarProgMinR,PolarProgMaxR,PolarProgIncR,RadFlow,1);",
        "                AngleFlow = PolarFlow(AngleFlow,PolarProgMinA,PolarProgMaxA,PolarProgIncA,AngFlow,2);",
        "        ",
    }>();
}

void EmitPolarProgression(Script& out) {
    EmitProgressionOpening("PolarProgAssist", out);
    // AngleFlow is used as the angle itself, not added to a running total as Speed is in the plain
    // polar assist.
    out.lines<Block{
        "                set_polar(POLAR_RS,AngleFlow,(abs(get_ival(POLAR_RX)) + abs(get_ival(POLAR_RY))) / 4 + 327 * RadiusFlow);",
        "            }",
        "        }",
        "    }",
        "",
    }>();
}

// Polar progression whose radius and angle shrink as the stick moves away
// from its centre.
void EmitDynamicPolarProgression(Script& out) {
    EmitProgressionOpening("DynaPolarProgAA", out);
    // Half of each stick value comes off both results. RX 10 and RY 6 take away 5 + 3, so
    // RadiusFlow 20 becomes 12 and AngleFlow 90 becomes 82. The radius passed on is then 12 * 327
    // = 3924.
    out.lines<Block{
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
    }>();
}

// EllipseAngHig is added to EllipseAngLow rather than replacing it: with 10 and 15, the angle
// moves 25 a pass while EllipseInvert is set and 10 otherwise. From 350, a step of 25 wraps to 15.
// TimeEP also grows while the stick is beyond the release limit, as it is counted before that
// test.
void EmitEllipsePolar(Script& out) {
    out.lines<Block{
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
    }>();
}

// The angle moves by a fixed DynamicAngle each pass, whatever the stick does within the limit.
// PolAngle is not reset here, so the next aim carries on from the last angle. PolarProgRel and
// PolarProgHip are shared with the ellipse and both progressions, so changing either affects four
// assists.
void EmitDynamicPolar(Script& out) {
    out.lines<Block{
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
    }>();
}

// The polar assists in script order. The switch names cross over: the
// "dynamic polar" switch gives the dynamic progression block and the
// "polar dynamic" switch the dynamic polar block.
struct PolarAssist {
    bool Settings::*on;
    // Takes no Settings, so a block's text cannot vary with them.
    void (*emit)(Script&);
};
// The switches are not exclusive: each one that is on adds its block, and the blocks run in this
// order within a pass.
constexpr PolarAssist kPolarAssists[] = {
    {&Settings::ledPolarAssist, EmitPolarAimAssist},
    {&Settings::ledZIBPolar, EmitZibPolarAssist},
    {&Settings::ledPolarProgAssist, EmitPolarProgression},
    {&Settings::ledDynamicPolarAssist, EmitDynamicPolarProgression},
    {&Settings::ledElippsePolarAssist, EmitEllipsePolar},
    {&Settings::ledPolarDynamicAssist, EmitDynamicPolar},
};

}  // namespace

// Kept apart from the polar assists because EmitMainSection calls it before opening the aim-assist
// guard, so that group's toggle does not stop it.
void EmitInstantPickaxe(const Settings& s, Script& out) {
    if (s.LedInstantPickaxe) EmitPickaxeBlock(out);
}

// Settings decide here which blocks are written; each block then tests its own switch again while
// the script runs.
void EmitPolarAssists(const Settings& s, Script& out) {
    for (const PolarAssist& assist : kPolarAssists)
        if (s.*assist.on) assist.emit(out);
}

}  // namespace padwright
