// The whole texts of the savers that the golden corpus never reaches, and
// the order of the Functions section inside whole scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/emitters.h"
#include "generator/frame.h"
#include "support/test_support.h"
#include "settings/model.h"
#include "settings/settings.h"

namespace padwright {
namespace {

using testing::EverySwitchOff;
using testing::With;
using testing::LinesEqual;
using Lines = std::vector<std::string>;
using Switch = bool Settings::*;

const Lines kBanner = {
    "/* ",
    " .~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~. ",
    "(                   Functions                        ) ",
    " `-~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~-* ",
    "*/ ",
    "",
};

const Lines kTextScroll = {
    "function Saver () {",
    "        if (Saver) { ",
    "",
    "        TimeS += get_rtime();",
    "",
    "    for(ii = 0; ii <= 10; ii++) { ",
    "        putc_oled(1,Saver_Scroll[0][ii]);",
    "        puts_oled(LineA + -30 + ii * 7, 2, 0,1,1);",
    "    }",
    "",
    "    for(jj = 0; jj <= 10; jj++) { ",
    "        putc_oled(1,Saver_Scroll[1][jj]);",
    "        puts_oled(LineA + 100 + jj * 7, 15, 0,1,1);",
    "    }",
    "    ",
    "    for(ll = 0; ll <= 10; ll++) { ",
    "        putc_oled(1,Saver_Scroll[2][ll]);",
    "        puts_oled(LineB + -50 + ll * 7, 28, 0,1,1);",
    "    }",
    "    ",
    "    for(oo = 0; oo <= 10; oo++) { ",
    "        putc_oled(1,Saver_Scroll[3][oo]);",
    "        puts_oled(LineC + 10 + oo * 7, 41, 0,1,1);",
    "    }",
    "    ",
    "    for(xx = 0; xx <= 10; xx++) { ",
    "        putc_oled(1,Saver_Scroll[4][xx]);",
    "        puts_oled(LineC + 127 + xx * 7, 53, 0,1,1);",
    "    }",
    "    ",
    "        if (TimeS == 50) {",
    "            LineA +=2;",
    "            LineB -=2;",
    "            LineC +=1;",
    "            TimeS = 0;",
    "        }",
    "    }",
    "    ",
    "    if (!Saver)",
    "        cls_oled(0);",
    "}",
    "",
};

const Lines kSymbolBouncer = {
    "function Saver () {",
    "    ",
    "    if (Saver) { ",
    "",
    "        putc_oled(1,CROSS);",
    "        puts_oled(5,Symbol[1],0,1,1);",
    "        puts_oled(35,Symbol[5],0,1,1);",
    "    ",
    "        putc_oled(1,CIRCLE);",
    "        puts_oled(14,Symbol[2],0,1,1);",
    "        puts_oled(44,Symbol[6],0,1,1);",
    "    ",
    "        putc_oled(1,SQUARE);",
    "        puts_oled(23,Symbol[3],0,1,1);    ",
    "        puts_oled(53,Symbol[7],0,1,1);",
    "    ",
    "        putc_oled(1,TRIANGLE);",
    "        puts_oled(37,Symbol[4],0,1,1);",
    "        puts_oled(61,Symbol[8],0,1,1);",
    "    ",
    "        putc_oled(1,UP);",
    "        puts_oled(49,Symbol[9],0,1,1);",
    "        puts_oled(95,Symbol[11],0,1,1);",
    "    ",
    "        putc_oled(1,DOWN);",
    "        puts_oled(30,Symbol[10],0,1,1);",
    "        puts_oled(82,Symbol[12],0,1,1);",
    "    ",
    "        putc_oled(1,LEFT);",
    "        puts_oled(67,Symbol[13],0,1,1);",
    "        puts_oled(101,Symbol[16],0,1,1);    ",
    "    ",
    "        putc_oled(1,RIGHT);",
    "        puts_oled(76,Symbol[14],0,1,1);",
    "        puts_oled(110,Symbol[17],0,1,1);",
    "    ",
    "        putc_oled(1,MENU);",
    "        puts_oled(85,Symbol[15],0,1,1);",
    "        puts_oled(119,Symbol[18],0,1,1);",
    "    ",
    "    if (Symbol[1] == 0) A1T = 1; if (A1T == 1) Symbol[1] +=2;",
    "    if (Symbol[1] == 64) A1T = 0; if (A1T == 0) Symbol[1] --;",
    "    if (Symbol[2] == 0) B1T = 1; if (B1T == 1) Symbol[2] ++;",
    "    if (Symbol[2] == 64) B1T = 0; if (B1T == 0) Symbol[2] --;",
    "    if (Symbol[3] == 0) X1T = 1; if (X1T == 1) Symbol[3] ++;",
    "    if (Symbol[3] == 64) X1T = 0; if (X1T == 0) Symbol[3] -=2;",
    "    if (Symbol[4] == 0) Y1T = 1; if (Y1T == 1) Symbol[4] ++;",
    "    if (Symbol[4] == 64) Y1T = 0; if (Y1T == 0) Symbol[4] --;",
    "    if (Symbol[5] == 0) A2T = 1; if (A2T == 1) Symbol[5] ++;",
    "    if (Symbol[5] == 64) A2T = 0; if (A2T == 0) Symbol[5] --;",
    "    if (Symbol[6] == 0) B2T = 1; if (B2T == 1) Symbol[6] ++;",
    "    if (Symbol[6] == 64) B2T = 0; if (B2T == 0) Symbol[6] --;",
    "    if (Symbol[7] == 0) X2T = 1; if (X2T == 1) Symbol[7] ++;",
    "    if (Symbol[7] == 64) X2T = 0; if (X2T == 0) Symbol[7] --;",
    "    if (Symbol[8] == 0) Y2T = 1; if (Y2T == 1) Symbol[8] ++;",
    "    if (Symbol[8] == 64) Y2T = 0; if (Y2T == 0) Symbol[8] --;",
    "    if (Symbol[9] == 0) U1T = 1; if (U1T == 1) Symbol[9] ++;",
    "    if (Symbol[9] == 64) U1T = 0; if (U1T == 0) Symbol[9] --;",
    "    if (Symbol[10] == 0) D1T = 1; if (D1T == 1) Symbol[10] ++;",
    "    if (Symbol[10] == 64) D1T = 0; if (D1T == 0) Symbol[10] --;",
    "    if (Symbol[11] == 0) U2T = 1; if (U2T == 1) Symbol[11] ++;",
    "    if (Symbol[11] == 64) U2T = 0; if (U2T == 0) Symbol[11] --;",
    "    if (Symbol[12] == 0) D2T = 1; if (D2T == 1) Symbol[12] ++;",
    "    if (Symbol[12] == 64) D2T = 0; if (D2T == 0) Symbol[12] --;",
    "    if (Symbol[13] == 0) L1T = 1; if (L1T == 1) Symbol[13] ++;",
    "    if (Symbol[13] == 64) L1T = 0; if (L1T == 0) Symbol[13] --;",
    "    if (Symbol[14] == 0) R1T = 1; if (R1T == 1) Symbol[14] ++;",
    "    if (Symbol[14] == 64) R1T = 0; if (R1T == 0) Symbol[14] --;",
    "    if (Symbol[15] == 0) M1T = 1; if (M1T == 1) Symbol[15] ++;",
    "    if (Symbol[15] == 64) M1T = 0; if (M1T == 0) Symbol[15] -=2;",
    "    if (Symbol[16] == 0) L2T = 1; if (L2T == 1) Symbol[16] ++;",
    "    if (Symbol[16] == 64) L2T = 0; if (L2T == 0) Symbol[16] -=2;",
    "    if (Symbol[17] == 0) R2T = 1; if (R2T == 1) Symbol[17] ++;    ",
    "    if (Symbol[17] == 64) R2T = 0; if (R2T == 0) Symbol[17] --;",
    "    if (Symbol[18] == 0) M2T = 1; if (M2T == 1) Symbol[18] ++;",
    "    if (Symbol[18] == 64) M2T = 0; if (M2T == 0) Symbol[18] --;",
    "    }",
    "    ",
    "    if (!Saver)",
    "        cls_oled(0);",
    "}",
    "",
};


// The names of the functions these lines define, in order.
Lines FunctionNames(const Lines& lines) {
    Lines names;
    for (const std::string& l : lines) {
        if (l.rfind("function ", 0) != 0) continue;
        std::size_t end = 9;
        while (end < l.size() && l[end] != ' ' && l[end] != '(') ++end;
        names.push_back(l.substr(9, end - 9));
    }
    return names;
}

TEST(SaverFunctionTexts, WholeSaverTexts) {
    struct Case {
        const char* type;
        const Lines* saver;
    };
    const Case cases[] = {
        {"Text Scroll", &kTextScroll},
        {"Symbol Bouncer", &kSymbolBouncer},
    };
    for (const Case& c : cases) {
        Settings s = With({&Settings::ledScreenSaver});
        s.cboSaverType = c.type;
        Script out;
        EmitSaverFunctions(s, out);
        const Lines lines = out.all();
        ASSERT_GT(lines.size(), c.saver->size()) << c.type;
        EXPECT_TRUE(LinesEqual(Lines(lines.begin(), lines.begin() + c.saver->size()), *c.saver)) << c.type;
        EXPECT_EQ(lines[c.saver->size()], "function ScreenTime () { ") << c.type;
    }
}

// The names of the functions from the Functions banner up to the menu
// functions, which open with BlockButton.
Lines FunctionsBeforeMenu(const Lines& script) {
    const int banner = testing::FindLine(script, kBanner[2]);
    const int menu = testing::FindLine(script, "function BlockButton (Button) { ");
    if (banner < 0 || menu < banner) return {};
    return FunctionNames(Lines(script.begin() + banner, script.begin() + menu));
}

TEST(FunctionsSection, OrderAndPlaceInWholeScripts) {
    struct Case {
        const char* what;
        std::initializer_list<Switch> on;
        const char* saverType;
        Lines functions;
    };
    const Case cases[] = {
        {"nothing", {}, "Pipe Flow", {}},
        {"saver type without the saver", {}, "Snow Effect", {}},
        {"one of each emitter",
         {&Settings::ledInstantTrap, &Settings::ledKillswitchToggle, &Settings::ledScreenSaver},
         "Snow Effect",
         {"DoubleTap", "get_released", "Toggle", "TimeToggle", "Saver", "ScreenTime"}},
        {"everything",
         {&Settings::ledBHop90, &Settings::ledEditAssist, &Settings::ledARLegacy, &Settings::ledARSmart,
          &Settings::ledARProgression, &Settings::ledProgAssist, &Settings::ledVurnAssist,
          &Settings::ledElippsePolarAssist, &Settings::cyAdvLed1, &Settings::ledKey, &Settings::ledLEDFlow,
          &Settings::ledScreenSaver},
         "Symbol Bouncer",
         {"DoubleTap", "get_released", "EditAssist", "Press", "LegacyAR", "PolarFlow", "Set_Val",
          "VurnProgressionV2", "VurnVersion2", "SetPolarVal", "Sin", "Cos", "SetPolarValue", "SetPolar",
          "Toggle", "TimeToggle", "key_press", "LedFlow", "Saver", "ScreenTime"}},
    };
    for (const Case& c : cases) {
        Settings s = With(c.on);
        s.cboSaverType = c.saverType;
        const Lines script = testing::GeneratedLines(s, {"12:00:00", "01/01/2024"});
        const int banner = testing::FindLine(script, kBanner[2]);
        ASSERT_GE(banner, 3) << c.what;
        // An empty line ends the combos; the banner and its empty line follow.
        EXPECT_EQ(script[banner - 3], "") << c.what;
        EXPECT_TRUE(LinesEqual(Lines(script.begin() + banner - 2, script.begin() + banner + 4), kBanner))
            << c.what;
        EXPECT_TRUE(LinesEqual(FunctionsBeforeMenu(script), c.functions)) << c.what;
        // Every function ends with one empty line, straight before the next.
        const int menu = testing::FindLine(script, "function BlockButton (Button) { ");
        ASSERT_GT(menu, banner) << c.what;
        EXPECT_EQ(script[menu - 1], "") << c.what;
        EXPECT_NE(script[menu - 2], "") << c.what;
    }
}

}  // namespace
}  // namespace padwright
