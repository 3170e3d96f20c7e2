// Random states, from a fixed seed, generate sound scripts that read back.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>

#include "generator/frame.h"
#include "support/test_support.h"
#include "settings/model.h"
#include "settings/settings_file.h"

namespace padwright {
namespace {

// One fixed clock goes into every call that writes a script, so two texts of the same state can't
// differ because of the time.
const ClockTexts kClock{"23:59:59", "31/12/2026"};

TEST(Property, RandomStatesGenerateSoundScripts) {
    // The states come from one generator in sequence, so state 7 depends on the draws for states 0
    // to 6.
    std::mt19937 rng(20261214);
    const std::regex emptyDefine(R"(^define \w+ *= *;$)");
    for (int n = 0; n < 300; ++n) {
        const Settings s = testing::RandomState(rng);
        const GenerationResult r = Generate(s, kClock);
        ASSERT_TRUE(r.ok()) << "state " << n << ": " << testing::DescribeMissing(r.missing);
        const std::string text(r.delivered());
        EXPECT_EQ(text, testing::GeneratedText(s, kClock)) << "state " << n;
        EXPECT_TRUE(testing::BracesBalance(r.script.all())) << "state " << n;
        for (const std::string& line : r.script.all())
            ASSERT_FALSE(std::regex_match(line, emptyDefine)) << "state " << n << ": " << line;

        // The round trip compares the text generated from each Settings, not their fields, so a
        // lost setting shows up only if it changes the script.
        Settings back;
        const Problems problems = ApplySettingsText(back, WriteSettingsText(s));
        ASSERT_TRUE(problems.empty()) << "state " << n << ": " << problems.front();
        EXPECT_EQ(testing::GeneratedText(back, kClock), text) << "state " << n;
    }
}

}  // namespace
}  // namespace padwright
