// What both previews show of a script: each word's colour line by line
// (block comments carried across lines, places in UTF-16 units), the lines
// changed since the last copy, and the status line.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "document/preview.h"

namespace padwright {
namespace {

using Word = std::pair<std::string, ScriptColour>;

// Checks what a preview needs for a script: coloured words for each line, marks for lines changed
// since the last copy, and the status text. ColourLine works on one line at a time, so its caller
// passes in whether the line starts inside a block comment and takes endsInComment on to the next.
// Words cuts the text out by byte offset and length, while the UTF-16 places are checked
// separately. Words without a colour are left out of the list.
std::vector<Word> Words(std::string_view line, const LineColours& colours) {
    std::vector<Word> out;
    for (const ColouredWord& w : colours.words) out.emplace_back(std::string(line.substr(w.offset, w.length)), w.colour);
    return out;
}

TEST(PreviewColours, EachKindOfWordOnALine) {
    // Names declared by combo and function are collected; the parameter x is not among them.
    const OwnNames own = OwnNamesOf("combo Fire {\r\n}\r\nfunction aim(x) {\r\n}\r\n");
    EXPECT_EQ(own, (OwnNames{"Fire", "aim"}));
    using enum ScriptColour;
    // Names being declared, such as count and Label, get no colour unless they are in the own
    // names. Quotes inside a comment do not start a string, and single quotes make a string just
    // as double ones do.
    const struct {
        std::string line;
        std::vector<Word> words;
    } cases[] = {
        {"combo Fire { set_val(PS4_R2, 100); wait(40); }",
         {{"combo", Keyword}, {"Fire", Own}, {"set_val", Builtin}, {"PS4_R2", Builtin}, {"100", Number},
          {"wait", Builtin}, {"40", Number}}},
        {"int count = aim(3); // a \"note\"", {{"int", Keyword}, {"aim", Own}, {"3", Number}, {"// a \"note\"", Comment}}},
        {"define Label = \"Ping\";  x = 'a';", {{"define", Keyword}, {"\"Ping\"", String}, {"'a'", String}}},
        {"notOwn = other;", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // False says that the line does not begin inside a block comment.
        const LineColours colours = ColourLine(c.line, own, false);
        EXPECT_EQ(Words(c.line, colours), c.words);
        EXPECT_FALSE(colours.endsInComment);
    }
}

TEST(PreviewColours, ABlockCommentCarriesOverLinesAndColumnsCountCharacters) {
    const OwnNames none;
    const LineColours first = ColourLine("x = 1; /* caf\xc3\xa9", none, false);
    EXPECT_TRUE(first.endsInComment);
    ASSERT_EQ(first.words.size(), 2u);
    // "x = 1; " takes seven places, so the comment starts at 7, counted from 0. The number 1 is
    // the first word.
    EXPECT_EQ(first.words[1].utf16Start, 7);
    EXPECT_EQ(first.words[1].length, 8u);      // bytes
    EXPECT_EQ(first.words[1].utf16Length, 7);  // é is one unit
    const std::string second = "\xc3\xa9t\xc3\xa9 */ y = 22;";
    const LineColours rest = ColourLine(second, none, true);
    EXPECT_FALSE(rest.endsInComment);
    EXPECT_EQ(Words(second, rest), (std::vector<Word>{{"\xc3\xa9t\xc3\xa9 */", ScriptColour::Comment},
                                                      {"22", ScriptColour::Number}}));
    EXPECT_EQ(rest.words[1].utf16Start, 11);  // after 11 characters in 13 bytes
}

// Qt's and JavaScript's strings count UTF-16 units: a character beyond the
// basic plane is two, and the words after it move on by two.
TEST(PreviewColours, PlacesCountUtf16UnitsPastCharactersBeyondTheBasicPlane) {
    const OwnNames none;
    const std::string line = "x = \"\xf0\x9f\x8e\xae go\"; y = 22; /* \xf0\x9f\x8e\xae */";
    const LineColours colours = ColourLine(line, none, false);
    // The string, the number and the block comment.
    ASSERT_EQ(colours.words.size(), 3u);
    EXPECT_EQ(colours.words[0].utf16Start, 4);   // the string, from its quote
    EXPECT_EQ(colours.words[0].utf16Length, 7);  // the quotes, two units, a blank and "go"
    // The string covers 4 to 10, and the six units of "; y = " bring the number to 17.
    EXPECT_EQ(colours.words[1].utf16Start, 17);  // 22, after 17 units in 18 bytes
    EXPECT_EQ(colours.words[1].utf16Length, 2);
    // The number ends before 19, and a semicolon and a blank come before the comment.
    EXPECT_EQ(colours.words[2].utf16Start, 21);
    EXPECT_EQ(colours.words[2].utf16Length, 8);  // "/* ", two units, " */"
}

// Marks hold one entry for each line of the new script. A removed line has no place of its own
// there, so the line after it is marked: without "c", the mark falls on "d". In the last case A
// and D are replaced and E is added, which makes three changed lines. The stamp line stays
// unmarked even when its time differs.
TEST(PreviewChanges, MarksLinesAgainstTheLastCopyButNotTheCreationTime) {
    const std::string stamp = "******************** You Created This Script At ";
    const std::string copy = "a\r\n" + stamp + "10:00\r\nb\r\nc\r\nd";
    const struct {
        std::string script;
        std::vector<LineMark> marks;
        std::string text;
    } cases[] = {
        {"a\r\n" + stamp + "11:30\r\nb\r\nc\r\nd", std::vector<LineMark>(5, LineMark::None),
         "No lines changed since the last copy"},
        {"a\r\n" + stamp + "11:30\r\nB\r\nc\r\nd",
         {LineMark::None, LineMark::None, LineMark::Changed, LineMark::None, LineMark::None},
         "1 line changed since the last copy"},
        {"a\r\n" + stamp + "10:00\r\nb\r\nd", {LineMark::None, LineMark::None, LineMark::None, LineMark::RemovedAbove},
         "1 line changed since the last copy"},
        {"A\r\n" + stamp + "10:00\r\nb\r\nc\r\nD\r\nE",
         {LineMark::Changed, LineMark::None, LineMark::None, LineMark::None, LineMark::Changed, LineMark::Changed},
         "3 lines changed since the last copy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const ScriptChanges changes = ChangesSinceCopy(copy, c.script);
        EXPECT_EQ(changes.marks, c.marks);
        EXPECT_EQ(changes.text, c.text);
    }
    // An empty copy stands for nothing copied yet. The script is then not compared, so it gives no
    // hunks, but it still gets its five marks.
    const ScriptChanges first = ChangesSinceCopy("", copy);
    EXPECT_EQ(first.text, "No script copied yet in this session");
    EXPECT_TRUE(first.hunks.empty());
    EXPECT_EQ(first.marks.size(), 5u);
}

// One problem takes the singular, and the hint about clicking appears only when there is a problem
// to click.
TEST(PreviewStatus, CountsLinesBytesAndProblems) {
    EXPECT_EQ(PreviewStatus(12, 340, 0), "12 lines  \u00b7  340 bytes  \u00b7  Script check: no problems");
    EXPECT_EQ(PreviewStatus(12, 340, 1), "12 lines  \u00b7  340 bytes  \u00b7  Script check: 1 problem (click one to see its line)");
    EXPECT_EQ(PreviewStatus(12, 340, 3), "12 lines  \u00b7  340 bytes  \u00b7  Script check: 3 problems (click one to see its line)");
}

}  // namespace
}  // namespace padwright
