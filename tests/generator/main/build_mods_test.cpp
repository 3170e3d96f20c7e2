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

// Sets the switches to false explicitly, so the tests don't depend on their defaults. Platform and
// button bindings keep their default values; a new switch read by the step belongs in this list.
Settings AllOff() {
    Settings s;
    for (bool Settings::*sw :
         {&Settings::ledKillswitchToggle, &Settings::ledBuildTrack, &Settings::cyAdvLed49,
          &Settings::ledBuiderPro, &Settings::ledFlrRf, &Settings::ledBHop90,
          &Settings::ledInstantTrap, &Settings::ledRFW})
        s.*sw = false;
    return s;
}

// Holds the lines of this step alone. The kill-switch guard is written by the main section, so it
// is absent here even when that switch is on.
Lines BuildMods(const Settings& s) { return EmittedLines(EmitBuildMods, s); }

// Each block known by its opening line (the golden corpus pins the whole
// texts), in the order the step writes them.
const std::string kTracker = "    if (BuildTracker) {";
const std::string kBuilderPro = "        if (BuilderPro) {";
const std::string kFloorRoof = "        if (InstaFloorRoof) {";
const std::string kBunnyHop = "        if (BunnyHop90s) {";
const std::string kTrap = "        if (InstantTrap) {";
const std::string kRampFloorWall = "        if (RampFlrWall) {";
// Tracker and Builder Pro come before the four build-mode mods, since the mods' guard opens after
// them.
const Lines kHeads = {kTracker, kBuilderPro, kFloorRoof, kBunnyHop, kTrap, kRampFloorWall};

// What these lines hold: the blocks by their opening lines, and the guard of
// the build-mode mods.
Lines Outline(const Lines& lines) {
    // The guards are added last to the candidates, yet the expected outlines have them between the
    // blocks. The outline thus follows the order of the lines searched, not that of the
    // candidates, and shows where a guard opens.
    const Lines guards = {"    if (BuildTrack || BuildPro) {", "    if (BuildTrack) {", "    if (BuildPro) {"};
    return testing::Present(lines, Joined({kHeads, guards}));
}

// The lines of these switches alone.
Lines Alone(std::initializer_list<bool Settings::*> on) {
    Settings s = AllOff();
    for (bool Settings::*m : on) s.*m = true;
    return BuildMods(s);
}

struct Case {
    const char* name;
    // Applied to a fresh AllOff, so a case names just the switches it turns on and cases can't
    // affect one another.
    std::function<void(Settings&)> change;
    Lines outline;
};

TEST(BuildMods, BlocksAndGuardPerSettings) {
    // The cases cover the rule for the guard: it needs one of the four mods together with the
    // tracker or Builder Pro. With both sources on the condition joins them by ||; with one it
    // names that one; with neither the mods stand bare.
    const std::vector<Case> cases = {
        {"all off", [](Settings&) {}, {}},
        {"re-sync timer alone", [](Settings& s) { s.cyAdvLed49 = true; }, {}},
        {"kill switch alone: its guard is the main section's", [](Settings& s) { s.ledKillswitchToggle = true; },
         {}},
        {"tracker", [](Settings& s) { s.ledBuildTrack = true; }, {kTracker}},
        {"builder pro", [](Settings& s) { s.ledBuiderPro = true; }, {kBuilderPro}},
        {"builder pro with tracker, no build-mode mod",
         [](Settings& s) { s.ledBuiderPro = s.ledBuildTrack = true; }, {kTracker, kBuilderPro}},
        {"unguarded mods",
         [](Settings& s) { s.ledFlrRf = s.ledBHop90 = s.ledInstantTrap = s.ledRFW = true; },
         {kFloorRoof, kBunnyHop, kTrap, kRampFloorWall}},
        {"guard on tracker and builder pro",
         [](Settings& s) { s.ledBuildTrack = s.ledBuiderPro = s.ledBHop90 = true; },
         {kTracker, kBuilderPro, "    if (BuildTrack || BuildPro) {", kBunnyHop}},
        {"guard on tracker", [](Settings& s) { s.ledBuildTrack = s.ledFlrRf = true; },
         {kTracker, "    if (BuildTrack) {", kFloorRoof}},
        {"guard on builder pro", [](Settings& s) { s.ledBuiderPro = s.ledInstantTrap = true; },
         {kBuilderPro, "    if (BuildPro) {", kTrap}},
        {"everything",
         [](Settings& s) {
             s.ledKillswitchToggle = s.ledBuildTrack = s.cyAdvLed49 = s.ledBuiderPro = true;
             // Ramp Floor Wall is the one build-mode mod switched on here, so a single block
             // follows the guard.
             s.ledRFW = true;
         },
         {kTracker, kBuilderPro, "    if (BuildTrack || BuildPro) {", kRampFloorWall}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s = AllOff();
        c.change(s);
        const Lines lines = BuildMods(s);
        EXPECT_TRUE(LinesEqual(Outline(lines), c.outline));
        // Several cases expect no output, and back() is undefined on an empty vector. Where there
        // is output, it must end with an empty line so the next step starts apart from it.
        if (!lines.empty()) {
            EXPECT_EQ(lines.back(), "");
        }
    }
}

// Each mod's block is the same whichever others stand beside it; the guard
// adds one line before them and two after.
TEST(BuildMods, ModBlocksStandWholeInsideTheGuard) {
    const Lines mods = Alone({&Settings::ledFlrRf, &Settings::ledBHop90, &Settings::ledInstantTrap, &Settings::ledRFW});
    Lines one;
    for (auto m : {&Settings::ledFlrRf, &Settings::ledBHop90, &Settings::ledInstantTrap, &Settings::ledRFW})
    {
        Lines block = Alone({m});
        block.pop_back();  // the empty line after the last mod
        one = Joined({one, block});
    }
    // Together the mods end with one empty line, not one per block, which is why each block lost
    // its own before the join.
    EXPECT_TRUE(LinesEqual(mods, Joined({one, Lines{""}})));

    const Lines tracker = Alone({&Settings::ledBuildTrack});
    Lines modsInGuard = mods;
    modsInGuard.pop_back();
    // The closing brace replaces the empty line removed above, and a new empty line follows it. If
    // the mods take 20 lines without that empty line, the guarded group takes 1 + 20 + 2 = 23
    // after the tracker's own lines.
    EXPECT_TRUE(LinesEqual(Alone({&Settings::ledBuildTrack, &Settings::ledFlrRf, &Settings::ledBHop90,
                                  &Settings::ledInstantTrap, &Settings::ledRFW}),
                           Joined({tracker, Lines{"    if (BuildTrack) {"}, modsInGuard, Lines{"    }", ""}})));
}

// The re-sync timer counts in the tracker and ends build mode when it runs
// out or a build piece is placed.
TEST(BuildMods, ResyncTimerOnlyInsideTheTracker) {
    const Lines plain = Alone({&Settings::ledBuildTrack});
    const Lines resync = Alone({&Settings::ledBuildTrack, &Settings::cyAdvLed49});
    const std::string count = "            BuildCount += get_rtime();";
    const std::string pickaxe = "            if (event_press(Pickaxe)) {";
    // With the timer on, this condition takes the place of the plain pickaxe one. The checks below
    // therefore require one and rule out the other in both outputs, so the two can't appear
    // together.
    const std::string pickaxeOrTime = "            if (event_press(Pickaxe) || BuildCount == BuildSyncTime) {";
    EXPECT_EQ(testing::FindLine(plain, count), -1);
    EXPECT_GE(testing::FindLine(plain, pickaxe), 0);
    EXPECT_EQ(testing::FindLine(plain, pickaxeOrTime), -1);
    EXPECT_GE(testing::FindLine(resync, count), 0);
    EXPECT_GE(testing::FindLine(resync, pickaxeOrTime), 0);
    EXPECT_EQ(testing::FindLine(resync, pickaxe), -1);
    // The two lines must stand next to each other, because the assignment hangs on the if without
    // braces. Reading any of the four piece buttons as down sets BuildCount to Off.
    EXPECT_TRUE(testing::ContainsBlock(resync, {
        "                if (get_ival(Roof) || get_ival(Floor) || get_ival(Ramp) || get_ival(Wall)) ",
        "                    BuildCount = Off;",
    }));
    for (const Lines* l : {&plain, &resync}) {
        EXPECT_EQ(l->front(), kTracker);
        EXPECT_TRUE(BracesBalance(*l));
    }
    // Nothing of the timer outside it.
    EXPECT_TRUE(LinesEqual(Alone({&Settings::ledBuiderPro, &Settings::cyAdvLed49}), Alone({&Settings::ledBuiderPro})));
}

// With the tracker on, Builder Pro holds build mode while its button is down.
TEST(BuildMods, BuilderProSetsBuildModeOnlyWithTheTracker) {
    const Lines alone = Alone({&Settings::ledBuiderPro});
    const Lines both = Alone({&Settings::ledBuiderPro, &Settings::ledBuildTrack});
    const Lines tracker = Alone({&Settings::ledBuildTrack});
    Lines expected = alone;
    const int on = testing::FindLine(expected, "                BuildPro = On;");
    // A missing line gives -1, and the insertion would then go to the front of the vector; the
    // test stops here instead.
    ASSERT_GE(on, 0);
    expected.insert(expected.begin() + on + 1, "                BuildTrack = On;");
    // Searched after the first insertion, so the index already counts the added line. If BuildPro
    // = Off stood at 7 before, it is found at 8 now, and the new line goes in at 9. An index taken
    // earlier would be one short.
    const int off = testing::FindLine(expected, "                    BuildPro = Off;");
    ASSERT_GE(off, 0);
    expected.insert(expected.begin() + off + 1, "                    BuildTrack = Off;");
    // Apart from the two inserted lines, Builder Pro's text must be the same with and without the
    // tracker.
    EXPECT_TRUE(LinesEqual(both, Joined({tracker, expected})));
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
    // The limit between buttons and keys depends on the platform: keys start at 22 for PlayStation
    // and at 25 for Xbox. The last case uses 30, past both limits, and still expects event_press
    // because keys are not offered.
    const std::vector<RfwCase> cases = {
        {"PlayStation, first key", false, true, 22, "key_press"},
        {"PlayStation, last button", false, true, 21, "event_press"},
        {"Xbox, last button", true, true, 24, "event_press"},
        {"Xbox, first key", true, true, 25, "key_press"},
        {"keys not offered", false, false, 30, "event_press"},
    };
    const std::string eventPress = "            if (event_press(RampFloorWall)) {    ";
    const Lines defaults =
        Alone({&Settings::ledRFW, &Settings::ledFlrRf, &Settings::ledBHop90, &Settings::ledInstantTrap});
    // The index found here is used as a subscript in the loop, where -1 would reach outside the
    // vector.
    ASSERT_GE(testing::FindLine(defaults, eventPress), 0);
    for (const RfwCase& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s = AllOff();
        s.ledRFW = s.ledFlrRf = s.ledBHop90 = s.ledInstantTrap = true;
        s.ledPS = !c.xbox;
        s.ledXbox = c.xbox;
        s.ledKey = c.key;
        s.ComboBox56.index = c.index;
        // Gives the other three mods the same index. As the expected text changes in one line, a
        // mod that began to follow its binding would be caught.
        s.BComboBox57.index = s.BComboBox58.index = s.BComboBox59.index = c.index;
        Lines expected = defaults;
        const std::string press = std::string("            if (") + c.press + "(RampFloorWall)) {    ";
        // For the event_press cases the replacement equals the default line, so the output must
        // not change at all.
        expected[testing::FindLine(defaults, eventPress)] = press;
        EXPECT_TRUE(LinesEqual(BuildMods(s), expected));
    }
}

// Tracker, Builder Pro and the build-mode group close what they open; only
// the kill-switch guard stays open for the closing step.
TEST(BuildMods, BracesBalance) {
    // Walks all 256 combinations of the eight switches, one bit each. Mask 130, for example, is
    // 128 + 2: Ramp Floor Wall with the tracker.
    for (int mask = 0; mask < (1 << 8); ++mask) {
        Settings s = AllOff();
        // Any nonzero result turns into true, so the masked value needs no shift. This bit must
        // not upset the balance, because the kill-switch guard is not among this step's lines.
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
