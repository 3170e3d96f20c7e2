// The tables that end the script: the character names, the help-line and
// text-saver scroll tables, the polar cosine table, and the script's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "generator/emitters.h"
#include "support/test_support.h"

namespace padwright {
namespace {

using testing::BracesBalance;
using testing::LinesEqual;
using Lines = std::vector<std::string>;

// The fixed blocks, as the script reads them.
const Lines kAsciiBanner = {
    "/* ",
    " .~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~. ",
    "(                   ASCII Table                      ) ",
    " `-~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~-* ",
    "*/ ",
};

// Forty-three rows, one string for each emitted line, the space before each closing quote
// included. The first ten rows hold a second define after a tab, for the digits and letters; the
// tab test below counts on both numbers, so adding or moving a row means changing it too.
const Lines kCharacterNames = {
    "define SPACE       =  32; /*¦¦       ¦¦*/\tdefine  _0 = 48,  A = 65, K = 75, U =  85, e = 101, o = 111, y = 121; ",
    "define EXCLAMATION =  33; /*¦¦   !   ¦¦*/\tdefine  _1 = 49,  B = 66, L = 76, V =  86, f = 102, p = 112, z = 122; ",
    "define QUOTE       =  34; /*¦¦   \"   ¦¦*/\tdefine  _2 = 50,  C = 67, M = 77, W =  87, g = 103, q = 113; ",
    "define HASH        =  35; /*¦¦   #   ¦¦*/\tdefine  _3 = 51,  D = 68, N = 78, X =  88, h = 104, r = 114; ",
    "define DOLLAR      =  36; /*¦¦   $   ¦¦*/\tdefine  _4 = 52,  E = 69, O = 79, Y =  89, i = 105, s = 115; ",
    "define PERCENT     =  37; /*¦¦   %   ¦¦*/\tdefine  _5 = 53,  F = 70, P = 80, Z =  90, j = 106, t = 116; ",
    "define AND         =  38; /*¦¦   &   ¦¦*/\tdefine  _6 = 54,  G = 71, Q = 81, a =  97, k = 107, u = 117; ",
    "define APOSTROPHE  =  39; /*¦¦       ¦¦*/\tdefine  _7 = 55,  H = 72, R = 82, b =  98, l = 108, v = 118; ",
    "define O_BRACKET   =  40; /*¦¦   (   ¦¦*/\tdefine  _8 = 56,  I = 73, S = 83, c =  99, m = 109, w = 119; ",
    "define C_BRACKET   =  41; /*¦¦   )   ¦¦*/\tdefine  _9 = 57,  J = 74, T = 84, d = 100, n = 110, x = 120; ",
    "define ASTERISK    =  42; /*¦¦   *   ¦¦*/ ",
    "define PLUS        =  43; /*¦¦   +   ¦¦*/ ",
    "define COMMA       =  44; /*¦¦   ,   ¦¦*/ ",
    "define MINUS       =  45; /*¦¦   -   ¦¦*/ ",
    "define FULLSTOP    =  46; /*¦¦   .   ¦¦*/ ",
    "define F_SLASH     =  47; /*¦¦   /   ¦¦*/ ",
    "define COLON       =  58; /*¦¦   :   ¦¦*/ ",
    "define SEMICOLON   =  59; /*¦¦   ;   ¦¦*/ ",
    "define B_ARROW     =  60; /*¦¦   <   ¦¦*/ ",
    "define EQUAL       =  61; /*¦¦   =   ¦¦*/ ",
    "define F_ARROW     =  62; /*¦¦   >   ¦¦*/ ",
    "define QUESTION    =  63; /*¦¦   ?   ¦¦*/ ",
    "define AT          =  64; /*¦¦   @   ¦¦*/ ",
    "define O_SQUARE    =  91; /*¦¦   [   ¦¦*/ ",
    "define b_SLASH     =  92; /*¦¦   \\   ¦¦*/ ",
    "define C_SQUARE    =  93; /*¦¦   ]   ¦¦*/ ",
    "define U_ARROW     =  94; /*¦¦   ^   ¦¦*/ ",
    "define UNDERSCORE  =  95; /*¦¦   _   ¦¦*/ ",
    "define TICK        =  96; /*¦¦   `   ¦¦*/ ",
    "define O_CURLY     = 123; /*¦¦   {   ¦¦*/ ",
    "define BAR         = 124; /*¦¦   |   ¦¦*/ ",
    "define C_CURLY     = 125; /*¦¦   }   ¦¦*/ ",
    "define WAVE        = 126; /*¦¦   ~   ¦¦*/ ",
    "define CROSS       = 127; /*¦¦   PS  ¦¦*/ ",
    "define CIRCLE      = 128; /*¦¦   PS  ¦¦*/ ",
    "define SQUARE      = 129; /*¦¦   PS  ¦¦*/ ",
    "define TRIANGLE    = 130; /*¦¦   PS  ¦¦*/ ",
    "define UP          = 131; /*¦¦ PS+XB ¦¦*/ ",
    "define DOWN        = 132; /*¦¦ PS+XB ¦¦*/ ",
    "define LEFT        = 133; /*¦¦ PS+XB ¦¦*/ ",
    "define RIGHT       = 134; /*¦¦ PS+XB ¦¦*/ ",
    "define VIEW        = 135; /*¦¦   XB  ¦¦*/ ",
    "define MENU        = 136; /*¦¦   XB  ¦¦*/ ",
};

// Its frame lines are the same as the ASCII banner's, so a search for one of those would stop at
// the wrong block. Only the title and element 5, the array's opening line, tell this block apart,
// and the end-of-script test searches for element 5.
const Lines kScrollArray = {
    "/* ",
    " .~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~. ",
    "(                   Scroll Array                     ) ",
    " `-~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~-* ",
    "*/ ",
    "const uint8 Scroll[] = {/* ",
    " ¦¦> 0 < ¦¦  ¦¦> 1 < ¦¦  ¦¦> 2 < ¦¦  ¦¦> 3 < ¦¦  ¦¦> 4 < ¦¦  ¦¦> 5 < ¦¦  ¦¦> 6 < ¦¦  ¦¦> 7 < ¦¦  ¦¦> 8 < ¦¦  ¦¦> 9 < ¦¦ ¦¦> 10 < ¦¦ ¦¦> 11 < ¦¦ ¦¦> 12 < ¦¦ ¦¦> 13 < ¦¦ ¦¦> 14 < ¦¦ ¦¦> 15 < ¦¦ ¦¦> 16 < ¦¦*/",
    "    SPACE   ,  SPACE   ,  TRIANGLE ,   SPACE   ,     O     ,     r     ,   SPACE   ,     Y     ,   SPACE   ,     T     ,     o     ,   SPACE   ,     E     ,     x     ,     i     ,     t     ,   SPACE   , ",
    "    SPACE   ,  CROSS   ,   SPACE   ,     O     ,     r     ,   SPACE   ,     A     ,   SPACE   ,     T     ,     o     ,   SPACE   ,     N     ,     e     ,     x     ,     t     ,   SPACE   ,    MENU   , ",
    "    SPACE   ,   UP     ,   SPACE   ,     O     ,     r     ,   SPACE   ,   DOWN    ,   SPACE   ,     T     ,     o     ,   SPACE   ,     A     ,     d     ,     j     ,     u     ,     s     ,     t     , ",
    "    SPACE   ,  LEFT    ,   SPACE   ,     O     ,     r     ,   SPACE   ,   RIGHT   ,   SPACE   ,     N     ,     e     ,     x     ,     t     ,   SPACE   ,     M     ,     o     ,     d     ,   SPACE   };",
};

// Must stay below kScrollArray: globals of one file are initialized in the order they are defined,
// and this one copies from that one.
const std::string kLastHelpRow = kScrollArray.back();
// Runs the table emitter alone, so indexes into the result count from the first table line and not
// from the start of a script.
Lines Emitted(const Settings& s) { return EmittedLines(EmitTables, s); }

// The text saver's own table: what the tables gain with the Text Scroll saver
// (the golden corpus pins its text).
const Lines kSaverScroll = [] {
    Settings s;
    s.ledScreenSaver = true;
    s.cboSaverType = "Text Scroll";
    // The default settings are the baseline. Whatever stands after the baseline's lines in the
    // longer output is taken as the saver's table.
    const Lines with = Emitted(s), without = Emitted(Settings{});
    // The size is compared first because std::equal reads as many lines from `with` as `without`
    // has. If the baseline is no exact prefix, the list stays empty, and the test below reports
    // that instead of a wrong slice being used as expected text.
    if (with.size() <= without.size() || !std::equal(without.begin(), without.end(), with.begin())) return Lines{};
    return Lines(with.begin() + without.size(), with.end());
}();

TEST(Tables, TheTextSaversTableFollowsTheHelpTable) {
    // Stops the test when the slice above came back empty, before elements 0 and 1 are read.
    ASSERT_GE(kSaverScroll.size(), 3u) << "the text saver adds nothing after the other tables";
    EXPECT_EQ(kSaverScroll[0], "");
    EXPECT_EQ(kSaverScroll[1], "const uint8 Saver_Scroll[][] = {/*");
    EXPECT_TRUE(BracesBalance(kSaverScroll));
}

// A list of one empty line, not an empty list: joined between two blocks it stands for the blank
// line that separates them.
const Lines kEmpty = {""};

TEST(Tables, MenuTablesOnly) {
    Settings s;  // the OLED menu on, no screen saver, no Zib polar
    const Lines got = Emitted(s);
    // The whole output is compared, 5 + 43 + 1 + 11 = 60 lines, so an extra line at either end
    // fails as well as a changed one.
    EXPECT_TRUE(LinesEqual(got, Joined({&kAsciiBanner, &kCharacterNames, &kEmpty, &kScrollArray})));
    EXPECT_TRUE(BracesBalance(got));
}

TEST(Tables, TheTextSaverAddsItsScrollTable) {
    struct Case {
        bool saver;
        const char* type;
        bool table;
    };
    // The table needs both the switch and the type: the last case keeps "Text Scroll" chosen with
    // the saver off and expects no table.
    const Case cases[] = {
        {true, "Text Scroll", true},     {true, "Pipe Flow", false},  {true, "Snow Effect", false},
        {true, "Symbol Bouncer", false}, {false, "Text Scroll", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.saver ? " with the saver" : " without the saver"));
        Settings s;
        s.ledScreenSaver = c.saver;
        s.cboSaverType = c.type;
        const Lines got = Emitted(s);
        const Lines expected = c.table ? Joined({&kAsciiBanner, &kCharacterNames, &kEmpty, &kScrollArray, &kSaverScroll})
                                       : Joined({&kAsciiBanner, &kCharacterNames, &kEmpty, &kScrollArray});
        EXPECT_TRUE(LinesEqual(got, expected));
        EXPECT_TRUE(BracesBalance(got));
    }
}

TEST(Tables, TheTabStandsOnTheFirstTenDefinitionsOnly) {
    const Lines got = Emitted(Settings{});
    // 5 banner lines and 43 names make 48, so the ten rows looked at below are sure to exist.
    ASSERT_GE(got.size(), kAsciiBanner.size() + 43);
    for (std::size_t i = 0; i < got.size(); ++i) {
        const bool firstTen = i >= kAsciiBanner.size() && i < kAsciiBanner.size() + 10;
        EXPECT_EQ(std::count(got[i].begin(), got[i].end(), '\t'), firstTen ? 1 : 0) << "line " << i + 1;
    }
}

// The polar table's lines and their entries.
struct PolarTable {
    // Everything after the opening line up to the end of the output, so the polar table has to be
    // the last one emitted.
    Lines lines;
    std::vector<int> entries;
};

// Reads the numbers back out of the text. A result with no lines and no entries means the opening
// line was not found, or stood first with nothing before it; callers check the sizes before they
// index.
PolarTable PolarOf(const Lines& got) {
    PolarTable t;
    const int opening = testing::FindLine(got, "const int8 ZibPolar[]= {");
    if (opening < 1) return t;
    t.lines.assign(got.begin() + opening + 1, got.end());
    for (const std::string& line : t.lines) {
        std::string digits;
        // Skips the four-space indent; substr throws on a line shorter than that. A comma or
        // closing brace ends a number, and a minus sign is collected with its digits: "-1,0};"
        // gives -1 at the comma, 0 at the brace, and the semicolon is dropped.
        for (char c : line.substr(4)) {
            if (c == ',' || c == '}') {
                // Two commas in a row add no entry here, which is why the layout test looks for
                // ",," itself.
                if (!digits.empty()) t.entries.push_back(std::stoi(digits));
                digits.clear();
            } else if (c != ';') {
                digits += c;
            }
        }
    }
    return t;
}

TEST(Tables, PolarTableLayout) {
    Settings s;
    s.ledZIBPolar = true;
    const Lines got = Emitted(s);
    const int opening = testing::FindLine(got, "const int8 ZibPolar[]= {");
    ASSERT_GE(opening, 1);
    EXPECT_EQ(got[opening - 1], "");
    EXPECT_EQ(got[opening - 2], kLastHelpRow);
    const PolarTable t = PolarOf(got);
    ASSERT_EQ(t.lines.size(), 9u);
    // Entries on each line; the lines differ in length, but the nine counts add up to 360, one for
    // each degree.
    const std::size_t perLine[] = {45, 50, 36, 36, 33, 36, 40, 48, 36};
    for (std::size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        const std::string& line = t.lines[i];
        ASSERT_EQ(line.rfind("    ", 0), 0u);
        // Together with the check before it this fixes the indent at exactly four spaces, and the
        // next one allows no space after it.
        EXPECT_EQ(line.find_first_not_of(" "), 4u);
        EXPECT_EQ(line.find(' ', 4), std::string::npos);
        EXPECT_EQ(line.find(",,"), std::string::npos);
        if (i < 8) {
            EXPECT_EQ(line.back(), ',');
        } else {
            EXPECT_EQ(line.substr(line.size() - 2), "};");
        }
        EXPECT_EQ(static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + (i == 8 ? 1 : 0),
                  perLine[i]);
    }
    EXPECT_EQ(t.lines[0].rfind("    100,100,100,100,100,100,100,100,99,99,99,99,98,", 0), 0u);
    const std::string end = ",99,99,99,99,100,100,100,100,100,100,100};";
    EXPECT_EQ(t.lines[8].substr(t.lines[8].size() - end.size()), end);
}

TEST(Tables, PolarTableValues) {
    Settings s;
    s.ledZIBPolar = true;
    const std::vector<int> v = PolarOf(Emitted(s)).entries;
    ASSERT_EQ(v.size(), 360u);
    for (int i = 0; i < 360; ++i) {
        SCOPED_TRACE("index " + std::to_string(i));
        // The index is the angle in degrees and the value the cosine times 100: index 60 gives 50.
        const long rounded = std::lround(100.0 * std::cos(i * std::numbers::pi / 180.0));
        EXPECT_GE(v[i], -100);
        EXPECT_LE(v[i], 100);
        // The table is not plain rounding, so one unit either way is allowed. At index 11 the
        // cosine is 0.9816, which rounds to 98, while the table's first line holds 99 there.
        EXPECT_LE(std::abs(v[i] - rounded), 1);
        // Values fall up to 180 and rise after it. Equal neighbours are allowed because entries
        // repeat: 179, 180 and 181 are all -100.
        if (i > 0 && i <= 180) {
            EXPECT_LE(v[i], v[i - 1]);
        }
        if (i > 180) {
            EXPECT_GE(v[i], v[i - 1]);
        }
    }
    // These pin the exact value where the tolerance above would let either neighbour pass.
    // Mirrored angles can differ in size: 45 holds 71 but 135 holds -70, and 89 holds 2 but 91
    // holds -1.
    const std::pair<int, int> telling[] = {{0, 100},   {45, 71},    {89, 2},     {90, 0},   {91, -1},
                                           {135, -70}, {179, -100}, {180, -100}, {181, -100}, {225, -71},
                                           {270, 0},   {315, 70},   {359, 100}};
    for (auto [index, value] : telling) EXPECT_EQ(v[index], value) << "index " << index;
    for (int i = 0; i <= 7; ++i) EXPECT_EQ(v[i], 100) << "index " << i;
    // The mirror of indexes 1 to 7, since 360 - 7 = 353; index 0 has no partner, so the table
    // starts with eight 100s and ends with seven.
    for (int i = 353; i <= 359; ++i) EXPECT_EQ(v[i], 100) << "index " << i;
}

TEST(Tables, PolarTableAloneWithoutTheOledMenu) {
    Settings s;
    s.ledOledMenu = false;
    s.ledScreenSaver = true;
    s.cboSaverType = "Text Scroll";
    // With the menu off, the text saver brings no table of its own, even when it is switched on
    // and chosen.
    EXPECT_TRUE(Emitted(s).empty());
    s.ledZIBPolar = true;
    const Lines got = Emitted(s);
    // A blank line, the opening line and the nine lines of numbers.
    ASSERT_EQ(got.size(), 11u);
    EXPECT_EQ(got[0], "");
    EXPECT_EQ(got[1], "const int8 ZibPolar[]= {");
}

// ---- The end of the whole script ----------------------------------------------

const ClockTexts kClock{"12:00:00", "01/02/2024"};

// The clock texts are fixed, so the script does not change with the time of the run.
Lines WholeScript(const Settings& s) { return testing::GeneratedLines(s, kClock); }

TEST(ScriptEnd, EachCase) {
    struct Case {
        const char* what;
        bool textSaver;
        bool polar;
        Lines tail;  // the script's last lines
    };
    // With the menu off, the emitter's output is just the blank line and the polar table, ready to
    // be joined behind the other blocks.
    const Lines polarTable = Emitted([] {
        Settings s;
        s.ledOledMenu = false;
        s.ledZIBPolar = true;
        return s;
    }());
    // Apart from the first, each tail starts with the block that stands before the last table, so
    // the order and the blank line between the two are checked as well.
    const std::vector<Case> cases = {
        {"menu tables only", false, false, Joined({&kEmpty, &kScrollArray})},
        {"with the text saver's table", true, false, Joined({&kScrollArray, &kSaverScroll})},
        {"with the polar table", false, true, Joined({&kScrollArray, &polarTable})},
        {"with both", true, true, Joined({&kSaverScroll, &polarTable})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings s;
        s.ledScreenSaver = c.textSaver;
        s.cboSaverType = c.textSaver ? "Text Scroll" : "Pipe Flow";
        s.ledZIBPolar = c.polar;
        const GenerationResult result = Generate(s, kClock);
        const Lines& all = result.script.all();
        ASSERT_GE(all.size(), c.tail.size());
        EXPECT_TRUE(LinesEqual(Lines(all.end() - c.tail.size(), all.end()), c.tail));
        // The ASCII table follows the menu functions' last line directly.
        const int title = testing::FindLine(all, kAsciiBanner[2]);
        // The title is the banner's third line: two lines up is the banner's opening, three up the
        // line before the banner. The bound keeps that last index from going below 0.
        ASSERT_GE(title, 3);
        EXPECT_EQ(all[title - 2], "/* ");
        EXPECT_EQ(all[title - 3], "   ");
        // Delivered: no line break after the last line.
        const std::string_view delivered = result.delivered();
        // Compares the final bytes with the last line's text; a line break after it would shift
        // them and fail.
        EXPECT_EQ(delivered.substr(delivered.size() - c.tail.back().size()), c.tail.back());
    }
}

TEST(ScriptEnd, PolarTableAfterTheFunctionsWithoutTheOledMenu) {
    Settings s;
    s.ledOledMenu = false;
    s.ledZIBPolar = true;
    const Lines all = WholeScript(s);
    EXPECT_EQ(testing::FindLine(all, kAsciiBanner[2]), -1);
    EXPECT_EQ(testing::FindLine(all, kScrollArray[5]), -1);
    // The blank line and table take 11 lines, so 12 asks for at least one line of script before
    // them.
    ASSERT_GE(all.size(), 12u);
    EXPECT_EQ(all[all.size() - 11], "");
    EXPECT_EQ(all[all.size() - 10], "const int8 ZibPolar[]= {");
}

// Every switch on except the Xbox controller (PS4 stays the controller).
Settings EverySwitchOn() {
    Settings s;
    // The kind is tested before the member is read as a pointer to bool, because other kinds of
    // setting need not hold one.
    for (const SettingDescriptor& d : SettingDescriptors())
        if (d.kind == Kind::Switch && d.name != "ledXbox") s.*std::get<bool Settings::*>(d.member) = true;
    return s;
}

TEST(ScriptEnd, WholeScriptHasNoEmptyDefineAndBalancedBraces) {
    // The defaults and the fullest state, so defines written only for switched-on features are
    // checked too.
    for (const Settings& s : {Settings{}, EverySwitchOn()}) {
        const GenerationResult result = Generate(s, kClock);
        EXPECT_TRUE(result.ok()) << testing::DescribeMissing(result.missing);
        for (const std::string& line : result.script.all()) {
            if (line.rfind("define ", 0) != 0) continue;
            const auto eq = line.find('=');
            ASSERT_NE(eq, std::string::npos) << line;
            // Looks for anything but spaces and semicolons after the first equals sign: "define A
            // = ;" finds nothing and fails, "define A = 65;" finds the 6.
            EXPECT_NE(line.find_first_not_of(" ;", eq + 1), std::string::npos) << "empty define: " << line;
        }
        EXPECT_TRUE(BracesBalance(result.script.all()));
    }
}

}  // namespace
}  // namespace padwright
