// Mod values, mod toggles with their toggle numbers, and the init block.
#include <string>
#include <vector>

#include "generator/emitters.h"
#include "support/test_support.h"

namespace padwright {
namespace {

using testing::WithoutRows;
using testing::LinesEqual;

// The present rows are computed from the same settings the emitter gets, so a test changes one
// Settings object and the two arguments cannot disagree.
std::vector<std::string> Values(const Settings& s) {
    Script out;
    EmitModValues(s, ComputePresentRows(s), out);
    return out.all();
}

// Keeps both results of one EmitModToggles call together, so that a test can compare the written
// lines with the numbers handed out for them.
struct Toggles {
    std::vector<std::string> lines;
    ToggleNumbers numbers;
};

Toggles ModToggles(const Settings& s) {
    Script out;
    // The emitter has two outputs: the lines go into the script, and the number given to each
    // recorded row comes back as the return value.
    ToggleNumbers numbers = EmitModToggles(s, ComputePresentRows(s), out);
    return {out.all(), numbers};
}

std::vector<std::string> Init(const Settings& s) { return EmittedLines(EmitInit, s); }

// Builds the five banner lines in the style where every line but the opening one ends in a blank.
// The title is inserted as it is, so the caller must bring its trailing blank too.
std::vector<std::string> BannerB(const std::string& title) {
    return {"/*", " .~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~. ", title,
            " `-~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~-* ", "*/ "};
}

// Wraps the expected values in the section's fixed parts: five banner lines, ModDigit and one
// empty line. With no values the section is still seven lines long.
std::vector<std::string> ValuesSection(std::vector<std::string> values) {
    std::vector<std::string> all = BannerB("(                Mod Values/Times                    ) ");
    all.push_back("int ModDigit;");
    all.insert(all.end(), values.begin(), values.end());
    all.push_back("");
    return all;
}

// Ends in two empty lines, where the values section ends in one. The first toggle stands at index
// 6, after the five banner lines and ModSwitch.
std::vector<std::string> TogglesSection(std::vector<std::string> toggles) {
    std::vector<std::string> all = BannerB("(                   Mod Toggles                      ) ");
    all.push_back("int ModSwitch;");
    all.insert(all.end(), toggles.begin(), toggles.end());
    all.insert(all.end(), {"", ""});
    return all;
}

// The change is a plain function pointer, so its lambdas cannot capture anything. The lines are
// the part that varies; each test adds the fixed frame around them.
struct Case {
    const char* what;
    void (*change)(Settings&);
    std::vector<std::string> lines;
};

TEST(ModValues, ValueLinesOfThePresentRows) {
    // Two switches that share rows must not declare a variable twice, and a row shared by two mods
    // must appear when just one of them is on. A changed value reaches the script as set: 7000
    // gives BuildSyncTime = 7000.
    const Case cases[] = {
        {"defaults", [](Settings& s) { s.ledEditReset = s.ledEditAssist = s.ledFastReset = true; },
         {"int EditHoldTime  = 130;", "int EditDelay     = 30;"}},
        {"no present row", [](Settings&) {}, {}},
        {"negative value", [](Settings& s) { s.ledPolarProgAssist = true; },
         {"int PolarProgMinR = 10;", "int PolarProgMaxR = 25;", "int PolarProgIncR = 1;",
          "int PolarProgMinA = -200;", "int PolarProgMaxA = 200;", "int PolarProgIncA = 30;",
          "int PolarProgRel  = 20;"}},
        {"shared rows once", [](Settings& s) { s.ledZIBPolar = s.ledPolarAssist = true; },
         {"int PolarRadius   = 15;", "int PolarAngle    = 20;", "int PolarRBoost   = 6;", "int PolarABoost   = 10;",
          "int PolarRelease  = 20;"}},
        {"build tracker without re-sync", [](Settings& s) { s.ledBuildTrack = true; s.cyAdvLed49 = false; }, {}},
        {"build tracker with re-sync",
         [](Settings& s) { s.ledBuildTrack = s.cyAdvLed49 = true; s.sedtBTSyncTime.value = 7000; },
         {"int BuildSyncTime = 7000;"}},
        {"smart shot alone declares the drop-shot wait", [](Settings& s) { s.ledSmartShot = true; },
         {"int DropShotWait  = 50;", "int SmartShotWait = 150;"}},
        {"wall take alone declares the pickaxe hold", [](Settings& s) { s.ledWallTake = true; },
         {"int PickaxeHold   = 30;", "int WallTakeHTime = 40;"}},
    };
    for (const Case& c : cases) {
        Settings s = WithoutRows();
        c.change(s);
        EXPECT_TRUE(LinesEqual(Values(s), ValuesSection(c.lines))) << c.what;
        // The second pass expects the same lines, because the declarations depend on the present
        // rows and not on the menu.
        s.ledOledMenu = false;
        EXPECT_TRUE(LinesEqual(Values(s), ValuesSection(c.lines))) << c.what << ", menu off";
    }
}

TEST(ModToggles, SwitchLinesOfThePresentRows) {
    // The default is padded to three characters, so On carries an extra blank and lines up with
    // Off.
    const Case cases[] = {
        {"defaults", [](Settings& s) { s.ledEditReset = s.ledEditAssist = s.ledFastReset = true; },
         {"int InstaEditReset  =  On;", "int QuickEditAssist =  On;", "int InstaFastReset  =  On;"}},
        {"no present row", [](Settings&) {}, {}},
        {"default switch off", [](Settings& s) { s.ledDropShot = true; s.OnByDefault10 = false; },
         {"int DropShot        = Off;"}},
        {"default switch on", [](Settings& s) { s.ledDropShot = true; s.OnByDefault10 = true; },
         {"int DropShot        =  On;"}},
        {"shared rows once with their own defaults",
         [](Settings& s) {
             // Four rows become present and two of them default to on. The mixed result On, Off,
             // Off, On shows a default that was taken from the wrong row.
             s.ledZIBPolar = s.ledPolarAssist = true;
             s.OnByDefault1 = s.ledPolarABoost = true;
         },
         {"int PolarAimAssist  =  On;", "int ZibPolarAssist  = Off;", "int RadiusBoost     = Off;",
          "int AngleBoost      =  On;"}},
    };
    for (const Case& c : cases) {
        Settings s = WithoutRows();
        c.change(s);
        EXPECT_TRUE(LinesEqual(ModToggles(s).lines, TogglesSection(c.lines))) << c.what;
    }
}

TEST(ModToggles, ToggleNumbersFollowThePresentRows) {
    Settings s = WithoutRows();
    // With no row present the result equals a default-constructed ToggleNumbers.
    EXPECT_EQ(ModToggles(s).numbers.byRow, ToggleNumbers{}.byRow);

    s.ledZIBPolar = true;  // rows 2, 3 and 4
    Toggles t = ModToggles(s);
    EXPECT_EQ(t.numbers.at(2), 1);
    EXPECT_EQ(t.numbers.at(3), 0);  // the boosts are numbered 2 and 3 but not recorded
    EXPECT_EQ(t.numbers.at(4), 0);
    EXPECT_EQ(t.numbers.at(1), 0);

    // Rows 2, 3 and 4 already use numbers 1 to 3, so row 9 gets 4 although two of those numbers
    // are not recorded.
    s.ledProgAssist = true;
    s.ledOledMenu = false;  // the numbers do not depend on the menu
    t = ModToggles(s);
    EXPECT_EQ(t.numbers.at(2), 1);
    EXPECT_EQ(t.numbers.at(9), 4);
    // Toggle n stands at index 5 + n, after five banner lines and ModSwitch, so toggle 4 is at
    // index 9.
    EXPECT_EQ(t.lines[9], "int ProgressionAA   = Off;");
}

TEST(ModToggles, TheTwentyThreeRecordedRowsWithEverythingOn) {
    Settings s;
    // Going through the descriptors turns on new switches without a change here. A descriptor of
    // kind Switch must hold a bool member, or std::get throws.
    for (const SettingDescriptor& d : SettingDescriptors())
        if (d.kind == Kind::Switch) s.*std::get<bool Settings::*>(d.member) = true;
    const ToggleNumbers numbers = ModToggles(s).numbers;
    ToggleNumbers expected;
    // With all rows present a recorded row's number equals the row itself. The ranges give 2 + 17
    // + 4 = 23 rows; the others keep their default entry.
    for (int row = 1; row <= 51; ++row)
        if (row <= 2 || (row >= 5 && row <= 21) || (row >= 26 && row <= 29)) expected.byRow[row] = row;
    EXPECT_EQ(numbers.byRow, expected.byRow);
}

TEST(Init, Block) {
    // The LED lines come before the Vurn line when both are on, and each group also appears
    // without the other.
    const Case cases[] = {
        {"everything off", [](Settings&) {}, {"init {", "    combo_run(Boot);", "}"}},
        {"LED flow, the first line without its semicolon", [](Settings& s) { s.ledLEDFlow = true; },
         {"init {", "    combo_run(Boot);", "    LedInc = 1", "    Colour = 150;", "}"}},
        {"Vurn assist", [](Settings& s) { s.ledVurnAssist = true; },
         {"init {", "    combo_run(Boot);", "    VurnVal = VurnAAMin;", "}"}},
        {"both", [](Settings& s) { s.ledLEDFlow = s.ledVurnAssist = true; },
         {"init {", "    combo_run(Boot);", "    LedInc = 1", "    Colour = 150;", "    VurnVal = VurnAAMin;", "}"}},
    };
    for (const Case& c : cases) {
        Settings s;
        c.change(s);
        // An empty line stands on both sides of the block, so the case lines hold just the block
        // from its opening to its closing brace.
        std::vector<std::string> expected = BannerB("(                       Init                         ) ");
        expected.push_back("");
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        expected.push_back("");
        EXPECT_TRUE(LinesEqual(Init(s), expected)) << c.what;
    }
}

}  // namespace
}  // namespace padwright
