// The braces of the whole main block balance for any settings, and every step
// between the main block's opening and closing balances by itself: the
// guards that span steps open and close in the main section alone.
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "check/tokens.h"
#include "generator/emitters.h"
#include "generator/main/button_reads.h"
#include "support/test_support.h"

namespace padwright {
namespace {

using Lines = std::vector<std::string>;

// Net count of "{" minus "}" as the script check reads them; `inComment`
// carries an open block comment from one call to the next.
int NetBraces(const Lines& lines, bool& inComment) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    const Tokens tokens = Tokenize(text, /*keepComments=*/false, inComment);
    int net = 0;
    for (const Token& t : tokens.tokens)
        if (t.kind == TokenKind::Punct) net += t.in(text) == "{" ? 1 : t.in(text) == "}" ? -1 : 0;
    inComment = tokens.endsInComment;
    return net;
}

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

// What each step leaves open (positive) or closes (negative): the opening
// leaves "main {" open and the closing shuts it; every other step balances.
std::vector<int> ExpectedNet(const Settings&) {
    std::vector<int> net(std::size(kSteps), 0);
    net.front() = 1;
    net.back() = -1;
    return net;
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
        const std::vector<int> expected = ExpectedNet(s);
        bool inComment = false;
        bool stepsRight = true;
        for (std::size_t i = 0; i < std::size(kSteps); ++i) {
            Script part;
            kSteps[i].emit(s, part);
            const int net = NetBraces(part.all(), inComment);
            if (net != expected[i]) {
                stepsRight = false;
                steps << "\n  " << kSteps[i].name << ": net " << net << ", expected " << expected[i];
            }
        }
        if (!balanced || !stepsRight) {
            ++failures;
            ADD_FAILURE() << "round " << round << (balanced ? " (whole block balances)" : balanced.message())
                          << steps.str();
        }
    }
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
