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

const Lines kMenu = {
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
};

const Lines kSlotFinderOpen = {
    "    if (!MainMenu && get_ival(FindSlotHold) && event_press(FindSlotPress)) {"};
const Lines kSlotFinderClose = {"        Slot = On;", "        combo_run(Boot);", "    }", ""};

const Lines kEnd = {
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
    "/* ",
};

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

TEST(MainClosing, EverythingOff) {
    const Lines expected = Joined({kMenu, kSlotFinderOpen, kSlotFinderClose, kEnd});
    EXPECT_TRUE(LinesEqual(Closing(Bare()), expected));
    EXPECT_EQ(kMenu.size(), 42u);
}

TEST(MainClosing, ClosesTheBuildModeGuardFirst) {
    Settings s = Bare();
    s.ledBuildTrack = true;
    EXPECT_TRUE(LinesEqual(Closing(s), Joined({{"    }", ""}, kMenu, kSlotFinderOpen,
                                               kSlotFinderClose, kEnd})));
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
    EXPECT_TRUE(LinesEqual(Closing(s), Joined({{"    }", ""}, toggle, kMenu, kSlotFinderOpen,
                                               kSlotFinderClose, kTimeToggle, kEnd})));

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
    EXPECT_EQ(lines[0], kMenu[0]);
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
    const std::vector<Case> cases = {
        {true, false,
         Joined({kMenu, kSaver, kSlotFinderOpen, {"        Saver = Off;", "        ScreenTime = Off;"},
                 kSlotFinderClose, kEnd})},
        {false, true, Joined({kMenu, kLedFlow, kSlotFinderOpen, kSlotFinderClose, kEnd})},
        {true, true,
         Joined({kMenu, kSaver, kLedFlow, kSlotFinderOpen,
                 {"        Saver = Off;", "        ScreenTime = Off;"}, kSlotFinderClose, kEnd})},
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
