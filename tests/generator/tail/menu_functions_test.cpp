// The OLED menu's functions: the fixed blocks, the screen-saver restart, the
// two forms of the value limits and the mod monitor's blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/emitters.h"
#include "support/test_support.h"

namespace padwright {
namespace {

using testing::BracesBalance;
using testing::LinesEqual;
using Lines = std::vector<std::string>;

// What varies in the step (the golden corpus pins the fixed text around it):
// the saver restart, and each value limit plain or calling the mod monitor.
const Lines kSaverRestart = {
    "",
    "        if (!MainMenu) { ",
    "            ScreenTime = 1; ",
    "            Saver = 1; ",
    "            Clear = On;",
    "        } ",
};

// Lines are compared exactly, and this form is indented with blanks where the plain one below uses
// tabs. The call to ModMonitor has to stand before the return, which would leave the function
// without it.
const Lines kUpperLimitMonitored = {
    "            if (ModVal >= ModValMax){ ",
    "                ModMonitor(ModValLbl);",
    "                    return ModValMax;",
    "            }",
};

// Kept as a block of one line because it is used in two ways: as a block to look for, and through
// its entry 0 as the line that Replaced exchanges.
const Lines kUpperLimitPlain = {
    "\t\t\tif (ModVal >= ModValMax) return ModValMax;",
};

const Lines kLowerLimitMonitored = {
    "\t\t\t\tif (ModVal <= ModValMin){",
    "\t\t\t\t\tModMonitor(ModValLbl);",
    "\t\t\t\t\t\treturn ModValMin;",
    "\t\t\t\t}",
};

const Lines kLowerLimitPlain = {
    "\t\t\t\tif (ModVal <= ModValMin) return ModValMin;",
};

// The monitor for two aim assists with toggle numbers 1 and 2. A block switches off the other mod
// and not its own: number 1 belongs to the polar assist, so its block clears ZibPolarAssist. The
// second block is indented four blanks deeper than the first.
const Lines kExample = {
    "function ModMonitor (Mon) {",
    "    ",
    "    if (Mon == ModToggle[1]) { ",
    "        ZibPolarAssist  = Off;",
    "    }",
    "        if (Mon == ModToggle[2]) { ",
    "            PolarAimAssist  = Off;",
    "        }",
    "} ",
    "   ",
};

Lines Emitted(const Settings& s, const ToggleNumbers& toggles = {}) {
    Script out;
    EmitMenuFunctions(s, toggles, out);
    return out.all();
}

// The row is the mod's place in the list, the number is what the script writes as the index of
// ModToggle: {29, 13} makes the mod of row 29 appear as ModToggle[13]. Rows not given keep what
// ToggleNumbers starts with.
ToggleNumbers Toggles(std::initializer_list<std::pair<int, int>> rowAndNumber) {
    ToggleNumbers t;
    for (auto [row, number] : rowAndNumber) t.byRow[row] = number;
    return t;
}

TEST(MenuFunctions, NothingWithoutTheOledMenu) {
    Settings s;
    s.ledOledMenu = false;
    s.ledScreenSaver = true;
    s.ledRapidFire = true;
    // The saver, an adjustable mod and its toggle number are all there, so the empty result shows
    // that the menu switch governs the whole step.
    EXPECT_TRUE(Emitted(s, Toggles({{26, 1}})).empty());
}

// The names of the functions these lines define, in order.
Lines FunctionNames(const Lines& lines) {
    Lines names;
    // The name runs from index 9 to the first blank or "(": in "function Grid () { " the blank is
    // at 13, which leaves four characters.
    for (const std::string& l : lines)
        if (l.rfind("function ", 0) == 0) names.push_back(l.substr(9, l.find_first_of(" (", 9) - 9));
    return names;
}

// `lines` with each line equal to `from` replaced by the lines `to`.
Lines Replaced(const Lines& lines, const std::string& from, const Lines& to) {
    // A line has to match exactly, and is exchanged wherever it occurs. Without a match the copy
    // comes back unchanged and nothing is reported here; it is the caller's comparison that then
    // fails.
    Lines out;
    for (const std::string& l : lines) {
        if (l == from) out.insert(out.end(), to.begin(), to.end());
        else out.push_back(l);
    }
    return out;
}

TEST(MenuFunctions, WithoutAdjustableModsTheLimitsReturnAtOnceAndNoMonitorIsWritten) {
    const Lines got = Emitted(Settings{});
    EXPECT_TRUE(LinesEqual(FunctionNames(got), {"BlockButton", "MenuToggle", "PrintMod", "Grid", "Scroll",
                                                "FindDigit", "DigitValue", "CenterMod"}));
    EXPECT_TRUE(testing::ContainsBlock(got, kUpperLimitPlain));
    EXPECT_TRUE(testing::ContainsBlock(got, kLowerLimitPlain));
    EXPECT_EQ(testing::FindLine(got, kUpperLimitMonitored[0]), -1);
    EXPECT_EQ(testing::FindLine(got, kLowerLimitMonitored[0]), -1);
    // Entry 1 is searched for because entry 0 of the block is an empty line and would tell
    // nothing.
    EXPECT_EQ(testing::FindLine(got, kSaverRestart[1]), -1);
    EXPECT_TRUE(BracesBalance(got));
}

TEST(MenuFunctions, TheScreenSaverIsRestartedWhenLeavingTheMainPage) {
    // The restart closes MenuToggle: it stands before the function's last two lines.
    const Lines base = Emitted(Settings{});
    const std::string printModHead =
        "function PrintMod (ModVal,ModValMin,ModValMax,ModValInc,IndexMin,IndexMax,ModValLbl) { ";
    // PrintMod comes straight after MenuToggle, so its header less two is the place in front of
    // MenuToggle's closing lines. The assertion below keeps that position from falling before the
    // first line.
    const int printMod = testing::FindLine(base, printModHead);
    ASSERT_GE(printMod, 2);
    Lines expected = base;
    expected.insert(expected.begin() + printMod - 2, kSaverRestart.begin(), kSaverRestart.end());
    Settings s;
    s.ledScreenSaver = true;
    EXPECT_TRUE(LinesEqual(Emitted(s), expected));
    EXPECT_TRUE(BracesBalance(Emitted(s)));
}

TEST(MenuFunctions, WithAdjustableModsTheLimitsCallTheMonitor) {
    Settings s;
    s.ledPolarAssist = true;
    s.ledZIBPolar = true;
    s.ledScreenSaver = true;
    // The saver is on in the base as well, so that the limits and the monitor are the only
    // differences left to build.
    Settings plain;
    plain.ledScreenSaver = true;
    // Both limits call the monitor, which stands before Grid.
    Lines expected = Replaced(Emitted(plain), kUpperLimitPlain[0], kUpperLimitMonitored);
    expected = Replaced(expected, kLowerLimitPlain[0], kLowerLimitMonitored);
    // Grid has to be looked up after the replacements. They turn one line into four and push down
    // what follows, so an index taken earlier would put the monitor inside PrintMod.
    const int grid = testing::FindLine(expected, "function Grid () { ");
    ASSERT_GE(grid, 0);
    expected.insert(expected.begin() + grid, kExample.begin(), kExample.end());
    const Lines got = Emitted(s, Toggles({{1, 1}, {2, 2}}));
    EXPECT_TRUE(LinesEqual(got, expected));
    EXPECT_TRUE(BracesBalance(got));
}

// The mod monitor stands between the end of PrintMod and Grid.
Lines MonitorOf(const Lines& got) {
    // This return is the first of PrintMod's last three lines. Adding 3 steps over it and the two
    // closing lines, to the header of the monitor.
    const int printModEnd = testing::FindLine(got, "\treturn ModVal;");
    const int grid = testing::FindLine(got, "function Grid () { ");
    // Stands in for a range that could not be formed: the comparison in the test then fails and
    // shows the reason as its text.
    if (printModEnd < 0 || grid < 0) return {"(PrintMod or Grid missing)"};
    return Lines(got.begin() + printModEnd + 3, got.begin() + grid);
}

struct MonitorCase {
    const char* what;
    // A vector owns its pointers. The cases are copied into a std::vector, and an initializer_list
    // held here would be left referring to an array that is gone after the initialisation.
    std::vector<bool Settings::*> on;
    ToggleNumbers toggles;
    Lines blocks;  // between the function's opening two lines and its closing two
};

// A mod's block switches off the other mods of its own group that are included. Aim abuse,
// anti-recoil and fire keep table order. Among the aim assists, mod 1 takes the place the block's
// own mod would have: with numbers 1, 4, 5 and 6, block 5 belongs to the ellipse mod and reads
// PolarProgAssist, PolarAimAssist, LegacyAssist. A mod alone in its group still gets a block, with
// nothing in it.
TEST(MenuFunctions, ModMonitorBlocks) {
    const std::vector<MonitorCase> cases = {
        {"one mod alone: no Off line; mod 20 is even, so eight blanks and no blank after the brace",
         {&Settings::ledRapidFire},
         Toggles({{26, 1}}),
         {
             "        if (Mon == ModToggle[1]) {",
             "        }",
         }},
        {"aim assists: mod 1 in the place of the block's own mod",
         {&Settings::ledPolarAssist, &Settings::ledPolarProgAssist, &Settings::ledElippsePolarAssist,
          &Settings::ledLegacyAssist},
         Toggles({{1, 1}, {5, 4}, {7, 5}, {13, 6}}),
         {
             "    if (Mon == ModToggle[1]) { ",
             "        PolarProgAssist = Off;",
             "        EllipsePolarAim = Off;",
             "        LegacyAssist    = Off;",
             "    }",
             "    if (Mon == ModToggle[4]) { ",
             "        PolarAimAssist  = Off;",
             "        EllipsePolarAim = Off;",
             "        LegacyAssist    = Off;",
             "    }",
             "    if (Mon == ModToggle[5]) { ",
             "        PolarProgAssist = Off;",
             "        PolarAimAssist  = Off;",
             "        LegacyAssist    = Off;",
             "    }",
             "    if (Mon == ModToggle[6]) { ",
             "        PolarProgAssist = Off;",
             "        EllipsePolarAim = Off;",
             "        PolarAimAssist  = Off;",
             "    }",
         }},
        {"aim abuse: the other three in table order, indentation alternating",
         {&Settings::ledDynamicAA, &Settings::ledAdaptiveAA, &Settings::ledLegacyAA, &Settings::ledVurnAA},
         Toggles({{14, 1}, {15, 2}, {16, 3}, {17, 4}}),
         {
             "        if (Mon == ModToggle[1]) {",
             "            AdaptiveAbuse   = Off;",
             "            LegacyAimAbuse  = Off;",
             "            VurnAimAbuse    = Off;",
             "        }",
             "    if (Mon == ModToggle[2]) {",
             "        DynamicAimAbuse = Off;",
             "        LegacyAimAbuse  = Off;",
             "        VurnAimAbuse    = Off;",
             "    }",
             "        if (Mon == ModToggle[3]) {",
             "            DynamicAimAbuse = Off;",
             "            AdaptiveAbuse   = Off;",
             "            VurnAimAbuse    = Off;",
             "        }",
             "    if (Mon == ModToggle[4]) {",
             "        DynamicAimAbuse = Off;",
             "        AdaptiveAbuse   = Off;",
             "        LegacyAimAbuse  = Off;",
             "    }",
         }},
        {"groups stay apart; anti-recoil and fire members list only their own group",
         {&Settings::ledZIBPolar, &Settings::ledARSmart, &Settings::ledARPolar, &Settings::ledDynamicFire,
          &Settings::ledBurstFire},
         Toggles({{2, 1}, {19, 4}, {21, 5}, {27, 12}, {29, 13}}),
         {
             "        if (Mon == ModToggle[1]) { ",
             "        }",
             "    if (Mon == ModToggle[4]) {",
             "        VurnPolarRecoil = Off;",
             "    }",
             "    if (Mon == ModToggle[5]) {",
             "        SmartAntiRecoil = Off;",
             "    }",
             "    if (Mon == ModToggle[12]) {",
             "        BurstFire       = Off;",
             "    }",
             "    if (Mon == ModToggle[13]) {",
             "        DynaRapidFire   = Off;",
             "    }",
         }},
    };
    for (const MonitorCase& c : cases) {
        SCOPED_TRACE(c.what);
        Settings s;
        // The mods are added to the default settings, which have the menu on and no adjustable
        // mod, so the blocks come from the case alone.
        for (bool Settings::*m : c.on) s.*m = true;
        const Lines got = Emitted(s, c.toggles);
        Lines expected = {"function ModMonitor (Mon) {", "    "};
        expected.insert(expected.end(), c.blocks.begin(), c.blocks.end());
        expected.insert(expected.end(), {"} ", "   "});
        EXPECT_TRUE(LinesEqual(MonitorOf(got), expected));
        // A single adjustable mod is enough for the monitored limits, even in the first case,
        // where its block is empty.
        EXPECT_TRUE(testing::ContainsBlock(got, kUpperLimitMonitored));
        EXPECT_TRUE(testing::ContainsBlock(got, kLowerLimitMonitored));
        EXPECT_TRUE(BracesBalance(got));
    }
}

TEST(MenuFunctions, ModMonitorWithEveryAdjustableModOn) {
    Settings s;
    for (bool Settings::*m :
         {&Settings::ledPolarAssist, &Settings::ledZIBPolar, &Settings::ledPolarProgAssist,
          &Settings::ledDynamicPolarAssist, &Settings::ledElippsePolarAssist, &Settings::ledPolarDynamicAssist,
          &Settings::ledProgAssist, &Settings::ledVurnAssist, &Settings::ledFalloffAssist, &Settings::ledVelkoAssist,
          &Settings::ledLegacyAssist, &Settings::ledDynamicAA, &Settings::ledAdaptiveAA, &Settings::ledLegacyAA,
          &Settings::ledVurnAA, &Settings::ledARLegacy, &Settings::ledARSmart, &Settings::ledARProgression,
          &Settings::ledARPolar, &Settings::ledRapidFire, &Settings::ledDynamicFire, &Settings::ledSmartFire,
          &Settings::ledBurstFire})
        s.*m = true;
    // Every row of the list present: the toggle number is the row itself.
    ToggleNumbers t;
    // Numbers are given to 51 rows while 23 mods are on, so the count below also shows that a
    // number by itself writes no block.
    for (int row = 1; row <= 51; ++row) t.byRow[row] = row;
    // The 11 aim assists form one group: header, ten other mods and brace make 12 lines. The
    // remaining 12 mods form three groups of four: header, three others and brace make 5. That is
    // 132 + 60 + 4 = 196 lines.
    const Lines monitor = MonitorOf(Emitted(s, t));
    // 23 blocks: 11 of 12 lines, 12 of 5 lines, and the four lines around them.
    ASSERT_EQ(monitor.size(), 11u * 12 + 12u * 5 + 4);
    // PolarAimAssist is second here, after ZibPolarAssist, because it fills the place of
    // PolarProgAssist, the block's own mod; the others follow in table order.
    const Lines polarProgBlock = {
        "    if (Mon == ModToggle[5]) { ",
        "        ZibPolarAssist  = Off;",
        "        PolarAimAssist  = Off;",
        "        DynaPolarProgAA = Off;",
        "        EllipsePolarAim = Off;",
        "        DynamicPolarAim = Off;",
        "        ProgressionAA   = Off;",
        "        VurnAimAssist   = Off;",
        "        FallOffAA       = Off;",
        "        VelkoStickyAA   = Off;",
        "        LegacyAssist    = Off;",
        "    }",
    };
    const Lines burstBlock = {
        "    if (Mon == ModToggle[29]) {",
        "        RapidFire       = Off;",
        "        DynaRapidFire   = Off;",
        "        SmartRapidFire  = Off;",
        "    }",
    };
    // After the two opening lines come blocks of 12 lines, so the third covers indices 26 to 37.
    // The size asserted above keeps both slices inside the monitor.
    EXPECT_TRUE(LinesEqual(Lines(monitor.begin() + 2 + 2 * 12, monitor.begin() + 2 + 3 * 12), polarProgBlock));
    // Counted from the end: the function's two closing lines, then the five lines of the last
    // block.
    EXPECT_TRUE(LinesEqual(Lines(monitor.end() - 2 - 5, monitor.end() - 2), burstBlock));
}

TEST(MenuFunctions, TheStepEndsWithCenterModsBlock) {
    Settings s;
    const Lines got = Emitted(s);
    ASSERT_GE(got.size(), 2u);
    // This last line holds three blanks and is not empty, just like the one that closes
    // ModMonitor. A comparison with "" would fail.
    EXPECT_EQ(got.back(), "   ");
    EXPECT_EQ(got[got.size() - 2], "} ");
}

}  // namespace
}  // namespace padwright
