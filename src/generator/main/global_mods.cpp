// The global-mod step of the main block: the pump mods, wall take, auto ping
// and ghost peek inside the global-mod guard, then pump SMG.
#include <string_view>

#include "generator/emitters.h"
#include "generator/main/button_reads.h"

namespace padwright {
namespace {

using S = Settings;

// The three pump mods share one shape: hold + press fires the mod's combo.
// Their button defines and combo are all named after the mod.
struct PumpMod {
    bool Settings::*on;
    Binding Settings::*hold;
    Binding Settings::*press;
    std::string_view name;
};

constexpr PumpMod kPumpMods[] = {
    {&S::ledPumpWall, &S::ComboBox33, &S::ComboBox45, "PumpWall"},
    {&S::ledPumpFloor, &S::ComboBox39, &S::ComboBox46, "PumpFloor"},
    {&S::ledPumpRamp, &S::ComboBox40, &S::ComboBox47, "PumpRamp"},
};

void EmitPumpMod(const Settings& s, const PumpMod& mod, Script& out) {
    AddHoldPressTest(s, mod.hold, mod.press, out, "        if (", mod.name, " && ");
    out.add("            Shunt = ", mod.name, "Press;");
    out.add("            combo_run(", mod.name, ");");
    out.lines<Block{
        "        }",
        "",
    }>();
}

void EmitWallTake(const Settings& s, Script& out) {
    out.add("        if (WallTake) {");
    AddHoldPressTest(s, &S::ComboBox50, &S::ComboBox51, out, "            if (");
    out.lines<Block{
        "                Shunt = WallTakePress;",
        "                combo_run(WallReplace);",
        "                WallReplace = On;",
        "            }",
        "                if (WallReplace && !combo_running(WallReplace) && event_release(WallTakeHold)) {",
        "                    combo_run(Pickaxe);",
        "                    WallReplace = Off;",
        "                }",
        "        }",
        "",
    }>();
}

void EmitAutoPing(const Settings& s, Script& out) {
    out.lines<Block{
        "        if (AutoPing) {",
        "            if (get_ival(Ads) && get_ival(Fire) && get_ptime(Fire) > 1000)",
        "                combo_run(AutoPing);",
    }>();
    if (s.cyAdvLed3) {  // extra trigger buttons
        out.blank();
        AddHoldPressTest(s, &S::ComboBox54, &S::ComboBox55, out, "                else if (");
        out.lines<Block{
            "                    Shunt = FastPingPress;",
            "                    combo_run(AutoPing);",
            "                }",
        }>();
    }
    out.lines<Block{
        "        }",
        "",
    }>();
}

void EmitGhostPeek(const Settings& s, Script& out) {
    // Ghost Peek holds its press button rather than waiting for a new press.
    const std::string_view pressFunction =
        IsKeyboardBinding(s, s.ComboBox48) ? "key_press" : "get_ival";
    out.add("        if (GhostPeek && ", HoldFunction(s, s.ComboBox43), "(GhostPeekHold) && ",
            pressFunction, "(GhostPeekPress)) {");
    out.lines<Block{
        "            BlockButton(GhostPeekPress);",
        "            combo_run(GhostPeek);",
        "        }",
        "",
    }>();
}

// Keeps a pump swap from starting while instant pickaxe or wall take is
// working the weapon.
std::string_view PumpSwapPrefix(const Settings& s) {
    if (s.LedInstantPickaxe && s.ledWallTake) return "!Axe && !WallReplace && ";
    if (s.LedInstantPickaxe) return "!Axe && ";
    if (s.ledWallTake) return "!WallReplace && ";
    return "";
}

// Pump SMG inside its group's guard; the caller writes the blank line after
// the guard.
void EmitPumpSmg(const Settings& s, Script& out) {
    Guard guard = GroupGuard(out, s, ModGroup::PumpSmg, "    ", {}, {"    }"});
    out.lines<Block{
        "        ",
        "        if (PumpSmg) {",
        "            if (event_press(Reload)) {",
        "                PumpSwap = On;",
        "            }",
        "    ",
    }>();
    out.add("                if (", PumpSwapPrefix(s), "PumpSwap) {");
    out.lines<Block{
        "                    if (event_release(Fire)) {",
        "                        Bumper = !Bumper;    ",
        "                        ",
        "                        if (Bumper){",
        "                            combo_run(LeftBumper);",
        "                        }",
        "                            else {",
        "                                combo_run(RightBumper);  ",
        "                            }",
        "                    }",
        "                    ",
        "                    if (event_press(Edit) || event_press(Build) || get_ival(N_Weapon) && get_ival(P_Weapon)) {",
        "                        PumpSwap = Off;",
        "                    }        ",
        "                }",
        "        }",
    }>();
}

}  // namespace

// Global mods inside their quick-toggle guard (edit shot comes at the end of
// the main block), then pump SMG.
void EmitGlobalMods(const Settings& s, Script& out) {
    {
        Guard guard = GroupGuard(out, s, ModGroup::GlobalMod, "    ", {""}, {"    }", ""});
        for (const PumpMod& mod : kPumpMods)
            if (s.*mod.on) EmitPumpMod(s, mod, out);
        if (s.ledWallTake) EmitWallTake(s, out);
        if (s.ledAutoPing) EmitAutoPing(s, out);
        if (s.ledGhostPeek) EmitGhostPeek(s, out);
    }

    if (s.ledPumpSMG) {
        EmitPumpSmg(s, out);
        out.blank();
    }
}

}  // namespace padwright
