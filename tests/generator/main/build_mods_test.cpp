// The kill-switch guard, build tracking, Builder Pro and the build-mode mods.
#include <functional>
#include <string>
#include <vector>

#include "generator/emitters.h"
#include "support/test_support.h"

namespace padwright {
namespace {

using testing::BracesBalance;
using testing::LinesEqual;
using Lines = std::vector<std::string>;

Settings AllOff() {
    Settings s;
    for (bool Settings::*sw :
         {&Settings::ledKillswitchToggle, &Settings::ledBuildTrack, &Settings::cyAdvLed49,
          &Settings::ledBuiderPro, &Settings::ledFlrRf, &Settings::ledBHop90,
          &Settings::ledInstantTrap, &Settings::ledRFW})
        s.*sw = false;
    return s;
}

Lines BuildMods(const Settings& s) { return EmittedLines(EmitBuildMods, s); }

const Lines kTrackerResync = {
    "    if (BuildTracker) {",
    "        ",
    "        if (event_press(Build)) {",
    "            BuildTrack = !BuildTrack;",
    "        }",
    "    ",
    "        if (BuildTrack) {",
    "            BuildCount += get_rtime();",
    "            ",
    "            if (event_press(Pickaxe) || BuildCount == BuildSyncTime) {",
    "                BuildTrack = Off;",
    "                BuildCount = Off;",
    "            }",
    "            ",
    "                if (get_ival(Roof) || get_ival(Floor) || get_ival(Ramp) || get_ival(Wall)) ",
    "                    BuildCount = Off;",
    "        }",
    "    }",
    "",
};
const Lines kTrackerPlain = {
    "    if (BuildTracker) {",
    "        ",
    "        if (event_press(Build)) {",
    "            BuildTrack = !BuildTrack;",
    "        }",
    "    ",
    "        if (BuildTrack) {",
    "            ",
    "            if (event_press(Pickaxe)) {",
    "                BuildTrack = Off;",
    "            }",
    "            ",
    "        }",
    "    }",
    "",
};
const Lines kBuilderPro = {
    "        if (BuilderPro) {",
    "            ",
    "            if (get_ival(Switch)) {    ",
    "                BuildPro = On;",
    "            } ",
    "            ",
    "                if (BuildPro && event_release(Switch)) {",
    "                    combo_run(BuildPro);",
    "                    BuildPro = Off;",
    "                }        ",
    "        }",
    "",
};
const Lines kBuilderProTracked = {
    "        if (BuilderPro) {",
    "            ",
    "            if (get_ival(Switch)) {    ",
    "                BuildPro = On;",
    "                BuildTrack = On;",
    "            } ",
    "            ",
    "                if (BuildPro && event_release(Switch)) {",
    "                    combo_run(BuildPro);",
    "                    BuildPro = Off;",
    "                    BuildTrack = Off;",
    "                }        ",
    "        }",
    "",
};
const Lines kFloorRoof = {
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
};
const Lines kBunnyHop = {
    "        if (BunnyHop90s) {",
    "            ",
    "            if (event_press(BunnyHop90) && get_released(BunnyHop90) < 200) {    ",
    "                combo_run(BunnyHop90s);",
    "            }    ",
    "        }",
    "",
};
const Lines kTrap = {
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
};
Lines RampFloorWall(const char* press) {
    return {
        "        if (RampFlrWall) {",
        "            ",
        std::string("            if (") + press + "(RampFloorWall)) {    ",
        "                combo_run(RampFloorWall);",
        "            }    ",
        "        }",
        "",
    };
}

struct Case {
    const char* name;
    std::function<void(Settings&)> change;
    Lines expected;
};

TEST(BuildMods, WholeOutputPerSettings) {
    const std::vector<Case> cases = {
        {"all off", [](Settings&) {}, {}},
        {"re-sync timer alone", [](Settings& s) { s.cyAdvLed49 = true; }, {}},
        {"kill switch alone: its guard is the main section's", [](Settings& s) { s.ledKillswitchToggle = true; },
         {}},
        {"tracker without re-sync", [](Settings& s) { s.ledBuildTrack = true; }, kTrackerPlain},
        {"tracker with re-sync", [](Settings& s) { s.ledBuildTrack = s.cyAdvLed49 = true; },
         kTrackerResync},
        {"builder pro without tracker", [](Settings& s) { s.ledBuiderPro = true; }, kBuilderPro},
        {"builder pro with tracker, no build-mode mod",
         [](Settings& s) { s.ledBuiderPro = s.ledBuildTrack = true; },
         Joined({kTrackerPlain, kBuilderProTracked})},
        {"unguarded mods",
         [](Settings& s) { s.ledFlrRf = s.ledBHop90 = s.ledInstantTrap = s.ledRFW = true; },
         Joined({kFloorRoof, kBunnyHop, kTrap, RampFloorWall("event_press"), {""}})},
        {"guard on tracker and builder pro",
         [](Settings& s) { s.ledBuildTrack = s.ledBuiderPro = s.ledBHop90 = true; },
         Joined({kTrackerPlain, kBuilderProTracked, {"    if (BuildTrack || BuildPro) {"}, kBunnyHop,
               {"    }", ""}})},
        {"guard on tracker", [](Settings& s) { s.ledBuildTrack = s.ledFlrRf = true; },
         Joined({kTrackerPlain, {"    if (BuildTrack) {"}, kFloorRoof, {"    }", ""}})},
        {"guard on builder pro", [](Settings& s) { s.ledBuiderPro = s.ledInstantTrap = true; },
         Joined({kBuilderPro, {"    if (BuildPro) {"}, kTrap, {"    }", ""}})},
        {"everything",
         [](Settings& s) {
             s.ledKillswitchToggle = s.ledBuildTrack = s.cyAdvLed49 = s.ledBuiderPro = true;
             s.ledRFW = true;
         },
         Joined({kTrackerResync, kBuilderProTracked,
               {"    if (BuildTrack || BuildPro) {"}, RampFloorWall("event_press"), {"    }", ""}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s = AllOff();
        c.change(s);
        EXPECT_TRUE(LinesEqual(BuildMods(s), c.expected));
    }
}

// Only Ramp Floor Wall reads its button as a key; the tap mods always use
// event_press.
TEST(BuildMods, RampFloorWallButton) {
    struct RfwCase {
        const char* name;
        bool xbox, key;
        int index;
        const char* press;
    };
    const std::vector<RfwCase> cases = {
        {"PlayStation, first key", false, true, 22, "key_press"},
        {"PlayStation, last button", false, true, 21, "event_press"},
        {"Xbox, last button", true, true, 24, "event_press"},
        {"Xbox, first key", true, true, 25, "key_press"},
        {"keys not offered", false, false, 30, "event_press"},
    };
    for (const RfwCase& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s = AllOff();
        s.ledRFW = s.ledFlrRf = s.ledBHop90 = s.ledInstantTrap = true;
        s.ledPS = !c.xbox;
        s.ledXbox = c.xbox;
        s.ledKey = c.key;
        s.ComboBox56.index = c.index;
        s.BComboBox57.index = s.BComboBox58.index = s.BComboBox59.index = c.index;
        EXPECT_TRUE(LinesEqual(BuildMods(s),
                               Joined({kFloorRoof, kBunnyHop, kTrap, RampFloorWall(c.press), {""}})));
    }
}

// Tracker, Builder Pro and the build-mode group close what they open; only
// the kill-switch guard stays open for the closing step.
TEST(BuildMods, BracesBalance) {
    for (int mask = 0; mask < (1 << 8); ++mask) {
        Settings s = AllOff();
        s.ledKillswitchToggle = mask & 1;
        s.ledBuildTrack = mask & 2;
        s.cyAdvLed49 = mask & 4;
        s.ledBuiderPro = mask & 8;
        s.ledFlrRf = mask & 16;
        s.ledBHop90 = mask & 32;
        s.ledInstantTrap = mask & 64;
        s.ledRFW = mask & 128;
        const Lines lines = BuildMods(s);
        EXPECT_TRUE(BracesBalance(lines)) << "mask " << mask;
    }
}

}  // namespace
}  // namespace padwright
