// The input timeline's text format, and how its events reach the runner.
#include <gtest/gtest.h>

#include "runner/runner.h"
#include "runner/timeline.h"
#include "runner_support.h"

namespace padwright::runner {
namespace {

// Resolves Fire to input 4 and returns nothing for other names, so ids such as that of PS4_L2 must
// come from the reader itself.
std::optional<int> ScriptName(std::string_view name) {
    if (name == "Fire") return 4;
    return std::nullopt;
}

TEST(RunnerTimeline, EventsAreReadInTheOrderOfTheirTimes) {
    std::vector<TimelineProblem> problems;
    // Mixes CR LF with LF endings, times in ms and seconds, a blank line and comments, with lines
    // out of time order.
    const Timeline t = ReadTimeline("# a comment\r\n500 hold PS4_L2\n1.5s set PS4_RX -60   # right stick\n"
                                    "100 press Fire 40\n2s release PS4_L2\n0.25s rumble B 30\n\n120 press KEY_W\n",
                                    ScriptName, problems);
    ASSERT_TRUE(problems.empty()) << problems[0].message;
    std::vector<std::tuple<long, int, int>> got;
    // Rumble ids are folded to -id - 1 so that they cannot collide with input ids from 0 up: motor
    // B, id 1, becomes -2.
    for (const InputEvent& e : t.events) got.emplace_back(e.ms, e.kind == InputEvent::Kind::Rumble ? -e.id - 1 : e.id, e.value);
    const int w = *ControllerConstant("KEY_W");
    // A press yields two events: Fire goes to 100 at 100 ms and back to 0 at 140 ms. KEY_W gives
    // no length and is let go 100 ms later, at 220 ms.
    EXPECT_EQ(got, (std::vector<std::tuple<long, int, int>>{{100, 4, 100}, {120, w, 100}, {140, 4, 0}, {220, w, 0},
                                                             {250, -2, 30}, {500, 7, 100}, {1500, 9, -60}, {2000, 7, 0}}));
    EXPECT_EQ(t.lastMs, 2000);
}

TEST(RunnerTimeline, ProblemsNameTheirLines) {
    const std::pair<const char*, const char*> kCases[] = {
        {"abc press PS4_R2", "not a time"},
        {"100", "no event"},
        {"100 tap PS4_R2", "not an event"},
        {"100 press Nothing", "not a button"},
        {"100 set PS4_RX", "set wants a value"},
        {"100 press PS4_R2 0", "press wants"},
        {"100 rumble C 5", "rumble wants"},
        {"1.2345s hold PS4_R2", "not a time"},
        {"-5 hold PS4_R2", "not a time"},
        {"100 set POLAR_RX 5", "not a button"},
    };
    for (const auto& [line, words] : kCases) {
        SCOPED_TRACE(line);
        std::vector<TimelineProblem> problems;
        ReadTimeline(std::string("10 hold PS4_R1\n") + line, ScriptName, problems);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].line, 2);
        EXPECT_NE(problems[0].message.find(words), std::string::npos) << problems[0].message;
    }
}

TEST(RunnerTimeline, DueEventsReachTheInputs) {
    Runner runner;
    ASSERT_TRUE(testing::Loaded(runner, "int held;\nmain { held += get_ival(PS4_R2) > 0; }"));
    std::vector<TimelineProblem> problems;
    const Timeline t = ReadTimeline("20 press PS4_R2 30\n", ScriptName, problems);
    // The position in the event list is carried from call to call, so it must outlive the loop.
    std::size_t next = 0;
    while (runner.timeMs() < 100) {
        // Events are applied before the step, so the press at 20 ms is seen by the cycle of that
        // time; the release at 50 ms ends the count after 20, 30 and 40.
        ApplyDue(t, next, runner);
        runner.Step();
    }
    EXPECT_EQ(runner.Variable("held"), 3) << "held from 20 ms for 30 ms: three cycles";
}

TEST(RunnerTimeline, RandomPlayIsSeeded) {
    auto play = [](std::uint32_t seed) {
        Runner runner;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda
        // returns a string.
        EXPECT_TRUE(testing::Loaded(runner, "main { }"));
        RandomPlay random(seed);
        std::string inputs;
        for (int i = 0; i < 500; ++i) {
            random.Apply(runner);
            runner.Step();
            // The comma keeps neighbouring values apart, so 1 then 23 does not read like 12 then
            // 3.
            for (int id = 0; id < kControllerInputs; ++id) inputs += std::to_string(runner.Input(id)) + ",";
        }
        return inputs;
    };
    EXPECT_EQ(play(3), play(3));
    EXPECT_NE(play(3), play(4));
}

}  // namespace
}  // namespace padwright::runner
