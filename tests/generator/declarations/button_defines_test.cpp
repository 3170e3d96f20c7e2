// Toggle strings and the define lines of the bound buttons.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "generator/emitters.h"
#include "support/test_support.h"

namespace padwright {
namespace {

using testing::ContainsBlock;
using testing::FindLine;
using testing::LinesEqual;

// Gives the written lines alone. A test that also needs the list of empty bindings calls
// EmitButtonDefines itself.
std::vector<std::string> Defines(const Settings& s) { return EmittedLines(EmitButtonDefines, s); }

// The title is the third of five lines. Section relies on this shape when it steps from a title to
// the first line below its banner.
std::vector<std::string> BannerA(const std::string& title) {
    return {"/*", " .~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~.", title,
            " `-~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~-*", "*/"};
}

// Titles are compared as whole lines, so the blanks inside the parentheses are part of what the
// tests pin.
const std::string kInGame = "(                    In Game Buttons                 )";
const std::string kModButtons = "(                    Mod Buttons                     )";
const std::string kMenuButtons = "(                    Menu Buttons                    )";
const std::string kToggleStrings = "(                   Toggle Strings                   )";
const std::string kModToggles = "(                    Mod Toggles                     )";

// The defaults without the edit mods: no Mod Buttons section.
Settings NoEditMods() {
    Settings s;
    // All three are on in a fresh Settings. Turning them off leaves a base to which a test adds
    // just the mod it is about.
    s.ledEditReset = s.ledEditAssist = s.ledFastReset = false;
    return s;
}

// The banner titles of these lines, in order.
std::vector<std::string> Titles(const std::vector<std::string>& lines) {
    // A line counts as a title when it starts with "(", which holds as long as no define or string
    // line starts that way.
    std::vector<std::string> titles;
    for (const std::string& l : lines)
        if (l.rfind("(", 0) == 0) titles.push_back(l);
    return titles;
}

// The lines under the banner titled `title`, up to the next banner.
std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& title) {
    const int at = FindLine(lines, title);
    // A missing banner gives an empty section, so comparing it with expected lines fails instead
    // of reading out of range.
    if (at < 0) return {};
    const int next = FindLine(lines, "/*", at);
    return {lines.begin() + at + 3, next < 0 ? lines.end() : lines.begin() + next};
}

// Each define of the section gives its binding's default entry, "=" in one
// column; the fixed directions and On/Off aside.
::testing::AssertionResult DefinesGiveDefaults(const std::vector<std::string>& section) {
    // The first define sets the column and the later ones must match it, so no fixed width is
    // written here.
    std::size_t column = std::string::npos;
    for (const std::string& l : section) {
        if (l.empty()) continue;
        const std::size_t eq = l.find(" = ");
        if (l.rfind("define ", 0) != 0 || eq == std::string::npos || l.back() != ';')
            return ::testing::AssertionFailure() << "not a define: " << l;
        if (column == std::string::npos) column = eq;
        if (eq != column) return ::testing::AssertionFailure() << "\"=\" out of its column: " << l;
        // For "define Up       = PS4_UP;" the " = " is found at 15. The name is then the 8
        // characters from 7 on, cut back to "Up", and the value is the 6 characters from 18 on,
        // without the semicolon.
        std::string name = l.substr(7, eq - 7);
        name.erase(name.find_last_not_of(' ') + 1);
        const std::string value = l.substr(eq + 3, l.size() - eq - 4);
        std::string expected;
        for (const BindingDescriptor& b : BindingDescriptors())
            if (b.scriptName == name) expected = b.defaultEntry;
        if (name == "On") expected = "TRUE";
        if (name == "Off") expected = "FALSE";
        // A name still without an expected text has no default entry among the bindings. It is
        // taken for a fixed direction, whose value is its own name in capitals: "Up" gives PS4_UP.
        if (expected.empty()) {
            expected = "PS4_";
            for (char c : name) expected += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        if (value != expected) return ::testing::AssertionFailure() << l << ": expected " << expected;
    }
    return ::testing::AssertionSuccess();
}

TEST(ButtonDefines, Defaults) {
    const std::vector<std::string> lines = Defines(Settings{});
    EXPECT_TRUE(LinesEqual(Titles(lines), {kInGame, kModButtons, kMenuButtons}));
    const std::vector<std::string> inGame = Section(lines, kInGame);
    // The count includes blank lines, which DefinesGiveDefaults passes over.
    EXPECT_EQ(inGame.size(), 29u);
    EXPECT_TRUE(DefinesGiveDefaults(inGame));
    // The three edit mods that are on by default need only two buttons between them.
    EXPECT_TRUE(LinesEqual(Section(lines, kModButtons),
                           {"define EditAssist    = PS4_L3;", "define FastReset     = PS4_TOUCH;"}));
    const std::vector<std::string> menu = Section(lines, kMenuButtons);
    // Only lines with text are counted, because this last section also holds the empty line that
    // ends the output.
    EXPECT_EQ(std::count_if(menu.begin(), menu.end(), [](const std::string& l) { return !l.empty(); }), 6);
    EXPECT_TRUE(DefinesGiveDefaults(menu));
    EXPECT_EQ(lines.front(), "");
    EXPECT_EQ(lines.back(), "");
}

TEST(ButtonDefines, PumpSmgToggleAlone) {
    Settings s = NoEditMods();
    s.cyAdvLed1 = true;
    const std::vector<std::string> lines = Defines(s);
    // One toggle opens two sections at different places: its name string comes before the in-game
    // buttons, its two buttons after them.
    EXPECT_TRUE(LinesEqual(Titles(lines), {kToggleStrings, kInGame, kModToggles, kMenuButtons}));
    EXPECT_TRUE(LinesEqual(Section(lines, kToggleStrings), {"", "const string PumpSMGL    = \"  Pump SMG Mod\";", ""}));
    // The in-game section must equal that of a fresh Settings, which shows that the toggle changes
    // nothing inside it.
    EXPECT_TRUE(LinesEqual(Section(lines, kInGame), Section(Defines(Settings{}), kInGame)));
    EXPECT_TRUE(LinesEqual(Section(lines, kModToggles),
                           {"define PumpSMGHold     = PS4_L2;", "define PumpSMGPress    = PS4_TRIANGLE;"}));
    EXPECT_TRUE(LinesEqual(Section(lines, kMenuButtons), Section(Defines(Settings{}), kMenuButtons)));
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
    // There are 22 lines because each of the 11 toggles has a Hold and a Press define. The cut
    // keeps the text up to the blank after "=", so order, names and alignment are pinned but the
    // buttons are not.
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
    // The EditAssist define follows directly on the in-game buttons. Edit shot needs that button
    // even with edit assist off, but does not open the Mod Buttons section for it.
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
    // With auto ping alone the Mod Triggers banner is written with nothing under it: the next
    // banner opens at once. cyAdvLed3 then adds the two defines below the same banner.
    EXPECT_TRUE(ContainsBlock(Defines(s), Joined({trigger, {"/*"}})));
    s.cyAdvLed3 = true;
    EXPECT_TRUE(ContainsBlock(Defines(s), Joined({
        trigger, {"define FastPingHold   = PS4_L2;", "define FastPingPress  = PS4_L3;", "/*"}})));
}

TEST(ButtonDefines, RecoilOnTheFlyButtons) {
    Settings s = NoEditMods();
    s.ledARPolar = true;
    // ledARPolar alone is enough for this section, and its defines stand between the in-game
    // buttons and the next banner.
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
    // No selection gives an empty text. The define is still written, with nothing between "= " and
    // the semicolon, and the binding is handed back to the caller.
    s.BComboBox5.index = kNoSelection;
    Script out;
    // Called directly because the returned list is checked as well as the lines.
    const EmptyBindings empty = EmitButtonDefines(s, out);
    EXPECT_NE(FindLine(out.all(), "define WallTakeHold   = KEY_SPACE ;"), -1);
    EXPECT_NE(FindLine(out.all(), "define Pickaxe  = ;"), -1);
    // An assertion that stops the test, since the next line reads the first element.
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0]->name, "BComboBox5");
}

TEST(ButtonDefines, XboxNamesButFixedDirections) {
    Settings s = NoEditMods();
    // The two console switches are set as a pair, one off and the other on.
    s.ledPS = false;
    s.ledXbox = true;
    s.BComboBox1.index = 4;
    const std::vector<std::string> lines = Defines(s);
    EXPECT_NE(FindLine(lines, "define Fire     = XB1_RT;"), -1);
    // The directions keep their PS4_ names although the Fire button above follows the console.
    EXPECT_TRUE(ContainsBlock(lines, {"define Up       = PS4_UP;", "define Down     = PS4_DOWN;"}));
}

TEST(ButtonDefines, EmptyLinesBeforeScriptVariablesWithoutTheMenu) {
    Settings s = NoEditMods();
    s.ledOledMenu = false;
    const std::vector<std::string> inGame = Section(Defines(Settings{}), kInGame);
    // The whole output is compared, so without the menu neither a menu section nor any other may
    // follow the in-game buttons.
    EXPECT_TRUE(LinesEqual(Defines(s), Joined({{""}, BannerA(kInGame), inGame, {""}})));
}

}  // namespace
}  // namespace padwright
