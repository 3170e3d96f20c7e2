/*
 * Checks the script text from its smallest piece to a whole generation. The tests of the line
 * buffer pin how lines are added, continued, copied and joined, and the header, banner and guard
 * tests write into such a buffer and compare its lines. The generation tests start from a settings
 * object, change a few switches or bindings, and look either at the finished lines or at the list
 * of bindings that made the generator refuse. Clock values are passed in as fixed texts, so no
 * result depends on the time of the run. The last test covers the time formatting alone.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "generator/frame.h"
#include "support/test_support.h"
#include "settings/model.h"

namespace padwright {
namespace {

using testing::FindLine;
using testing::LinesEqual;

// Handed to the header and to each generation here; the creation line must repeat both texts
// unchanged.
const ClockTexts kClock{"9:05:03 PM", "14/12/2026"};

// Characters of a line, the broken bar counting as one.
std::size_t Width(const std::string& line) {
    std::size_t n = 0;
    // A UTF-8 continuation byte has the top bits 10 and is not counted. The broken bar is C2 A6:
    // C2 counts, A6 does not, which makes one character.
    for (unsigned char c : line)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

TEST(Header, ThirtyFourLinesOfLetteringAndTheCreationLine) {
    Script out;
    EmitHeader(kClock, out);
    const auto& l = out.all();
    ASSERT_EQ(l.size(), 34u);
    EXPECT_EQ(l[0], "/*");
    // Index of each block's first line, and the width shared by its nine lines.
    const struct { int first; std::size_t width; } blocks[] = {{1, 139}, {11, 104}, {21, 122}};
    for (const auto& b : blocks) {
        for (int i = b.first; i < b.first + 9; ++i) {
            EXPECT_EQ(Width(l[i]), b.width) << "line " << i + 1;
            std::string rest = l[i];
            // Takes the two-byte broken bars out of a copy, because the check after it compares
            // single bytes and would trip over them.
            for (std::string::size_type p; (p = rest.find("\xC2\xA6")) != std::string::npos;) rest.erase(p, 2);
            EXPECT_EQ(rest.find_first_not_of("_|\\/ "), std::string::npos) << "line " << i + 1;
        }
    }
    for (int empty : {10, 20, 30, 31, 33}) EXPECT_EQ(l[empty], "") << "line " << empty + 1;
    EXPECT_EQ(l[32],
              "******************** You Created This Script At 9:05:03 PM On 14/12/2026 Using Quorvanes "
              "Vantorix Padwright 8 ) ********************");
}

TEST(Banner, BothStylesAndTheirFirstLines) {
    Script out;
    Banner(out, Section::MenuArrays);
    Banner(out, Section::InGameButtons);
    Banner(out, Section::Init);
    Banner(out, Section::Combos);
    Banner(out, Section::Functions);
    EXPECT_TRUE(LinesEqual(out, {
        " .~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~.",
        "(                   Menu Arrays                      )",
        " `-~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~-*",
        "*/",
        "/*",
        " .~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~.",
        "(                    In Game Buttons                 )",
        " `-~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~-*",
        "*/",
        "/*",
        " .~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~. ",
        "(                       Init                         ) ",
        " `-~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~-* ",
        "*/ ",
        " .~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~. ",
        "(                   Combos                           ) ",
        " `-~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~-* ",
        "*/ ",
        "/* ",
        " .~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~. ",
        "(                   Functions                        ) ",
        " `-~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~-* ",
        "*/ ",
    }));
    for (const std::string& line : out.all()) {
        if (line.starts_with("(")) {
            // The frame is 54 characters wide, and the style with a trailing space has 55. A title
            // padded wrongly would shift the closing bracket.
            EXPECT_EQ(line.size(), line.back() == ' ' ? 55u : 54u) << line;
        }
    }
}

// The switches turned on along the way stay on, so each later check also runs with the earlier
// ones set. Moving a check up or down changes what it proves.
TEST(SectionConditions, OptionalSectionsFollowTheirSwitches) {
    Settings s;
    s.ledEditAssist = s.ledFastReset = false;
    EXPECT_FALSE(SectionWritten(s, Section::ToggleStrings));
    EXPECT_FALSE(SectionWritten(s, Section::ModButtons));
    EXPECT_FALSE(SectionWritten(s, Section::ModTriggers));
    EXPECT_FALSE(SectionWritten(s, Section::RecoilOnTheFly));
    EXPECT_TRUE(SectionWritten(s, Section::MenuArrays));
    EXPECT_TRUE(SectionWritten(s, Section::ScrollArray));
    s.cyAdvLed1 = true;  // the Pump SMG quick toggle alone writes both toggle sections
    EXPECT_TRUE(SectionWritten(s, Section::ToggleStrings));
    EXPECT_TRUE(SectionWritten(s, Section::ModToggleButtons));
    s.ledWallTake = true;
    EXPECT_TRUE(SectionWritten(s, Section::ModTriggers));
    s.ledARPolar = true;
    EXPECT_TRUE(SectionWritten(s, Section::RecoilOnTheFly));
    s.ledInstantTrap = true;
    EXPECT_TRUE(SectionWritten(s, Section::ModButtons));
}

// The break stands between lines and is no part of a line, so the empty third line shows up as two
// breaks in a row.
TEST(Delivery, LinesJoinedByCrLfWithoutATrailingBreak) {
    Script out;
    EXPECT_EQ(out.delivered(), "");
    out.lines("/* ", "\tx = 1;", "");
    const std::string name = "Name";
    // The smallest int, written as a subtraction because 2147483648 does not fit an int. Its sign
    // cannot simply be flipped to print the digits, as the positive value would overflow.
    out.add("int ", name, " = ", -2147483647 - 1, ";");
    out.add("last ");
    EXPECT_EQ(out.delivered(), "/* \r\n\tx = 1;\r\n\r\nint Name = -2147483648;\r\nlast ");
    EXPECT_EQ(out.size(), 5u);
    EXPECT_EQ(out.all().back(), "last ");

    // A block joined when compiling reads the same as its lines one by one.
    Script joined;
    // The lines are a template argument here, so they are joined at compile time, yet size() must
    // still count three of them.
    joined.lines<Block{"/* ", "\tx = 1;", ""}>();
    joined.add("last ");
    EXPECT_EQ(joined.delivered(), "/* \r\n\tx = 1;\r\n\r\nlast ");
    EXPECT_EQ(joined.size(), 4u);
}

// A line continued by append: the line list sees the new end, and the first
// line of an empty script may be started by append too.
TEST(Delivery, AppendContinuesTheLastLine) {
    Script out;
    out.add("int a");
    // Reading the list before the append matters: a list kept from this read would still end in
    // "int a" afterwards.
    EXPECT_EQ(out.all().back(), "int a");
    out.append(", b", ";");
    EXPECT_EQ(out.all(), (std::vector<std::string>{"int a, b;"}));

    Script fresh;
    // The append starts the first line without a break before it, and the add that follows must
    // open a second line.
    fresh.append("first");
    fresh.add("second");
    EXPECT_EQ(fresh.delivered(), "first\r\nsecond");
    EXPECT_EQ(fresh.all(), (std::vector<std::string>{"first", "second"}));
}

// A char buffer longer than its text is written up to its zero, as any
// other text is; only a string literal is copied whole.
TEST(Delivery, CharBufferIsReadUpToItsEnd) {
    Script out;
    // Four letters and twelve zero bytes. Copying the whole array would put the zeros between
    // "Fire" and the semicolon.
    char name[16] = "Fire";
    out.add("define ", name, ";");
    EXPECT_EQ(out.delivered(), "define Fire;");
}

// Numbers and texts of every length take the same path a generation does.
// A const buffer longer than its text ends at its zero, as a literal does.
TEST(Delivery, ConstCharBufferEndsAtItsZero) {
    // A string literal is also an array of const char, so the type alone cannot tell this buffer
    // from one; the length has to come from the zero.
    const char name[16] = "Fire";
    Script out;
    out.add("define ", name, ";");
    EXPECT_EQ(out.delivered(), "define Fire;");
}

// A guard closes at the end of its scope, writes nothing when off, and
// writes no closing lines while an exception unwinds.
TEST(Guard, ClosesAtScopeEndOnlyWhenOnAndNotWhileUnwinding) {
    Script on;
    {
        // The opening lines are written when the guard is built and the closing lines when it is
        // destroyed, so the inner braces decide where the block ends.
        Guard g(on, true, {"    if (!X) {", ""}, {"    }", ""});
        on.add("        body");
    }
    EXPECT_TRUE(LinesEqual(on, {"    if (!X) {", "", "        body", "    }", ""}));

    Script off;
    {
        Guard g(off, false, {"    if (!X) {"}, {"    }"});
    }
    // Size 0 shows that a guard that is off leaves out the opening lines as well as the closing
    // ones.
    EXPECT_EQ(off.size(), 0u);

    Script unwound;
    try {
        Guard g(unwound, true, {"    if (!X) {"}, {"    }"});
        // Destroys the guard by unwinding. Its destructor has to tell this from a normal end of
        // scope and leave the closing line out.
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(LinesEqual(unwound, {"    if (!X) {"}));
}

TEST(Delivery, NumbersAndTextsOfEveryLength) {
    Script out;
    // The values sit on both sides of a change in digit count, such as 9 and 10 or 99 and 100, and
    // end with the largest long long.
    for (long long n : {0LL, 9LL, 10LL, 99LL, 100LL, -1LL, -10LL, 12345LL, 9223372036854775807LL})
        out.add("x = ", n, ";");
    EXPECT_EQ(out.all(), (std::vector<std::string>{"x = 0;", "x = 9;", "x = 10;", "x = 99;", "x = 100;", "x = -1;",
                                                   "x = -10;", "x = 12345;", "x = 9223372036854775807;"}));
    Script texts;
    std::string expected;
    for (std::size_t length = 0; length <= 70; ++length) {
        std::string text;
        // The letters depend on the length as well as the position, so a copy that is short,
        // shifted or left over from the line before shows. Length 3 gives "dkr".
        for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + (i * 7 + length) % 26);
        texts.add("[", std::string_view(text), "]");
        // Length 0 is the first line and gets no break before it; every later line does.
        expected += (length ? "\r\n[" : "[") + text + "]";
    }
    EXPECT_EQ(texts.delivered(), expected);
}

TEST(Delivery, BlankLinesFirstAndLast) {
    Script out;
    out.blank(2);
    // Two empty lines have one break between them. A final break in the text therefore means that
    // the last line is empty.
    EXPECT_EQ(out.delivered(), "\r\n");
    EXPECT_EQ(out.all(), (std::vector<std::string>{"", ""}));
    out.add("x");
    out.blank();
    EXPECT_EQ(out.delivered(), "\r\n\r\nx\r\n");
}

// A script far larger than any generated one keeps every line; copies and
// moves keep the text.
TEST(Delivery, BufferGrowsCopiesAndMoves) {
    Script out;
    std::string expected;
    // Enough lines to outgrow a starting buffer many times; the expected text is built separately
    // with std::string.
    for (int n = 0; n < 40000; ++n) {
        out.add("line ", n, " of many");
        expected += (n ? "\r\nline " : "line ") + std::to_string(n) + " of many";
    }
    EXPECT_EQ(out.delivered(), expected);
    EXPECT_EQ(out.all().size(), 40000u);

    Script copy = out;
    copy.add("more");
    // Adding to the copy must leave the original as it was, so the two may not share a buffer that
    // is written in place.
    EXPECT_EQ(out.delivered(), expected);
    EXPECT_EQ(copy.delivered(), expected + "\r\nmore");

    Script moved = std::move(copy);
    EXPECT_EQ(moved.delivered(), expected + "\r\nmore");
    // The copy was moved from just above; assigning to it must make it a full script again.
    copy = out;
    EXPECT_EQ(copy.delivered(), expected);
    EXPECT_EQ(copy.all().size(), 40000u);
}

// Titles of the banners in a whole script, in order.
std::vector<std::string> Titles(const std::vector<std::string>& lines) {
    std::vector<std::string> titles;
    // Starts at 1 because each title is recognised by the frame line before it. Script lines that
    // merely begin with a bracket are thus left out.
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i].starts_with("(") && lines[i - 1].starts_with(" .~~")) titles.push_back(lines[i]);
    return titles;
}

TEST(Generation, SectionsInOrderWithOptionalOnesOff) {
    Settings s;
    s.ledEditAssist = s.ledFastReset = false;
    const GenerationResult r = Generate(s, kClock);
    ASSERT_TRUE(r.ok());
    const auto& l = r.script.all();
    // The header fills indexes 0 to 33, so the first banner has to start at 34 with no line
    // between.
    EXPECT_EQ(l[34], " .~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~.");
    EXPECT_TRUE(LinesEqual(Titles(l), {
        "(                   Menu Arrays                      )",
        "(                    In Game Buttons                 )",
        "(                    Menu Buttons                    )",
        "(                 Script Variables                   )",
        "(                Mod Values/Times                    ) ",
        "(                   Mod Toggles                      ) ",
        "(                       Init                         ) ",
        "(                       Main                         ) ",
        "(                   Combos                           ) ",
        "(                   Functions                        ) ",
        "(                   ASCII Table                      ) ",
        "(                   Scroll Array                     ) ",
    }));
    const int combos = FindLine(l, "(                   Combos                           ) ");
    // Keeps the index two lines back from going below zero.
    ASSERT_GT(combos, 1);
    // The line before the title is the top of the frame, and the one before that is the comment
    // opener the Combos banner does not write itself.
    EXPECT_EQ(l[combos - 2], "/* ");
    EXPECT_FALSE(r.delivered().ends_with("\n"));
}

TEST(Generation, SameSettingsGiveTheSameScript) {
    Settings s;
    s.ledXbox = true;
    s.ledPS = false;
    s.ledZIBPolar = true;
    // Two separate generations are compared, so anything carried over from the first one or left
    // to chance would show.
    EXPECT_EQ(testing::GeneratedText(s, kClock), testing::GeneratedText(s, kClock));
}

// Three bindings lose their selection but only two are reported: a binding counts as missing only
// when the script would use it. The report gives the name, label and page of each.
TEST(Generation, UsedBindingWithoutSelectionIsRefused) {
    Settings s;
    s.BComboBox1.index = kNoSelection;  // Fire: always defined
    s.ledFastReset = true;
    s.ComboBox18.index = kNoSelection;  // Fast Reset: defined while the mod is on
    s.ComboBox10.index = kNoSelection;  // Aim Assist hold: unused while its toggle is off
    const GenerationResult r = Generate(s, kClock);
    ASSERT_FALSE(r.ok());
    ASSERT_EQ(r.missing.size(), 2u);
    EXPECT_EQ(r.missing[0].name, "BComboBox1");
    EXPECT_EQ(r.missing[0].label, "Fire:");
    EXPECT_EQ(r.missing[0].page, "BUTTONS");
    EXPECT_EQ(r.missing[1].name, "ComboBox18");
    EXPECT_EQ(r.missing[1].label, "Fast Rest:");
    EXPECT_EQ(r.missing[1].page, "BUTTONS");
}

TEST(Generation, PaddleLostUnderPlayStationIsRefusedNotWrittenEmpty) {
    Settings s;
    ClickSwitch(s, "ledXbox");
    // Must succeed, or the refusal below could have another cause. The picked entry is an Xbox
    // paddle, which the switch to PlayStation then takes away.
    ASSERT_TRUE(PickBindingEntry(s, "BComboBox9", "XB1_PL2"));
    ClickSwitch(s, "ledPS");
    const GenerationResult r = Generate(s, kClock);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.missing[0].name, "BComboBox9");
}

// The clock's time text for the locale facts of a few regions.
TEST(Clock, TimeTextFollowsTheLocaleClock) {
    struct Case {
        TimeOfDayStyle format;
        int hour, minute, second;
        const char* text;
    };
    // The fields are 12-hour clock, leading zero on the hour, separator, designator first, and the
    // two designators.
    const TimeOfDayStyle h24{false, true, ":", false, "", ""};
    const TimeOfDayStyle h12{true, false, ":", false, "AM", "PM"};
    const TimeOfDayStyle h12First{true, false, ":", true, "\xE5\x8D\x88\xE5\x89\x8D", "\xE5\x8D\x88\xE5\xBE\x8C"};
    const TimeOfDayStyle dots{false, false, ".", false, "", ""};
    // On the 12-hour clock hour 0 is written as 12, so 0:05:07 gives "12:05:07 AM", and 21 becomes
    // 9. Minutes and seconds keep two digits even where the hour has no leading zero, as in
    // "7.08.09". With empty designators no space is left at the end: hour 15 gives "03:00:00".
    const Case cases[] = {
        {h24, 0, 0, 0, "00:00:00"},
        {h24, 21, 5, 7, "21:05:07"},
        {h24, 9, 59, 59, "09:59:59"},
        {h12, 0, 5, 7, "12:05:07 AM"},
        {h12, 12, 0, 0, "12:00:00 PM"},
        {h12, 21, 5, 7, "9:05:07 PM"},
        {h12, 11, 59, 59, "11:59:59 AM"},
        {h12First, 13, 1, 2, "\xE5\x8D\x88\xE5\xBE\x8C 1:01:02"},
        {dots, 7, 8, 9, "7.08.09"},
        {TimeOfDayStyle{true, true, ":", false, "", ""}, 15, 0, 0, "03:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatClockTime(c.format, c.hour, c.minute, c.second), c.text) << c.text;
}

}  // namespace
}  // namespace padwright
