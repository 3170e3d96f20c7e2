// Menu arrays, and the agreement of every section built from the two lists.
#include <random>
#include <string>
#include <vector>

#include "generator/declarations/mod_lists.h"
#include "generator/emitters.h"
#include "support/test_support.h"

namespace padwright {
namespace {

using testing::WithoutRows;
using testing::FindLine;
using testing::LinesEqual;

// The rows are computed from the same settings that are emitted; rows from other settings would
// describe a different menu.
std::vector<std::string> MenuArrays(const Settings& s) {
    Script out;
    EmitMenuArrays(s, ComputePresentRows(s), out);
    return out.all();
}

// The four array lines (ModToggle, ModValue, ModDigitMin, ModDigitMax).
std::vector<std::string> ArrayLines(const Settings& s) {
    // The settings must have the menu on. Without it the section is empty, and the fixed positions
    // below would lie outside the list.
    const std::vector<std::string> lines = MenuArrays(s);
    return {lines.begin() + 7, lines.begin() + 11};
}

// The defaults' entries: the two name lines and the three edit mods' rows
// (the golden corpus pins the fixed text around them).
TEST(MenuArrays, DefaultsWriteTheirEntries) {
    const std::vector<std::string> lines = MenuArrays(Settings{});
    // Stops the test on a wrong length, because the lines below are read by position.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[1], "(                   Menu Arrays                      )");
    EXPECT_EQ(lines[6], "const string MiscString [] = {\"MOD\",\"ON\",\"OFF\",\"Quorvane's\",\"Padwright v1.0\",\"GPC Slot:\",\"Enabled\",\"Disabled\",\"Mod Toggle On/Off\"};");
    // Each array opens with a placeholder, "" or 0, so the first real row has index 1. The text
    // and number arrays for values run in step: " Edit Hold Time" at index 1 has the bounds 100
    // and 200. The switch names have a length of their own, here three names against two values.
    EXPECT_TRUE(LinesEqual(ArrayLines(Settings{}), {
        "const string ModToggle [] = {\"\"  , \"Instant EditReset\"  , \"   Edit Assist\"  , \"    Fast Reset\" };",
        "const string ModValue [] = {\"\"  , \" Edit Hold Time\"  , \"Edit Assist Delay\" };",
        "const int16 ModDigitMin [] = {  0  , 100  , 10 };",
        "const int16 ModDigitMax [] = {  0  , 200  , 200 };",
    }));
    EXPECT_EQ(lines.back(), "");
}

TEST(MenuArrays, AbsentWithoutTheMenu) {
    Settings s;
    s.ledOledMenu = false;
    // A mod that would bring rows is on, which shows that the menu switch alone decides whether
    // the arrays are written.
    s.ledDropShot = true;
    EXPECT_TRUE(MenuArrays(s).empty());
}

TEST(MenuArrays, ScriptNameLinesAreCopiedAsTyped) {
    Settings s;
    // An empty name still takes up its entry as "", so the entries after it keep their positions.
    s.edtLine1 = "";
    s.edtLine2 = "";
    EXPECT_EQ(MenuArrays(s)[6],
              "const string MiscString [] = {\"MOD\",\"ON\",\"OFF\",\"\",\"\",\"GPC Slot:\",\"Enabled\",\"Disabled\",\"Mod Toggle On/Off\"};");
    s.edtLine1 = "My \"Best\"";
    EXPECT_EQ(MenuArrays(s)[6],
              "const string MiscString [] = {\"MOD\",\"ON\",\"OFF\",\"My \"Best\"\",\"\",\"GPC Slot:\",\"Enabled\",\"Disabled\",\"Mod Toggle On/Off\"};");
}

struct ArrayCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything; each works
    // only on the settings it is given.
    void (*change)(Settings&);
    std::vector<std::string> arrays;
};

TEST(MenuArrays, PresentRowsMakeTheEntries) {
    // The lines are compared character by character, and the blanks before a comma differ between
    // rows: " , " after some entries, "  , " after others. A row that several mods need appears
    // once, and a mod can bring a value row that another mod uses too, as smart shot brings the
    // drop-shot wait. A switch row may also come without any value row, as the build tracker does
    // until re-sync is on.
    const ArrayCase cases[] = {
        {"no present row", [](Settings&) {},
         {"const string ModToggle [] = {\"\" };", "const string ModValue [] = {\"\" };",
          "const int16 ModDigitMin [] = {  0 };", "const int16 ModDigitMax [] = {  0 };"}},
        {"rows shared by both polar assists appear once",
         [](Settings& s) { s.ledZIBPolar = s.ledPolarAssist = true; },
         {"const string ModToggle [] = {\"\" , \"Polar Aim Assist\"  , \"Zib Polar Assist\"  , \"Polar RadiusBoost\"  , \"Polar Angle Boost\" };",
          "const string ModValue [] = {\"\"  , \"Polar/Zib Radius\"  , \"Polar/Zib Angle\"  , \"Polar/Zib Boost R\"  , \"Polar/Zib Boost A\"  , \"Polar/Zib AA Rel\" };",
          "const int16 ModDigitMin [] = {  0  , 1  , 5  , 1  , 1  , 1 };",
          "const int16 ModDigitMax [] = {  0  , 50  , 180  , 20  , 80  , 80 };"}},
        {"negative bounds keep their sign", [](Settings& s) { s.ledElippsePolarAssist = true; },
         {"const string ModToggle [] = {\"\"  , \"Elippse Polar Aim\" };",
          "const string ModValue [] = {\"\"  , \"Elippse Radius RX\"  , \"Elippse Radius RY\"  , \"Elippse Angle Low\"  , \"Elippse AngleHigh\"  , \"PolarProgDyna Rel\" };",
          "const int16 ModDigitMin [] = {  0  , 1  , 1  , -360  , -360  , 1 };",
          "const int16 ModDigitMax [] = {  0  , 50  , 50  , 360  , 360  , 80 };"}},
        {"short entries, the last one too (wall take brings the pickaxe hold)",
         [](Settings& s) { s.ledEditShot = s.ledWallTake = true; },
         {"const string ModToggle [] = {\"\"  , \" Edit Shot Reset\" , \"    Wall Take\" };",
          "const string ModValue [] = {\"\"  , \"InstaPickaxe Hold\"  , \"Edit Shot Hold\" , \"Wall Take Hold\" };",
          "const int16 ModDigitMin [] = {  0  , 20  , 10  , 20 };",
          "const int16 ModDigitMax [] = {  0  , 250  , 250  , 250 };"}},
        {"short first entry", [](Settings& s) { s.ledDropShot = true; },
         {"const string ModToggle [] = {\"\" , \"    Drop Shot\" };",
          "const string ModValue [] = {\"\"  , \"  Drop Shot Wait\" };",
          "const int16 ModDigitMin [] = {  0  , 40 };", "const int16 ModDigitMax [] = {  0  , 1500 };"}},
        {"smart shot alone brings the drop-shot wait", [](Settings& s) { s.ledSmartShot = true; },
         {"const string ModToggle [] = {\"\"  , \"    Smart Shot\" };",
          "const string ModValue [] = {\"\"  , \"  Drop Shot Wait\"  , \" Smart Shot Wait\" };",
          "const int16 ModDigitMin [] = {  0  , 40  , 50 };", "const int16 ModDigitMax [] = {  0  , 1500  , 3000 };"}},
        {"instant pickaxe alone", [](Settings& s) { s.LedInstantPickaxe = true; },
         {"const string ModToggle [] = {\"\"  , \" Instant Pickaxe\" };",
          "const string ModValue [] = {\"\"  , \"InstaPickaxe Hold\" };",
          "const int16 ModDigitMin [] = {  0  , 20 };", "const int16 ModDigitMax [] = {  0  , 250 };"}},
        {"build tracker without re-sync has no value row",
         [](Settings& s) { s.ledBuildTrack = true; s.cyAdvLed49 = false; },
         {"const string ModToggle [] = {\"\"  , \"   Build Track\" };", "const string ModValue [] = {\"\" };",
          "const int16 ModDigitMin [] = {  0 };", "const int16 ModDigitMax [] = {  0 };"}},
        {"build tracker with re-sync", [](Settings& s) { s.ledBuildTrack = s.cyAdvLed49 = true; },
         {"const string ModToggle [] = {\"\"  , \"   Build Track\" };",
          "const string ModValue [] = {\"\"  , \"BuildTrackSynTime\" };",
          "const int16 ModDigitMin [] = {  0  , 1000 };", "const int16 ModDigitMax [] = {  0  , 9000 };"}},
        {"re-sync alone adds nothing", [](Settings& s) { s.ledBuildTrack = false; s.cyAdvLed49 = true; },
         {"const string ModToggle [] = {\"\" };", "const string ModValue [] = {\"\" };",
          "const int16 ModDigitMin [] = {  0 };", "const int16 ModDigitMax [] = {  0 };"}},
    };
    for (const ArrayCase& c : cases) {
        // Each case starts from fresh settings without rows, so no change carries over to the next
        // case.
        Settings s = WithoutRows();
        c.change(s);
        // The case's name is printed on failure, since all cases fail at this same line.
        EXPECT_TRUE(LinesEqual(ArrayLines(s), c.arrays)) << c.what;
    }
}

void SetAllSwitches(Settings& s, bool on) {
    // Goes through the descriptor table instead of naming switches, so a new switch in the table
    // is covered without a change here. The kind is tested first because std::get throws when the
    // member is not a pointer to a bool.
    for (const SettingDescriptor& d : SettingDescriptors())
        if (d.kind == Kind::Switch) s.*std::get<bool Settings::*>(d.member) = on;
}

std::size_t Count(const std::string& text, std::string_view what) {
    std::size_t n = 0;
    // The search moves on by one character, so matches that share a blank both count: " , , "
    // holds " , " twice.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(MenuArrays, EveryRowWithEverySwitchOn) {
    Settings s;
    // This turns on the menu switch as well, which ArrayLines needs.
    SetAllSwitches(s, true);
    const std::vector<std::string> arrays = ArrayLines(s);
    // Each text entry has two quotes, hence the halving.
    EXPECT_EQ(Count(arrays[0], "\"") / 2, 52u);  // placeholder and 51 names
    EXPECT_EQ(Count(arrays[1], "\"") / 2, 79u);
    // The number arrays have no quotes, so separators are counted: 79 entries, the placeholder
    // among them, have 78 between them. A row added to the lists changes these totals.
    EXPECT_EQ(Count(arrays[2], " , "), 78u);
    EXPECT_EQ(Count(arrays[3], " , "), 78u);
}

// Every section built from the two lists agrees with the others: the counts,
// the array entries, the value variables and the switch variables.
TEST(ModLists, SectionsAgreeForRandomSettings) {
    // A fixed seed gives the same 300 settings in each run, so a failure can be repeated.
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        Settings s;
        // About one switch in three is on, which leaves gaps in the lists. That is where a number
        // taken from the full table would differ from a position among the present rows.
        for (const SettingDescriptor& d : SettingDescriptors())
            if (d.kind == Kind::Switch) s.*std::get<bool Settings::*>(d.member) = random() % 3 == 0;
        // Set after the random choice, because without the menu there would be no arrays to
        // compare.
        s.ledOledMenu = true;

        Script out;
        EmitMenuArrays(s, ComputePresentRows(s), out);
        EmitButtonDefines(s, out);
        EmitScriptVariables(s, ComputePresentRows(s), out);
        EmitModValues(s, ComputePresentRows(s), out);
        const ToggleNumbers numbers = EmitModToggles(s, ComputePresentRows(s), out);
        const std::vector<std::string>& lines = out.all();

        const PresentRows present = ComputePresentRows(s);
        const std::size_t toggles = present.toggleRows.size(), values = present.valueRows.size();
        const int toggleArray = FindLine(lines, "*/") + 4;
        // One more than the present rows, for the placeholder. The number arrays need no such
        // addition, because n values after a placeholder have exactly n separators.
        EXPECT_EQ(Count(lines[toggleArray], "\"") / 2, toggles + 1);
        EXPECT_EQ(Count(lines[toggleArray + 1], "\"") / 2, values + 1);
        EXPECT_EQ(Count(lines[toggleArray + 2], " , "), values);
        EXPECT_EQ(Count(lines[toggleArray + 3], " , "), values);
        // The two limits in the script count rows without the placeholder, so each is also the
        // index of the last entry in its array.
        EXPECT_NE(FindLine(lines, "define IndexMaxSwitches = " + std::to_string(toggles) + ";"), -1);
        EXPECT_NE(FindLine(lines, "define IndexMaxValues   = " + std::to_string(values) + ";"), -1);

        // The value variables follow this line in the order of the present rows. Only the start of
        // each is compared, with the row's prefix.
        const int modDigit = FindLine(lines, "int ModDigit;");
        for (std::size_t k = 0; k < values; ++k)
            EXPECT_EQ(lines[modDigit + 1 + k].rfind(ModValueRowAt(present.valueRows[k]).prefix, 0), 0u);
        // An empty line directly after the last variable shows that there is none too many.
        EXPECT_EQ(lines[modDigit + 1 + values], "");

        const int modSwitch = FindLine(lines, "int ModSwitch;");
        for (std::size_t k = 0; k < toggles; ++k) {
            const ModToggleRow& row = ModToggleRowAt(present.toggleRows[k]);
            EXPECT_EQ(lines[modSwitch + 1 + k].rfind(row.prefix, 0), 0u);
            // A recorded row gets its position among the present rows counted from 1, which is its
            // index in ModToggle behind the placeholder: the third present row has number 3. A
            // present row that is not recorded gives 0 but still uses up its position, so the rows
            // after it are not renumbered.
            EXPECT_EQ(numbers.at(row.row), row.recorded ? static_cast<int>(k + 1) : 0);
        }
        // The switch variables end in an empty line just as the value variables do, so a surplus
        // one would show here.
        EXPECT_EQ(lines[modSwitch + 1 + toggles], "");
    }
}

}  // namespace
}  // namespace padwright
