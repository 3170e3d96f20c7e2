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

// The fixed blocks of the step, as the script reads them.
const Lines kBlockAndMenuToggle = {
    "function BlockButton (Button) { ",
    "",
    "\tif (!get_ival(Button))",
    "\t\treturn; ",
    "\t\tset_val(Button,Off);",
    "} ",
    "  ",
    "function MenuToggle (Main,Vals,Indx,Print,Toggle) { ",
    "",
    "\tcls_oled(0); ",
    "\tMainMenu    = Main; ",
    "\tMenuValues  = Vals;",
    "\tModIndex    = Indx;",
    "\tUpdate      = Print;",
    "\tMenuSwitch  = Toggle;",
    "\tMenuTimeout = Off;",
};

const Lines kSaverRestart = {
    "",
    "        if (!MainMenu) { ",
    "            ScreenTime = 1; ",
    "            Saver = 1; ",
    "            Clear = On;",
    "        } ",
};

const Lines kMenuToggleEnd = {
    "}",
    "  ",
};

const Lines kPrintModHead = {
    "function PrintMod (ModVal,ModValMin,ModValMax,ModValInc,IndexMin,IndexMax,ModValLbl) { ",
    "",
    "\tif (Update) { ",
    " ",
    "\t\trect_oled(2,2,127,46,1,0); ",
    "\t\tGrid  (); ",
    "\t\tprintf(6,25,0,1,MiscString[0]);",
    "\t\tNumX = -43; NumY = 10; NumS = -1; ",
    "\t\tFindDigit(ModIndex,DigitValue(ModIndex));",
    "\t\tprintf(5,8,0,1,ModValLbl); ",
    "",
    "\t\tif (MenuValues) {",
    "",
    "\t\t\tNumX = 0; NumY = 0; NumS = 0;",
    "\t\t\tFindDigit(ModVal,DigitValue(ModVal));",
    "\t\t} ",
    "\t\t\tif (MenuSwitch) { ",
    " ",
    "\t\t\t\tif (ModVal) {",
    " ",
    "\t\t\t\t\tprintf(51,24,1,1,MiscString[1]); ",
    "\t\t\t\t}  ",
    "    \t\t\telse { ",
    "\t\t\t\t\tprintf(46,24,1,1,MiscString[2]); ",
    "\t\t\t\t} ",
    "\t\t\t} ",
    "\t\tUpdate = Off; ",
    "\t} ",
    "",
    "\tif (event_press(Up) || get_ival (Up) && get_ptime (Up) >= 450) {",
    " ",
    "\t\tUpdate = On;",
    "\t\tModVal += ModValInc;",
    "",
};

const Lines kUpperLimitMonitored = {
    "            if (ModVal >= ModValMax){ ",
    "                ModMonitor(ModValLbl);",
    "                    return ModValMax;",
    "            }",
};

const Lines kUpperLimitPlain = {
    "\t\t\tif (ModVal >= ModValMax) return ModValMax;",
};

const Lines kPrintModMiddle = {
    "\t} ",
    " ",
    "\t\tif (event_press(Down) || get_ival (Down) && get_ptime (Down) >= 450) { ",
    "",
    "\t\t\tUpdate = On;",
    "\t\t\tModVal -= ModValInc;",
    "",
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

const Lines kPrintModTail = {
    "\t\t}",
    "",
    "\tif (event_press(Right)) {",
    "",
    "\t\tUpdate = On;",
    "\t\tModIndex += 1;",
    " ",
    "\t\t\tif (ModIndex > IndexMax) ModIndex = IndexMin;",
    "\t}",
    "  ",
    "\t\tif (event_press(Left)) {",
    "\t\t\tUpdate = On;",
    "\t\t\tModIndex -= 1; ",
    " ",
    "\t\t\t\tif (ModIndex < IndexMin) ModIndex = IndexMax;",
    "\t\t} ",
    "\treturn ModVal;",
    "} ",
    " ",
};

const Lines kDisplayFunctions = {
    "function Grid () { ",
    "  ",
    "\tline_oled(126,20,2,20,2,1);",
    "\trect_oled(1,1,127,63,0,1); ",
    "\tline_oled(126,46,2,46,2,1);",
    "\tline_oled(28,20,28,46,2,1);",
    "}",
    " ",
    "function Scroll () {",
    "",
    "\t\tScrollTime += get_rtime();",
    "",
    "\tif (ScrollTime >= ScrollWait) {",
    "\t\tScrollWait = ScrollSpeed;",
    " ",
    "\t\tfor(ScrollIndex = 1; ScrollIndex <= 17; ScrollIndex++) { ",
    " ",
    "\t\t\tif(ScrollIndex + ScrollLine >= sizeof(Scroll)) {",
    "\t\t\t\tputc_oled(ScrollIndex,Scroll[ScrollIndex + (ScrollLine - sizeof(Scroll))]); ",
    "\t\t\t} ",
    "\t\t\t\telse {  ",
    "\t\t\t\t\tputc_oled(ScrollIndex,Scroll[ScrollIndex + ScrollLine]);",
    "\t\t\t\t} ",
    "\t\t} ",
    "\t\t\tputs_oled(ScrollX,ScrollY,0,ScrollIndex,1);",
    "\t\t\tScrollLine++; ",
    " ",
    "\tif(ScrollLine >= sizeof(Scroll)) {",
    "\t\tScrollLine = 0;",
    "\t} ",
    "\t\tScrollChar--; ",
    " ",
    "\t\tif(ScrollChar < 1) {",
    "\t\t\tScrollChar = 17; ",
    "\t\t\tScrollWait = ScrollDelay;",
    "\t\t}",
    "\t\tScrollTime = 0; ",
    "\t} ",
    "}  ",
    "    ",
    "function FindDigit (Digit,Digits) { ",
    " ",
    "\tif (Digit < 0) {  ",
    "\t\tputc_oled(Number,45);",
    "\t\tNumber += 1;",
    "\t\tDigit = abs(Digit);",
    "\t\tCount = 1;",
    "\t} ",
    "\telse  ",
    "\t\tCount = 0;",
    "    ",
    "\tif (Digits == 5) {  ",
    "\t\tputc_oled(Number,FontDigits[Digit / 10000]);",
    "\t\tDigit = Digit % 10000;",
    "\t\tNumber +=  1;",
    "\t} ",
    "\tif (Digits >= 4) {",
    "\t\tputc_oled(Number,FontDigits[Digit / 1000]);",
    "\t\tDigit = Digit % 1000; ",
    "\t\tNumber += 1;",
    "\t}  ",
    "\tif (Digits >= 3) { ",
    "\t\tputc_oled(Number,FontDigits[Digit / 100]); ",
    "\t\tDigit = Digit % 100; ",
    "\t\tNumber +=  1; ",
    "\t}  ",
    "\tif (Digits >= 2) { ",
    "\t\tputc_oled(Number,FontDigits[Digit / 10]); ",
    "\t\tDigit = Digit % 10;",
    "\t\tNumber += 1; ",
    "\t} ",
    "\t\tputc_oled(Number,FontDigits[Digit]); ",
    "\t\tputs_oled(CenterMod(Digits + Count,1) + NumX,25 + NumY,1 + NumS,Number,1);",
    "\t\tNumber = 1; ",
    "}   ",
    "    ",
    "function DigitValue (Number) { ",
    "   ",
    "    \tNumber = abs(Number);",
    "\tif (Number / 10000 > 0) return 5;",
    "\tif (Number /  1000 > 0) return 4; ",
    "\tif (Number /   100 > 0) return 3; ",
    "\tif (Number /    10 > 0) return 2; ",
    "\t\treturn 1;",
    "} ",
    "   ",
    "function CenterMod (Character,Font) { ",
    "    Position = Character * FontSize[Font][0];",
    "    Position = (127 - Position) / 2;",
    "\t\treturn Position;",
    "} ",
    "   ",
};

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
    EXPECT_TRUE(Emitted(s, Toggles({{26, 1}})).empty());
}

TEST(MenuFunctions, WithoutAdjustableModsTheLimitsReturnAtOnceAndNoMonitorIsWritten) {
    Settings s;
    const Lines got = Emitted(s);
    EXPECT_TRUE(LinesEqual(got, Joined({&kBlockAndMenuToggle, &kMenuToggleEnd, &kPrintModHead, &kUpperLimitPlain,
                                        &kPrintModMiddle, &kLowerLimitPlain, &kPrintModTail, &kDisplayFunctions})));
    EXPECT_TRUE(BracesBalance(got));
}

TEST(MenuFunctions, TheScreenSaverIsRestartedWhenLeavingTheMainPage) {
    Settings s;
    s.ledScreenSaver = true;
    const Lines got = Emitted(s);
    EXPECT_TRUE(LinesEqual(got, Joined({&kBlockAndMenuToggle, &kSaverRestart, &kMenuToggleEnd, &kPrintModHead,
                                        &kUpperLimitPlain, &kPrintModMiddle, &kLowerLimitPlain, &kPrintModTail,
                                        &kDisplayFunctions})));
    EXPECT_TRUE(BracesBalance(got));
}

TEST(MenuFunctions, WithAdjustableModsTheLimitsCallTheMonitor) {
    Settings s;
    s.ledPolarAssist = true;
    s.ledZIBPolar = true;
    s.ledScreenSaver = true;
    const Lines got = Emitted(s, Toggles({{1, 1}, {2, 2}}));
    EXPECT_TRUE(LinesEqual(got, Joined({&kBlockAndMenuToggle, &kSaverRestart, &kMenuToggleEnd, &kPrintModHead,
                                        &kUpperLimitMonitored, &kPrintModMiddle, &kLowerLimitMonitored,
                                        &kPrintModTail, &kExample, &kDisplayFunctions})));
    EXPECT_TRUE(BracesBalance(got));
}

// The mod monitor stands between the end of PrintMod and Grid.
Lines MonitorOf(const Lines& got) {
    const int printModEnd = testing::FindLine(got, "\treturn ModVal;");
    const int grid = testing::FindLine(got, "function Grid () { ");
    if (printModEnd < 0 || grid < 0) return {"(PrintMod or Grid missing)"};
    return Lines(got.begin() + printModEnd + 3, got.begin() + grid);
}

struct MonitorCase {
    const char* what;
    std::vector<bool Settings::*> on;
    ToggleNumbers toggles;
    Lines blocks;  // between the function's opening two lines and its closing two
};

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
        for (bool Settings::*m : c.on) s.*m = true;
        const Lines got = Emitted(s, c.toggles);
        Lines expected = {"function ModMonitor (Mon) {", "    "};
        expected.insert(expected.end(), c.blocks.begin(), c.blocks.end());
        expected.insert(expected.end(), {"} ", "   "});
        EXPECT_TRUE(LinesEqual(MonitorOf(got), expected));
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
    for (int row = 1; row <= 51; ++row) t.byRow[row] = row;
    const Lines monitor = MonitorOf(Emitted(s, t));
    // 23 blocks: 11 of 12 lines, 12 of 5 lines, and the four lines around them.
    ASSERT_EQ(monitor.size(), 11u * 12 + 12u * 5 + 4);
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
    EXPECT_TRUE(LinesEqual(Lines(monitor.begin() + 2 + 2 * 12, monitor.begin() + 2 + 3 * 12), polarProgBlock));
    EXPECT_TRUE(LinesEqual(Lines(monitor.end() - 2 - 5, monitor.end() - 2), burstBlock));
}

TEST(MenuFunctions, TheStepEndsWithCenterModsBlock) {
    Settings s;
    const Lines got = Emitted(s);
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got.back(), "   ");
    EXPECT_EQ(got[got.size() - 2], "} ");
}

}  // namespace
}  // namespace padwright
