// The screen-saver functions: one Saver of the chosen style, then ScreenTime.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generator/emitters.h"
#include "support/test_support.h"
#include "settings/settings.h"

namespace padwright {
namespace {

using testing::BracesBalance;
using testing::ContainsBlock;
using testing::FindLine;
using testing::LinesEqual;
using Lines = std::vector<std::string>;

Lines Savers(bool included, std::string_view type) {
    Settings s;
    s.ledScreenSaver = included;
    s.cboSaverType = std::string(type);
    Script out;
    EmitSaverFunctions(s, out);
    return out.all();
}

// The screen-time function, which follows every saver (the golden corpus pins
// its text), known by its opening line.
const std::string kScreenTime = "function ScreenTime () { ";

// Whether a line opens a Saver function.
bool OpensSaver(const std::string& line) { return line.rfind("function Saver ()", 0) == 0; }

TEST(SaverFunctions, SaverOffWritesNothingWhateverTheType) {
    for (std::string_view type : testing::SaverTypes()) EXPECT_TRUE(Savers(false, type).empty()) << type;
}

TEST(SaverFunctions, EachTypeWritesItsOwnSaverThenScreenTime) {
    struct Case {
        std::string_view type;
        std::size_t saverLines;
        Lines distinctive;  // a stretch of the style's own Saver
    };
    const Case cases[] = {
        {"Snow Effect", 24, {
            "function Saver () { ",
            "  ",
            "     if (Saver) { ",
            "        pixel_oled(Snow_x,Snow_y,Snow_c); ",
            "        combo_run(Snow);      ",
            "        Snow_t += get_rtime(); ",
        }},
        {"Text Scroll", 42, {
            "function Saver () {",
            "        if (Saver) { ",
            "",
            "        TimeS += get_rtime();",
            "",
            "    for(ii = 0; ii <= 10; ii++) { ",
            "        putc_oled(1,Saver_Scroll[0][ii]);",
            "        puts_oled(LineA + -30 + ii * 7, 2, 0,1,1);",
        }},
        {"Pipe Flow", 63, {
            "\t\tif(TimeL == 30) {            ",
            "  \t\t\tpixel_oled(X_POS1,Y_POS1,1);",
            "        \tpixel_oled(X_POS2,Y_POS2,1);",
            "             ",
            "             \tTimerP += 1;    Length -= 1;",
        }},
        {"Symbol Bouncer", 82, {
            "        putc_oled(1,CROSS);",
            "        puts_oled(5,Symbol[1],0,1,1);",
            "        puts_oled(35,Symbol[5],0,1,1);",
        }},
    };
    for (const Case& c : cases) {
        const Lines lines = Savers(true, c.type);
        const Lines screenTime = Savers(true, "no such style");
        ASSERT_EQ(lines.size(), c.saverLines + screenTime.size()) << c.type;
        EXPECT_TRUE(OpensSaver(lines[0])) << c.type;
        EXPECT_EQ(FindLine(lines, lines[0], 1), -1) << c.type << ": one Saver only";
        EXPECT_EQ(lines[c.saverLines - 1], "") << c.type;
        EXPECT_TRUE(ContainsBlock(lines, c.distinctive)) << c.type;
        EXPECT_TRUE(LinesEqual(Lines(lines.begin() + c.saverLines, lines.end()), screenTime)) << c.type;
        EXPECT_TRUE(BracesBalance(lines)) << c.type;
    }
}

TEST(SaverFunctions, TypeIsComparedExactly) {
    // Only the screen-time function without a matching type.
    for (std::string_view type : {"pipe flow", "Snow Effect ", ""}) {
        const Lines lines = Savers(true, type);
        ASSERT_FALSE(lines.empty()) << type;
        EXPECT_EQ(lines.front(), kScreenTime) << type;
        const auto opens = [](const std::string& l) { return l.rfind("function ", 0) == 0; };
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), opens), 1) << type;
        EXPECT_TRUE(BracesBalance(lines)) << type;
    }
}

TEST(SaverFunctions, PipeFlowIsTheDefault) {
    Settings s;
    s.ledScreenSaver = true;
    const Lines lines = EmittedLines(EmitSaverFunctions, s);
    EXPECT_TRUE(LinesEqual(lines, Savers(true, "Pipe Flow")));
    for (std::string_view other : testing::SaverTypes()) {
        if (other == "Pipe Flow") continue;
        EXPECT_FALSE(LinesEqual(lines, Savers(true, other))) << other;
    }
}

TEST(SaverFunctions, SnowAlternatesTheNameColour) {
    EXPECT_TRUE(ContainsBlock(Savers(true, "Snow Effect"), {
        "        if (Snow_c && Snow_t == 25000) { ",
        "            printf(5,15,0,0,MiscString[3]); ",
        "            printf(5,30,0,0,MiscString[4]); ",
        "            Snow_t = 0; ",
        "            Snow_c = 0; ",
        "       }  ",
        "                ",
        "             else if (!Snow_c && Snow_t == 25000) { ",
        "                printf(5,15,0,1,MiscString[3]); ",
        "                printf(5,30,0,1,MiscString[4]); ",
        "                Snow_t = 0; ",
        "                Snow_c = 1; ",
        "              } ",
        "       ",
        "    } ",
        "} ",
        "",
    }));
}

TEST(SaverFunctions, TextScrollMovesItsThreeLines) {
    EXPECT_TRUE(ContainsBlock(Savers(true, "Text Scroll"), {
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
    }));
}

TEST(SaverFunctions, SymbolsBounceWithTheirOwnSteps) {
    const Lines lines = Savers(true, "Symbol Bouncer");
    EXPECT_TRUE(ContainsBlock(lines, {
        "    if (Symbol[1] == 0) A1T = 1; if (A1T == 1) Symbol[1] +=2;",
        "    if (Symbol[1] == 64) A1T = 0; if (A1T == 0) Symbol[1] --;",
        "    if (Symbol[2] == 0) B1T = 1; if (B1T == 1) Symbol[2] ++;",
        "    if (Symbol[2] == 64) B1T = 0; if (B1T == 0) Symbol[2] --;",
        "    if (Symbol[3] == 0) X1T = 1; if (X1T == 1) Symbol[3] ++;",
        "    if (Symbol[3] == 64) X1T = 0; if (X1T == 0) Symbol[3] -=2;",
    }));
    EXPECT_TRUE(ContainsBlock(lines, {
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
    }));
}

}  // namespace
}  // namespace padwright
