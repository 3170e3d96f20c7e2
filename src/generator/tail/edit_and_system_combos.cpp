// The edit and build combos, and the combos the script as a whole uses.
#include "generator/conditions.h"
#include "generator/emitters.h"
#include "generator/main/button_reads.h"

namespace padwright {
namespace {

// Writes the combo in three stretches: the fixed button sequence, the resets that depend on
// settings, and the closing brace. The fixed waits add up to 678 ms and EditShotHTime is waited
// five times, so an EditShotHTime of 50 gives 678 + 250 = 928 ms.
void EmitEditShot(const Settings& s, Script& out) {
    // A Block is a template argument, fixed while compiling, so lines that depend on a setting
    // can't stand inside it. The combo's brace therefore stays open here until the last Block of
    // this function.
    out.lines<Block{
        "combo EditShot {",
        "    ",
        "    set_val(EditAssist,100);",
        "    wait(12);",
        "    set_val(Select,100);",
        "    wait(12);",
        "    set_val(Select,0);",
        "    set_val(EditAssist,0);",
        "    wait(12);",
        "    set_val(Confirm,100);",
        "    wait(12);",
        "    set_val(Confirm,0);",
        "    set_val(Fire,100);",
        "    wait(500);",
        "    set_val(Fire,0);",
        "    set_val(Confirm,100);",
        "    wait(EditShotHTime);",
        "    set_val(Confirm,0);",
        "    wait(10);",
        "    set_val(Select,100);",
        "    wait(EditShotHTime);",
        "    set_val(Select,0);",
        "    set_val(EditAssist,100);",
        "    wait(EditShotHTime);",
        "    set_val(EditAssist,0);",
        "    wait(10);",
        "    set_val(Reset,100);",
        "    wait(40);",
        "    set_val(Reset,0);",
        "    set_val(Confirm,100);",
        "    wait(40);",
        "    set_val(Confirm,0);",
        "    wait(10);",
        "    set_val(Pickaxe,100);",
        "    wait(EditShotHTime);",
        "    set_val(Pickaxe,0);",
        "    wait(10);",
        "    set_val(Pickaxe,100);",
        "    wait(EditShotHTime);",
        "    set_val(Pickaxe,0);",
        "    wait(10);",
    }>();
    // The edit shot leaves build and edit mode behind it.
    if (s.ledBuildTrack) out.add("    BuildTrack = Off;");
    // This is the same test that writes InstantReset below. The resets come after the last wait,
    // so the script's edit state is cleared only once the whole sequence has played.
    if (TracksEditState(s)) {
        out.lines<Block{
            "    Edit1  = Off;",
            "    Edit2 = Off;",
        }>();
    }
    out.lines<Block{
        "}",
        "",
    }>();
}

// Slot is both a delay and a flag. A Slot of 20000 waits 20000 ms, draws the boot screen, and
// clears it after 20000 ms more, 40000 ms in all. Slot is then Off, which keeps a later run from
// drawing the screen again.
void EmitBoot(const Settings& s, Script& out) {
    out.lines<Block{
        "combo Boot {",
        "        ",
        "        wait(Slot);",
        "    if (Slot == 20000)    ",
        "        cls_oled(0);",
        "        ",
        "        if (Slot) {",
        "            cls_oled(0);",
        "            printf(5,10,0,1,MiscString[3]);",
        "            printf(5,25,0,1,MiscString[4]);",
        "            printf(18,45,0,1,MiscString[5]);",
        "            NumX = 32; NumY = 15; NumS = 0;",
        "            FindDigit(get_slot(),DigitValue(get_slot()));",
        "            Slot = Off;",
        "        }    ",
        "        ",
        "        wait(20000);",
        "        cls_oled(0);",
        "        Clear = On;",
    }>();
    // After the boot screen the screen saver starts.
    if (s.ledScreenSaver) {
        // Still inside the combo and after its second wait, so the saver can't start while the
        // boot text is showing. ToggleFeedback writes Saver under the same setting.
        out.lines<Block{
            "        Saver = On;",
            "        ScreenTime = On;",
        }>();
    }
    out.lines<Block{
        "}",
        "",
    }>();
}

}  // namespace

// The edit and build combos, then the combos the script as a whole uses:
// recoil tuning rumble, snow, boot screen and quick-toggle feedback.
void EmitEditAndSystemCombos(const Settings& s, Script& out) {
    // The order and even the blanks of these lines are part of the output: ImportScript calls a
    // script Exact only when regenerating it gives the same text, character for character.
    if (s.ledEditShot) EmitEditShot(s, out);

    // FastReset and InstantReset both end by running this combo, so the test must hold whenever
    // either of them is written; otherwise the script would name a combo it doesn't have.
    if (WritesConfirmCombo(s)) {
        out.lines<Block{
            "combo Confirm {",
            "",
            "    set_val(Confirm,100);",
            "    wait(50);",
            "    set_val(Confirm,0);",
            "    wait(100);",
            "}",
            "",
        }>();
    }
    if (s.ledFastReset) {
        out.lines<Block{
            "combo FastReset {",
            "",
            "    set_val(EditAssist,100);",
            "    wait(50)",
            "    set_val(Reset,100);        ",
            "    wait(50);",
            "    combo_run(Confirm);",
            "}",
            "",
        }>();
    }
    if (TracksEditState(s)) {
        out.lines<Block{
            "combo InstantReset {",
            "",
            "    wait(20)",
            "    combo_run(Confirm);",
            "}",
            "",
        }>();
    }
    // In a combo, a value set before a wait is sent while that wait runs. The separate wait(100)
    // is thus a pause with nothing pressed between the two edits, and joining it to the wait(20)
    // above would hold Confirm for 120 ms. The whole takes 200 ms.
    if (s.ledDoubleEdit) {
        out.lines<Block{
            "combo DoubleEdit {",
            "",
            "    set_val(Select,100);",
            "    wait(20);",
            "    set_val(Confirm,100);",
            "    wait(20);",
            "    wait(100);",
            "    set_val(EditAssist,100);",
            "    wait(20);",
            "    set_val(Select,100);",
            "    wait(20);",
            "    set_val(Confirm,100);",
            "    wait(20);",
            "}",
            "",
        }>();
    }

    // Floor gets a 30 ms lead over Roof, and the last 20 ms send 0 for both, which puts them up
    // even if the player still holds them.
    if (s.ledFlrRf) {
        out.lines<Block{
            "combo FloorRoof {    ",
            "    ",
            "    set_val(Floor,100);",
            "    wait(30);",
            "    set_val(Roof,100);",
            "    wait(50);",
            "    set_val(Floor,0);",
            "    set_val(Roof,0);",
            "    wait(20);",
            "}",
            "",
        }>();
    }
    if (s.ledBHop90) {
        out.lines<Block{
            "combo BunnyHop90s {",
            "",
            "    set_val(Jump,100);",
            "    wait(50);",
            "    set_val(Floor,100);",
            "    wait(50);",
            "    set_val(Ramp,100);",
            "    wait(50);",
            "}",
            "",
        }>();
    }
    // Two presses of 30 ms, each followed by 30 ms at 0. The zeros override a button the player is
    // holding, so the second press counts as a new one.
    if (s.ledInstantTrap) {
        out.lines<Block{
            "combo Trap {",
            "    ",
            "    set_val(InstaTrap,100);",
            "    wait(30);",
            "    set_val(InstaTrap,0);",
            "    wait(30);",
            "    set_val(InstaTrap,100);",
            "    wait(30);",
            "    set_val(InstaTrap,0);",
            "    wait(30);",
            "}",
            "",
        }>();
    }
    // Each piece is pressed for 60 ms and followed by a pause of its own, 30, 30 and 40 ms, which
    // makes 280 ms. The paired waits are not one longer press.
    if (s.ledRFW) {
        out.lines<Block{
            "combo RampFloorWall {                                                                                                                    ",
            "    ",
            "    set_val(Ramp,100);",
            "    wait(60);",
            "    wait(30);",
            "    set_val(Floor,100);",
            "    wait(60);",
            "    wait(30);",
            "    set_val(Wall,100);",
            "    wait(60);",
            "    wait(40);",
            "}",
            "",
        }>();
    }

    // event_press is true only in the pass where the button goes down, so the script has to start
    // this combo in that same pass to feel anything. The motor then runs until reset_rumble, 250
    // ms later.
    if (AnyMemberOn(s, ModGroup::AntiRecoil)) {
        out.lines<Block{
            "combo Rumble {",
            "    ",
            "    if (event_press(RecoilUpPress))",
            "        set_rumble(RUMBLE_A,35);",
            "        ",
            "        else if (event_press(RecoilDownPress))",
            "            set_rumble(RUMBLE_B,70);",
            "    ",
            "    wait(250);",
            "    reset_rumble();",
            "}",
            "",
        }>();
    }
    // The combo only picks a new point, 1 to 128 across and 1 to 64 down; it has no wait and draws
    // nothing itself.
    if (SaverChosen(s, "Snow Effect")) {
        out.lines<Block{
            "combo Snow { ",
            "",
            "     Snow_x = random(1,128); ",
            "     Snow_y = random(1,64); ",
            "} ",
            " ",
        }>();
    }

    EmitBoot(s, out);

    // The test must stay the same as the one in EmitToggleFunctions, whose Toggle function sets
    // Modled and then runs this combo. Red with the stronger rumble means Modled is set, green
    // with the weaker one that it isn't. The colour shows for 150 ms, while the rumble lasts
    // through both waits, 400 ms.
    if (AnyQuickToggleSwitch(s)) {
        out.lines<Block{
            "combo VibrateBlink {",
            "    ",
            "    if (Modled) {",
            "        set_rgb(255,0,0);",
            "        set_rumble(RUMBLE_B,70);",
            "    }    ",
            "        else {",
            "            set_rgb(0,255,0);",
            "            set_rumble(RUMBLE_A,35);",
            "        }",
            "    wait(150);",
            "    set_rgb(0,0,0);",
            "    wait(250);",
            "    ",
            "    if (Modled)",
            "        set_rgb(255,0,0);",
            "    ",
            "        else",
            "            set_rgb(0,255,0);",
            "",
            "    reset_rumble();",
            "    reset_leds();",
            "}",
            "",
        }>();
    }
}

}  // namespace padwright
