// The aim-assist steps of the main block: Instant Pickaxe, the polar assists,
// the combo-driven assists, and the build-mode and aim-assist guards that the
// main section writes around them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "generator/emitters.h"
#include "generator/main/button_reads.h"
#include "support/test_support.h"

namespace padwright {
namespace {

using testing::BracesBalance;
using testing::FindLine;
using testing::LinesEqual;
using Lines = std::vector<std::string>;

// The guards the main section writes around the assists.
const Lines kBuildGuard = {
    "    if (!BuildTrack) { ",
    "",
};
const Lines kAssistGuard = {
    "    if (!AimAssistMod) {",
    "",
};
// Closes both the build-mode guard and the aim-assist guard; where the two are nested it appears
// twice in a row.
const Lines kGuardClose = {
    "    }",
    "",
};

// Each assist's block, known by its opening line (the golden corpus pins the
// whole texts), in the order the main block writes them.
const std::string kPickaxeHead = "        if (InstantPickaxe) {";
const std::string kPolarAimAssist = "    if (PolarAimAssist) {";
const std::string kZibPolar = "    if (ZibPolarAssist) {";
// The eight spaces after the brace belong to the line. An editor that strips trailing blanks
// inside strings would break the match, here and in the other heads that end this way.
const std::string kPolarProgression = "    if (PolarProgAssist) {        ";
const std::string kDynaPolarProg = "    if (DynaPolarProgAA) {        ";
const std::string kEllipsePolar = "    if (EllipsePolarAim) {";
const std::string kDynamicPolar = "    if (DynamicPolarAim) {";
const std::string kProgression = "    if (ProgressionAA) {        ";
const std::string kVurnAssist = "    if (VurnAimAssist){        ";
// From here on the heads are indented by eight spaces instead of four, although the blocks stand
// at the same level in the output. The indentation is part of what the tests match.
const std::string kFallOff = "        if (FallOffAA){        ";
const std::string kSticky = "        if (VelkoStickyAA){        ";
const std::string kLegacy = "        if (LegacyAssist){        ";
// Pickaxe comes first, then the six polar assists, then the five combo-driven ones.
const Lines kHeads = {kPickaxeHead, kPolarAimAssist, kZibPolar, kPolarProgression, kDynaPolarProg, kEllipsePolar,
                      kDynamicPolar, kProgression, kVurnAssist, kFallOff, kSticky, kLegacy};

// The blocks these lines hold, by their opening lines.
Lines Heads(const Lines& lines) { return testing::Present(lines, kHeads); }

Lines Polar(const Settings& s) { return EmittedLines(EmitPolarAssists, s); }

Lines Combo(const Settings& s) { return EmittedLines(EmitComboAssists, s); }

// Runs the two steps into one Script in the main block's order, so the result has no guards and no
// other step's lines.
Lines Both(const Settings& s) {
    Script out;
    EmitPolarAssists(s, out);
    EmitComboAssists(s, out);
    return out.all();
}

// The main section's lines from the end of the quick toggles to the start
// of the edit shot: the guards with the assist steps they hold (the other
// combat steps write nothing for these settings).
Lines Guarded(const Settings& s) {
    Script head, tail, whole;
    EmitMainOpening(s, head);
    EmitBuildMods(s, head);
    EmitQuickToggles(s, head);
    EmitEditShotMod(s, tail);
    EmitMainClosing(s, tail);
    EmitMainSection(s, whole);
    const Lines& all = whole.all();
    // Copies the lines out, because all refers to whole, which ends with this function. The slice
    // is valid only while head and tail together are no longer than whole, so a step added before
    // the assists has to be added to head as well.
    return Lines(all.begin() + static_cast<long>(head.size()), all.end() - static_cast<long>(tail.size()));
}

using S = Settings;
// Kept in the order the blocks are written: AllTogetherInOrderInsideOneGroupGuard joins the
// separate blocks by walking this list, so a reordering here fails that test.
constexpr bool S::*kPolarSwitches[] = {&S::ledPolarAssist,        &S::ledZIBPolar,
                                       &S::ledPolarProgAssist,    &S::ledDynamicPolarAssist,
                                       &S::ledElippsePolarAssist, &S::ledPolarDynamicAssist};
// Used by AllAssists alone, where the order makes no difference; the order of the combo blocks is
// checked through their heads.
constexpr bool S::*kComboSwitches[] = {&S::ledProgAssist, &S::ledVurnAssist, &S::ledFalloffAssist,
                                       &S::ledVelkoAssist, &S::ledLegacyAssist};

// Turns on the eleven assists but not their group toggle, so a caller that wants the guard sets
// ledAssistToggle itself.
Settings AllAssists() {
    Settings s;
    for (auto sw : kPolarSwitches) s.*sw = true;
    for (auto sw : kComboSwitches) s.*sw = true;
    return s;
}

TEST(MainAssists, NothingWithEveryAssistAndGuardSourceOff) {
    Settings s;
    EXPECT_TRUE(Both(s).empty());
}

TEST(MainAssists, EachAssistAloneGivesItsOneBlock) {
    struct Case {
        bool S::*on;
        std::string head;
        bool polar;  // written by the polar step, else by the combo step
    };
    const Case cases[] = {
        {&S::ledPolarAssist, kPolarAimAssist, true},     {&S::ledZIBPolar, kZibPolar, true},
        {&S::ledPolarProgAssist, kPolarProgression, true}, {&S::ledDynamicPolarAssist, kDynaPolarProg, true},
        {&S::ledElippsePolarAssist, kEllipsePolar, true}, {&S::ledPolarDynamicAssist, kDynamicPolar, true},
        {&S::ledProgAssist, kProgression, false},         {&S::ledVurnAssist, kVurnAssist, false},
        {&S::ledFalloffAssist, kFallOff, false},          {&S::ledVelkoAssist, kSticky, false},
        {&S::ledLegacyAssist, kLegacy, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        Settings s;
        s.*c.on = true;
        const Lines block = c.polar ? Polar(s) : Combo(s);
        // The other step must stay silent, otherwise an assist could be written twice in the main
        // block.
        EXPECT_TRUE((c.polar ? Combo(s) : Polar(s)).empty());
        ASSERT_FALSE(block.empty());
        EXPECT_EQ(block.front(), c.head);
        EXPECT_TRUE(LinesEqual(Heads(block), {c.head}));
        EXPECT_EQ(block.back(), "");
        EXPECT_TRUE(BracesBalance(block));
    }
}

TEST(MainAssists, AllTogetherInOrderInsideOneGroupGuard) {
    Settings s = AllAssists();
    s.ledAssistToggle = true;
    EXPECT_TRUE(LinesEqual(Heads(Polar(s)), {kPolarAimAssist, kZibPolar, kPolarProgression, kDynaPolarProg,
                                             kEllipsePolar, kDynamicPolar}));
    EXPECT_TRUE(LinesEqual(Heads(Combo(s)), {kProgression, kVurnAssist, kFallOff, kSticky, kLegacy}));
    // Each block as it stands alone, one after another.
    Lines alone;
    // Gives every switch its own fresh settings, so each block is taken without neighbours.
    // Equality with the joint output then shows that no polar assist alters another's text.
    for (auto sw : kPolarSwitches) {
        Settings one;
        one.*sw = true;
        alone = Joined({alone, Polar(one)});
    }
    EXPECT_TRUE(LinesEqual(Polar(s), alone));
    // The polar and combo steps share a single guard, opened before the first and closed after the
    // second.
    EXPECT_TRUE(LinesEqual(Guarded(s), Joined({kAssistGuard, Polar(s), Combo(s), kGuardClose})));
    EXPECT_TRUE(BracesBalance(Guarded(s)));
}

// The switches are set in the opposite order to the expected blocks, which shows that the output
// order comes from the step.
TEST(MainAssists, TwoPolarAssistsWithoutToggleStandUnguarded) {
    Settings s;
    s.ledZIBPolar = true;
    s.ledPolarAssist = true;
    EXPECT_TRUE(LinesEqual(Guarded(s), Polar(s)));
    EXPECT_TRUE(LinesEqual(Heads(Guarded(s)), {kPolarAimAssist, kZibPolar}));
}

TEST(MainAssists, GroupGuardFollowsTheQuickToggleCondition) {
    // Toggle without any assist: no guard at all.
    Settings s;
    s.ledAssistToggle = true;
    // The toggle has no block to protect here, so not even an empty guard may be left in the main
    // section.
    EXPECT_TRUE(Guarded(s).empty());

    // Guard included through one polar assist.
    s.ledElippsePolarAssist = true;
    EXPECT_TRUE(LinesEqual(Guarded(s), Joined({kAssistGuard, Polar(s), kGuardClose})));
    EXPECT_TRUE(LinesEqual(Heads(Guarded(s)), {kEllipsePolar}));

    // Included through a combo-driven assist only.
    Settings t;
    t.ledAssistToggle = true;
    t.ledLegacyAssist = true;
    // A combo assist must open the guard too, even though the polar step, which runs first, writes
    // nothing.
    EXPECT_TRUE(LinesEqual(Guarded(t), Joined({kAssistGuard, Combo(t), kGuardClose})));
    EXPECT_TRUE(LinesEqual(Heads(Guarded(t)), {kLegacy}));
}

TEST(MainAssists, BuildModeGuardAndPickaxeComeFirst) {
    auto pickaxe = [](const Settings& s) { return EmittedLines(EmitInstantPickaxe, s); };
    Settings s;
    s.ledBuildTrack = true;
    EXPECT_TRUE(pickaxe(s).empty());
    // Unlike the assist guard, the build-mode guard is written even when nothing stands inside it:
    // build tracking alone is enough.
    EXPECT_TRUE(LinesEqual(Guarded(s), Joined({kBuildGuard, kGuardClose})));

    s.LedInstantPickaxe = true;
    s.ledAssistToggle = true;
    s.ledVurnAssist = true;
    // The guards nest. The first kGuardClose ends the assist guard and the second the build-mode
    // guard, while the pickaxe block sits inside the outer one only.
    EXPECT_TRUE(LinesEqual(Guarded(s), Joined({kBuildGuard, pickaxe(s), kAssistGuard, Combo(s), kGuardClose,
                                               kGuardClose})));
    EXPECT_TRUE(LinesEqual(Heads(Guarded(s)), {kPickaxeHead, kVurnAssist}));
    EXPECT_TRUE(BracesBalance(pickaxe(s)));

    Settings t;
    t.LedInstantPickaxe = true;
    // Without build tracking the pickaxe block is written bare.
    EXPECT_TRUE(LinesEqual(Guarded(t), pickaxe(t)));
    EXPECT_TRUE(LinesEqual(Heads(Guarded(t)), {kPickaxeHead}));
}

TEST(MainAssists, SwitchNamesCrossOver) {
    Settings s;
    s.ledDynamicPolarAssist = true;
    const Lines got = Polar(s);
    // ledDynamicPolarAssist gives the DynaPolarProgAA block, while ledPolarDynamicAssist gives
    // DynamicPolarAim. The two are easy to mix up, so this pins the first line and the next check
    // rules out the other block.
    EXPECT_EQ(FindLine(got, "    if (DynaPolarProgAA) {        "), 0);
    EXPECT_EQ(FindLine(got, "    if (DynamicPolarAim) {"), -1);
}

TEST(MainAssists, VurnResetKeepsItsMissingSemicolon) {
    Settings s;
    s.ledVurnAssist = true;
    EXPECT_EQ(FindLine(Combo(s), "            VurnVal = VurnAAMin"), 11);
}

TEST(MainAssists, HipFireOptionsAndKeyboardBindingsLeaveTheLinesAlone) {
    const Settings base = AllAssists();
    Settings s = base;
    s.ledHipPolar = true;
    s.ledStandardAssistHipFire = true;
    s.ledKey = true;
    for (const QuickToggleGroup& row : QuickToggleGroups()) {
        (s.*row.hold).index = 22;
        (s.*row.press).index = 22;
    }
    // ComboBox10 is the Hold binding of the assist toggle. Checking that it now counts as a key
    // shows that the loop took effect, so equal lines below mean that bindings don't matter to
    // these steps.
    ASSERT_TRUE(IsKeyboardBinding(s, s.ComboBox10));
    EXPECT_TRUE(LinesEqual(Both(s), Both(base)));
}

}  // namespace
}  // namespace padwright
