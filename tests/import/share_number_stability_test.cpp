// Built against scratch copies of the tables (cmake/scratch_tables.cmake):
// rows added in front of, between and after the rows codes name, two rows
// swapped, a range widened, a default changed and recorded, a button entry
// added, a second choice. Every golden code still opens the settings it
// opened when made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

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
    ASSERT_NE(FindSetting("cboScratchChoice"), nullptr);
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
        EXPECT_EQ(opened.cboScratchChoice, "Beta");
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
    ASSERT_TRUE(SetChoice(s, "cboScratchChoice", "Gamma"));
    ASSERT_TRUE(SetChoice(s, "cboSaverType", "Snow Effect"));
    ClickSwitch(s, "ledXbox");
    Settings back;
    ASSERT_TRUE(LoadShareCode(ShareCode(s), back).empty());
    EXPECT_TRUE(back == s);
}

// A second choice offers its own entries, not the saver types, in every
// reading: the model, the settings file and share codes.
TEST(ShareNumberStability, ASecondChoiceHasItsOwnEntries) {
    const SettingDescriptor* scratch = FindSetting("cboScratchChoice");
    ASSERT_NE(scratch, nullptr);
    EXPECT_EQ(std::vector<std::string_view>(scratch->entries.begin(), scratch->entries.end()),
              (std::vector<std::string_view>{"Alpha", "Beta", "Gamma"}));
    Settings s;
    EXPECT_EQ(s.cboScratchChoice, "Beta");
    EXPECT_FALSE(SetChoice(s, "cboScratchChoice", "Pipe Flow"));
    EXPECT_FALSE(SetChoice(s, "cboSaverType", "Alpha"));
    ASSERT_TRUE(SetChoice(s, "cboScratchChoice", "Alpha"));
    EXPECT_EQ(ChoiceEntryNumber(*scratch, "Alpha"), 1);
    EXPECT_EQ(ChoiceEntryNumber(*scratch, "Pipe Flow"), -1);
    EXPECT_EQ(ChoiceEntryText(*FindSetting("cboSaverType"), 0), "Symbol Bouncer");

    Settings fromFile;
    ASSERT_TRUE(LoadSettingsText(WriteSettingsText(s), fromFile).empty());
    EXPECT_EQ(fromFile.cboScratchChoice, "Alpha");
    Settings fromCode;
    ASSERT_TRUE(LoadShareCode(ShareCode(s), fromCode).empty());
    EXPECT_EQ(fromCode.cboScratchChoice, "Alpha");
    EXPECT_EQ(fromCode.cboSaverType, "Pipe Flow");

    Settings refused;
    const Problems problems = LoadSettingsText("{\"padwright\": 1, \"cboScratchChoice\": \"Snow Effect\"}", refused);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.front().line().find("Alpha, Beta, Gamma"), std::string::npos) << problems.front().line();
}

}  // namespace
}  // namespace padwright
