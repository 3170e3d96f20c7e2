// The braces of the whole main block balance for any settings, and every step
// between the main block's opening and closing balances by itself: the
// guards that span steps open and close in the main section alone.
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "check/script_check.h"
#include "generator/emitters.h"
#include "generator/main/button_reads.h"
#include "support/test_support.h"

namespace padwright {
namespace {

using Lines = std::vector<std::string>;

// A random state: every switch on with probability `p`, a random controller,
// random binding positions (keys included), a random saver type.
Settings RandomSettings(std::mt19937& rng, double p) {
    Settings s;
    std::bernoulli_distribution on(p);
    for (const SettingDescriptor& d : SettingDescriptors())
        if (const auto* sw = std::get_if<bool Settings::*>(&d.member)) s.**sw = on(rng);
    s.ledOledMenu = true;
    s.ledPS = std::bernoulli_distribution(0.5)(rng);
    s.ledXbox = !s.ledPS;
    s.cboSaverType = std::string(testing::SaverTypes()[rng() % testing::SaverTypes().size()]);
    for (const BindingDescriptor& b : BindingDescriptors()) {
        const int count = EntryCount(s, b.family);
        (s.*b.member).index = static_cast<int>(rng() % count);
    }
    return s;
}

using Step = void (*)(const Settings&, Script&);
struct StepRow {
    const char* name;
    Step emit;
};
constexpr StepRow kSteps[] = {
    {"EmitMainOpening", EmitMainOpening},       {"EmitBuildMods", EmitBuildMods},
    {"EmitQuickToggles", EmitQuickToggles},     {"EmitInstantPickaxe", EmitInstantPickaxe},
    {"EmitPolarAssists", EmitPolarAssists},     {"EmitComboAssists", EmitComboAssists},
    {"EmitAbuseShotFireMods", EmitAbuseShotFireMods}, {"EmitGlobalMods", EmitGlobalMods},
    {"EmitAntiRecoil", EmitAntiRecoil},         {"EmitEditShotMod", EmitEditShotMod},
    {"EmitMainClosing", EmitMainClosing},
};

// A step's lines as the script check's bracket rule reads them: the opening
// leaves "main {" open, so a brace closes it after; the closing shuts it, so
// one opens it before (on its first line, so that lines keep their numbers);
// every other step stands alone.
std::string StepText(std::size_t step, const Lines& lines) {
    std::string text = step == std::size(kSteps) - 1 ? "{ " : "";
    for (const std::string& l : lines) text += l + "\n";
    if (step == 0) text += "}\n";
    return text;
}

TEST(MainBraces, BalanceOverManyRandomSettings) {
    std::mt19937 rng(20240611u);
    const double probabilities[] = {0.05, 0.2, 0.5, 0.8, 0.95};
    int failures = 0;
    for (int round = 0; round < 400 && failures < 5; ++round) {
        const Settings s = RandomSettings(rng, probabilities[round % 5]);

        Script whole;
        EmitMainSection(s, whole);
        const ::testing::AssertionResult balanced = testing::BracesBalance(whole.all());

        // Per step, to name the one that is off.
        std::ostringstream steps;
        for (std::size_t i = 0; i < std::size(kSteps); ++i) {
            Script part;
            kSteps[i].emit(s, part);
            for (const CheckProblem& p : CheckBrackets(StepText(i, part.all())))
                steps << "\n  " << kSteps[i].name << ": " << FormatProblem(p);
        }
        if (!balanced || !steps.str().empty()) {
            ++failures;
            ADD_FAILURE() << "round " << round << (balanced ? " (whole block balances)" : balanced.message())
                          << steps.str();
        }
    }
}

// The step rule itself finds a step that leaves a brace open or closes one
// it did not open.
TEST(MainBraces, TheStepRuleFindsAStepOffByOneBrace) {
    const Lines balanced = {"    if (a) {", "    }"};
    EXPECT_TRUE(CheckBrackets(StepText(1, balanced)).empty());
    EXPECT_FALSE(CheckBrackets(StepText(1, {"    if (a) {"})).empty());
    EXPECT_FALSE(CheckBrackets(StepText(1, {"    }"})).empty());
    EXPECT_TRUE(CheckBrackets(StepText(0, {"main {", "    x = 1;"})).empty());
    EXPECT_FALSE(CheckBrackets(StepText(0, balanced)).empty());
    EXPECT_TRUE(CheckBrackets(StepText(std::size(kSteps) - 1, {"    x = 1;", "}", "", "/* "})).empty());
    EXPECT_FALSE(CheckBrackets(StepText(std::size(kSteps) - 1, balanced)).empty());
}

TEST(MainBraces, EndsWithTheMainClosingAndTheCombosBannerOpening) {
    std::mt19937 rng(7u);
    for (int round = 0; round < 50; ++round) {
        const Settings s = RandomSettings(rng, 0.5);
        Script out;
        EmitMainSection(s, out);
        const Lines& lines = out.all();
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[lines.size() - 3], "}");
        EXPECT_EQ(lines[lines.size() - 2], "");
        EXPECT_EQ(lines.back(), "/* ");
    }
}

}  // namespace
}  // namespace padwright
