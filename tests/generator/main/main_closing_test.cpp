// The end of the main block: the guard closings and the edit shot that the
// main section writes before its last step, then the last step itself (the
// kill switch's toggle, menu, saver, LED flow, slot finder, time toggle,
// shunt).
#include <functional>
#include <string>
#include <vector>

#include "generator/emitters.h"
#include "support/test_support.h"

namespace padwright {
namespace {

using testing::ContainsBlock;
using testing::FindLine;
using testing::LinesEqual;
using Lines = std::vector<std::string>;

// The main section's last lines from the build-mode guard's closing on.
Lines Closing(const Settings& s) {
    Script editShot, closing, whole;
    EmitEditShotMod(s, editShot);
    EmitMainClosing(s, closing);
    EmitMainSection(s, whole);
    const std::size_t guards = (s.ledBuildTrack ? 2 : 0) + (s.ledKillswitchToggle ? 2 : 0);
    const Lines& all = whole.all();
    return Lines(all.end() - static_cast<long>(guards + editShot.size() + closing.size()), all.end());
}

const Lines kSlotFinderOpen = {
    "    if (!MainMenu && get_ival(FindSlotHold) && event_press(FindSlotPress)) {"};
const Lines kSlotFinderClose = {"        Slot = On;", "        combo_run(Boot);", "    }", ""};

const Lines kSaver = {"    if (!MainMenu && Saver) { ", "        ScreenTime (); ", "     \t Saver (); ",
                      "\t   } ", ""};
const Lines kLedFlow = {"    if (!MainMenu) { ", "        LedFlow();", "    }", ""};
const Lines kTimeToggle = {"    if (ToggleTime) {", "        TimeToggle();", "    }", ""};

// Every switch that this step reads, off.
Settings Bare() {
    Settings s;
    s.ledBuildTrack = s.ledEditShot = s.ledKillswitchToggle = false;
    s.ledScreenSaver = s.ledLEDFlow = false;
    return s;
}

// The fixed parts around the slot finder (the golden corpus pins their
// texts): the menu before it and the end of the block after it.
struct FixedParts {
    Lines menu, end;
};
FixedParts Fixed() {
    const Lines lines = Closing(Bare());
    const int slot = FindLine(lines, kSlotFinderOpen[0]);
    if (slot < 0 || slot + 1 + kSlotFinderClose.size() > lines.size()) return {};
    const auto slotEnd = lines.begin() + slot + 1 + static_cast<long>(kSlotFinderClose.size());
    return {Lines(lines.begin(), lines.begin() + slot), Lines(slotEnd, lines.end())};
}

TEST(MainClosing, EverythingOff) {
    const FixedParts fixed = Fixed();
    ASSERT_FALSE(fixed.menu.empty());
    ASSERT_GE(fixed.end.size(), 3u);
    EXPECT_TRUE(LinesEqual(Closing(Bare()), Joined({fixed.menu, kSlotFinderOpen, kSlotFinderClose, fixed.end})));
    // The menu opens on its hold and press and closes itself; the end clears
    // the shunt, closes main and opens the next banner.
    EXPECT_EQ(fixed.menu.front(), "\tif (!MainMenu && get_ival(MenuEnterHold) && event_press(MenuEnterPress)) {");
    EXPECT_TRUE(testing::BracesBalance(fixed.menu));
    EXPECT_EQ(fixed.end.front(), "    if (Shunt) {");
    EXPECT_TRUE(LinesEqual(Lines(fixed.end.end() - 3, fixed.end.end()), {"}", "", "/* "}));
}

TEST(MainClosing, ClosesTheBuildModeGuardFirst) {
    Settings s = Bare();
    s.ledBuildTrack = true;
    const FixedParts fixed = Fixed();
    EXPECT_TRUE(LinesEqual(Closing(s), Joined({{"    }", ""}, fixed.menu, kSlotFinderOpen, kSlotFinderClose,
                                               fixed.end})));
}

TEST(MainClosing, KillSwitchOnClosesItsGuardThenWritesItsToggle) {
    Settings s = Bare();
    s.ledKillswitchToggle = true;
    const Lines toggle = {
        "    if (get_ival(KillSwitchHold) && event_press(KillSwitchPress)) {",
        "        Shunt = KillSwitchPress;",
        "        KillSwitch = !KillSwitch;",
        "        ToggleName = On;",
        "        Toggle(KillSwitch,KillSwitchL[0]);",
        "    }",
        "",
    };
    const FixedParts fixed = Fixed();
    EXPECT_TRUE(LinesEqual(Closing(s), Joined({{"    }", ""}, toggle, fixed.menu, kSlotFinderOpen,
                                               kSlotFinderClose, kTimeToggle, fixed.end})));

    // Keyboard hold and press.
    s.ledKey = true;
    s.ComboBox63.index = 22;
    s.ComboBox61.index = 30;
    EXPECT_EQ(Closing(s)[2],
              "    if (get_keyboard(KillSwitchHold) && key_press(KillSwitchPress)) {");
}

TEST(MainClosing, KillSwitchOffWritesNoGuardClosingNorToggle) {
    const Lines lines = Closing(Bare());
    EXPECT_EQ(FindLine(lines, "        KillSwitch = !KillSwitch;"), -1);
    EXPECT_EQ(lines[0], Fixed().menu.front());
}

TEST(MainClosing, EditShotBetweenTheGuards) {
    Settings s = Bare();
    s.ledBuildTrack = true;
    s.ledEditShot = true;
    s.ledKillswitchToggle = true;
    const Lines lines = Closing(s);
    EXPECT_TRUE(LinesEqual(
        Lines(lines.begin(), lines.begin() + 9),
        {"    }", "",
         "          if(EditShot && event_press(EditShotHold) && get_ival(EditShotPress)) {    ",
         "            Shunt = EditShotPress;", "            combo_run(EditShot);", "          }", "",
         "    }", ""}));
}

TEST(MainClosing, EditShotBindingForms) {
    struct Case {
        bool xbox;
        int hold, press;
        std::string first;
    };
    const std::vector<Case> cases = {
        {true, 25, 3, "          if(EditShot && get_keyboard(EditShotHold) && get_ival(EditShotPress)) {    "},
        {true, 24, 25, "          if(EditShot && event_press(EditShotHold) && key_press(EditShotPress)) {    "},
        {false, 22, 22, "          if(EditShot && get_keyboard(EditShotHold) && key_press(EditShotPress)) {    "},
        {false, 21, 21, "          if(EditShot && event_press(EditShotHold) && get_ival(EditShotPress)) {    "},
    };
    for (const Case& c : cases) {
        Settings s = Bare();
        s.ledEditShot = true;
        s.ledKey = true;
        s.ledPS = !c.xbox;
        s.ledXbox = c.xbox;
        s.ComboBox44.index = c.hold;
        s.ComboBox49.index = c.press;
        EXPECT_EQ(Closing(s)[0], c.first);
    }
}

TEST(MainClosing, SaverAndLedFlow) {
    struct Case {
        bool saver, ledFlow;
        Lines expected;
    };
    const FixedParts fixed = Fixed();
    const std::vector<Case> cases = {
        {true, false,
         Joined({fixed.menu, kSaver, kSlotFinderOpen, {"        Saver = Off;", "        ScreenTime = Off;"},
                 kSlotFinderClose, fixed.end})},
        {false, true, Joined({fixed.menu, kLedFlow, kSlotFinderOpen, kSlotFinderClose, fixed.end})},
        {true, true,
         Joined({fixed.menu, kSaver, kLedFlow, kSlotFinderOpen,
                 {"        Saver = Off;", "        ScreenTime = Off;"}, kSlotFinderClose, fixed.end})},
    };
    for (const Case& c : cases) {
        Settings s = Bare();
        s.ledScreenSaver = c.saver;
        s.ledLEDFlow = c.ledFlow;
        EXPECT_TRUE(LinesEqual(Closing(s), c.expected)) << c.saver << c.ledFlow;
    }
}

TEST(MainClosing, TimeToggleForAnyToggleSwitchEvenWithoutMods) {
    const std::vector<bool Settings::*> toggles = {
        &Settings::ledAssistToggle,    &Settings::ledAbuseToggle,      &Settings::ledRecoilToggle,
        &Settings::ledDropshotToggle,  &Settings::ledJumpshotToggle,   &Settings::ledStrafeshotToggle,
        &Settings::ledSmartshotToggle, &Settings::ledFiremodToggle,    &Settings::cyAdvLed1,
        &Settings::ledGlobalmodToggle, &Settings::ledKillswitchToggle,
    };
    for (bool Settings::*toggle : toggles) {
        Settings s = Bare();
        s.*toggle = true;
        const Lines lines = Closing(s);
        const int slot = FindLine(lines, "        combo_run(Boot);");
        EXPECT_TRUE(ContainsBlock(lines, kTimeToggle));
        EXPECT_EQ(FindLine(lines, "    if (ToggleTime) {"), slot + 3);
    }
    EXPECT_EQ(FindLine(Closing(Bare()), "    if (ToggleTime) {"), -1);
}

TEST(MainClosing, EverythingOnBalancesWithTheGuardsItCloses) {
    Settings s = Bare();
    s.ledBuildTrack = s.ledEditShot = s.ledKillswitchToggle = true;
    s.ledScreenSaver = s.ledLEDFlow = true;
    Lines lines = {"main {", "    if (!KillSwitch) {", "    if (!BuildTrack) { "};
    const Lines closing = Closing(s);
    lines.insert(lines.end(), closing.begin(), closing.end());
    EXPECT_TRUE(testing::BracesBalance(lines));
    EXPECT_EQ(closing.back(), "/* ");
    EXPECT_EQ(closing[closing.size() - 2], "");
    EXPECT_EQ(closing[closing.size() - 3], "}");
}

}  // namespace
}  // namespace padwright
