// Global mods, pump SMG and anti-recoil steps of the main block.
#include <algorithm>
#include <functional>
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
using Change = std::function<void(Settings&)>;

// PlayStation list with keys: positions 0 to 21 are buttons, 22 on are keys.
constexpr int kButton = 4;
// On PlayStation this is the first position read as a key. The same number is a controller
// position under Xbox, where keys begin at 25, so tests that use it as a key must stay on the
// default controller.
constexpr int kKey = 22;

// Runs the global-mods step by itself, so index 0 in a result is that step's first line and not
// the opening of the main block. The pump SMG lines come out of the same step and show up here
// too.
Lines GlobalMods(const Settings& s) { return EmittedLines(EmitGlobalMods, s); }

// Holds the anti-recoil step alone. The guards of neighbouring steps are absent, which lets the
// tests below compare front and back lines exactly.
Lines AntiRecoil(const Settings& s) { return EmittedLines(EmitAntiRecoil, s); }

// Key positions count as keys only while ledKey is on. A test that sets a binding to kKey or above
// on plain Settings still gets the controller reads, so keyboard cases have to start from this
// state.
Settings WithKeys() {
    Settings s;
    s.ledKey = true;
    return s;
}

// ---- global mods ----

TEST(GlobalMods, NothingOnWritesNothing) {
    Settings s;
    s.ledGlobalmodToggle = true;  // no member on: no guard
    // The pickaxe switch changes a condition inside the pump SMG block but brings no lines of its
    // own to this step, so the result stays empty.
    s.LedInstantPickaxe = true;
    EXPECT_TRUE(GlobalMods(s).empty());
}

// The hold and the press binding choose their read independently. A hold is get_ival for a button
// and get_keyboard for a key; a press is event_press for a button and key_press for a key. The
// cases cover neither, either one and both as keys, and nothing after the condition changes.
TEST(GlobalMods, PumpModsControllerAndKeyboardForms) {
    struct Case {
        Change change;
        Lines expected;
    };
    // Each expected list is the complete output of the step: condition, Shunt assignment, combo
    // call, closing brace and one blank line. With the global toggle off there is no guard around
    // it.
    const std::vector<Case> cases = {
        {[](Settings& s) { s.ledPumpWall = true; },
         {"        if (PumpWall && get_ival(PumpWallHold) && event_press(PumpWallPress)) {",
          "            Shunt = PumpWallPress;", "            combo_run(PumpWall);", "        }", ""}},
        {[](Settings& s) {
             s.ledPumpWall = true;
             s.ComboBox33.index = kKey;
         },
         {"        if (PumpWall && get_keyboard(PumpWallHold) && event_press(PumpWallPress)) {",
          "            Shunt = PumpWallPress;", "            combo_run(PumpWall);", "        }", ""}},
        {[](Settings& s) {
             s.ledPumpFloor = true;
             // Position 27 is the press binding only. The hold keeps its default button, so the
             // line mixes get_ival for the hold with key_press for the press.
             s.ComboBox46.index = kKey + 5;
         },
         {"        if (PumpFloor && get_ival(PumpFloorHold) && key_press(PumpFloorPress)) {",
          "            Shunt = PumpFloorPress;", "            combo_run(PumpFloor);", "        }", ""}},
        {[](Settings& s) {
             s.ledPumpRamp = true;
             s.ComboBox40.index = kKey;
             s.ComboBox47.index = kKey + 1;
         },
         {"        if (PumpRamp && get_keyboard(PumpRampHold) && key_press(PumpRampPress)) {",
          "            Shunt = PumpRampPress;", "            combo_run(PumpRamp);", "        }", ""}},
        {[](Settings& s) {
             s.ledPumpRamp = true;
             // Upper edge of the button range: 21 must still give get_ival although keys are
             // enabled, while 22 in the case above gives get_keyboard. An off-by-one in the
             // comparison would fail one of the two.
             s.ComboBox40.index = 21;  // last button
             s.ComboBox47.index = kButton;
         },
         {"        if (PumpRamp && get_ival(PumpRampHold) && event_press(PumpRampPress)) {",
          "            Shunt = PumpRampPress;", "            combo_run(PumpRamp);", "        }", ""}},
    };
    for (const Case& c : cases) {
        // A fresh state for each case keeps a pump switch set by an earlier case from adding its
        // block to this one.
        Settings s = WithKeys();
        c.change(s);
        EXPECT_TRUE(LinesEqual(GlobalMods(s), c.expected));
    }
}

// Whether a position is a key depends on three things together: the number, ledKey and the
// controller. Position 22 gives get_ival with keys off, and again under Xbox with keys on; only
// moving to 25 turns the hold into get_keyboard.
TEST(GlobalMods, KeyPositionsAreButtonsWithoutKeysOrUnderXbox) {
    Settings s;
    s.ledPumpWall = true;
    s.ComboBox33.index = kKey;  // ledKey off: a controller binding
    // Index 0 is the condition itself because the global toggle is off; with the toggle on, the
    // guard would take that place.
    EXPECT_EQ(GlobalMods(s)[0],
              "        if (PumpWall && get_ival(PumpWallHold) && event_press(PumpWallPress)) {");
    s.ledKey = true;
    s.ledPS = false;
    s.ledXbox = true;  // 22 is a paddle under Xbox; 25 is the first key
    EXPECT_EQ(GlobalMods(s)[0],
              "        if (PumpWall && get_ival(PumpWallHold) && event_press(PumpWallPress)) {");
    s.ComboBox33.index = 25;
    EXPECT_EQ(GlobalMods(s)[0],
              "        if (PumpWall && get_keyboard(PumpWallHold) && event_press(PumpWallPress)) {");
}

TEST(GlobalMods, WallTake) {
    Settings s = WithKeys();
    s.ledWallTake = true;
    // These ten lines are the same for both binding forms checked below. Only the line that reads
    // the two bindings differs, so the test keeps it apart from the tail.
    const Lines tail = {
        "                Shunt = WallTakePress;",
        "                combo_run(WallReplace);",
        "                WallReplace = On;",
        "            }",
        "                if (WallReplace && !combo_running(WallReplace) && event_release(WallTakeHold)) {",
        "                    combo_run(Pickaxe);",
        "                    WallReplace = Off;",
        "                }",
        "        }",
        "",
    };
    Lines expected = {"        if (WallTake) {",
                      "            if (get_ival(WallTakeHold) && event_press(WallTakePress)) {"};
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_TRUE(LinesEqual(GlobalMods(s), expected));

    // Positions 22 and 25 are both keys on PlayStation. The state is reused from the first check,
    // so just the second expected line has to be replaced; the rest must match unchanged.
    s.ComboBox50.index = kKey;
    s.ComboBox51.index = kKey + 3;
    expected[1] = "            if (get_keyboard(WallTakeHold) && key_press(WallTakePress)) {";
    EXPECT_TRUE(LinesEqual(GlobalMods(s), expected));
}

TEST(GlobalMods, AutoPingWithAndWithoutExtraTriggers) {
    Settings s = WithKeys();
    s.ledAutoPing = true;
    EXPECT_TRUE(LinesEqual(GlobalMods(s),
                           {"        if (AutoPing) {",
                            "            if (get_ival(Ads) && get_ival(Fire) && get_ptime(Fire) > 1000)",
                            "                combo_run(AutoPing);", "        }", ""}));

    // The extra triggers add an else-if branch to the existing timed condition and do not replace
    // it. The blank line between the two belongs to the expected text, and the outer closing brace
    // moves behind the new branch.
    s.cyAdvLed3 = true;
    const Lines withTriggers = {
        "        if (AutoPing) {",
        "            if (get_ival(Ads) && get_ival(Fire) && get_ptime(Fire) > 1000)",
        "                combo_run(AutoPing);",
        "",
        "                else if (get_ival(FastPingHold) && event_press(FastPingPress)) {",
        "                    Shunt = FastPingPress;",
        "                    combo_run(AutoPing);",
        "                }",
        "        }",
        "",
    };
    EXPECT_TRUE(LinesEqual(GlobalMods(s), withTriggers));

    s.ComboBox54.index = kKey;
    s.ComboBox55.index = kKey;
    // Index 4 is the else-if line: 0 opens the block, 1 is the timed condition, 2 its combo call
    // and 3 the blank line.
    EXPECT_EQ(GlobalMods(s)[4],
              "                else if (get_keyboard(FastPingHold) && key_press(FastPingPress)) {");
}

// Unlike the pump mods, a press button here is read with get_ival, so the condition holds for as
// long as the button is down instead of once per press. A press key still uses key_press. The body
// also differs: it calls BlockButton where the pump mods assign Shunt.
TEST(GlobalMods, GhostPeekHoldsItsPressButton) {
    struct Case {
        int hold, press;
        std::string first;
    };
    const std::vector<Case> cases = {
        {kButton, kButton,
         "        if (GhostPeek && get_ival(GhostPeekHold) && get_ival(GhostPeekPress)) {"},
        {kButton, kKey,
         "        if (GhostPeek && get_ival(GhostPeekHold) && key_press(GhostPeekPress)) {"},
        {kKey, kButton,
         "        if (GhostPeek && get_keyboard(GhostPeekHold) && get_ival(GhostPeekPress)) {"},
    };
    for (const Case& c : cases) {
        Settings s = WithKeys();
        s.ledGhostPeek = true;
        s.ComboBox43.index = c.hold;
        s.ComboBox48.index = c.press;
        EXPECT_TRUE(LinesEqual(GlobalMods(s), {c.first, "            BlockButton(GhostPeekPress);",
                                               "            combo_run(GhostPeek);", "        }", ""}));
    }
}

// The switches are set in a different order from the one expected, since the order of the blocks
// must come from the step and not from the caller. One guard encloses them all.
TEST(GlobalMods, GuardEnclosesTheGlobalModsInOrder) {
    Settings s;
    s.ledGlobalmodToggle = true;
    s.ledGhostPeek = true;
    s.ledPumpRamp = true;
    s.ledPumpWall = true;
    s.ledAutoPing = true;
    s.ledWallTake = true;
    s.ledPumpFloor = true;
    const Lines lines = GlobalMods(s);
    // Stops the test before the indexing below. With fewer than two lines, size() - 2 would wrap
    // round to a huge unsigned index.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "    if (!GlobalMod) {");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[lines.size() - 2], "    }");
    EXPECT_EQ(lines.back(), "");
    const std::vector<std::string> order = {
        "        if (PumpWall && get_ival(PumpWallHold) && event_press(PumpWallPress)) {",
        "        if (PumpFloor && get_ival(PumpFloorHold) && event_press(PumpFloorPress)) {",
        "        if (PumpRamp && get_ival(PumpRampHold) && event_press(PumpRampPress)) {",
        "        if (WallTake) {",
        "        if (AutoPing) {",
        "        if (GhostPeek && get_ival(GhostPeekHold) && get_ival(GhostPeekPress)) {",
    };
    // Starting at the guard's index and demanding a strictly greater result makes each block come
    // after the one before it. A block that is absent gives -1 and fails the same comparison.
    int at = 0;
    for (const std::string& first : order) {
        const int found = FindLine(lines, first, at);
        EXPECT_GT(found, at) << first;
        at = found;
    }
    EXPECT_TRUE(testing::BracesBalance(lines));
}

// Edit shot counts as a reason to write the guard, but its own block comes from a separate step
// after anti-recoil. What remains here is therefore an opening and a closing with no mod in
// between.
TEST(GlobalMods, EditShotAloneStillGivesTheEmptyGuard) {
    Settings s;
    s.ledGlobalmodToggle = true;
    s.ledEditShot = true;
    EXPECT_TRUE(LinesEqual(GlobalMods(s), {"    if (!GlobalMod) {", "", "    }", ""}));
}

TEST(GlobalMods, GlobalModsWithoutTheirToggleAreUnguarded) {
    Settings s;
    s.ledPumpWall = true;
    const Lines lines = GlobalMods(s);
    EXPECT_EQ(FindLine(lines, "    if (!GlobalMod) {"), -1);
    // Five lines are exactly the pump wall block with its trailing blank; a guard would add four
    // more.
    EXPECT_EQ(lines.size(), 5u);
}

// ---- pump SMG ----

TEST(PumpSmg, WithoutItsQuickToggle) {
    Settings s;
    s.ledPumpSMG = true;
    const Lines lines = GlobalMods(s);
    // The line count pins the size of the block without repeating its text. Index 0 holds a line
    // of spaces, which is why the opening condition is expected at index 1.
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[1], "        if (PumpSmg) {");
    EXPECT_EQ(lines.back(), "");
    EXPECT_TRUE(testing::BracesBalance(lines));
}

TEST(PumpSmg, WithItsQuickToggle) {
    Settings s;
    s.ledPumpSMG = true;
    // The guarded text is built from the unguarded one: 24 lines lose their trailing blank, gain
    // the guard's opening in front and its brace and a new blank at the end, giving 26. The inner
    // lines must keep their indentation under the guard.
    Lines expected = GlobalMods(s);
    expected.pop_back();
    expected.insert(expected.begin(), "    if (!PumpSmgMod) {");
    expected.insert(expected.end(), {"    }", ""});
    s.cyAdvLed1 = true;
    EXPECT_TRUE(LinesEqual(GlobalMods(s), expected));
    EXPECT_TRUE(testing::BracesBalance(expected));
}

// The toggle needs the mod it guards. Edit shot and the global guard behave differently, so the
// two rules should not be merged.
TEST(PumpSmg, QuickToggleAloneWritesNothing) {
    Settings s;
    s.cyAdvLed1 = true;
    EXPECT_TRUE(GlobalMods(s).empty());
}

// The swap line names Axe or WallReplace only when the matching mod is switched on. All four
// combinations are listed, because the terms are joined in a fixed order with the pickaxe first.
TEST(PumpSmg, SwapWaitsForPickaxeAndWallTake) {
    struct Case {
        bool pickaxe, wallTake;
        std::string line;
    };
    const std::vector<Case> cases = {
        {false, false, "                if (PumpSwap) {"},
        {true, false, "                if (!Axe && PumpSwap) {"},
        {false, true, "                if (!WallReplace && PumpSwap) {"},
        {true, true, "                if (!Axe && !WallReplace && PumpSwap) {"},
    };
    for (const Case& c : cases) {
        Settings s;
        s.ledPumpSMG = true;
        s.LedInstantPickaxe = c.pickaxe;
        s.ledWallTake = c.wallTake;
        const Lines lines = GlobalMods(s);
        // The block has to be searched for since its place moves: the wall take block puts twelve
        // lines in front, so the opening goes from index 1 to 13. The swap condition stays five
        // lines below it.
        const int open = FindLine(lines, "        if (PumpSmg) {");
        // Without this stop, a result of -1 would make the next check read index 4, an unrelated
        // line.
        ASSERT_GE(open, 0);
        EXPECT_EQ(lines[open + 5], c.line);
    }
}

TEST(PumpSmg, FollowsTheGlobalModGuard) {
    Settings s;
    s.ledGlobalmodToggle = true;
    s.ledPumpSMG = true;  // not a global-mod member: no guard
    s.ledWallTake = true;
    const Lines lines = GlobalMods(s);
    // The search compares the whole line, so the four leading spaces matter. The deeper braces of
    // the wall take block do not match, and the first hit is the brace that ends the guard.
    const int close = FindLine(lines, "    }");
    const int smg = FindLine(lines, "        if (PumpSmg) {");
    EXPECT_EQ(lines[0], "    if (!GlobalMod) {");
    EXPECT_GT(smg, close);
}

// ---- anti-recoil ----

// Each method's block and the on-the-fly tuning, known by their opening
// lines (the golden corpus pins the whole texts).
const std::string kLegacyBlock = "            if (LegacyARecoil){        ";
const std::string kSmartBlock = "            if (SmartAntiRecoil) {";
const std::string kProgressionBlock = "            if (ProgressionAR){        ";
const std::string kPolarBlock = "            if (VurnPolarRecoil){";
// Only the start of the line, because the list of active methods follows and changes with the
// settings. It is compared as a prefix, while the four block openings above must match in full,
// trailing spaces included.
const std::string kOnTheFly = "            if ((get_ival(RecoilHoldOnFly)) && (";
const Lines kGuardOpen = {"        if (!AntiRecoilMod) {", ""};
// The closing brace carries a trailing space and has no blank line after it, unlike the global
// guard. Both details are part of the compared text.
const Lines kGuardClose = {"", "        } "};

// The method blocks these lines hold, and the on-the-fly tuning, in order.
Lines Outline(const Lines& lines) {
    // For a tuning line the shared prefix is stored, not the line itself. Expected outlines can
    // then be written the same way whatever methods are listed in the condition.
    Lines found;
    for (const std::string& l : lines) {
        if (l == kLegacyBlock || l == kSmartBlock || l == kProgressionBlock || l == kPolarBlock) found.push_back(l);
        else if (l.rfind(kOnTheFly, 0) == 0) found.push_back(kOnTheFly);
    }
    return found;
}

// The statements of `lines` that are among `marks` (blanks around them left
// out), in their order.
Lines StatementsAmong(const Lines& lines, const Lines& marks) {
    Lines found;
    for (const std::string& l : lines) {
        const std::size_t from = l.find_first_not_of(' ');
        // A line of spaces only has no first character to start from; passing npos on to substr
        // would throw.
        if (from == std::string::npos) continue;
        std::string t = l.substr(from);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        // Repeated statements are kept, so a comparison of the result with the marks themselves
        // proves that each one occurs exactly once and in that order.
        if (std::find(marks.begin(), marks.end(), t) != marks.end()) found.push_back(t);
    }
    return found;
}

// Neither the guard toggle nor an option of a method is enough to produce output; one of the four
// method switches has to be on.
TEST(AntiRecoil, NoMethodWritesNothing) {
    Settings s;
    s.ledRecoilToggle = true;
    s.sedtARLegacyHip = true;
    EXPECT_TRUE(AntiRecoil(s).empty());
}

TEST(AntiRecoil, LegacyAloneWholeStep) {
    Settings s;
    s.ledARLegacy = true;
    const Lines lines = AntiRecoil(s);
    EXPECT_TRUE(LinesEqual(Outline(lines), {kLegacyBlock, kOnTheFly}));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), kLegacyBlock);
    EXPECT_EQ(lines.back(), "            }");
    // The tuning steps the legacy value only, and checks its range only.
    const Lines tuning = {"AR_Value += 1;", "AR_Value -= 1;", "ArSmartRY += 1;", "ArPolarRY += 1;",
                          "ArProgFinish += 1;"};
    // The searched list also holds the increments of the other three methods. Should one of them
    // leak into a legacy-only script, it would appear in the result and break the equality.
    EXPECT_TRUE(LinesEqual(StatementsAmong(lines, tuning), {"AR_Value += 1;", "AR_Value -= 1;"}));
    EXPECT_GE(FindLine(lines, "                if ((LegacyARecoil) && (AR_Value < 1 || AR_Value > 99)) {"), 0);
    EXPECT_EQ(FindLine(lines, "                        if ((SmartAntiRecoil) && (ArSmartRY < 1 || ArSmartRY > 99)) {"),
              -1);
    EXPECT_TRUE(testing::BracesBalance(lines));

    s.ledRecoilToggle = true;
    // Turning the toggle on may only wrap the lines found above. The inner text is reused as it
    // is, so a change of indentation under the guard would fail here.
    EXPECT_TRUE(LinesEqual(AntiRecoil(s), Joined({kGuardOpen, lines, kGuardClose})));
}

// Invert, hip fire and rumble are script constants: the main block reads them
// at run time and its lines stay the same.
TEST(AntiRecoil, EachMethodWithAndWithoutInvertAndHipFire) {
    // Pointers to members let one loop drive the four methods. Each row ties a method's switches
    // to its opening line, its name in the tuning condition and its range check.
    struct Case {
        bool Settings::*method;
        bool Settings::*invert;
        bool Settings::*hip;
        std::string block;
        std::string list;
        Lines rangeCheck;
    };
    const std::vector<Case> cases = {
        {&Settings::ledARLegacy, &Settings::sedtARLegacyInvert, &Settings::sedtARLegacyHip,
         kLegacyBlock, "(LegacyARecoil)",
         {"                if ((LegacyARecoil) && (AR_Value < 1 || AR_Value > 99)) {",
          "                     AR_Value = ArLegacyRY;", "                }", ""}},
        {&Settings::ledARSmart, &Settings::sedtARSmartInvert, &Settings::sedtARSmartHip,
         kSmartBlock, "(SmartAntiRecoil)",
         {"                        if ((SmartAntiRecoil) && (ArSmartRY < 1 || ArSmartRY > 99)) {",
          "                             ArSmartRY = 30;", "                        }", ""}},
        {&Settings::ledARProgression, &Settings::sedtARProgInvert, &Settings::sedtARProgHip,
         kProgressionBlock, "(ProgressionAR)",
         {"                    if ((ProgressionAR) && (ArProgFinish < ArProgStart + 5 || ArProgFinish > 98)) {",
          "                        VurnARVal = ArProgStart;", "                        VurnProgressionV2 = Off;",
          "                        VurnARPos = On;", "                        ArProgFinish = ArProgStart + 12;",
          "                     }    ", ""}},
        {&Settings::ledARPolar, &Settings::sedtARPolarInvert, &Settings::sedtARPolarHip,
         kPolarBlock, "(VurnPolarRecoil)",
         {"                            if ((VurnPolarRecoil) && (ArPolarRY < 1 || ArPolarRY > 99)) {",
          "                                 ArPolarRY = 30;", "                            }", ""}},
    };
    for (const Case& c : cases) {
        Settings plain;
        plain.*c.method = true;
        const Lines base = AntiRecoil(plain);
        ASSERT_FALSE(base.empty());
        EXPECT_EQ(base.front(), c.block);
        EXPECT_TRUE(LinesEqual(Outline(base), {c.block, kOnTheFly})) << c.list;
        // This checks the full tuning line, trailing space included; the outline before it has
        // looked at the prefix alone.
        EXPECT_GE(FindLine(base, "            if ((get_ival(RecoilHoldOnFly)) && (" + c.list + ")) { "), 0) << c.list;
        EXPECT_TRUE(ContainsBlock(base, c.rangeCheck)) << c.list;
        EXPECT_TRUE(testing::BracesBalance(base)) << c.list;
        // The two low bits select the options: 1 is invert, 2 is hip fire, 3 is both, and only 3
        // adds rumble. Rumble is the legacy method's switch, yet it is set for every row to show
        // that it leaves the other methods' lines alone as well.
        for (int options = 1; options < 4; ++options) {
            Settings s = plain;
            s.*c.invert = options & 1;
            s.*c.hip = options & 2;
            s.sedtARLegacyRumble = options == 3;
            EXPECT_TRUE(LinesEqual(AntiRecoil(s), base)) << c.list << " options " << options;
        }
    }
}

TEST(AntiRecoil, AllFourMethodsWithGuard) {
    Settings s;
    s.ledARLegacy = s.ledARSmart = s.ledARProgression = s.ledARPolar = true;
    // Three orders meet in this test and must not be unified. Blocks run legacy, smart,
    // progression, polar; tuning runs progression, smart, legacy, polar; range checks run legacy,
    // progression, smart, polar.
    const Lines unguarded = AntiRecoil(s);
    EXPECT_TRUE(LinesEqual(Outline(unguarded), {kLegacyBlock, kSmartBlock, kProgressionBlock, kPolarBlock, kOnTheFly}));
    // Each press tunes every method, in the tuning's own order; then each range is checked.
    const Lines down = {"ArProgFinish += 1;", "ArSmartRY += 1;", "AR_Value += 1;", "ArPolarRY += 1;"};
    // The up press lowers the values and the down press raises them. Joining the lists as down,
    // then up also requires all four increments to come before the first decrement.
    const Lines up = {"ArProgFinish -= 1;", "ArSmartRY -= 1;", "AR_Value -= 1;", "ArPolarRY -= 1;"};
    EXPECT_TRUE(LinesEqual(StatementsAmong(unguarded, Joined({down, up})), Joined({down, up})));
    const Lines ranges = {"if ((LegacyARecoil) && (AR_Value < 1 || AR_Value > 99)) {",
                          "if ((ProgressionAR) && (ArProgFinish < ArProgStart + 5 || ArProgFinish > 98)) {",
                          "if ((SmartAntiRecoil) && (ArSmartRY < 1 || ArSmartRY > 99)) {",
                          "if ((VurnPolarRecoil) && (ArPolarRY < 1 || ArPolarRY > 99)) {"};
    EXPECT_TRUE(LinesEqual(StatementsAmong(unguarded, ranges), ranges));
    EXPECT_EQ(unguarded.back(), "            }");

    s.ledRecoilToggle = true;
    EXPECT_TRUE(LinesEqual(AntiRecoil(s), Joined({kGuardOpen, unguarded, kGuardClose})));
    EXPECT_TRUE(testing::BracesBalance(AntiRecoil(s)));
}

// Four switches give fifteen non-empty sets, and all are listed. The texts are written out because
// no single join rule yields them: smart with progression puts smart first, smart with polar puts
// polar first, and some sets have no space before the "||".
TEST(AntiRecoil, MethodListForEverySet) {
    struct Case {
        int legacy, smart, progression, polar;
        std::string list;
    };
    const std::vector<Case> cases = {
        {1, 0, 0, 0, "(LegacyARecoil)"},
        {0, 1, 0, 0, "(SmartAntiRecoil)"},
        {0, 0, 1, 0, "(ProgressionAR)"},
        {0, 0, 0, 1, "(VurnPolarRecoil)"},
        {1, 1, 0, 0, "(LegacyARecoil) || (SmartAntiRecoil)"},
        {1, 0, 1, 0, "(LegacyARecoil) || (ProgressionAR)"},
        {1, 0, 0, 1, "(LegacyARecoil) || (VurnPolarRecoil)"},
        {0, 1, 1, 0, "(SmartAntiRecoil) || (ProgressionAR)"},
        {0, 1, 0, 1, "(VurnPolarRecoil) || (SmartAntiRecoil)"},
        {0, 0, 1, 1, "(VurnPolarRecoil) || (ProgressionAR)"},
        {1, 1, 1, 0, "(LegacyARecoil) || (SmartAntiRecoil) || (ProgressionAR)"},
        {1, 1, 0, 1, "(LegacyARecoil) || (VurnPolarRecoil)|| (SmartAntiRecoil)"},
        {1, 0, 1, 1, "(LegacyARecoil) || (ProgressionAR) || (VurnPolarRecoil)"},
        {0, 1, 1, 1, "(VurnPolarRecoil) || (ProgressionAR) || (SmartAntiRecoil)"},
        {1, 1, 1, 1, "(LegacyARecoil) || (SmartAntiRecoil)|| (VurnPolarRecoil)|| (ProgressionAR)"},
    };
    for (const Case& c : cases) {
        Settings s;
        // The table uses 0 and 1 to keep the rows short; the assignment converts them to the
        // switches' bool values.
        s.ledARLegacy = c.legacy;
        s.ledARSmart = c.smart;
        s.ledARProgression = c.progression;
        s.ledARPolar = c.polar;
        EXPECT_GE(FindLine(AntiRecoil(s),
                           "            if ((get_ival(RecoilHoldOnFly)) && (" + c.list + ")) { "),
                  0)
            << c.list;
    }
}

// For this pair the order depends on the place: the tuning condition names polar first, while
// blocks, adjustments and range checks put smart first. The switches are set polar first to show
// that assignment order has no influence.
TEST(AntiRecoil, SmartAndPolarTuningAndChecksInTheirOrders) {
    Settings s;
    s.ledARPolar = true;
    s.ledARSmart = true;
    const Lines lines = AntiRecoil(s);
    EXPECT_TRUE(LinesEqual(Outline(lines), {kSmartBlock, kPolarBlock, kOnTheFly}));
    EXPECT_TRUE(ContainsBlock(lines, {"                if (event_press(RecoilUpPress)) {",
                                      "                        if (SmartAntiRecoil) ",
                                      "                            ArSmartRY -= 1;", "",
                                      "                                if (VurnPolarRecoil)",
                                      "                                    ArPolarRY -= 1;", "",
                                      "                    combo_run(Rumble);",
                                      "                            }", ""}));
    // The brace that ends the smart check, one blank line and the polar check must be adjacent, so
    // nothing from the two inactive methods may slip in between.
    EXPECT_TRUE(ContainsBlock(
        lines, {"                        }", "",
                "                            if ((VurnPolarRecoil) && (ArPolarRY < 1 || ArPolarRY > 99)) {"}));
    EXPECT_EQ(FindLine(lines, "                if ((LegacyARecoil) && (AR_Value < 1 || AR_Value > 99)) {"), -1);
    EXPECT_EQ(lines.back(), "            }");
}

// Without the toggle a method is written bare; with it, the guard's lines become the first and
// last of the step. The same state is used for both halves, so the toggle is the only difference.
TEST(AntiRecoil, ToggleWithoutMethodsOrMethodsWithoutToggle) {
    Settings s;
    s.ledARProgression = true;
    EXPECT_EQ(FindLine(AntiRecoil(s), "        if (!AntiRecoilMod) {"), -1);
    s.ledRecoilToggle = true;
    const Lines lines = AntiRecoil(s);
    EXPECT_EQ(lines.front(), "        if (!AntiRecoilMod) {");
    EXPECT_EQ(lines.back(), "        } ");
}

}  // namespace
}  // namespace padwright
