// The first functions of the Functions section: the double-tap timer, edit
// assist, the anti-recoil and aim-assist helpers and the polar math. Each is
// written only when a mod that calls it is included.
#include "generator/conditions.h"
#include "generator/emitters.h"
#include "generator/main/button_reads.h"

namespace padwright {
namespace {

// The double-tap timer: the time since each button's last release.
void DoubleTapFunctions(Script& out) {
    // The loop visits buttons 0 to 36 and ends when ButtonId wraps to 0, which also leaves it
    // ready for the next call. Multiplying by !event_release sets a timer to 0 on release;
    // otherwise it gains the time of the last round, so the function has to run once per round. A
    // sum past 32767 wraps to negative and is put back to 32767, so a long-idle button stays at
    // the maximum and never looks freshly released.
    out.lines<Block{
        "function DoubleTap () {",
        " ",
        "     do {",
        "        TapButtons[ButtonId] = (TapButtons[ButtonId] + get_rtime()) * !(event_release(ButtonId));",
        "    ",
        "        if (TapButtons[ButtonId] < 0) ",
        "            TapButtons[ButtonId] = 32767;",
        "          } ",
        "      while(ButtonId = (ButtonId + 1) % 37);",
        "  }",
        "",
        "function get_released (InputOutput) { ",
        "    ",
        "    return TapButtons[InputOutput]; ",
        "}",
        "",
    }>();
}

// Edit assist: press select once the edit button has been held long enough.
void EditAssistFunctions(Script& out) {
    // EditT only grows in here, so it measures a hold only if it is restarted elsewhere when the
    // button is not held. Press leaves a button the player already holds untouched, keeping its
    // own pressure value.
    out.lines<Block{
        "function EditAssist () {",
        "",
        "    EditT += get_rtime();",
        "        if (get_ival(EditAssist)) {",
        "            if (EditT >= EditDelay)",
        "                  Press(Select);",
        "          }",
        "}",
        "",
        "function Press (Button) {",
        "",
        "    if (get_ival(Button))",
        "        return;",
        "            set_val(Button, 100);",
        "}",
        "",
    }>();
}

// Legacy anti-recoil: a fixed pull on the right stick's Y axis.
void LegacyArFunction(Script& out) {
    // The pull goes through Set_Val, so it adds to the player's aim and shrinks as the stick nears
    // its end.
    out.lines<Block{
        "function LegacyAR () {",
        "    ",
        "    if(LegacyInvert) {",
        "        Set_Val(RY,AR_Value * -1);",
        "    }",
        "        else {    ",
        "            Set_Val(RY,AR_Value);",
        "        }",
        "}",
        "",
    }>();
}

// Moves a value up and down between two bounds, one step a call.
void PolarFlowFunction(Script& out) {
    // Returns the new value for the caller to store. A step that would cross a bound is taken back
    // and only the direction in Pvid[Pid] flips: with bounds 10 and 20, step 3 and value 19 going
    // up, 22 is too high, so 19 is returned and the next call gives 16. The turn takes effect only
    // if the caller passes Pvid[Pid] as Pf.
    out.lines<Block{
        "function PolarFlow(Pfb,Psv,Pfv,Pv,Pf,Pid) {",
        "    ",
        "    if(Pf) {",
        "        Pfb += Pv;",
        "    ",
        "    if(Pfb <= Pfv)  ",
        "        return Pfb;",
        "        ",
        "        if(Pfb > Pfv) {",
        "            Pvid[Pid] = Off;",
        "            ",
        "            return Pfb - Pv;",
        "        }",
        "    }",
        "",
        "    else {",
        "        Pfb -= Pv;    ",
        "        ",
        "        if(Pfb >= Psv)  ",
        "            return Pfb;",
        "",
        "            if(Pfb < Psv) {",
        "                Pvid[Pid] = On; ",
        "        ",
        "                return Pfb + Pv;",
        "            }",
        "    } ",
        "           return Off;    ",
        "}",
        "",
    }>();
}

// Adds an offset to an axis, scaled to the travel left on it.
void SetValFunction(Script& out) {
    // With the stick at 50, an Output of 30 adds 30 * 50 / 100 = 15 and gives 65; at full
    // deflection nothing is added. The clamp keeps larger outputs within the axis range.
    out.lines<Block{
        "function Set_Val(Input,Output) {",
        "",
        "      set_val(Input,clamp(Output * (100 - abs(get_ival(Input))) / 100 + get_ival(Input),-100,100));",
        "        return; ",
        "}",
        "",
    }>();
}

// Progression anti-recoil: a pull that sweeps between start and finish.
void ProgressionArFunction(Script& out) {
    // Turning is tested by equality, which works because the step is 1: between 20 and 25 the
    // value climbs to 25, then the next call gives 24. The sweep advances per call, not per
    // millisecond, so its speed follows how often the function is called.
    out.lines<Block{
        "function VurnProgressionV2() {",
        "    ",
        "    if (VurnProgressionV2) {",
        "        if (VurnARPos) {",
        "            VurnARVal += 1;",
        "        }",
        "            else {",
        "                VurnARVal -= 1;",
        "            }",
        "",
        "        if (VurnARPos && VurnARVal == ArProgFinish) ",
        "            VurnARPos = Off;",
        "",
        "            if (!VurnARPos && VurnARVal == ArProgStart)",
        "                VurnARPos = On;",
        "",
        "                    if(ProgARInvert) {",
        "                        Set_Val(RY,VurnARVal * -1);",
        "                    }",
        "                        else {",
        "                            Set_Val(RY,VurnARVal);",
        "                        }",
        "    }",
        "}",
        "",
    }>();
}

// Vurn aim assist: an offset sweeping between its bounds, on X then Y.
void VurnAssistFunction(Script& out) {
    // The turns need VurnVal to land exactly on a bound, so the distance between the bounds has to
    // be a multiple of VurnIncrement: 0 to 10 works with 5. With 10 ms rounds the timer reads 10
    // to 40 for X, 50 for neither axis and 60 to 100 for Y, then starts again.
    out.lines<Block{
        "function VurnVersion2() {",
        "    ",
        "    TimeVurn += get_rtime();",
        "    ",
        "    if (VurnVersion2) {",
        "        if (VurnPos) {",
        "            VurnVal += VurnIncrement;",
        "        }",
        "            else {",
        "                VurnVal -= VurnIncrement;",
        "            }",
        "",
        "        if (VurnPos && VurnVal == VurnAAMax) ",
        "            VurnPos = Off;",
        "",
        "            if (!VurnPos && VurnVal == VurnAAMin)",
        "                VurnPos = On;",
        "",
        "        if (TimeVurn < 50)",
        "            Set_Val(RX,VurnVal);",
        "            ",
        "            if (TimeVurn > 50)",
        "                Set_Val(RY,VurnVal);",
        "        ",
        "        if (TimeVurn == 100) TimeVurn = 0;",
        "    }",
        "}",
        "",
    }>();
}

// Sine and cosine on a square walk, and the ellipse point setter.
void PolarTrigFunctions(Script& out) {
    // Cos finds the point for the angle on a square of half-width 100, then scales it towards a
    // circle. At 45 degrees both coordinates are 100, giving 100 * 100 / isqrt(20000) = 70; at 60
    // the result is 55, so it is an approximation. The second % 360 turns the 360 that -360
    // produces into 0. SetPolar uses the output axes as scratch space: X must be read back before
    // the second SetPolarValue overwrites it with the Height radius. Only then are both offsets
    // added to the player's input.
    out.lines<Block{
        "function SetPolarVal(Axis,Offset_Val) { ",
        "\t\t",
        "\treturn clamp(Offset_Val * (100 - abs(get_ival(Axis))) / 100 + get_ival(Axis),-100,100); ",
        "}",
        "",
        "function Sin(AngleO) { ",
        "\t\t",
        "\treturn (Cos(AngleO - 90)); ",
        "}",
        "",
        "function Cos(AngleO) {",
        "  \t",
        "  \tif (AngleO < 0) ",
        "  \t\tAngleO = (AngleO % 360) + 360;",
        "  \t\t",
        "  \t\tAngleO = (AngleO % 360);",
        "\t\tPX_Out = 100;",
        "  \t\tPY_Out = 100;",
        "  \t\tPAngle_Out = AngleO % 45;",
        "\t",
        "\t\tif (AngleO < 45) { ",
        "  \t\t\tPY_Out = (100 * PAngle_Out) / 45; ",
        "  \t\t}",
        "  \t\telse if (AngleO < 90)  { ",
        "  \t\t\tPX_Out = (100 * (45 - PAngle_Out)) / 45; ",
        "  \t\t}",
        "  \t\telse if (AngleO < 135) { ",
        "  \t\t\tPX_Out = (-100 * PAngle_Out) / 45; ",
        "  \t\t}",
        "  \t\telse if (AngleO < 180) { ",
        "  \t\t\tPY_Out = (100 * (45 - PAngle_Out)) / 45; PX_Out = -100; ",
        "  \t\t}",
        "  \t\telse if (AngleO < 225) {",
        "  \t\t\tPY_Out = (100 * PAngle_Out) / 45; PX_Out = -100; ",
        "  \t\t}",
        "  \t\telse if (AngleO < 270) { ",
        "  \t\t\tPX_Out = (-100 * (45 - PAngle_Out)) / 45; PY_Out = -100; ",
        "  \t\t}",
        "  \t\telse if (AngleO < 315) { ",
        "  \t\t\tPX_Out = (100 * PAngle_Out) / 45; PY_Out = -100; ",
        "  \t\t}",
        "  \t\t\telse { ",
        "  \t\t\t\tPY_Out = ( 100 * (45 - PAngle_Out)) / 45; ",
        "  \t\t\t}",
        "\t\t",
        "\t\t\tPAngle_Out = abs(PY_Out);",
        "\t",
        "\t\t\tif (abs(PX_Out) > PAngle_Out) PAngle_Out = abs(PX_Out);",
        "\t\t\t\treturn (PX_Out * PAngle_Out / isqrt((pow(PX_Out, 2) + pow(PY_Out, 2))));",
        "}",
        "",
        "function SetPolarValue (Stick,AngleO,RadiusO) {",
        "  \t\t",
        "  \tset_val(7 + Stick,(Cos(AngleO) * RadiusO) / 100);",
        "  \tset_val(8 + Stick,(Sin(AngleO) * RadiusO) / 100);",
        " \t\treturn;",
        "}",
        "",
        "function SetPolar (Stick,AngleO,Width,Height) {",
        "  \t\t",
        "  \tSetPolarValue(Stick,AngleO,Width);",
        "  \tPX[Stick/4] = get_val(Stick + 7);",
        "  \tSetPolarValue(Stick, AngleO,Height);",
        "  \tPY[Stick/4] = get_val(Stick + 8);",
        "  \tset_val(Stick + 7,SetPolarVal(Stick + 7,PX[Stick/4]));",
        "  \tset_val(Stick + 8,SetPolarVal(Stick + 8,PY[Stick/4]));",
        "}",
        "",
    }>();
}

// Both members are plain function pointers, so a lambda in the table cannot capture anything.
struct CoreFunction {
    // Has to be true whenever an included mod calls one of the row's functions, or the script
    // would call a function it does not define.
    bool (*included)(const Settings&);
    // Gets no settings: the text is fixed, and tuning reaches it through the script's own
    // variables.
    void (*emit)(Script&);
};

// In script order.
constexpr CoreFunction kCoreFunctions[] = {
    {UsesDoubleTap, DoubleTapFunctions},
    {[](const Settings& s) { return s.ledEditAssist; }, EditAssistFunctions},
    {[](const Settings& s) { return s.ledARLegacy; }, LegacyArFunction},
    {UsesPolarFlow, PolarFlowFunction},
    {UsesSetVal, SetValFunction},
    {[](const Settings& s) { return s.ledARProgression; }, ProgressionArFunction},
    {[](const Settings& s) { return s.ledVurnAssist; }, VurnAssistFunction},
    {UsesPolarTrig, PolarTrigFunctions},
};

}  // namespace

void EmitCoreFunctions(const Settings& s, Script& out) {
    Banner(out, Section::Functions);
    out.blank();
    // The tests are independent, so adding a function means adding a row at the place where it
    // should appear in the script.
    for (const CoreFunction& f : kCoreFunctions)
        if (f.included(s)) f.emit(out);
}

}  // namespace padwright
