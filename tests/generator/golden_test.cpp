// Every settings file of the golden corpus still generates its script byte
// for byte. On a difference, the lines that differ are shown with tabs and
// trailing blanks visible. scripts/regenerate-golden.sh rewrites the corpus.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "generator/frame.h"
#include "support/test_support.h"
#include "settings/settings_file.h"

namespace padwright {
namespace {

namespace fs = std::filesystem;

const ClockTexts kCorpusClock{"23:59:59", "31/12/2026"};

using testing::Slurp;
using testing::Split;


// The differing lines (at most ten), each as expected and got.
std::string LineDiff(const std::string& expected, const std::string& got) {
    const std::vector<std::string> e = Split(expected), g = Split(got);
    std::ostringstream out;
    int shown = 0;
    for (std::size_t i = 0; i < std::max(e.size(), g.size()) && shown < 10; ++i) {
        const bool he = i < e.size(), hg = i < g.size();
        if (he && hg && e[i] == g[i]) continue;
        ++shown;
        out << "line " << i + 1 << "\n  expected: " << (he ? "[" + testing::Visible(e[i]) + "]" : "(no line)")
            << "\n  got:      " << (hg ? "[" + testing::Visible(g[i]) + "]" : "(no line)") << "\n";
    }
    if (e.size() != g.size()) out << e.size() << " lines expected, " << g.size() << " got\n";
    if (shown == 0) out << "the lines agree; the line breaks differ\n";
    return out.str();
}

TEST(GoldenCorpus, EverySettingsFileGivesItsScript) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(PADWRIGHT_GOLDEN_DIR))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 50u) << "the corpus is missing in " << PADWRIGHT_GOLDEN_DIR;

    for (const fs::path& settingsFile : files) {
        SCOPED_TRACE(settingsFile.filename().string());
        fs::path scriptFile = settingsFile;
        scriptFile.replace_extension(".gpc");
        ASSERT_TRUE(fs::exists(scriptFile));
        Settings s;
        const Problems problems = ApplySettingsFile(s, settingsFile.string());
        ASSERT_TRUE(problems.empty()) << problems.front();
        const GenerationResult result = Generate(s, kCorpusClock);
        ASSERT_TRUE(result.ok()) << testing::DescribeMissing(result.missing);
        const std::string expected = Slurp(scriptFile), got(result.delivered());
        EXPECT_TRUE(expected == got) << LineDiff(expected, got);
    }
}

}  // namespace
}  // namespace padwright
