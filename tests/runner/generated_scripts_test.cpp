// The generator proved at run time: every golden script, and random states,
// run a minute of seeded random play and a walk through the OLED menu (open
// it with the bound buttons, visit every page of values and switches, change
// one value, close it) with no fault, and the menu shows the labels the
// settings name.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "generator/declarations/mod_lists.h"
#include "runner/runner.h"
#include "runner/timeline.h"
#include "runner_support.h"
#include "support/test_support.h"

namespace padwright::runner {
namespace {

using padwright::testing::RandomState;
using padwright::testing::Slurp;
using testing::FaultList;
using testing::Loaded;

const ClockTexts kClock{"23:59:59", "31/12/2026"};

// The menu's label stands here, in the narrowest font.
constexpr int kLabelX = 5, kLabelY = 8;

class MenuWalk {
public:
    explicit MenuWalk(Runner& runner) : runner_(runner) {}

    int Button(const char* name) const { return *runner_.Constant(name); }

    void Idle(int cycles) {
        for (int i = 0; i < cycles; ++i) runner_.Step();
    }
    void Press(int id) {
        runner_.SetInput(id, 100);
        Idle(2);
        runner_.SetInput(id, 0);
        Idle(3);
    }
    // The label on the screen now, or a failure.
    ::testing::AssertionResult LabelShown(std::string_view expected) const {
        for (const ScreenText& t : runner_.texts()) {
            if (t.x != kLabelX || t.y != kLabelY) continue;
            if (t.text != expected)
                return ::testing::AssertionFailure() << "the menu shows [" << t.text << "], the settings name [" << expected << "]";
            // Its pixels are the label's, drawn alone.
            Screen alone;
            for (std::size_t i = 0; i < expected.size(); ++i)
                alone.Character(kLabelX + static_cast<int>(i) * 7, kLabelY, {7, 10}, static_cast<unsigned char>(expected[i]), 1);
            for (int y = kLabelY; y < kLabelY + 10; ++y)
                for (int x = kLabelX; x < kLabelX + 7 * static_cast<int>(expected.size()) && x < kScreenWidth; ++x)
                    if (alone.Lit(x, y) != runner_.screen().Lit(x, y))
                        return ::testing::AssertionFailure() << "the label's pixel at " << x << "," << y << " differs:\n"
                                                             << runner_.screen().Text();
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "no label on the screen:\n" << runner_.screen().Text();
    }

private:
    Runner& runner_;
};

// The buttons the walk presses are each bound to a button of their own, so
// that one press does one thing.
bool WalkButtonsDistinct(const Runner& runner) {
    std::set<int> seen;
    for (const char* name : {"MenuEnterPress", "MenuExitPress", "ChangeMenuPress", "Up", "Down", "Left", "Right"})
        if (!seen.insert(*runner.Constant(name)).second) return false;
    return runner.Constant("MenuEnterHold") && !seen.count(*runner.Constant("MenuEnterHold"));
}

// The variable a value row sets: its line's name ("int PolarRadius   = ").
std::string VariableOf(std::string_view prefix) {
    prefix.remove_prefix(4);
    return std::string(prefix.substr(0, prefix.find_first_of(" =")));
}

// A fault of the generator the runner shows, left to the generator's
// owners: with no adjustable values (or no switchable mods) the menu still
// opens on entry 1 and reads past its one-entry tables and the last variable.
// Only these faults are let pass, and only for such a menu.
bool KnownEmptyMenuFault(const Fault& f, const PresentRows& present) {
    if (f.kind != FaultKind::IndexOutOfRange) return false;
    auto about = [&](std::string_view name) { return f.message.rfind(std::string(name) + "[", 0) == 0; };
    if (present.valueRows.size() == 0 && (about("ModDigitMin") || about("ModDigitMax") || about("ModValue") || about("ModDigit")))
        return true;
    return present.toggleRows.size() == 0 && (about("ModSwitch") || about("ModToggle"));
}

std::string UnknownFaults(const Runner& runner, const Settings& s) {
    const PresentRows present = ComputePresentRows(s);
    std::string text;
    for (const Fault& f : runner.faults())
        if (!KnownEmptyMenuFault(f, present)) text += "\n  " + DescribeFault(f);
    return text;
}

::testing::AssertionResult WalksTheMenu(const Settings& s, std::string_view script) {
    Runner runner;
    if (auto loaded = Loaded(runner, script); !loaded) return loaded;
    MenuWalk walk(runner);
    walk.Idle(10);
    runner.SetInput(walk.Button("MenuEnterHold"), 100);
    walk.Idle(2);
    walk.Press(walk.Button("MenuEnterPress"));
    runner.SetInput(walk.Button("MenuEnterHold"), 0);
    walk.Idle(3);
    if (runner.Variable("MainMenu") != 1) return ::testing::AssertionFailure() << "the bound buttons do not open the menu";

    const PresentRows present = ComputePresentRows(s);
    const int right = walk.Button("Right");
    // The values page, every entry and back round to the first.
    for (std::size_t k = 0; k <= present.valueRows.size() && present.valueRows.size() > 0; ++k) {
        const ModValueRow& row = ModValueRowAt(present.valueRows[k % present.valueRows.size()]);
        if (auto shown = walk.LabelShown(row.label); !shown) return shown << " (value page " << k + 1 << ")";
        if (k < present.valueRows.size()) walk.Press(right);
    }
    // One value changed, and the mod's own variable follows.
    if (present.valueRows.size() > 0) {
        const ModValueRow& first = ModValueRowAt(present.valueRows[0]);
        const std::string name = VariableOf(first.prefix);
        const int before = *runner.Variable(name);
        const bool atTop = before >= (s.*first.number).max;
        walk.Press(walk.Button(atTop ? "Down" : "Up"));
        const int expected = before + (atTop ? -1 : 1);
        if (runner.Variable(name) != expected || runner.Variable("ModDigit", 1) != expected)
            return ::testing::AssertionFailure() << name << " is " << *runner.Variable(name) << " after a press, not " << expected;
    }
    // The switches page.
    walk.Press(walk.Button("ChangeMenuPress"));
    for (std::size_t k = 0; k < present.toggleRows.size(); ++k) {
        const ModToggleRow& row = ModToggleRowAt(present.toggleRows[k]);
        if (auto shown = walk.LabelShown(row.label); !shown) return shown << " (switch page " << k + 1 << ")";
        walk.Press(right);
    }
    walk.Press(walk.Button("MenuExitPress"));
    if (runner.Variable("MainMenu") != 0) return ::testing::AssertionFailure() << "the exit button does not close the menu";
    if (const std::string faults = UnknownFaults(runner, s); !faults.empty())
        return ::testing::AssertionFailure() << "faults in the menu walk:" << faults;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlaysAMinute(const Settings& s, std::string_view script, std::uint32_t seed) {
    Runner runner;
    if (auto loaded = Loaded(runner, script); !loaded) return loaded;
    runner.SetSeed(seed);
    RandomPlay play(seed);
    while (runner.timeMs() < 60'000) {
        play.Apply(runner);
        runner.Step();
    }
    if (const std::string faults = UnknownFaults(runner, s); !faults.empty())
        return ::testing::AssertionFailure() << "faults in a minute of random play:" << faults;
    return ::testing::AssertionSuccess();
}

TEST(GeneratedScriptsRun, EveryGoldenScriptPlaysAMinuteAndWalksItsMenu) {
    int walked = 0, files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PADWRIGHT_GOLDEN_DIR)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        std::filesystem::path script = entry.path();
        script.replace_extension(".gpc");
        SCOPED_TRACE(script.filename().string());
        const std::string text = Slurp(script);
        ASSERT_FALSE(text.empty());
        Settings s;
        ASSERT_TRUE(ApplySettingsFile(s, entry.path().string()).empty());
        EXPECT_TRUE(PlaysAMinute(s, text, static_cast<std::uint32_t>(files)));
        Runner probe;
        ASSERT_TRUE(Loaded(probe, text));
        if (!s.ledOledMenu || !WalkButtonsDistinct(probe)) continue;
        EXPECT_TRUE(WalksTheMenu(s, text));
        ++walked;
    }
    EXPECT_GE(files, 50);
    EXPECT_GE(walked, files / 2) << "most golden scripts have a menu to walk";
}

TEST(GeneratedScriptsRun, RandomStatesPlayAMinuteAndWalkTheirMenus) {
    std::mt19937 rng(4545);
    int walked = 0;
    for (int i = 0; i < 24; ++i) {
        const Settings s = RandomState(rng);
        const GenerationResult result = Generate(s, kClock);
        if (!result.ok()) continue;
        const std::string text(result.delivered());
        SCOPED_TRACE("random state " + std::to_string(i) + ":\n" + WriteSettingsText(s));
        EXPECT_TRUE(PlaysAMinute(s, text, static_cast<std::uint32_t>(i + 100)));
        Runner probe;
        ASSERT_TRUE(Loaded(probe, text));
        if (!s.ledOledMenu || !WalkButtonsDistinct(probe)) continue;
        EXPECT_TRUE(WalksTheMenu(s, text));
        ++walked;
    }
    EXPECT_GE(walked, 4);
}

TEST(GeneratedScriptsRun, AMenuWithoutRowsReadsPastItsTables) {
    // The generator's fault the runner finds (see KnownEmptyMenuFault): every
    // switch off leaves the menu no rows, and opening it reads ModDigitMin[1].
    Runner runner;
    ASSERT_TRUE(Loaded(runner, Slurp(std::filesystem::path(PADWRIGHT_GOLDEN_DIR) / "05-all-off-ps.gpc")));
    MenuWalk walk(runner);
    runner.SetInput(walk.Button("MenuEnterHold"), 100);
    walk.Press(walk.Button("MenuEnterPress"));
    ASSERT_FALSE(runner.faults().empty()) << "the empty menu no longer faults: drop KnownEmptyMenuFault";
    EXPECT_EQ(runner.faults()[0].line, 185);
    EXPECT_EQ(runner.faults()[0].message.rfind("ModDigitMin[1]", 0), 0u) << runner.faults()[0].message;
}

}  // namespace
}  // namespace padwright::runner
