// The anti-recoil step of the main block: each included method, then the
// on-the-fly tuning, inside the anti-recoil toggle's guard.
#include <array>
#include <string_view>

#include "generator/emitters.h"
#include "generator/main/button_reads.h"

namespace padwright {
namespace {

using S = Settings;

// Expands to one test with two arms, chosen by LegacyRumble. In both arms LegacyARHip decides how
// much input is needed: with it on, either Ads or Fire is enough; with it off, both must be held.
// The second arm also wants RUMBLE_A to be non-zero, so the pull waits for the game's rumble. Both
// arms make the same call.
void EmitLegacy(Script& out) {
    out.lines<Block{
        "            if (LegacyARecoil){        ",
        "                    AR_Value = ArLegacyRY;  ",
        "",
        "                if ((((!LegacyRumble) && (LegacyARHip)) && (get_ival(Ads) || get_ival(Fire))) || ",
        "                     ((!LegacyRumble) && (!LegacyARHip) && get_ival(Ads) && get_ival(Fire))) {",
        "",
        "                    LegacyAR();",
        "                }",
        "                    else if ((((LegacyRumble) && (LegacyARHip)) && (get_ival(Ads) || get_ival(Fire)) && get_rumble(RUMBLE_A)) || ",
        "                              ((LegacyRumble) && (!LegacyARHip) && get_ival(Ads) && get_ival(Fire) && get_rumble(RUMBLE_A))) {",
        "",
        "                            LegacyAR();",
        "                    }",
        "            }",
        "",
    }>();
}

// Strength follows the stronger of the two rumble motors. With RUMBLE_A at 60 and RUMBLE_B lower,
// VibroA is 153 and Strength 15, so an ArSmartRY of 30 writes 45 to RY, or -45 with SmartARInv on.
// Despite its indentation, the VibroT test belongs to neither branch above it: once the
// accumulated time reaches 20, that pass drops Strength to 0 and writes ArSmartRY alone. VibroT
// also grows while the buttons are held without rumble, but nothing is written then.
void EmitSmart(Script& out) {
    out.lines<Block{
        "            if (SmartAntiRecoil) {",
        "                ",
        "                if ((!SmartARHip && get_ival(Ads) && get_ival(Fire)) || (SmartARHip && get_ival(Fire))) {",
        "                    VibroT += get_rtime();",
        "        ",
        "                    if (get_rumble(RUMBLE_A) || get_rumble(RUMBLE_B)) {",
        "        ",
        "                        VibroA = (get_rumble(RUMBLE_A) * 255 / 100);",
        "                        VibroB = (get_rumble(RUMBLE_B) * 255 / 100);",
        "    ",
        "                        if (VibroA >= VibroB)    ",
        "                            Strength = (VibroA / 10); ",
        "            ",
        "                            else",
        "                ",
        "                                Strength = (VibroB / 10);",
        "    ",
        "                                if (VibroT >= 20) {",
        "                                    Strength = 0;",
        "                                    VibroT = 0;",
        "                                }",
        "                    ",
        "                    if (!SmartARInv)",
        "                        Set_Val(RY,ArSmartRY + Strength);",
        "                        else",
        "                            Set_Val(RY,(ArSmartRY + Strength) * -1);",
        "",
        "                    }",
        "                }",
        "            }",
        "",
    }>();
}

// The release test stands outside the firing test because it must still run on the pass where the
// buttons no longer satisfy it. It puts VurnARVal back to ArProgStart so that the next burst
// starts from the bottom. Letting go of either button resets, so in hip mode releasing Ads does so
// even while Fire stays down.
void EmitProgression(Script& out) {
    out.lines<Block{
        "            if (ProgressionAR){        ",
        "",
        "                if (((ProgARHip) && get_ival(Fire)) || ((!ProgARHip) && get_ival(Ads) && get_ival(Fire))) {",
        "                    VurnProgressionV2 = On;",
        "                    VurnProgressionV2();",
        "                }",
        "",
        "                    if (event_release(Ads) || event_release(Fire)) {",
        "                        VurnARVal = ArProgStart;",
        "                        VurnProgressionV2 = Off;",
        "                        VurnARPos = On;",
        "                    }",
        "",
        "            }",
        "",
    }>();
}

// The pull applies only while both right-stick axes are under ArPolarRY and RUMBLE_A is non-zero,
// so a larger movement by the player is left alone. The two RY branches give the same radius,
// since subtracting a negated AxisX adds it. With ArPolarRY 20, RX 3 and RY 4 the radius is (20 +
// 5 + 3) * 327 = 9156. Only VurnARInvert changes the angle.
void EmitPolar(Script& out) {
    out.lines<Block{
        "            if (VurnPolarRecoil){",
        "                if (!VurnARInvert)",
        "                    AxisY = 90;",
        "",
        "                    else",
        "                        AxisY = 270;",
        "",
        "                    AxisX = abs(get_ival(RX));",
        "",
        "                if (((!VurnARHip && get_ival(Ads) && get_ival(Fire)) || (VurnARHip && get_ival(Fire)))  && (abs(get_ival(RY)) < ArPolarRY && abs(get_ival(RX)) < ArPolarRY && get_rumble(RUMBLE_A))) {",
        "                    if (get_ival(RY) >= 0) {",
        "                        set_polar(POLAR_RS,AxisY,ArPolarRY * 327 + isqrt((abs(get_ival(RX)))* (abs(get_ival(RX))) + (abs(get_ival(RY))) * (abs(get_ival(RY)))) * 327 + (AxisX * 327));",
        "                    }",
        "",
        "                        else if (get_ival(RY) < 0) {",
        "                            set_polar(POLAR_RS,AxisY,ArPolarRY * 327 + isqrt((abs(get_ival(RY))) * (abs(get_ival(RY)))  + (abs(get_ival(RX))) * (abs(get_ival(RX)))) * 327 - (-AxisX * 327));",
        "                        }",
        "                }",
        "            }",
        "",
    }>();
}

// An AR_Value outside 1 to 99 falls back to the configured ArLegacyRY instead of stopping at the
// limit.
void EmitLegacyRangeCheck(Script& out) {
    out.lines<Block{
        "                if ((LegacyARecoil) && (AR_Value < 1 || AR_Value > 99)) {",
        "                     AR_Value = ArLegacyRY;",
        "                }",
        "",
    }>();
}

// The finish must stay at least 5 above the start and no higher than 98. With ArProgStart at 20, a
// finish of 25 is kept, but stepping down to 24 makes it 32. The running state is reset as well,
// as on a button release, so the ramp does not carry on from a value that belonged to the old
// finish.
void EmitProgressionRangeCheck(Script& out) {
    out.lines<Block{
        "                    if ((ProgressionAR) && (ArProgFinish < ArProgStart + 5 || ArProgFinish > 98)) {",
        "                        VurnARVal = ArProgStart;",
        "                        VurnProgressionV2 = Off;",
        "                        VurnARPos = On;",
        "                        ArProgFinish = ArProgStart + 12;",
        "                     }    ",
        "",
    }>();
}

// Leaving the range restarts the strength at 30 rather than clamping it: a step from 99 to 100, or
// from 1 to 0, gives 30.
void EmitSmartRangeCheck(Script& out) {
    out.lines<Block{
        "                        if ((SmartAntiRecoil) && (ArSmartRY < 1 || ArSmartRY > 99)) {",
        "                             ArSmartRY = 30;",
        "                        }",
        "",
    }>();
}

void EmitPolarRangeCheck(Script& out) {
    out.lines<Block{
        "                            if ((VurnPolarRecoil) && (ArPolarRY < 1 || ArPolarRY > 99)) {",
        "                                 ArPolarRY = 30;",
        "                            }",
        "",
    }>();
}

// One anti-recoil method: its switch, its bit in the method-list index, its
// run-time lines, its strength step under the on-the-fly button and its range
// check.
struct Method {
    // Read as s.*m->on; the arrow binds tighter than .*, so the expression needs no parentheses.
    bool Settings::*on;
    unsigned bit;
    void (*emitBlock)(Script&);
    std::string_view tuneTest;      // the strength step's test line
    std::string_view tuneStrength;  // the strength, indented, before "+= 1;" or "-= 1;"
    void (*emitRangeCheck)(Script&);
    // Kept last with a default, so the constants below can leave it out of their initialisers.
    CodePlace where = CodePlace::Here();  // the method's own line
};

// Distinct powers of two, so any combination sums to a unique index from 0 to 15 into
// kMethodLists. Changing a value means reordering that table to match.
constexpr unsigned kLegacy = 1, kSmart = 2, kProgression = 4, kPolar = 8;

constexpr Method kLegacyMethod{&S::ledARLegacy, kLegacy, EmitLegacy,
                               "                            if (LegacyARecoil)",
                               "                                AR_Value ", EmitLegacyRangeCheck};
constexpr Method kSmartMethod{&S::ledARSmart, kSmart, EmitSmart,
                              "                        if (SmartAntiRecoil) ",
                              "                            ArSmartRY ", EmitSmartRangeCheck};
// Tuning moves the finish of the ramp only; ArProgStart stays as configured, which is why the
// range check compares the two.
constexpr Method kProgressionMethod{&S::ledARProgression, kProgression, EmitProgression,
                                    "                    if (ProgressionAR) ",
                                    "                        ArProgFinish ",
                                    EmitProgressionRangeCheck};
constexpr Method kPolarMethod{&S::ledARPolar, kPolar, EmitPolar,
                              "                                if (VurnPolarRecoil)",
                              "                                    ArPolarRY ", EmitPolarRangeCheck};

// The script keeps three different orders of the methods.
constexpr const Method* kBlockOrder[] = {&kLegacyMethod, &kSmartMethod, &kProgressionMethod,
                                         &kPolarMethod};
// The steps are independent ifs, so their order does not affect the result. The indentation stored
// in each method's tuning lines deepens in this order.
constexpr const Method* kTuneOrder[] = {&kProgressionMethod, &kSmartMethod, &kLegacyMethod,
                                        &kPolarMethod};
constexpr const Method* kRangeCheckOrder[] = {&kLegacyMethod, &kProgressionMethod, &kSmartMethod,
                                              &kPolarMethod};

// The included methods as the on-the-fly test names them, by the bits of the
// included methods (the script's order and spacing vary with the set).
constexpr std::array<std::string_view, 16> kMethodLists = {
    "",
    "(LegacyARecoil)",
    "(SmartAntiRecoil)",
    "(LegacyARecoil) || (SmartAntiRecoil)",
    "(ProgressionAR)",
    "(LegacyARecoil) || (ProgressionAR)",
    "(SmartAntiRecoil) || (ProgressionAR)",
    "(LegacyARecoil) || (SmartAntiRecoil) || (ProgressionAR)",
    "(VurnPolarRecoil)",
    "(LegacyARecoil) || (VurnPolarRecoil)",
    "(VurnPolarRecoil) || (SmartAntiRecoil)",
    "(LegacyARecoil) || (VurnPolarRecoil)|| (SmartAntiRecoil)",
    "(VurnPolarRecoil) || (ProgressionAR)",
    "(LegacyARecoil) || (ProgressionAR) || (VurnPolarRecoil)",
    "(VurnPolarRecoil) || (ProgressionAR) || (SmartAntiRecoil)",
    "(LegacyARecoil) || (SmartAntiRecoil)|| (VurnPolarRecoil)|| (ProgressionAR)",
};

// Builds the kMethodLists index: Legacy and Polar together give 1 | 8 = 9, the entry naming those
// two. Zero means that no method is included.
unsigned IncludedMethods(const Settings& s) {
    unsigned bits = 0;
    for (const Method* m : kBlockOrder)
        if (s.*m->on) bits |= m->bit;
    return bits;
}

// One strength step of every included method; "+= 1;" or "-= 1;".
void EmitStrengthSteps(const Settings& s, std::string_view step, Script& out) {
    for (const Method* m : kTuneOrder) {
        if (!(s.*m->on)) continue;
        // A named object, so it lives until the end of the iteration and spans the lines added
        // below it.
        const Script::Row from(out, m->where);
        out.add(m->tuneTest);
        // tuneStrength ends in a space, so the joined line reads like "ArSmartRY += 1;". It is the
        // body of the braceless if just added, so nothing may be written between the two. At run
        // time only methods that are switched on take the step.
        out.add(m->tuneStrength, step);
        out.blank();
    }
}

// While the on-the-fly button is held, the two tuning buttons raise or lower
// the strength of every included method, kept within its range.
void EmitOnTheFly(const Settings& s, unsigned methods, Script& out) {
    // Needs a non-zero index: entry 0 is empty and would leave "()" in the condition.
    // EmitAntiRecoil returns early in that case.
    out.add("            if ((get_ival(RecoilHoldOnFly)) && (", kMethodLists[methods], ")) { ");
    out.lines<Block{
        "",
        "                if (event_press(RecoilDownPress)) {",
    }>();
    // These steps sit inside the event_press test opened just above, so one press moves the
    // strength by one however long the button is held. RecoilDownPress is the button that raises
    // it.
    EmitStrengthSteps(s, "+= 1;", out);
    out.lines<Block{
        "                    combo_run(Rumble);",
        "                }",
        "",
        "                if (event_press(RecoilUpPress)) {",
    }>();
    EmitStrengthSteps(s, "-= 1;", out);
    out.lines<Block{
        "                    combo_run(Rumble);",
        "                            }",
        "",
    }>();
    // Written after both press tests have closed, so one set of checks covers steps in either
    // direction and runs on each pass while RecoilHoldOnFly is held.
    for (const Method* m : kRangeCheckOrder)
        if (s.*m->on) m->emitRangeCheck(out);
    // Zeroes both tuning buttons for as long as the hold button is down, not just on the pass that
    // sees a press. The last brace closes the test opened by the first line of this function.
    out.lines<Block{
        "                set_val(RecoilUpPress,0); set_val(RecoilDownPress,0);",
        "            }",
    }>();
}

}  // namespace

// The anti-recoil methods inside their quick-toggle guard, then their
// on-the-fly tuning.
void EmitAntiRecoil(const Settings& s, Script& out) {
    const unsigned methods = IncludedMethods(s);
    // Leaves before the guard is created, so a script without these methods gets no empty guard
    // block.
    if (methods == 0) return;

    // Must stay a named local: its closing lines are written when it goes out of scope, which is
    // after EmitOnTheFly. The toggle therefore switches off the tuning together with the methods.
    Guard guard = GroupGuard(out, s, ModGroup::AntiRecoil, "        ", {""}, {"", "        } "});
    for (const Method* m : kBlockOrder)
        if (s.*m->on) m->emitBlock(out);
    EmitOnTheFly(s, methods, out);
}

}  // namespace padwright
