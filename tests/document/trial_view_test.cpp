// What the Try it views show of a trial: the menu's place in words, whether a
// script generated again runs the same, the drawn controller's parts and the
// inputs that moved.
#include <gtest/gtest.h>

#include "document/document.h"
#include "document/trial_view.h"

namespace padwright {
namespace {

void Tap(Trial& t, std::string_view key) {
    ASSERT_TRUE(t.KeyDown(key)) << key;
    for (int i = 0; i < 3; ++i) t.Step();
    ASSERT_TRUE(t.KeyUp(key)) << key;
    for (int i = 0; i < 3; ++i) t.Step();
}

TEST(TrialView, TheMenuStateFollowsTheMenu) {
    Document doc;
    Trial t = doc.trial();
    t.Step();
    EXPECT_EQ(MenuStateText(t), "OLED menu closed: open it with your Enter Menu buttons.");
    ASSERT_TRUE(t.KeyDown("Z"));  // Enter Menu Hold
    t.Step();
    Tap(t, "ENTER");  // Enter Menu Press
    ASSERT_TRUE(t.KeyUp("Z"));
    t.Step();
    EXPECT_EQ(MenuStateText(t), "OLED menu open: values, entry 1");
    Tap(t, "K");  // Change Menu
    EXPECT_EQ(MenuStateText(t), "OLED menu open: switches, Instant EditReset");
    // The moved inputs: the keys' buttons, in input order.
    EXPECT_EQ(MovedInputs(t), (std::vector<int>{2, 7, 19}));
}

std::string ScriptOf(const Settings& s, const ClockTexts& clock) {
    const GenerationResult result = Generate(s, clock);
    return std::string(result.delivered());
}

TEST(TrialView, AScriptRunsTheSameButForItsTimeStamp) {
    Settings s;
    const std::string first = ScriptOf(s, {"12:00:00", "01/01/2026"});
    const std::string later = ScriptOf(s, {"18:30:00", "02/03/2026"});
    ASSERT_NE(first, later);
    EXPECT_TRUE(RunsTheSame(first, later));
    s.ledDropShot = !s.ledDropShot;
    EXPECT_FALSE(RunsTheSame(first, ScriptOf(s, {"12:00:00", "01/01/2026"})));
    EXPECT_FALSE(RunsTheSame("", first));
    EXPECT_FALSE(RunsTheSame(first, ""));
}

// Each family's parts name its own buttons, stand inside the drawing and
// cover each other nowhere.
TEST(TrialView, TheDrawnPartsAreTheFamilysOwnAndApart) {
    struct Case {
        runner::Family family;
        std::vector<int> own;  // its buttons beyond the shared ones
    };
    for (const Case& c : {Case{runner::Family::PlayStation, {21}}, Case{runner::Family::Xbox, {21, 22, 23, 24}}}) {
        const std::vector<DrawnPart> parts = DrawnParts(c.family);
        std::vector<int> inputs;
        for (const DrawnPart& p : parts) {
            inputs.push_back(p.input);
            if (p.second >= 0) inputs.push_back(p.second);
            if (p.click >= 0) inputs.push_back(p.click);
            EXPECT_EQ(runner::InputName(p.input, c.family).find("input"), std::string::npos) << p.input;
            EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.width <= kPadDrawingWidth && p.y + p.height <= kPadDrawingHeight)
                << p.input;
        }
        std::sort(inputs.begin(), inputs.end());
        std::vector<int> expected(21);
        for (int i = 0; i < 21; ++i) expected[i] = i;
        expected.insert(expected.end(), c.own.begin(), c.own.end());
        EXPECT_EQ(inputs, expected) << "every input once";
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                const DrawnPart &a = parts[i], &b = parts[j];
                const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                                   b.y + b.height <= a.y;
                EXPECT_TRUE(apart) << a.input << " covers " << b.input;
            }
    }
}

}  // namespace
}  // namespace padwright
