// Toggle strings and the define lines of the bound buttons.
#include <string>
#include <vector>

#include "generator/emitters.h"
#include "support/test_support.h"

namespace padwright {
namespace {

using testing::ContainsBlock;
using testing::FindLine;
using testing::LinesEqual;

std::vector<std::string> Defines(const Settings& s) { return EmittedLines(EmitButtonDefines, s); }

std::vector<std::string> BannerA(const std::string& title) {
    return {"/*", " .~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~.", title,
            " `-~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~-*", "*/"};
}

const std::vector<std::string> kInGameDefaults = {
    "define Fire     = PS4_R2;",
    "define Ads      = PS4_L2;",
    "define N_Weapon = PS4_R1;",
    "define P_Weapon = PS4_L1;",
    "define Pickaxe  = PS4_TRIANGLE;",
    "define Reload   = PS4_SQUARE;",
    "define Jump     = PS4_CROSS;",
    "define Crouch   = PS4_R3;",
    "define Ping     = PS4_RIGHT;",
    "define Edit     = PS4_CIRCLE;",
    "define Select   = PS4_R2;",
    "define Confirm  = PS4_CIRCLE;",
    "define Reset    = PS4_R3;",
    "define Build    = PS4_CIRCLE;",
    "define Switch   = PS4_LEFT;",
    "define Wall     = PS4_R2;",
    "define Floor    = PS4_R1;",
    "define Ramp     = PS4_L2;",
    "define Roof     = PS4_L1;",
    "define Up       = PS4_UP;",
    "define Down     = PS4_DOWN;",
    "define Left     = PS4_LEFT;",
    "define Right    = PS4_RIGHT;",
    "define RX       = PS4_RX;",
    "define RY       = PS4_RY;",
    "define LX       = PS4_LX;",
    "define LY       = PS4_LY;",
    "define On       = TRUE;",
    "define Off      = FALSE;",
};

const std::vector<std::string> kMenuButtons = Joined({
    BannerA("(                    Menu Buttons                    )"),
    {"define MenuEnterHold   = PS4_L2;", "define MenuEnterPress  = PS4_OPTIONS;",
     "define MenuExitPress   = PS4_TRIANGLE;", "define ChangeMenuPress = PS4_CROSS;",
     "define FindSlotHold    = PS4_R3;", "define FindSlotPress   = PS4_LEFT;", ""},
});

// The defaults without the edit mods: no Mod Buttons section.
Settings NoEditMods() {
    Settings s;
    s.ledEditReset = s.ledEditAssist = s.ledFastReset = false;
    return s;
}

TEST(ButtonDefines, Defaults) {
    EXPECT_TRUE(LinesEqual(Defines(Settings{}), Joined({
        {""},
        BannerA("(                    In Game Buttons                 )"),
        kInGameDefaults,
        BannerA("(                    Mod Buttons                     )"),
        {"define EditAssist    = PS4_L3;", "define FastReset     = PS4_TOUCH;"},
        kMenuButtons,
        {""},
    })));
}

TEST(ButtonDefines, PumpSmgToggleAlone) {
    Settings s = NoEditMods();
    s.cyAdvLed1 = true;
    EXPECT_TRUE(LinesEqual(Defines(s), Joined({
        BannerA("(                   Toggle Strings                   )"),
        {"", "const string PumpSMGL    = \"  Pump SMG Mod\";", ""},
        BannerA("(                    In Game Buttons                 )"),
        kInGameDefaults,
        BannerA("(                    Mod Toggles                     )"),
        {"define PumpSMGHold     = PS4_L2;", "define PumpSMGPress    = PS4_TRIANGLE;"},
        kMenuButtons,
        {""},
    })));
}

TEST(ButtonDefines, EveryQuickToggleInTableOrder) {
    Settings s = NoEditMods();
    s.ledAssistToggle = s.ledAbuseToggle = s.ledRecoilToggle = s.ledDropshotToggle = true;
    s.ledJumpshotToggle = s.ledStrafeshotToggle = s.ledSmartshotToggle = s.ledFiremodToggle = true;
    s.cyAdvLed1 = s.ledGlobalmodToggle = s.ledKillswitchToggle = true;
    const std::vector<std::string> lines = Defines(s);
    EXPECT_TRUE(ContainsBlock(lines, {
        "",
        "const string AimAssistL  = \"Master Aim Assist\";",
        "const string AimAbuseL   = \"Master Aim Abuse\";",
        "const string AntiRecoilL = \"Master AntiRecoil\";",
        "const string DropShotL   = \"  Drop Shot Mod\";",
        "const string JumpShotL   = \"  Jump Shot Mod\";",
        "const string StrafeShotL = \" Strafe Shot Mod\";",
        "const string SmartShotL  = \" Smart Shot Mod\";",
        "const string FireModL    = \" Master Fire Mod\";",
        "const string PumpSMGL    = \"  Pump SMG Mod\";",
        "const string GlobalModL  = \"Master Global Mod\";",
        "const string KillSwitchL = \"Master KillSwitch\";",
        "",
        "/*",
    }));
    const int first = FindLine(lines, "(                    Mod Toggles                     )") + 3;
    std::vector<std::string> prefixes;
    for (int i = first; i < first + 22; ++i) prefixes.push_back(lines[i].substr(0, lines[i].find('=') + 2));
    EXPECT_TRUE(LinesEqual(prefixes, {
        "define AssistHold      = ", "define AssistPress     = ", "define AbuseHold       = ",
        "define AbusePress      = ", "define RecoilHold      = ", "define RecoilPress     = ",
        "define DropShotHold    = ", "define DropShotPress   = ", "define JumpShotHold    = ",
        "define JumpShotPress   = ", "define StrafeShotHold  = ", "define StrafeShotPress = ",
        "define SmartShotHold   = ", "define SmartShotPress  = ", "define FireModHold     = ",
        "define FireModPress    = ", "define PumpSMGHold     = ", "define PumpSMGPress    = ",
        "define GlobalModHold   = ", "define GlobalModPress  = ", "define KillSwitchHold  = ",
        "define KillSwitchPress = ",
    }));
    EXPECT_EQ(lines[first + 22], "/*");
}

TEST(ButtonDefines, EditShotUsesTheEditAssistButtonWithoutItsBanner) {
    Settings s = NoEditMods();
    s.ledEditShot = true;
    const std::vector<std::string> lines = Defines(s);
    EXPECT_TRUE(ContainsBlock(lines, Joined({
        {"define Off      = FALSE;", "define EditAssist    = PS4_L3;"},
        BannerA("(                    Mod Triggers                    )"),
        {"define EditShotHold   = PS4_L2;", "define EditShotPress  = PS4_SQUARE;", "/*"},
    })));
    EXPECT_EQ(FindLine(lines, "(                    Mod Buttons                     )"), -1);
}

TEST(ButtonDefines, FastPingNeedsItsExtraTriggers) {
    Settings s = NoEditMods();
    s.ledAutoPing = true;
    const std::vector<std::string> trigger = Joined({
        {"define Off      = FALSE;"},
        BannerA("(                    Mod Triggers                    )"),
    });
    EXPECT_TRUE(ContainsBlock(Defines(s), Joined({trigger, {"/*"}})));
    s.cyAdvLed3 = true;
    EXPECT_TRUE(ContainsBlock(Defines(s), Joined({
        trigger, {"define FastPingHold   = PS4_L2;", "define FastPingPress  = PS4_L3;", "/*"}})));
}

TEST(ButtonDefines, RecoilOnTheFlyButtons) {
    Settings s = NoEditMods();
    s.ledARPolar = true;
    EXPECT_TRUE(ContainsBlock(Defines(s), Joined({
        {"define Off      = FALSE;"},
        BannerA("(               Recoil On The Fly Buttons            )"),
        {"define RecoilHoldOnFly = PS4_CROSS;", "define RecoilUpPress   = PS4_UP;",
         "define RecoilDownPress = PS4_DOWN;", "/*"},
    })));
}

TEST(ButtonDefines, EntryTextsAsTheyStand) {
    Settings s = NoEditMods();
    s.ledWallTake = true;
    s.ledKey = true;
    s.ComboBox50.index = 22 + 18;  // "KEY_SPACE ", with its trailing blank
    s.BComboBox5.index = kNoSelection;
    Script out;
    const EmptyBindings empty = EmitButtonDefines(s, out);
    EXPECT_NE(FindLine(out.all(), "define WallTakeHold   = KEY_SPACE ;"), -1);
    EXPECT_NE(FindLine(out.all(), "define Pickaxe  = ;"), -1);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0]->name, "BComboBox5");
}

TEST(ButtonDefines, XboxNamesButFixedDirections) {
    Settings s = NoEditMods();
    s.ledPS = false;
    s.ledXbox = true;
    s.BComboBox1.index = 4;
    const std::vector<std::string> lines = Defines(s);
    EXPECT_NE(FindLine(lines, "define Fire     = XB1_RT;"), -1);
    EXPECT_TRUE(ContainsBlock(lines, {"define Up       = PS4_UP;", "define Down     = PS4_DOWN;"}));
}

TEST(ButtonDefines, EmptyLinesBeforeScriptVariablesWithoutTheMenu) {
    Settings s = NoEditMods();
    s.ledOledMenu = false;
    EXPECT_TRUE(LinesEqual(Defines(s), Joined({
        {""}, BannerA("(                    In Game Buttons                 )"), kInGameDefaults, {""}})));
}

}  // namespace
}  // namespace padwright
