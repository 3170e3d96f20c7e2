// Toggle feedback, the keyboard press test and the LED colour flow of the
// Functions section.
#include "generator/emitters.h"

namespace padwright {
namespace {

// Toggle gives feedback when a quick toggle flips a mod group: vibration and
// blink, and the group's name with its new state on the display until
// TimeToggle clears it again.
void ToggleFeedback(const Settings& s, Script& out) {
    out.lines<Block{
        "function Toggle(ModT,ModP) {",
        "    ",
        "    Modled = ModT;",
        "    ToggleT = 0;",
        "    ToggleTime = On;",
        "    combo_run(VibrateBlink);",
        "    ",
        "    if (ToggleName) {",
    }>();
    // A toggle message replaces a running screen saver.
    if (s.ledScreenSaver) out.add("        Saver = 0;");
    out.lines<Block{
        "        cls_oled(0);",
        "        printf(5,2,0,1,MiscString[8]);",
        "        rect_oled(0,11,128,20,0,1);    ",
        "        rect_oled(2,13,124,16,0,1);",
        "        rect_oled(0,32,128,20,0,1);",
        "        rect_oled(2,34,124,16,0,1);",
        "        printf(5,17,0,1,ModP);",
        "",
        "        if (ModT) {",
        "            printf(36,38,0,1,MiscString[7]);    ",
        "        }",
        "            else {",
        "                printf(41,38,0,1,MiscString[6]);",
        "            }",
        "                ToggleName = Off;",
        "    }",
        "}",
        "",
        "function TimeToggle() {",
        "        ",
        "    ToggleT += get_rtime();",
        "    ",
        "        if (ToggleT >= 3500) {",
        "            cls_oled(0);",
        "            ToggleTime = Off;",
        "            ToggleT = 0;",
        "    }",
        "}",
        "",
    }>();
}

// True once when a keyboard key goes down.
void KeyPressFunction(Script& out) {
    out.lines<Block{
        "function key_press(Key) {",
        "    ",
        "    if(get_keyboard(Key) && !KeyPress) {",
        "        KeyPress = On;",
        "            return On;",
        "    }",
        "    ",
        "        if(!get_keyboard(Key)) {",
        "            KeyPress = Off;",
        "        }",
        "    ",
        "    return Off;",
        "}",
        "",
    }>();
}

// Cycles the controller light through the colours.
void LedFlowFunction(Script& out) {
    out.lines<Block{
        "function LedFlow () {",
        "",
        "    Rgb += get_rtime();",
        "        ",
        "    if (Rgb == 120) {",
        "        set_rgb(Colour / LedBrightness,Colour[1] / LedBrightness,Colour[2] / LedBrightness);",
        "        Colour[LedDec] -= 2; ",
        "        Colour[LedInc] += 2;",
        "",
        "        if (!Colour[LedDec]) { ",
        "            LedInc = (LedInc + 1) % 3; ",
        "            LedDec = (LedDec + 1) % 3; ",
        "        }",
        "            Rgb = 0;    ",
        "    }",
        "}",
        "",
    }>();
}

}  // namespace

void EmitToggleFunctions(const Settings& s, Script& out) {
    if (AnyQuickToggleSwitch(s)) ToggleFeedback(s, out);
    if (s.ledKey) KeyPressFunction(out);
    if (s.ledLEDFlow) LedFlowFunction(out);
}

}  // namespace padwright
