// Built against scratch copies of the tables (cmake/scratch_tables.cmake):
// rows added in front of, between and after the rows codes name, two rows
// swapped, a range widened, a default changed and recorded, a button entry
// added. Every golden code still opens the settings it opened when made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "import/share_code.h"
#include "settings/model.h"
#include "settings/settings_file.h"
#include "settings/share_numbers.h"

namespace padwright {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShareNumberStability, TheScratchTablesAreTheOnesBuiltIn) {
    ASSERT_NE(FindSetting("ledScratchFirst"), nullptr);
    ASSERT_NE(FindSetting("sedtScratchMiddle"), nullptr);
    ASSERT_NE(FindSetting("edtScratchLast"), nullptr);
    ASSERT_NE(FindBinding("BComboBoxScratch"), nullptr);
    EXPECT_EQ(FindSetting("sedtPolarRadius")->defaultNumber, 16);
    EXPECT_EQ(FindSetting("sedtPolarAngle")->max, 360);
    EXPECT_EQ(ShareRevision(), 1);
}

TEST(ShareNumberStability, GoldenCodesOpenTheirSettingsOverTablesWithRowsAdded) {
    int codes = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(PADWRIGHT_SHARE_CODES_DIR)) {
        if (e.path().extension() != ".code") continue;
        SCOPED_TRACE(e.path().filename().string());
        std::string code = Slurp(e.path());
        while (!code.empty() && code.back() == '\n') code.pop_back();
        Settings expected, opened;
        const fs::path settings = fs::path(e.path()).replace_extension().replace_extension(".json");
        ASSERT_TRUE(LoadSettingsText(Slurp(settings), expected).empty()) << settings;
        const Problems problems = LoadShareCode(code, opened);
        ASSERT_TRUE(problems.empty()) << problems.front().line();
        EXPECT_EQ(WriteSettingsText(opened), WriteSettingsText(expected));
        // The new rows stand on their defaults.
        EXPECT_TRUE(opened.ledScratchFirst);
        EXPECT_EQ(opened.sedtScratchMiddle.value, 370);
        EXPECT_EQ(opened.edtScratchLast, "Scratch");
        ++codes;
    }
    EXPECT_GE(codes, 200);
}

TEST(ShareNumberStability, CodesOfTheScratchTablesComeBack) {
    Settings s;
    ClickSwitch(s, "ledScratchFirst");
    SetNumber(s, "sedtScratchMiddle", -990);
    SetNumber(s, "sedtPolarAngle", 300);
    SetText(s, "edtScratchLast", "Mine");
    PickBindingEntry(s, "BComboBoxScratch", "PS4_R1");
    ClickSwitch(s, "ledXbox");
    Settings back;
    ASSERT_TRUE(LoadShareCode(ShareCode(s), back).empty());
    EXPECT_TRUE(back == s);
}

}  // namespace
}  // namespace padwright
