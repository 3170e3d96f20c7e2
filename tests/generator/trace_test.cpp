// Every line of a traced script names the place in the code that wrote it:
// a source file that exists and a line within it, a block's line its own
// literal, a table's line its row; tracing leaves the script's bytes alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "generator/frame.h"
#include "settings/settings_file.h"
#include "support/test_support.h"

namespace padwright {
namespace {

namespace fs = std::filesystem;

const ClockTexts kClock{"23:59:59", "31/12/2026"};

// The source files' lines, read once.
const std::vector<std::string>& SourceLines(std::string_view path) {
    static std::map<std::string, std::vector<std::string>, std::less<>> files;
    auto at = files.find(path);
    if (at == files.end()) {
        const fs::path file = fs::path(PADWRIGHT_SOURCE_DIR) / path;
        std::vector<std::string> lines;
        if (fs::is_regular_file(file)) lines = testing::Split(testing::Slurp(file), "\n");
        at = files.emplace(std::string(path), std::move(lines)).first;
    }
    return at->second;
}

// The line as a C++ literal of the code ("\t" for a tab).
std::string Literal(std::string_view line) {
    std::string text = "\"";
    for (char c : line) {
        if (c == '\t') text += "\\t";
        else if (c == '"' || c == '\\') text += {'\\', c};
        else text += c;
    }
    return text + "\"";
}

// The place names an existing file and a line within it.
::testing::AssertionResult Exists(const CodePlace& place) {
    if (!place.known()) return ::testing::AssertionFailure() << "no place";
    const std::vector<std::string>& lines = SourceLines(SourcePath(place));
    if (lines.empty()) return ::testing::AssertionFailure() << SourcePath(place) << " is no source file";
    if (place.line < 1 || place.line > lines.size())
        return ::testing::AssertionFailure() << SourcePath(place) << " has no line " << place.line;
    return ::testing::AssertionSuccess();
}

std::vector<fs::path> CorpusSettings() {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(PADWRIGHT_GOLDEN_DIR))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Trace, EveryLineOfEveryGoldenScriptHasAPlaceThatExists) {
    const std::vector<fs::path> files = CorpusSettings();
    ASSERT_GE(files.size(), 50u) << "the corpus is missing in " << PADWRIGHT_GOLDEN_DIR;
    for (const fs::path& settingsFile : files) {
        SCOPED_TRACE(settingsFile.filename().string());
        Settings s;
        ASSERT_TRUE(ApplySettingsFile(s, settingsFile.string()).empty());
        const GenerationResult plain = Generate(s, kClock), traced = GenerateTraced(s, kClock);
        ASSERT_TRUE(traced.ok());
        EXPECT_EQ(traced.delivered(), plain.delivered()) << "tracing changed the script";
        EXPECT_TRUE(plain.script.places().empty());
        const std::vector<std::string>& lines = traced.script.all();
        const std::vector<LinePlace>& places = traced.script.places();
        ASSERT_EQ(places.size(), lines.size());
        int wrong = 0;
        for (std::size_t i = 0; i < lines.size() && wrong < 10000; ++i) {
            const LinePlace& p = places[i];
            const std::string where = "line " + std::to_string(i + 1) + " [" + testing::Visible(lines[i]) + "] at " +
                                      PlaceText(p);
            const bool exists = Exists(p.code) && (!p.row.known() || Exists(p.row));
            EXPECT_TRUE(exists) << where;
            if (!exists) {
                ++wrong;
                continue;
            }
            // A line of a block is traced to its own literal: a code line
            // that is one literal alone is this line's.
            const std::string& code = SourceLines(SourcePath(p.code))[p.code.line - 1];
            static const std::regex kLiteralAlone(R"(^\s*("(?:[^"\\]|\\.)*"),?\s*(//.*)?$)");
            std::smatch alone;
            if (!std::regex_match(code, alone, kLiteralAlone)) continue;
            const bool onIt = alone[1] == Literal(lines[i]);
            EXPECT_TRUE(onIt) << where << ": the code's line holds " << alone[1];
            wrong += !onIt;
        }
    }
}

// A few lines and the file of the code that writes them.
TEST(Trace, KnownLinesNameTheirEmittersFile) {
    Settings s;
    s.ledPolarAssist = true;
    const GenerationResult traced = GenerateTraced(s, kClock);
    const std::vector<std::string>& lines = traced.script.all();
    const std::vector<LinePlace>& places = traced.script.places();
    struct Case {
        std::string_view startsWith;
        std::string_view codeFile;
        std::string_view rowFile;  // empty: written for no table row
    };
    const Case cases[] = {
        {"******************** You Created This Script At", "src/generator/frame.cpp", ""},
        {"(                   Menu Arrays", "src/generator/frame.cpp", "src/generator/frame.cpp"},
        {"int ModSwitch;", "src/generator/declarations/mod_toggles.cpp", ""},
        {"int PolarAimAssist  = ", "src/generator/declarations/mod_toggles.cpp",
         "src/generator/declarations/mod_lists.cpp"},
        {"define Fire", "src/generator/declarations/button_defines.cpp", ""},
        {"function EditAssist () {", "src/generator/tail/core_functions.cpp", ""},
        {"main {", "src/generator/main/main_opening.cpp", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.startsWith));
        const auto at = std::find_if(lines.begin(), lines.end(),
                                     [&](const std::string& l) { return l.starts_with(c.startsWith); });
        ASSERT_NE(at, lines.end()) << "no such line in the script";
        const LinePlace& p = places[static_cast<std::size_t>(at - lines.begin())];
        EXPECT_EQ(SourcePath(p.code), c.codeFile) << PlaceText(p);
        EXPECT_EQ(p.row.known() ? SourcePath(p.row) : "", c.rowFile) << PlaceText(p);
    }
    // A row's place is its own line: the mod's label stands on it.
    const auto polar = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return l.starts_with("int PolarAimAssist  = "); });
    ASSERT_NE(polar, lines.end());
    const CodePlace row = places[static_cast<std::size_t>(polar - lines.begin())].row;
    ASSERT_TRUE(Exists(row));
    EXPECT_NE(SourceLines(SourcePath(row))[row.line - 1].find("\"Polar Aim Assist\""), std::string::npos);
}

// Each line of the trace is its place, " | " and the script's line.
TEST(Trace, TheTracedTextPutsEachLineAfterItsPlace) {
    const GenerationResult traced = GenerateTraced(Settings{}, kClock);
    const std::vector<std::string> rows = testing::Split(TracedText(traced.script), "\n");
    const std::vector<std::string>& lines = traced.script.all();
    ASSERT_EQ(rows.size(), lines.size() + 1);  // the text ends in a line break
    EXPECT_EQ(rows.back(), "");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t bar = rows[i].find(" | ");
        ASSERT_NE(bar, std::string::npos) << rows[i];
        EXPECT_EQ(rows[i].substr(bar + 3), lines[i]);
        EXPECT_TRUE(rows[i].starts_with(PlaceText(traced.script.places()[i]))) << rows[i];
    }
}

}  // namespace
}  // namespace padwright
