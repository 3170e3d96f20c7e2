// The last steps of the main block: edit shot, the on-screen menu, the kill
// switch's own toggle and the main block's closing lines.
#include <string_view>

#include "generator/emitters.h"
#include "generator/main/button_reads.h"

namespace padwright {
namespace {

// Edit shot reads its hold button as a new press and its press button as
// held (keyboard bindings: held key and key press).
void EmitEditShotBlock(const Settings& s, Script& out) {
    const std::string_view holdFunction =
        IsKeyboardBinding(s, s.ComboBox44) ? "get_keyboard" : "event_press";
    const std::string_view pressFunction =
        IsKeyboardBinding(s, s.ComboBox49) ? "key_press" : "get_ival";
    out.add("          if(EditShot && ", holdFunction, "(EditShotHold) && ", pressFunction,
            "(EditShotPress)) {    ");
    out.lines<Block{
        "            Shunt = EditShotPress;",
        "            combo_run(EditShot);",
        "          }",
        "",
    }>();
}

// The on-screen menu at run time: open, scroll, time out, switch pages, edit
// the current entry, and keep the navigation buttons from the game.
void EmitOledMenu(Script& out) {
    out.lines<Block{
        "\tif (!MainMenu && get_ival(MenuEnterHold) && event_press(MenuEnterPress)) {",
        "",
        "\t\tMenuToggle(On,On,On,On,Off);",
        "\t}",
        "",
        "\tif (MainMenu) {",
        "",
        "        Scroll();",
        "        combo_stop(Boot);",
        "        MenuTimeout += get_rtime();",
        "",
        "\t\tif (get_ival(Up) || get_ival(Down) || get_ival(Left) || get_ival(Right) || event_press(MenuExitPress)) {",
        "",
        "\t\t\tMenuTimeout = Off;",
        "\t\t}",
        "",
        "\t\t\tif (MenuTimeout >= TimeoutLimitM || event_press(MenuExitPress)) {",
        "",
        "\t\t\t\tMenuToggle(Off,Off,Off,Off,Off);",
        "\t\t\t}",
        "",
        "\t\t\tif (event_press(ChangeMenuPress)) {",
        "",
        "\t\t\t\tMenuValues = !MenuValues;",
        "\t\t\t\tMenuSwitch = !MenuSwitch;",
        "\t\t\t\tModIndex = On;",
        "\t\t\t\tUpdate = On;",
        "\t\t\t}",
        "",
        "",
        "\t\tif (MenuValues) {",
        "",
        "\t\t\tModDigit[ModIndex] = PrintMod(ModDigit[ModIndex],ModDigitMin[ModIndex],ModDigitMax[ModIndex],1,IndexMinValues,IndexMaxValues,ModValue[ModIndex]);",
        "\t\t}",
        "",
        "\t\tif (MenuSwitch) {",
        "",
        "\t\t\tModSwitch[ModIndex] = PrintMod(ModSwitch[ModIndex],Off,On,1,IndexMinSwitches,IndexMaxSwitches,ModToggle[ModIndex]);",
        "\t\t}",
        "\t\t\t\tBlockButton(Down); BlockButton(Up); BlockButton(Left); BlockButton(Right); BlockButton(ChangeMenuPress);",
        "\t}",
        " ",
    }>();
}

void EmitSlotFinder(const Settings& s, Script& out) {
    out.add("    if (!MainMenu && get_ival(FindSlotHold) && event_press(FindSlotPress)) {");
    if (s.ledScreenSaver) {
        out.lines<Block{
            "        Saver = Off;",
            "        ScreenTime = Off;",
        }>();
    }
    out.lines<Block{
        "        Slot = On;",
        "        combo_run(Boot);",
        "    }",
        "",
    }>();
}

}  // namespace

void EmitEditShotMod(const Settings& s, Script& out) {
    if (s.ledEditShot) EmitEditShotBlock(s, out);
}

// The end of the main block: the kill switch's own toggle (outside its
// guard, so it can switch the mods back on), the parts every script runs,
// and the opening of the Combos banner.
void EmitMainClosing(const Settings& s, Script& out) {
    if (QuickToggleIncluded(s, ModGroup::KillSwitch))
        EmitQuickToggle(s, QuickToggleGroupOf(ModGroup::KillSwitch), out);

    EmitOledMenu(out);

    if (s.ledScreenSaver) {
        out.lines<Block{
            "    if (!MainMenu && Saver) { ",
            "        ScreenTime (); ",
            "     \t Saver (); ",
            "\t   } ",
            "",
        }>();
    }

    if (s.ledLEDFlow) {
        out.lines<Block{
            "    if (!MainMenu) { ",
            "        LedFlow();",
            "    }",
            "",
        }>();
    }

    EmitSlotFinder(s, out);

    if (AnyQuickToggleSwitch(s)) {
        out.lines<Block{
            "    if (ToggleTime) {",
            "        TimeToggle();",
            "    }",
            "",
        }>();
    }

    out.lines<Block{
        "    if (Shunt) {",
        "        if (event_release(Shunt)) {",
        "            Shunt = Off;",
        "        }",
        "            else {",
        "                set_val (Shunt,Off);",
        "            }",
        "    }",
        "}",
        "",
    }>();
    CombosBannerOpening(out);
}

}  // namespace padwright
