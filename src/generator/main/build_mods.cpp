// The build step of the main block: build tracking, Builder Pro and the
// build-mode mods (floor roof, bunny hop 90, instant trap, ramp floor wall).
#include "generator/conditions.h"
#include "generator/emitters.h"
#include "generator/main/button_reads.h"

namespace padwright {
namespace {

// Build mode flips on each build press; pickaxe (or, with the re-sync timer,
// a quiet spell of BuildSyncTime) leaves it. Any piece press restarts the count.
void EmitBuildTracker(const Settings& s, Script& out) {
    const bool resync = SyncsBuildTracking(s);
    out.lines<Block{
        "    if (BuildTracker) {",
        "        ",
        "        if (event_press(Build)) {",
        "            BuildTrack = !BuildTrack;",
        "        }",
        "    ",
        "        if (BuildTrack) {",
    }>();
    if (resync) out.add("            BuildCount += get_rtime();");
    out.add("            ");
    out.add("            if (event_press(Pickaxe)", resync ? " || BuildCount == BuildSyncTime" : "",
            ") {");
    out.add("                BuildTrack = Off;");
    if (resync) out.add("                BuildCount = Off;");
    out.lines<Block{
        "            }",
        "            ",
    }>();
    if (resync) {
        out.lines<Block{
            "                if (get_ival(Roof) || get_ival(Floor) || get_ival(Ramp) || get_ival(Wall)) ",
            "                    BuildCount = Off;",
        }>();
    }
    out.lines<Block{
        "        }",
        "    }",
        "",
    }>();
}

// Holding Switch is build mode; its release runs the BuildPro combo. With the
// tracker present, the tracked mode follows.
void EmitBuilderPro(const Settings& s, Script& out) {
    const bool tracked = s.ledBuildTrack;
    out.lines<Block{
        "        if (BuilderPro) {",
        "            ",
        "            if (get_ival(Switch)) {    ",
        "                BuildPro = On;",
    }>();
    if (tracked) out.add("                BuildTrack = On;");
    out.lines<Block{
        "            } ",
        "            ",
        "                if (BuildPro && event_release(Switch)) {",
        "                    combo_run(BuildPro);",
        "                    BuildPro = Off;",
    }>();
    if (tracked) out.add("                    BuildTrack = Off;");
    out.lines<Block{
        "                }        ",
        "        }",
        "",
    }>();
}

// The build-mode guard: whichever of the two build-mode sources is included.
void EmitBuildModeGuardOpening(const Settings& s, Script& out) {
    if (s.ledBuildTrack && s.ledBuiderPro) out.add("    if (BuildTrack || BuildPro) {");
    else if (s.ledBuildTrack) out.add("    if (BuildTrack) {");
    else if (s.ledBuiderPro) out.add("    if (BuildPro) {");
}

// A double tap (second press within 200 ms of the last release) starts the
// combo, which repeats while the button stays held.
void EmitFloorRoof(Script& out) {
    out.lines<Block{
        "        if (InstaFloorRoof) {",
        "            ",
        "            if (event_press(FloorRoof) && get_released(FloorRoof) < 200) {    ",
        "                combo_run(FloorRoof);",
        "                FlrRoof = On;",
        "            }",
        "                ",
        "                if (FlrRoof && get_ival(FloorRoof)) {   ",
        "                     combo_run(FloorRoof);    ",
        "                } ",
        "                    else if (event_release(FloorRoof)) {",
        "                        FlrRoof = Off;",
        "                    }    ",
        "        }",
        "",
    }>();
}

void EmitBunnyHop90(Script& out) {
    out.lines<Block{
        "        if (BunnyHop90s) {",
        "            ",
        "            if (event_press(BunnyHop90) && get_released(BunnyHop90) < 200) {    ",
        "                combo_run(BunnyHop90s);",
        "            }    ",
        "        }",
        "",
    }>();
}

void EmitInstantTrap(Script& out) {
    out.lines<Block{
        "        if (InstantTrap) {",
        "            ",
        "            if (event_press(InstaTrap) && get_released(InstaTrap) < 200) {    ",
        "                combo_run(Trap);",
        "                Trap = On;",
        "            }    ",
        "                if (Trap && get_ival(InstaTrap)) {   ",
        "                     combo_run(Trap);    ",
        "                } ",
        "                    else if (event_release(InstaTrap)) {",
        "                        Trap = Off;",
        "                    }        ",
        "        }",
        "",
    }>();
}

void EmitRampFloorWall(const Settings& s, Script& out) {
    out.lines<Block{
        "        if (RampFlrWall) {",
        "            ",
    }>();
    out.add("            if (", PressFunction(s, s.ComboBox56), "(RampFloorWall)) {    ");
    out.lines<Block{
        "                combo_run(RampFloorWall);",
        "            }    ",
        "        }",
        "",
    }>();
}

void EmitBuildModeMods(const Settings& s, Script& out) {
    if (!s.ledFlrRf && !s.ledBHop90 && !s.ledInstantTrap && !s.ledRFW) return;
    EmitBuildModeGuardOpening(s, out);
    if (s.ledFlrRf) EmitFloorRoof(out);
    if (s.ledBHop90) EmitBunnyHop90(out);
    if (s.ledInstantTrap) EmitInstantTrap(out);
    if (s.ledRFW) EmitRampFloorWall(s, out);
    if (s.ledBuildTrack || s.ledBuiderPro) out.add("    }");
    out.blank();
}

}  // namespace

void EmitBuildMods(const Settings& s, Script& out) {
    if (s.ledBuildTrack) EmitBuildTracker(s, out);
    if (s.ledBuiderPro) EmitBuilderPro(s, out);
    EmitBuildModeMods(s, out);
}

}  // namespace padwright
