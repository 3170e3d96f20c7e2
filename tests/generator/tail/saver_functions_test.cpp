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
using testing::FindLine;
using testing::LinesEqual;
using Lines = std::vector<std::string>;

// Runs the saver emitter alone on default settings with just the on switch and the style changed,
// and checks the lines it writes. The style is passed as free text, so the tests can also try
// names that match no style; those yield the screen-time function by itself, which then serves as
// the reference for what must follow each real saver. Further tests pin the stretches of script
// where the drawing moves or changes colour, and compare the default settings with each style in
// turn.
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

// The texts themselves are pinned by the golden corpus, one script for each
// type.
TEST(SaverFunctions, EachTypeWritesItsOwnSaverThenScreenTime) {
    const Lines screenTime = Savers(true, "no such style");
    std::vector<Lines> savers;
    for (std::string_view type : testing::SaverTypes()) {
        SCOPED_TRACE(std::string(type));
        const Lines lines = Savers(true, type);
        const int end = FindLine(lines, kScreenTime);
        ASSERT_GT(end, 1);
        EXPECT_TRUE(OpensSaver(lines[0]));
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), OpensSaver), 1) << "one Saver only";
        EXPECT_EQ(lines[end - 1], "") << "an empty line before ScreenTime";
        EXPECT_TRUE(LinesEqual(Lines(lines.begin() + end, lines.end()), screenTime));
        EXPECT_TRUE(BracesBalance(lines));
        const Lines saver(lines.begin(), lines.begin() + end);
        for (const Lines& other : savers) EXPECT_FALSE(LinesEqual(saver, other)) << "the same Saver as another type";
        savers.push_back(saver);
    }
}

TEST(SaverFunctions, TypeIsComparedExactly) {
    // Only the screen-time function without a matching type.
    for (std::string_view type : {"pipe flow", "Snow Effect ", ""}) {
        const Lines lines = Savers(true, type);
        ASSERT_FALSE(lines.empty()) << type;
        EXPECT_EQ(lines.front(), kScreenTime) << type;
        // Counting all function openings, not just Saver's, shows that nothing else is written
        // beside the screen-time function.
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

}  // namespace
}  // namespace padwright
