// Quick toggles of the mod groups (and the kill switch, written with the same
// template by the closing step).
#include <functional>
#include <string>
#include <vector>

#include "generator/emitters.h"
#include "generator/main/button_reads.h"
#include "support/test_support.h"

namespace padwright {
namespace {

using testing::BracesBalance;
using testing::LinesEqual;
using Lines = std::vector<std::string>;

Lines QuickToggles(const Settings& s) { return EmittedLines(EmitQuickToggles, s); }

// A toggle block: the five fixed lines, the extra lines, the close.
Lines Block(const std::string& ifLine, const std::string& press, const std::string& sw,
            const std::string& label, const Lines& extra = {}) {
    Lines l = {ifLine, "        Shunt = " + press + ";", "        " + sw + " = !" + sw + ";",
               "        ToggleName = On;", "        Toggle(" + sw + "," + label + "[0]);"};
    l.insert(l.end(), extra.begin(), extra.end());
    l.push_back("    }");
    l.push_back("");
    return l;
}

struct GroupCase {
    const char* name;
    std::function<void(Settings&)> include;  // toggle and one member on
    Lines expected;                          // controller bindings
};

const std::vector<GroupCase>& Groups() {
    static const std::vector<GroupCase> groups = {
        {"aim assist", [](Settings& s) { s.ledAssistToggle = s.ledLegacyAssist = true; },
         {"    if (get_ival(AssistHold) && event_press(AssistPress)) {",
          "        Shunt = AssistPress;", "        AimAssistMod = !AimAssistMod;",
          "        ToggleName = On;", "        Toggle(AimAssistMod,AimAssistL[0]);", "    }", ""}},
        {"aim abuse", [](Settings& s) { s.ledAbuseToggle = s.ledVurnAA = true; },
         Block("    if (get_ival(AbuseHold) && event_press(AbusePress)) {", "AbusePress",
               "AimAbuseMod", "AimAbuseL")},
        {"anti-recoil", [](Settings& s) { s.ledRecoilToggle = s.ledARPolar = true; },
         Block("    if (get_ival(RecoilHold) && event_press(RecoilPress)) {", "RecoilPress",
               "AntiRecoilMod", "AntiRecoilL")},
        {"drop shot", [](Settings& s) { s.ledDropshotToggle = s.ledDropShot = true; },
         Block("    if (DropShot && get_ival(DropShotHold) && event_press(DropShotPress)) {",
               "DropShotPress", "DropShotMod", "DropShotL")},
        {"jump shot", [](Settings& s) { s.ledJumpshotToggle = s.ledJumpShot = true; },
         Block("    if (JumpShot && get_ival(JumpShotHold) && event_press(JumpShotPress)) {",
               "JumpShotPress", "JumpShotMod", "JumpShotL")},
        {"strafe shot", [](Settings& s) { s.ledStrafeshotToggle = s.ledStrafeShot = true; },
         Block("    if (StrafeShot && get_ival(StrafeShotHold) && event_press(StrafeShotPress)) {",
               "StrafeShotPress", "StrafeShotMod", "StrafeShotL")},
        {"smart shot", [](Settings& s) { s.ledSmartshotToggle = s.ledSmartShot = true; },
         Block("    if (SmartShot && get_ival(SmartShotHold) && event_press(SmartShotPress)) {",
               "SmartShotPress", "SmartShotMod", "SmartShotL")},
        {"fire mod", [](Settings& s) { s.ledFiremodToggle = s.ledBurstFire = true; },
         Block("    if (get_ival(FireModHold) && event_press(FireModPress)) {", "FireModPress",
               "FireMod", "FireModL")},
        {"pump smg", [](Settings& s) { s.cyAdvLed1 = s.ledPumpSMG = true; },
         Block("    if (PumpSmg && get_ival(PumpSMGHold) && event_press(PumpSMGPress)) {",
               "PumpSMGPress", "PumpSmgMod", "PumpSMGL")},
        {"global mod", [](Settings& s) { s.ledGlobalmodToggle = s.ledAutoPing = true; },
         Block("    if (get_ival(GlobalModHold) && event_press(GlobalModPress)) {",
               "GlobalModPress", "GlobalMod", "GlobalModL")},
    };
    return groups;
}

TEST(QuickToggles, EachGroupAloneAndAllInOrder) {
    Settings all;
    Lines allExpected;
    for (const GroupCase& g : Groups()) {
        SCOPED_TRACE(g.name);
        Settings s;
        g.include(s);
        g.include(all);
        allExpected.insert(allExpected.end(), g.expected.begin(), g.expected.end());
        const Lines got = QuickToggles(s);
        EXPECT_TRUE(LinesEqual(got, g.expected));
        EXPECT_TRUE(BracesBalance(got));
    }
    // The shot groups gain their extra lines once several shot mods are on.
    Lines withExtras;
    for (const std::string& l : allExpected) {
        withExtras.push_back(l);
        if (l == "        Toggle(DropShotMod,DropShotL[0]);")
            withExtras.insert(withExtras.end(), {"        JumpShot = On;", "        SmartShot = On;"});
        if (l == "        Toggle(JumpShotMod,JumpShotL[0]);")
            withExtras.insert(withExtras.end(), {"        DropShot = On;", "        SmartShot = On;"});
        if (l == "        Toggle(StrafeShotMod,StrafeShotL[0]);")
            withExtras.push_back("        SmartShot = On;");
        if (l == "        Toggle(SmartShotMod,SmartShotL[0]);")
            withExtras.insert(withExtras.end(), {"        DropShot   = On;",
                                                 "        StrafeShot = On;",
                                                 "        JumpShot   = On;"});
    }
    EXPECT_TRUE(LinesEqual(QuickToggles(all), withExtras));
    EXPECT_TRUE(BracesBalance(QuickToggles(all)));
}

TEST(QuickToggles, NotIncludedGroupsWriteNothing) {
    const std::vector<std::pair<const char*, std::function<void(Settings&)>>> cases = {
        {"everything off", [](Settings&) {}},
        {"assist toggle without an assist", [](Settings& s) { s.ledAssistToggle = true; }},
        {"global toggle, pump smg is not a member",
         [](Settings& s) { s.ledGlobalmodToggle = s.ledPumpSMG = s.ledFalloffAssist = true; }},
        {"members without toggles",
         [](Settings& s) {
             s.ledPolarAssist = s.ledDynamicAA = s.ledARSmart = s.ledDropShot = s.ledJumpShot =
                 s.ledStrafeShot = s.ledSmartShot = s.ledRapidFire = s.ledPumpSMG =
                     s.ledPumpWall = true;
         }},
        {"kill switch is left to the closing step", [](Settings& s) { s.ledKillswitchToggle = true; }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        Settings s;
        change(s);
        EXPECT_TRUE(LinesEqual(QuickToggles(s), {}));
    }
}

// Each shot group's extra lines depend only on the other shot switches.
TEST(QuickToggles, ShotGroupExtraLines) {
    struct Extra {
        const char* name;
        std::function<void(Settings&)> change;
        Lines expected;
    };
    const std::vector<Extra> cases = {
        {"drop shot with jump and smart",
         [](Settings& s) {
             s.ledDropshotToggle = s.ledDropShot = s.ledJumpShot = s.ledSmartShot = true;
         },
         Block("    if (DropShot && get_ival(DropShotHold) && event_press(DropShotPress)) {",
               "DropShotPress", "DropShotMod", "DropShotL",
               {"        JumpShot = On;", "        SmartShot = On;"})},
        {"jump shot with drop",
         [](Settings& s) { s.ledJumpshotToggle = s.ledJumpShot = s.ledDropShot = true; },
         Block("    if (JumpShot && get_ival(JumpShotHold) && event_press(JumpShotPress)) {",
               "JumpShotPress", "JumpShotMod", "JumpShotL", {"        DropShot = On;"})},
        {"strafe shot with smart and drop",
         [](Settings& s) {
             s.ledStrafeshotToggle = s.ledStrafeShot = s.ledSmartShot = s.ledDropShot = true;
         },
         Block("    if (StrafeShot && get_ival(StrafeShotHold) && event_press(StrafeShotPress)) {",
               "StrafeShotPress", "StrafeShotMod", "StrafeShotL", {"        SmartShot = On;"})},
        {"smart shot with strafe only",
         [](Settings& s) { s.ledSmartshotToggle = s.ledSmartShot = s.ledStrafeShot = true; },
         Block("    if (SmartShot && get_ival(SmartShotHold) && event_press(SmartShotPress)) {",
               "SmartShotPress", "SmartShotMod", "SmartShotL", {"        StrafeShot = On;"})},
        {"smart shot with drop and jump",
         [](Settings& s) {
             s.ledSmartshotToggle = s.ledSmartShot = s.ledDropShot = s.ledJumpShot = true;
         },
         Block("    if (SmartShot && get_ival(SmartShotHold) && event_press(SmartShotPress)) {",
               "SmartShotPress", "SmartShotMod", "SmartShotL",
               {"        DropShot   = On;", "        JumpShot   = On;"})},
    };
    for (const Extra& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s;
        c.change(s);
        EXPECT_TRUE(LinesEqual(QuickToggles(s), c.expected));
    }
}

// Hold and Press are each tested on their own binding.
TEST(QuickToggles, KeyboardAndControllerFunctions) {
    struct Keys {
        const char* name;
        bool xbox;
        int hold, press;
        const char* ifLine;
    };
    const std::vector<Keys> cases = {
        {"keyboard hold, controller press", false, 22, 21,
         "    if (DropShot && get_keyboard(DropShotHold) && event_press(DropShotPress)) {"},
        {"controller hold, keyboard press", false, 21, 63,
         "    if (DropShot && get_ival(DropShotHold) && key_press(DropShotPress)) {"},
        {"Xbox, both keys", true, 25, 30,
         "    if (DropShot && get_keyboard(DropShotHold) && key_press(DropShotPress)) {"},
        {"Xbox, last buttons", true, 24, 24,
         "    if (DropShot && get_ival(DropShotHold) && event_press(DropShotPress)) {"},
    };
    for (const Keys& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s;
        s.ledDropshotToggle = s.ledDropShot = s.ledKey = true;
        s.ledPS = !c.xbox;
        s.ledXbox = c.xbox;
        s.ComboBox28.index = c.hold;
        s.ComboBox35.index = c.press;
        EXPECT_TRUE(LinesEqual(QuickToggles(s), Block(c.ifLine, "DropShotPress", "DropShotMod",
                                                      "DropShotL")));
    }
    // Keys not offered: controller functions whatever the position.
    Settings s;
    s.cyAdvLed1 = s.ledPumpSMG = true;
    s.ComboBox100.index = s.ComboBox103.index = 40;
    EXPECT_TRUE(LinesEqual(
        QuickToggles(s),
        Block("    if (PumpSmg && get_ival(PumpSMGHold) && event_press(PumpSMGPress)) {",
              "PumpSMGPress", "PumpSmgMod", "PumpSMGL")));
}

TEST(QuickToggles, KillSwitchTemplate) {
    Settings s;
    s.ledKillswitchToggle = s.ledKey = true;
    s.ComboBox63.index = 30;
    Script out;
    EmitQuickToggle(s, QuickToggleGroupOf(ModGroup::KillSwitch), out);
    EXPECT_TRUE(LinesEqual(
        out, Block("    if (get_keyboard(KillSwitchHold) && event_press(KillSwitchPress)) {",
                   "KillSwitchPress", "KillSwitch", "KillSwitchL")));
}

}  // namespace
}  // namespace padwright
