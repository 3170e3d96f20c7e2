// The first step of the main block: its opening lines and the edit mods.
#include "generator/conditions.h"
#include "generator/emitters.h"
#include "generator/main/button_reads.h"

namespace padwright {
namespace {


// The release test stands outside the hold test, so letting go still runs Confirm and clears the
// flags when aiming began during the hold. While the button is held without aiming, Edit1 is set
// again on each pass, even after the lines of EmitEditExit have cleared it.
void EmitEditAssist(Script& out) {
    out.lines<Block{
        "\tif (QuickEditAssist) {",
        "\t \tif (!get_ival(Ads) && get_ival(EditAssist)) {",
        "\t\t\tEditAssist();",
        "\t\t\tEdit1 = On;",
        "\t\t}",
        "",
        "\t\t\tif (event_release(EditAssist)) {",
        "\t\t\t\tcombo_run(Confirm);",
        "\t\t\t\tEditT = Off;",
        "\t\t\t\tEdit1 = Off;",
        "\t\t\t}",
        "\t}",
        "",
    }>();
}

// A key has no aim test and no shunt; a controller button refuses while
// aiming and is held back from the game until released.
void EmitFastReset(const Settings& s, Script& out) {
    if (IsKeyboardBinding(s, s.ComboBox18)) {
        // Unlike the controller text, this one ends without an empty line, so whatever is written
        // next follows its "}" directly.
        out.lines<Block{
            "    if (InstaFastReset && key_press(FastReset)) { ",
            "        combo_run(FastReset);",
            "    }",
        }>();
    } else {
        out.lines<Block{
            "    if (InstaFastReset && !get_ival(Ads) && event_press(FastReset)) { ",
            "        Shunt = FastReset;",
            "        combo_run(FastReset);",
            "    }",
            "",
        }>();
    }
}

// Called from EmitEditReset while its Edit2 block is still open, so the press counts only in edit
// mode. Both variants clear the two flags, so the exit test written after them is skipped for that
// pass.
void EmitDoubleEdit(const Settings& s, Script& out) {
    if (IsKeyboardBinding(s, s.ComboBox20)) {
        out.lines<Block{
            "                if (DoubleEdits && key_press(DoubleEdit)) {",
            "                    combo_run(DoubleEdit);",
            "                    Edit1 = Off;",
            "                    Edit2 = Off;",
            "                }",
            "",
        }>();
    } else {
        out.lines<Block{
            "                if (DoubleEdits && event_press(DoubleEdit)) {",
            "                    Shunt = DoubleEdit;",
            "                    combo_run(DoubleEdit);",
            "                    Edit1 = Off;",
            "                    Edit2 = Off;",
            "                }    ",
            "",
        }>();
    }
}

// Edit mode by hold time or plain press; releasing select confirms. Double
// Edit sits inside the edit-mode level.
void EmitEditReset(const Settings& s, Script& out) {
    // This text ends with two blocks still open, InstaEditReset and Edit2. With EditHold on, the
    // hold must be longer than EditHoldTime, so a hold of exactly that time does not count; with
    // it off, the press alone is enough.
    out.lines<Block{
        "    if (InstaEditReset) {",
        "        if (EditHold && get_ival(Edit) && get_ptime(Edit) > EditHoldTime || !EditHold && event_press(Edit)) {",
        "                Edit1 = On;",
        "                Edit2 = On;",
        "        }",
        "",
        "        if (Edit2) {",
        "            if (event_release(Select)) {  ",
        "                combo_run (Confirm);",
        "    \t\t\t       Edit1 = Off;",
        "                Edit2 = Off;",
        "    \t\t}",
        "",
    }>();
    if (s.ledDoubleEdit) EmitDoubleEdit(s, out);
    // Closes the Edit2 and InstaEditReset blocks, so it has to be written whether or not Double
    // Edit was.
    out.lines<Block{
        "        }",
        "    }",
        "",
    }>();
}

// Leaving edit mode: reset, pickaxe, build or aim.
void EmitEditExit(const Settings& s, Script& out) {
    out.add("    if (Edit1 || Edit2) {");
    // Written ahead of the exit tests, so the stick change still applies in the pass that leaves
    // edit mode.
    if (s.ledEditSense) {
        out.lines<Block{
            "        if (EditSensitivity) {    ",
            "            stickize (RX,RY,EditSense);",
            "        }",
        }>();
    }
    // The last "}" here closes the test opened at the top of the function. Reset also runs a
    // combo; the other three buttons only clear the flags.
    out.lines<Block{
        "",
        "            if (event_press(Reset)) {  ",
        "                combo_run (InstantReset);",
        "                Edit1 = Off;",
        "                Edit2 = Off; ",
        "            }",
        "",
        "                if (event_press(Pickaxe) || event_press(Build) || event_press(Ads)) {",
        "                    Edit1 = Off;",
        "                    Edit2 = Off;",
        "                }",
        "    }",
        "",
    }>();
}

}  // namespace

// Returns with "main {" still open, because the later steps of EmitMainSection write into the same
// block. Everything written here comes before the kill-switch guard opens, so that guard does not
// hold the edit mods.
void EmitMainOpening(const Settings& s, Script& out) {
    Banner(out, Section::Main);
    out.lines<Block{
        "",
        "main {",
        "",
    }>();

    if (UsesDoubleTap(s)) {
        out.lines<Block{
            "    DoubleTap();",
            "",
        }>();
    }
    if (s.ledBlockRumble) {
        out.lines<Block{
            "    if (BlockRumble) {",
            "        block_rumble();",
            "    }",
        }>();
    }
    // Written in every case: with neither optional call above, "main {" is followed by two empty
    // lines.
    out.blank();

    // The exit lines go last because they read the Edit1 and Edit2 values that the earlier mods
    // set or clear in the same pass.
    if (s.ledEditAssist) EmitEditAssist(out);
    if (s.ledFastReset) EmitFastReset(s, out);
    if (s.ledEditReset) EmitEditReset(s, out);
    if (TracksEditState(s)) EmitEditExit(s, out);
}

}  // namespace padwright
