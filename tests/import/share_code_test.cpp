// Share codes carry a state and nothing else: every state tried comes back,
// a few changes make a short code, and a damaged code is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "import/share_code.h"
#include "settings/model.h"
#include "settings/settings_file.h"
#include "support/test_support.h"

namespace padwright {
namespace {

namespace fs = std::filesystem;

// Letters, digits, '-' and '_' stand in a link without escaping, so a code made of them survives
// being put behind the '#'. An empty code passes.
bool UrlSafe(std::string_view code) {
    // The cast is needed because isalnum is undefined for negative values, which a plain char
    // above 127 can have.
    for (char c : code)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

::testing::AssertionResult ComesBack(const Settings& s) {
    // Makes a code, checks its characters and loads it into a second state. Settings are compared
    // as a whole, so a setting that the code failed to carry is noticed even if no script shows
    // it.
    const std::string code = ShareCode(s);
    if (!UrlSafe(code)) return ::testing::AssertionFailure() << "not URL-safe: " << code;
    Settings back;
    ResetAll(back);
    if (Problems p = LoadShareCode(code, back); !p.empty()) return ::testing::AssertionFailure() << p.front();
    if (!(back == s)) return ::testing::AssertionFailure() << "another state came back from " << code;
    return ::testing::AssertionSuccess();
}

TEST(ShareCode, EveryStateTriedComesBack) {
    EXPECT_TRUE(ComesBack(Settings{}));
    for (const fs::directory_entry& e : fs::directory_iterator(PADWRIGHT_GOLDEN_DIR)) {
        if (e.path().extension() != ".json") continue;
        SCOPED_TRACE(e.path().filename().string());
        Settings s;
        ASSERT_TRUE(ApplySettingsFile(s, e.path().string()).empty());
        EXPECT_TRUE(ComesBack(s));
    }
    // The seed is fixed so that the engine gives the same sequence in each run, and the number in
    // the message is enough to find a failing state.
    std::mt19937 rng(7);
    for (int n = 0; n < 2000; ++n) {
        const Settings s = testing::RandomState(rng);
        ASSERT_TRUE(ComesBack(s)) << "random state " << n;
    }
}

TEST(ShareCode, FiveChangesMakeAShortCode) {
    Settings s;
    // Both name lines have 17 characters, so they alone fill 34 of the 60 allowed if a character
    // takes one place in the code.
    SetText(s, "edtLine1", "Seventeen chars!!");
    SetText(s, "edtLine2", "~~~~~~~~~~~~~~~~~");
    SetNumber(s, "sedtStrafeShotWait", 2990);
    ClickSwitch(s, "ledKey");
    PickBindingEntry(s, "ComboBox10", "KEY_LEFTSHIFT");
    const std::string code = ShareCode(s);
    EXPECT_LE(code.size(), 60u) << code;
    EXPECT_TRUE(ComesBack(s));
    EXPECT_EQ(ShareCode(Settings{}).size(), 6u) << "the defaults: format, revision, count and check";
}

// The goals of length: one change in 12 characters (a name line aside:
// its characters are its length), choosing Xbox a few characters, Xbox
// with five more changes in 40.
TEST(ShareCode, OneChangeFitsTwelveCharacters) {
    // Pairs of a label for the failure message and a state that differs from the defaults in one
    // setting at most.
    std::vector<std::pair<std::string, Settings>> states;
    for (const SettingDescriptor& d : SettingDescriptors()) {
        Settings s;
        switch (d.kind) {
            case Kind::Switch: ClickSwitch(s, d.name); states.emplace_back(d.name, s); break;
            case Kind::Number:
                // The ends of the range and one step to either side of the default. A value that
                // SetNumber does not accept is left out, such as the step below a default that is
                // already the minimum.
                for (int value : {d.min, d.max, d.defaultNumber + d.step, d.defaultNumber - d.step}) {
                    Settings n;
                    if (SetNumber(n, d.name, value)) states.emplace_back(std::string(d.name) + "=" + std::to_string(value), n);
                }
                break;
            case Kind::Choice:
                for (std::string_view entry : d.entries) {
                    // The same state is used for all entries, which still leaves a single change,
                    // since each entry replaces the one before.
                    SetChoice(s, d.name, entry);
                    states.emplace_back(std::string(d.name) + "=" + std::string(entry), s);
                }
                break;
            case Kind::Text:
                SetText(s, d.name, "Mine");
                states.emplace_back(std::string(d.name) + "=Mine", s);
                break;
        }
    }
    for (const BindingDescriptor& b : BindingDescriptors()) {
        if (!IsReadByGenerator(b)) continue;
        // Entries are counted for the default state, so this goes through the buttons offered
        // before any switch is clicked.
        for (int i = 0; i < EntryCount(Settings{}, b.family); ++i) {
            Settings s;
            PickBinding(s, b.name, i);
            states.emplace_back(std::string(b.name) + "=" + std::to_string(i), s);
        }
    }
    for (const auto& [what, s] : states) {
        const std::string code = ShareCode(s);
        EXPECT_LE(code.size(), 12u) << what << ": " << code;
        EXPECT_TRUE(ComesBack(s)) << what;
    }

    Settings xbox;
    ClickSwitch(xbox, "ledXbox");
    // The defaults take 6 characters, so a code for Xbox alone may have 8.
    EXPECT_LE(ShareCode(xbox).size(), ShareCode(Settings{}).size() + 2) << ShareCode(xbox);
    ClickSwitch(xbox, "ledKey");
    PickBindingEntry(xbox, "ComboBox10", "KEY_LEFTSHIFT");
    PickBindingEntry(xbox, "BComboBox1", "XB1_PR1");
    SetSwitch(xbox, "ledRapidFire", true);
    SetNumber(xbox, "sedtRapidHold", 200);
    EXPECT_LE(ShareCode(xbox).size(), 40u) << ShareCode(xbox);
    EXPECT_TRUE(ComesBack(xbox));
}

// Codes made by earlier builds, each beside the settings file it opened
// then: every one opens the same settings for ever.
TEST(ShareCode, CodesOfEveryFormatOpenTheSettingsTheyOpenedWhenMade) {
    // Counts the codes by their first character, which is the format they were made in.
    std::map<char, int> codes;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(PADWRIGHT_SHARE_CODES_DIR))) {
        if (e.path().extension() != ".code") continue;
        SCOPED_TRACE(e.path().filename().string());
        std::string code = testing::Slurp(e.path());
        while (!code.empty() && code.back() == '\n') code.pop_back();
        ASSERT_FALSE(code.empty());
        ++codes[code.front()];
        Settings expected, opened;
        // The extension is taken off twice because the format stands in the name:
        // "022-xbox-keys-five-changes.1.code" becomes "022-xbox-keys-five-changes.1" and then
        // "022-xbox-keys-five-changes.json". Codes of several formats can so share one settings
        // file.
        const fs::path settings = fs::path(e.path()).replace_extension().replace_extension(".json");
        ASSERT_TRUE(LoadSettingsText(testing::Slurp(settings), expected).empty()) << settings;
        const Problems problems = LoadShareCode(code, opened);
        ASSERT_TRUE(problems.empty()) << problems.front().line();
        // The texts are compared first because a failure then shows the settings that differ; the
        // comparison of the states below only says yes or no.
        EXPECT_EQ(WriteSettingsText(opened), WriteSettingsText(expected));
        EXPECT_TRUE(opened == expected);
    }
    // A format without any file reads as 0 here, so losing the codes of a whole format fails
    // instead of passing unnoticed.
    EXPECT_GE(codes['1'], 100) << "the golden codes of format 1";
    EXPECT_GE(codes['2'], 100) << "the golden codes of format 2";
}

TEST(ShareCode, ACodeOfALaterFormatIsRefusedNamingIt) {
    const std::string code = ShareCode(Settings{});
    for (char format : {'3', '9'}) {
        Settings out;
        // Only the first character is changed and the rest, check included, stays as it was. The
        // one problem reported must be about the format and not about a damaged code.
        const Problems problems = LoadShareCode(std::string(1, format) + code.substr(1), out);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems.front().line(), std::string("the share code is of format ") + format +
                                               ", from a newer Padwright; this one reads share codes of formats 1 to 2");
    }
}

// Every state that differs from the defaults in every setting it can: its
// code's length is reported.
TEST(ShareCode, TheLargestStateStillMakesOneLine) {
    Settings s;
    // These switches are clicked before the bindings are picked, as the number of entries further
    // down is asked for this very state.
    ClickSwitch(s, "ledXbox");
    ClickSwitch(s, "ledKey");
    for (const SettingDescriptor& d : SettingDescriptors()) {
        // The three switches left out stay as the clicks above put them.
        if (d.kind == Kind::Switch && d.name != "ledPS" && d.name != "ledXbox" && d.name != "ledKey")
            SetSwitch(s, d.name, !d.defaultSwitch);
        // Takes the maximum, or the minimum where the maximum is already the default: a default of
        // 100 in a range of 0 to 100 becomes 0.
        if (d.kind == Kind::Number) SetNumber(s, d.name, d.defaultNumber == d.max ? d.min : d.max);
        if (d.kind == Kind::Text) SetText(s, d.name, "~~~~~~~~~~~~~~~~~");
        if (d.kind == Kind::Choice) SetChoice(s, d.name, d.entries[0]);
    }
    for (const BindingDescriptor& b : BindingDescriptors())
        if (IsReadByGenerator(b)) PickBinding(s, b.name, EntryCount(s, b.family) - 1);
    const std::string code = ShareCode(s);
    EXPECT_TRUE(ComesBack(s));
    std::printf("largest share code: %zu characters\n", code.size());
    EXPECT_LT(code.size(), kShareCodeLimit);
}

TEST(ShareCode, DamagedCodesAreRefused) {
    Settings s;
    SetSwitch(s, "ledRapidFire", true);
    SetNumber(s, "sedtRapidHold", 200);
    SetText(s, "edtLine1", "Mine");
    ClickSwitch(s, "ledXbox");
    // Today's and a format-1 code of the same kind.
    for (std::string code : {ShareCode(s), testing::Slurp(fs::path(PADWRIGHT_SHARE_CODES_DIR) /
                                                             "022-xbox-keys-five-changes.1.code")}) {
        while (code.back() == '\n') code.pop_back();
        SCOPED_TRACE(code);
        Settings untouched;
        // Refused means two things: a problem is reported, and the state passed in is left as it
        // was, without a part of the damaged code applied to it.
        auto refused = [&](const std::string& damaged) {
            Settings out = untouched;
            return !LoadShareCode(damaged, out).empty() && out == untouched;
        };
        // Every character changed to every other one, each character left out,
        // one put in, the end cut off.
        const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
        // Each position is tried with the 63 other characters of the alphabet, so a single
        // mistyped character is covered in full for these two codes.
        for (std::size_t i = 0; i < code.size(); ++i) {
            for (char c : alphabet)
                if (c != code[i]) {
                    std::string damaged = code;
                    damaged[i] = c;
                    EXPECT_TRUE(refused(damaged)) << damaged;
                }
            EXPECT_TRUE(refused(code.substr(0, i) + code.substr(i + 1)));
            EXPECT_TRUE(refused(code.substr(0, i) + "A" + code.substr(i)));
            // Cuts the code off before position i; at i = 0 this tries the empty code.
            EXPECT_TRUE(refused(code.substr(0, i)));
        }
        for (const std::string& foreign : {std::string("3") + code.substr(1), std::string("hello world"),
                                           std::string(5000, 'A'), code + "=", std::string("1%41"), std::string("2%41")})
            EXPECT_TRUE(refused(foreign)) << foreign;
    }
}

TEST(ShareCode, PastedLinksAndBlanksAreTrimmed) {
    Settings s;
    SetSwitch(s, "ledDropShot", true);
    const std::string code = ShareCode(s);
    // Blanks and line ends around a code are dropped, and from a link only what follows "#code="
    // is read.
    for (const std::string& pasted : {"  " + code + "\r\n", "https://example.org/padwright/#code=" + code}) {
        Settings out;
        EXPECT_TRUE(LoadShareCode(pasted, out).empty()) << pasted;
        EXPECT_TRUE(out.ledDropShot);
    }
}

}  // namespace
}  // namespace padwright
