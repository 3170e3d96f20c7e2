// The first three steps of the main block read together: each group's own
// bindings, the double-edit button at the end of the controller buttons, and
// the joints between the steps.
#include <string>
#include <vector>

#include "generator/emitters.h"
#include "support/test_support.h"

namespace padwright {
namespace {

using testing::ContainsBlock;
using testing::FindLine;
using testing::LinesEqual;
using Lines = std::vector<std::string>;

// Takes the toggle step alone, so with one toggle on, the first line is that group's condition and
// the test below can look at front().
Lines QuickToggles(const Settings& s) { return EmittedLines(EmitQuickToggles, s); }

Lines Opening(const Settings& s) { return EmittedLines(EmitMainOpening, s); }

// Each group reads its own Hold and Press bindings: a key on the Hold binding
// and a button on the Press binding, then the other way round.
TEST(FirstThreeSteps, EveryGroupReadsItsOwnBindings) {
    struct Row {
        // The toggle and one member of its group are switched on together, so the toggle has
        // something to act on.
        bool Settings::*toggle;
        bool Settings::*member;
        Binding Settings::*hold;
        Binding Settings::*press;
        std::string keyHold;   // first line with a keyboard Hold binding
        std::string keyPress;  // first line with a keyboard Press binding
    };
    // A key on Hold turns get_ival into get_keyboard, and a key on Press turns event_press into
    // key_press. Drop, Jump, Strafe and Smart Shot and PumpSmg also test their own variable first;
    // the other five groups start with the Hold button. The ComboBox numbers follow no pattern, so
    // each pair has to be checked against its group.
    const std::vector<Row> rows = {
        {&Settings::ledAssistToggle, &Settings::ledVelkoAssist, &Settings::ComboBox10,
         &Settings::ComboBox19, "    if (get_keyboard(AssistHold) && event_press(AssistPress)) {",
         "    if (get_ival(AssistHold) && key_press(AssistPress)) {"},
        {&Settings::ledAbuseToggle, &Settings::ledDynamicAA, &Settings::ComboBox11,
         &Settings::ComboBox21, "    if (get_keyboard(AbuseHold) && event_press(AbusePress)) {",
         "    if (get_ival(AbuseHold) && key_press(AbusePress)) {"},
        {&Settings::ledRecoilToggle, &Settings::ledARSmart, &Settings::ComboBox12,
         &Settings::ComboBox34, "    if (get_keyboard(RecoilHold) && event_press(RecoilPress)) {",
         "    if (get_ival(RecoilHold) && key_press(RecoilPress)) {"},
        {&Settings::ledDropshotToggle, &Settings::ledDropShot, &Settings::ComboBox28,
         &Settings::ComboBox35,
         "    if (DropShot && get_keyboard(DropShotHold) && event_press(DropShotPress)) {",
         "    if (DropShot && get_ival(DropShotHold) && key_press(DropShotPress)) {"},
        {&Settings::ledJumpshotToggle, &Settings::ledJumpShot, &Settings::ComboBox29,
         &Settings::ComboBox36,
         "    if (JumpShot && get_keyboard(JumpShotHold) && event_press(JumpShotPress)) {",
         "    if (JumpShot && get_ival(JumpShotHold) && key_press(JumpShotPress)) {"},
        {&Settings::ledStrafeshotToggle, &Settings::ledStrafeShot, &Settings::ComboBox37,
         &Settings::ComboBox31,
         "    if (StrafeShot && get_keyboard(StrafeShotHold) && event_press(StrafeShotPress)) {",
         "    if (StrafeShot && get_ival(StrafeShotHold) && key_press(StrafeShotPress)) {"},
        {&Settings::ledSmartshotToggle, &Settings::ledSmartShot, &Settings::ComboBox38,
         &Settings::ComboBox32,
         "    if (SmartShot && get_keyboard(SmartShotHold) && event_press(SmartShotPress)) {",
         "    if (SmartShot && get_ival(SmartShotHold) && key_press(SmartShotPress)) {"},
        {&Settings::ledFiremodToggle, &Settings::ledSmartFire, &Settings::ComboBox30,
         &Settings::ComboBox42, "    if (get_keyboard(FireModHold) && event_press(FireModPress)) {",
         "    if (get_ival(FireModHold) && key_press(FireModPress)) {"},
        {&Settings::cyAdvLed1, &Settings::ledPumpSMG, &Settings::ComboBox100,
         &Settings::ComboBox103,
         "    if (PumpSmg && get_keyboard(PumpSMGHold) && event_press(PumpSMGPress)) {",
         "    if (PumpSmg && get_ival(PumpSMGHold) && key_press(PumpSMGPress)) {"},
        {&Settings::ledGlobalmodToggle, &Settings::ledGhostPeek, &Settings::ComboBox62,
         &Settings::ComboBox41,
         "    if (get_keyboard(GlobalModHold) && event_press(GlobalModPress)) {",
         "    if (get_ival(GlobalModHold) && key_press(GlobalModPress)) {"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.keyHold);
        Settings s;
        // Needed for index 22 to count as a key. In the default list 21 is the last button and 22
        // the first key, so the two values stand on either side of the limit.
        s.ledKey = true;
        s.*r.toggle = s.*r.member = true;
        (s.*r.hold).index = 22;
        (s.*r.press).index = 21;
        Lines got = QuickToggles(s);
        ASSERT_FALSE(got.empty());
        // The whole condition is compared, so a group reading another's binding fails here: its
        // Hold would still show get_ival instead of get_keyboard.
        EXPECT_EQ(got.front(), r.keyHold);

        (s.*r.hold).index = 21;
        (s.*r.press).index = 22;
        // The same settings are used again with both indexes overwritten, so nothing of the first
        // arrangement remains.
        got = QuickToggles(s);
        ASSERT_FALSE(got.empty());
        // Swapping the two values shows that Hold and Press are judged separately; a check of one
        // binding applied to both would pass neither arrangement.
        EXPECT_EQ(got.front(), r.keyPress);
    }
}

// The double-edit button switches to the key variant with the first key,
// under either controller list; only a controller button is shunted. The
// block stands right after the edit reset's confirm step.
TEST(FirstThreeSteps, DoubleEditAtTheEndOfTheControllerButtons) {
    const std::string key = "                if (DoubleEdits && key_press(DoubleEdit)) {";
    const std::string pad = "                if (DoubleEdits && event_press(DoubleEdit)) {";
    const std::string shunt = "                    Shunt = DoubleEdit;";
    struct Case {
        const char* name;
        bool xbox, keys;
        int index;
        bool isKey;
    };
    // Tests both sides of the limit on each platform: 21 and 22 for PlayStation, 24 and 25 for
    // Xbox. In the last case keys are switched off, and index 24 gives a button as before.
    const std::vector<Case> cases = {
        {"PlayStation, last button", false, true, 21, false},
        {"PlayStation, first key", false, true, 22, true},
        {"Xbox, last button", true, true, 24, false},
        {"Xbox, first key", true, true, 25, true},
        {"keys not offered", true, false, 24, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s;
        // Edit reset has to be on as well, because the position is measured from the brace that
        // ends its confirm step.
        s.ledEditReset = s.ledDoubleEdit = true;
        s.ledKey = c.keys;
        s.ledPS = !c.xbox;
        s.ledXbox = c.xbox;
        s.ComboBox20.index = c.index;
        const Lines got = Opening(s);
        const int at = FindLine(got, c.isKey ? key : pad);
        // One line lies between the brace and the block: with the brace at index 30, the block
        // must start at 32. If both were missing, -1 would be compared with 1, so the check can't
        // pass on absent lines.
        EXPECT_EQ(at, FindLine(got, "    \t\t}") + 2);
        EXPECT_EQ(FindLine(got, c.isKey ? pad : key), -1);
        // Compares two truth values: for a button the shunt line must come directly after the
        // condition, and for a key it must not. The next check adds that with a key the line is
        // missing altogether and with a button it is present.
        EXPECT_EQ(FindLine(got, shunt) == at + 1, !c.isKey);
        EXPECT_EQ(FindLine(got, shunt) == -1, c.isKey);
    }
}

// Edit Sensitivity rides on edit mode from Edit Assist alone as well.
TEST(FirstThreeSteps, EditSensitivityWithEditAssistAlone) {
    Settings s;
    // Both resets are switched off explicitly, so the edit-mode block in the expected text can
    // come from Edit Assist alone.
    s.ledEditReset = s.ledFastReset = false;
    s.ledEditAssist = s.ledEditSense = true;
    // The sensitivity block must stand inside the Edit1 or Edit2 condition and before the Reset
    // press is read. The tab in the first line and the blanks after some braces are part of the
    // text.
    EXPECT_TRUE(ContainsBlock(Opening(s), {
                                              "\t}",
                                              "",
                                              "    if (Edit1 || Edit2) {",
                                              "        if (EditSensitivity) {    ",
                                              "            stickize (RX,RY,EditSense);",
                                              "        }",
                                              "",
                                              "            if (event_press(Reset)) {  ",
                                          }));
}

// The steps follow one another with no line between them: the edit-exit
// block's empty line, the kill-switch guard, the tracker, the toggles.
TEST(FirstThreeSteps, StepsJoinWithoutExtraLines) {
    Settings s;
    // The kill switch supplies the guard and the tracker the first block inside it. The toggle
    // with one polar assist on the next line supplies the condition that must follow the tracker.
    s.ledKillswitchToggle = s.ledBuildTrack = true;
    s.ledAssistToggle = s.ledPolarAssist = true;
    Script out;
    // The whole main section is needed here, since the joints and the kill-switch guard don't
    // exist in the output of a single step.
    EmitMainSection(s, out);
    // The empty line belongs to the end of the edit-exit block. The guard and the tracker follow
    // on consecutive lines, so an empty line added by either step would split this block and fail
    // the test.
    EXPECT_TRUE(ContainsBlock(out.all(), {
                                             "                    Edit2 = Off;",
                                             "                }",
                                             "    }",
                                             "",
                                             "    if (!KillSwitch) {",
                                             "    if (BuildTracker) {",
                                         }));
    // The single empty line is the one that ends the tracker, and the assist toggle's condition
    // comes right after it. Both bindings keep their defaults, hence get_ival and event_press.
    EXPECT_TRUE(ContainsBlock(out.all(), {
                                             "        }",
                                             "    }",
                                             "",
                                             "    if (get_ival(AssistHold) && event_press(AssistPress)) {",
                                         }));
}

}  // namespace
}  // namespace padwright
