// Loading a settings file all or nothing: every problem reported, the state
// untouched unless the whole file applies.
#include <gtest/gtest.h>

#include <string>

#include "generator/frame.h"
#include "settings/model.h"
#include "settings/settings_file.h"
#include "support/test_support.h"

namespace padwright {
namespace {

// The loop variable's type turns each Problem into a std::string, and the search runs on that
// text. An empty list gives false.
bool Mentions(const Problems& problems, const std::string& part) {
    for (const std::string p : problems)
        if (p.find(part) != std::string::npos) return true;
    return false;
}

TEST(LoadSettings, AppliesTheWholeFileOrNothing) {
    Settings s;
    // Set before the copy, so that the state carries a change of its own which both loads below
    // have to leave alone.
    ASSERT_TRUE(SetSwitch(s, "ledJumpShot", true));
    const Settings before = s;
    const Problems p = LoadSettingsText(
        R"({"ledDropShot": true, "sedtBrightness": 999, "ledXbox": true, "Nope": 1, "edtLine2": 5})", s);
    // Two entries are valid and three are bad; the count fails a loader that stops at the first
    // bad one.
    EXPECT_EQ(p.size(), 3u);
    EXPECT_TRUE(Mentions(p, "sedtBrightness: 999 is above")) << p.front();
    EXPECT_TRUE(Mentions(p, "Nope: unknown name"));
    EXPECT_TRUE(Mentions(p, "edtLine2: wants a string"));
    EXPECT_EQ(WriteSettingsText(s), WriteSettingsText(before));

    EXPECT_TRUE(LoadSettingsText(R"({"padwright": 1, "ledDropShot": true, "ledXbox": true})", s).empty());
    // The file never names ledPS: turning ledXbox on is enough to leave it off.
    EXPECT_TRUE(s.ledDropShot && s.ledXbox && !s.ledPS);
    // Keys not in the file keep the state's values.
    EXPECT_TRUE(s.ledJumpShot);
}

TEST(LoadSettings, RefusesWhatThePlainLoaderRefusesTooWithoutTouchingTheState) {
    struct Case {
        std::string text, expected;
    };
    // The first text needs its explicit length, since a plain literal would end at the NUL. Its
    // first object takes 16 bytes, so the NUL is byte 17, counted from 1. In the last text "tru"
    // starts at column 7, after five characters and a blank.
    const Case cases[] = {
        {std::string("{\"ledXbox\":true}\0{\"sedtBrightness\":999, garbage", 46), "holds a NUL byte at byte 17"},
        {R"({"sedtBrightness":99,"sedtBrightness":5})", "sedtBrightness: appears twice"},
        {R"({"ledXbox": true, "ledXbox": true})", "ledXbox: appears twice"},
        {"{" + [] {
             std::string keys;
             // No comma goes before the first key, so the text is valid JSON and the repetition is
             // all there is to refuse.
             for (int i = 0; i < 80000; ++i) keys += std::string(i ? "," : "") + "\"ledXbox\": true";
             return keys;
         }() + "}",
         "ledXbox: appears 80000 times"},
        {R"({"padwright": 7, "ledDropShot": true})", "format version 7; this program reads version 1"},
        {R"({"padwright": 18446744073709551615})", "format version 18446744073709551615; this program"},
        {R"({"padwright": -3})", "padwright: wants a format version from 1, got -3"},
        {R"({"padwright": 1.0})", "padwright: wants an integer, got a number with a fraction"},
        {"[]", "must hold a JSON object"},
        {"{\"a\": tru", "is broken at line 1, column 7: \"tru\" is no value"},
    };
    for (const Case& c : cases) {
        Settings s;
        const std::string before = WriteSettingsText(s);
        const Problems p = LoadSettingsText(c.text, s);
        EXPECT_TRUE(Mentions(p, c.expected)) << c.expected << "\n" << (p.empty() ? "" : p.front());
        EXPECT_EQ(WriteSettingsText(s), before) << c.expected;
        Settings plain;
        // The plain loader takes the state first and the text second; only its message is checked
        // here.
        EXPECT_TRUE(Mentions(ApplySettingsText(plain, c.text), c.expected)) << c.expected;
    }
    // A duplicated key is applied by neither of its entries.
    Settings s;
    const int brightness = s.sedtBrightness.value;
    EXPECT_EQ(ApplySettingsText(s, R"({"sedtBrightness":99,"sedtBrightness":5})").size(), 1u);
    EXPECT_EQ(s.sedtBrightness.value, brightness);
}

TEST(LoadSettings, TooManyKeysAreRefusedNamingTheFirstUnknownOnes) {
    std::string text = "{\"ledDropShot\": true";
    // With ledDropShot in front, k0 to k4999 make 5001 keys.
    for (int i = 0; i < 5000; ++i) text += ", \"k" + std::to_string(i) + "\": 1";
    text += "}";
    Settings s;
    const Problems p = LoadSettingsText(text, s);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NE(p.front().line().find("has 5001 keys, more than the"), std::string::npos) << p.front();
    EXPECT_NE(p.front().line().find("\"k0\", \"k1\", \"k2\""), std::string::npos) << p.front();
    // The last key must be absent: the message names the first few unknown keys, not all 5000.
    EXPECT_EQ(p.front().line().find("k4999"), std::string::npos);
}

}  // namespace
}  // namespace padwright
