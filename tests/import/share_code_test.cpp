// Share codes carry a state and nothing else: every state tried comes back,
// a few changes make a short code, and a damaged code is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "import/share_code.h"
#include "settings/model.h"
#include "settings/settings_file.h"
#include "support/test_support.h"

namespace padwright {
namespace {

namespace fs = std::filesystem;

bool UrlSafe(std::string_view code) {
    // The cast is needed because std::isalnum is undefined for a negative char, which a byte above
    // 0x7F can be. An empty code passes this check, so ComesBack relies on the loading step to
    // catch one.
    for (char c : code)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

::testing::AssertionResult ComesBack(const Settings& s) {
    const std::string code = ShareCode(s);
    if (!UrlSafe(code)) return ::testing::AssertionFailure() << "not URL-safe: " << code;
    Settings back;
    ResetAll(back);
    // An empty problem list is how LoadShareCode reports success. Loading and comparing are
    // checked apart, so a code that loads cleanly but yields a different state still fails, at the
    // next line.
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
        // ASSERT rather than EXPECT: if the golden file does not load, s is not that file's state
        // and the round trip below would prove nothing.
        ASSERT_TRUE(ApplySettingsFile(s, e.path().string()).empty());
        EXPECT_TRUE(ComesBack(s));
    }
    // The fixed seed gives the same random states on each run with one standard library, so the
    // state number in a failure message is enough to find the state again.
    std::mt19937 rng(7);
    for (int n = 0; n < 2000; ++n) {
        const Settings s = testing::RandomState(rng);
        ASSERT_TRUE(ComesBack(s)) << "random state " << n;
    }
}

TEST(ShareCode, FiveChangesMakeAShortCode) {
    Settings s;
    SetText(s, "edtLine1", "Seventeen chars!!");
    SetText(s, "edtLine2", "~~~~~~~~~~~~~~~~~");
    SetNumber(s, "sedtStrafeShotWait", 2990);
    // The click must come before the pick below: KEY_ entries are offered only while ledKey is on.
    ClickSwitch(s, "ledKey");
    PickBindingEntry(s, "ComboBox10", "KEY_LEFTSHIFT");
    const std::string code = ShareCode(s);
    EXPECT_LE(code.size(), 200u) << code;
    EXPECT_TRUE(ComesBack(s));
    EXPECT_EQ(ShareCode(Settings{}).size(), 8u) << "the defaults: version, count and check";
}

// Every state that differs from the defaults in every setting it can: its
// code's length is reported.
TEST(ShareCode, TheLargestStateStillMakesOneLine) {
    Settings s;
    // Both clicks come before the binding loop because they decide how long each list is. A pick
    // made earlier would be the last entry of a shorter list.
    ClickSwitch(s, "ledXbox");
    ClickSwitch(s, "ledKey");
    for (const SettingDescriptor& d : SettingDescriptors()) {
        // The three controller switches were set by the clicks above. Flipping them here one by
        // one would undo that choice and change the lists again.
        if (d.kind == Kind::Switch && d.name != "ledPS" && d.name != "ledXbox" && d.name != "ledKey")
            SetSwitch(s, d.name, !d.defaultSwitch);
        if (d.kind == Kind::Number) SetNumber(s, d.name, d.defaultNumber == d.max ? d.min : d.max);
        if (d.kind == Kind::Text) SetText(s, d.name, "~~~~~~~~~~~~~~~~~");
        if (d.kind == Kind::Choice) SetChoice(s, d.name, kSaverTypes[0]);
    }
    // Bindings the generator does not read are repeaters that follow their partner's pick, so
    // picking the read one of a pair sets both.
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
    const std::string code = ShareCode(s);
    Settings untouched;
    auto refused = [&](const std::string& damaged) {
        Settings out = untouched;
        // A refusal needs both halves: a problem is reported and the target keeps its state. A
        // loader that complained after changing some settings would fail here.
        return !LoadShareCode(damaged, out).empty() && out == untouched;
    };
    // Every character changed to every other one, each character left out,
    // one put in, the end cut off.
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    // At each position a character from the alphabet is tried against its 63 alternatives. At i =
    // 0 the cut-off case is the empty string, which must be refused too.
    for (std::size_t i = 0; i < code.size(); ++i) {
        for (char c : alphabet)
            if (c != code[i]) {
                std::string damaged = code;
                damaged[i] = c;
                EXPECT_TRUE(refused(damaged)) << damaged;
            }
        EXPECT_TRUE(refused(code.substr(0, i) + code.substr(i + 1)));
        // Insertion goes before each character and so never at the very end; the code with "="
        // added below covers a longer tail.
        EXPECT_TRUE(refused(code.substr(0, i) + "A" + code.substr(i)));
        EXPECT_TRUE(refused(code.substr(0, i)));
    }
    for (const std::string& foreign : {std::string("2") + code.substr(1), std::string("hello world"),
                                       std::string(5000, 'A'), code + "=", std::string("1%41")})
        EXPECT_TRUE(refused(foreign)) << foreign;
}

TEST(ShareCode, PastedLinksAndBlanksAreTrimmed) {
    Settings s;
    SetSwitch(s, "ledDropShot", true);
    const std::string code = ShareCode(s);
    // The first form has blanks in front and a line ending behind, the second a whole link with
    // the code after "#code=". Both must load without a problem.
    for (const std::string& pasted : {"  " + code + "\r\n", "https://example.org/padwright/#code=" + code}) {
        Settings out;
        EXPECT_TRUE(LoadShareCode(pasted, out).empty()) << pasted;
        EXPECT_TRUE(out.ledDropShot);
    }
}

}  // namespace
}  // namespace padwright
