// The combos of the shot, fire and action mods.
#include "generator/conditions.h"
#include "generator/emitters.h"

namespace padwright {
namespace {

// A tap combo of the shot mods: press a button 50 ms, release 20 ms, wait.
struct TapShotCombo {
    bool (*needed)(const Settings&);
    std::string_view name;
    std::string_view indent;  // the drop shot's body is indented with a tab
    std::string_view button;
    std::string_view pause;
    CodePlace where = CodePlace::Here();  // the row's own line (rows name their type)
};

constexpr TapShotCombo kTapShotCombos[] = {
    TapShotCombo{WritesDropShotCombo, "DropShot", "\t", "Crouch", "DropShotWait"},
    TapShotCombo{WritesJumpShotCombo, "JumpShot", "    ", "Jump", "JumpShotWait"},
};

void EmitTapShotCombo(const TapShotCombo& c, Script& out) {
    const Script::Row from(out, c.where);
    out.add("combo ", c.name, " {");
    out.blank();
    out.add(c.indent, "set_val(", c.button, ",100);");
    out.add(c.indent, "wait(50);");
    out.add(c.indent, "set_val(", c.button, ",0);");
    out.add(c.indent, "wait(20);");
    out.add(c.indent, "wait(", c.pause, ");");
    out.add("}");
    out.blank();
}

// A two-step combo: one input and a wait, then another input and a wait. The
// strafe combos push the left stick fully left, then fully right, on top of
// the player's own input; the fire combos press fire, hold, release, pause.
struct TwoStepCombo {
    bool Settings::*enabled;
    const char* name;
    const char* first;
    const char* firstWait;
    const char* second;
    const char* secondWait;
    CodePlace where = CodePlace::Here();  // the row's own line (rows name their type)
};

constexpr const char* kStickLeft = "LX,-100 + get_ival(LX)";
constexpr const char* kStickRight = "LX,100 + get_ival(LX)";
constexpr const char* kFirePressed = "Fire,100";
constexpr const char* kFireReleased = "Fire,0";

constexpr TwoStepCombo kTwoStepCombos[] = {
    TwoStepCombo{&Settings::ledStrafeShot, "StrafeShot", kStickLeft, "StrafeWait", kStickRight, "StrafeWait"},
    TwoStepCombo{&Settings::ledSmartShot, "SmartShot", kStickLeft, "SmartShotWait", kStickRight, "SmartShotWait"},
    TwoStepCombo{&Settings::ledRapidFire, "RapidFire", kFirePressed, "RapidFireHold", kFireReleased, "RapidFireWait"},
    TwoStepCombo{&Settings::ledDynamicFire, "DynaFire", kFirePressed, "DynaFireHold", kFireReleased, "DynamicWait"},
    TwoStepCombo{&Settings::ledSmartFire, "SmartFire", kFirePressed, "SmartFireHold", kFireReleased, "SmartFireWait"},
    TwoStepCombo{&Settings::ledBurstFire, "BurstFire", kFirePressed, "BurstFireHold", kFireReleased, "BurstFireWait"},
};

void EmitTwoStepCombo(const TwoStepCombo& c, Script& out) {
    const Script::Row from(out, c.where);
    out.add("combo ", c.name, " {");
    out.blank();
    out.add("    set_val(", c.first, ");");
    out.add("    wait(", c.firstWait, ");");
    out.add("    set_val(", c.second, ");");
    out.add("    wait(", c.secondWait, ");");
    out.add("}");
    out.blank();
}

// Fire, build, place a floor or ramp, build again. (The wall variant has its
// own spacing and timing and is written as it stands.)
struct PumpBuildCombo {
    bool Settings::*enabled;
    const char* name;
    const char* piece;
    const char* hold;
};

constexpr PumpBuildCombo kPumpBuildCombos[] = {
    {&Settings::ledPumpFloor, "PumpFloor", "Floor", "PumpFlrHTime"},
    {&Settings::ledPumpRamp, "PumpRamp", "Ramp", "PumpRampHTime"},
};

void EmitPumpBuildCombo(const PumpBuildCombo& c, Script& out) {
    out.add("combo ", c.name, " {");
    out.blank();
    out.add("    set_val(Fire,100);");
    out.add("    wait(", c.hold, ");");
    out.add("    set_val(Build,100);");
    out.add("    wait(", c.hold, ");");
    out.add("    set_val(", c.piece, ",100);");
    out.add("    wait(", c.hold, " + 20);");
    out.add("    set_val(Build,100);");
    out.add("    wait(50);");
    out.add("    wait(30);");
    out.add("}");
    out.blank();
}

}  // namespace

// The combos of the shot and fire mods, the instant pickaxe, the pump-and-build
// mods, auto ping, ghost peek, builder pro, wall take and the pump SMG swap.
void EmitActionCombos(const Settings& s, Script& out) {
    for (const TapShotCombo& c : kTapShotCombos)
        if (c.needed(s)) EmitTapShotCombo(c, out);
    for (const TwoStepCombo& c : kTwoStepCombos)
        if (s.*c.enabled) EmitTwoStepCombo(c, out);

    // Run by the instant pickaxe and by the wall take.
    if (WritesPickaxeCombo(s)) {
        out.lines<Block{
            "combo Pickaxe {",
            "    ",
            "    set_val(Pickaxe,100);",
            "    wait(PickaxeHold);",
            "    Axe = Off;",
            "}",
            "",
        }>();
    }

    if (s.ledPumpWall) {
        out.lines<Block{
            "combo PumpWall {",
            "",
            "    set_val(Fire,100);",
            "    wait(PumpWallHTime);",
            " \t set_val(Build,100);",
            "    wait(PumpWallHTime);",
            "    set_val(Wall,100);",
            "    wait(PumpWallHTime);",
            "    set_val(Build,100);",
            "    wait(50);",
            "    wait(30);",
            "}",
            "",
        }>();
    }
    for (const PumpBuildCombo& c : kPumpBuildCombos)
        if (s.*c.enabled) EmitPumpBuildCombo(c, out);

    if (s.ledAutoPing) {
        // No empty line after it: the next combo follows its "}" directly.
        out.lines<Block{
            "combo AutoPing {",
            "    set_val(Ping,100);",
            "    wait(50);",
            "    wait(10);",
            "    set_val(Ping,100);",
            "    wait(50);",
            "    wait(10);",
            "    wait(3000);",
            "}",
        }>();
    }
    if (s.ledGhostPeek) {
        out.lines<Block{
            "combo GhostPeek {",
            "    ",
            "    set_val(Crouch,100);",
            "    wait(45);",
            "    set_val(Crouch,0);",
            "    wait(65);",
            "    set_val(Fire,100);",
            "    wait(15); ",
            "    wait(10);",
            "    set_val(Crouch,100);",
            "    wait(15);",
            "    set_val(Crouch,0); ",
            "    wait(GhostPeekWait);",
            "}",
            "",
        }>();
    }
    if (s.ledBuiderPro) {
        out.lines<Block{
            "combo BuildPro {   ",
            "    ",
            "    set_val(Switch,0);",
            "    wait(50);      ",
            "    set_val(Switch,100);",
            "    wait(50);",
            "}",
            "",
        }>();
    }
    if (s.ledWallTake) {
        out.lines<Block{
            "combo WallReplace {",
            "    ",
            "    wait(10);",
            "    set_val (Fire,100);",
            "    wait(WallTakeHTime);",
            "    set_val(Build,100);",
            "    wait(WallTakeHTime);",
            "    set_val(Wall,100);",
            "    wait(WallTakeHTime);",
            "    set_val(Build,100);",
            "    wait(10);",
            "}",
            "",
        }>();
    }
    if (s.ledPumpSMG) {
        out.lines<Block{
            "combo LeftBumper {",
            "",
            "    wait(50);",
            "    set_val(P_Weapon,100);",
            "    wait(PumpSmgHold);",
            "}    ",
            "    ",
            "combo RightBumper {",
            " ",
            "    wait(50);",
            "    set_val(N_Weapon,100);",
            "    wait(PumpSmgHold);",
            "    PumpSwap = Off;",
            "}    ",
            "",
            "",
        }>();
    }
}

}  // namespace padwright
