/*
 * Drives the settings record the way a player would, through clicks, picks, number steps and typed
 * text, then reads the fields, the offered lists or the settings-file text to see what moved. The
 * tests build their own Settings and share no state, so their order does not matter. Where a check
 * loops over the descriptor tables, a new row is covered as soon as it is added there. A binding
 * is stored as an index into the list its family offers, and that list changes with the controller
 * and keyboard switches; the refill and keyboard tests check that a selection keeps its meaning
 * when the list changes under it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>
#include <vector>

#include "layout/page_layout.h"
#include "layout/tool_texts.h"
#include "settings/model.h"
#include "settings/settings.h"
#include "settings/settings_file.h"

namespace padwright {
namespace {

// The name must belong to a binding: FindBinding returns null for other names, and the result is
// dereferenced here.
std::string Text(const Settings& s, std::string_view binding) {
    return std::string(BindingText(s, s.*FindBinding(binding)->member));
}

// Each row is found by its own name, and a change of its value shows in the
// settings file under its own key and no other.
TEST(SettingsRecord, EachRowIsFoundByItsNameAndHoldsItsOwnValue) {
    const Settings defaults;
    // Compares the file text of each key with that of the defaults, so a change that leaks into a
    // second key shows up as an extra entry.
    const auto changedKeys = [&](const Settings& s) {
        std::vector<std::string_view> changed;
        for (std::string_view key : KeysInApplyOrder())
            if (KeyValueText(s, key) != KeyValueText(defaults, key)) changed.push_back(key);
        return changed;
    };
    for (const SettingDescriptor& d : SettingDescriptors()) {
        SCOPED_TRACE(std::string(d.name));
        // Compares addresses, so the lookup must return this very row; two rows sharing a name
        // would fail here.
        EXPECT_EQ(FindSetting(d.name), &d);
        // Setting names and binding names do not overlap, so a key in a file has one meaning.
        EXPECT_EQ(FindBinding(d.name), nullptr);
        Settings s;
        // The member is a variant, so one of these three branches applies. Fields are written
        // directly, not through ClickSwitch, because a click would also move linked switches and
        // change more than one key.
        if (auto* m = std::get_if<bool Settings::*>(&d.member)) s.**m = !(s.**m);
        // A number goes to its maximum, or to its minimum if it is there already, so it differs
        // from the default either way: sedtBTSyncTime goes from 4000 to 9000.
        if (auto* m = std::get_if<Number Settings::*>(&d.member))
            (s.**m).value = (s.**m).value == d.max ? d.min : d.max;
        // A choice takes its first entry, or its last when the first is the default; free text
        // takes a fixed word.
        if (auto* m = std::get_if<std::string Settings::*>(&d.member))
            s.**m = d.kind == Kind::Choice ? std::string(d.entries.front() == d.defaultText ? d.entries.back()
                                                                                             : d.entries.front())
                                           : "Changed";
        EXPECT_FALSE(s == defaults);
        std::vector<std::string_view> changed = changedKeys(s);
        // On Xbox every binding is named by the Xbox buttons.
        if (d.name == "ledXbox") std::erase_if(changed, [](std::string_view k) { return FindBinding(k) != nullptr; });
        EXPECT_EQ(changed, std::vector<std::string_view>{d.name});
    }
    for (const BindingDescriptor& b : BindingDescriptors()) {
        SCOPED_TRACE(std::string(b.name));
        EXPECT_EQ(FindBinding(b.name), &b);
        EXPECT_EQ(&DescribeBinding(b.member), &b);
        // Bindings the generator does not read are skipped here; the next test reaches them
        // through their partners.
        if (!IsReadByGenerator(b)) continue;
        Settings s;
        (s.*b.member).index = (s.*b.member).index == 0 ? 1 : 0;
        EXPECT_EQ(changedKeys(s), std::vector<std::string_view>{b.name});
    }
}

// A binding the script does not read repeats one it reads: a pick in either
// shows in both, so no binding of the window is without effect.
TEST(SettingsRecord, EveryBindingReachesTheScriptOrRepeatsOneThatDoes) {
    for (const BindingDescriptor& b : BindingDescriptors()) {
        SCOPED_TRACE(std::string(b.name));
        if (!b.partner) {
            EXPECT_TRUE(IsReadByGenerator(b)) << "neither read by the script nor a repeater";
            continue;
        }
        const BindingDescriptor& p = DescribeBinding(b.partner);
        // Comparing two booleans for inequality demands that one of the pair is read and the other
        // is not.
        EXPECT_NE(IsReadByGenerator(b), IsReadByGenerator(p)) << "one of a pair is read, the other repeats it";
        EXPECT_EQ(p.partner, b.member) << "pairs name each other";
        EXPECT_EQ(p.scriptName, b.scriptName);
        EXPECT_EQ(p.defaultEntry, b.defaultEntry);
        Settings s;
        // Keys are switched on first so that a family with keys is tested at the far end of its
        // longer list: last is 63 there, and 21 for buttons only.
        ClickSwitch(s, "ledKey");
        const int last = EntryCount(s, b.family) - 1;
        ASSERT_TRUE(PickBinding(s, b.name, last));
        EXPECT_EQ((s.*p.member).index, last);
        // Entry 2 differs from last, so this direction cannot pass on what the first pick left
        // behind.
        ASSERT_TRUE(PickBinding(s, p.name, 2));
        EXPECT_EQ((s.*b.member).index, 2);
    }
}

// These values are part of what a profile means, since a key left out of the file takes its
// default. A changed default or range has to be changed here too.
TEST(SettingsRecord, DefaultsKindsAndRanges) {
    Settings s;
    EXPECT_TRUE(s.ledPS);
    EXPECT_FALSE(s.ledXbox);
    EXPECT_FALSE(s.ledKey);
    EXPECT_TRUE(s.ledOledMenu);
    EXPECT_EQ(s.edtLine1, "Quorvane's");
    EXPECT_EQ(s.edtLine2, "Padwright v1.0");
    EXPECT_EQ(s.cboSaverType, "Pipe Flow");
    EXPECT_TRUE(s.ledEditReset && s.ledEditHold && s.ledEditAssist && s.ledFastReset);
    EXPECT_TRUE(s.cyAdvLed7 && s.cyAdvLed9 && s.cyAdvLed10 && s.cyAdvLed11 && s.cyAdvLed49);
    struct Case { Number n; int value, min, max, step; };
    const Case cases[] = {
        {s.sedtBTSyncTime, 4000, 1000, 9000, 1000},  {s.sedtAltPolarAngleMin, -200, -360, 360, 1},
        {s.sedtVurnMin, -8, -40, 40, 1},             {s.sedtVurnMax, 8, 1, 40, 1},
        {s.sedtGhostPeekWait, 125, 50, 250, 5},      {s.sedtSmartHold, 40, 30, 100, 10},
        {s.sedtDynamicWait, 33, 33, 70, 1},          {s.sedtARPolarRY, 48, 1, 100, 1},
        {s.sedtTimeout, 2, 1, 3, 1},                 {s.sedtLegacyAAHold, 410, 20, 750, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.n.value, c.value);
        EXPECT_EQ(c.n.min, c.min);
        EXPECT_EQ(c.n.max, c.max);
        EXPECT_EQ(c.n.step, c.step);
    }
    // The nine recoil switches named like numbers are switches.
    EXPECT_EQ(FindSetting("sedtARPolarHip")->kind, Kind::Switch);
}

TEST(SettingsRecord, EveryBindingStartsOnItsDefaultInThePs4List) {
    Settings s;
    for (const auto& b : BindingDescriptors()) {
        EXPECT_EQ(Text(s, b.name), b.defaultEntry) << b.name;
        // With keys off both families offer the same 22 buttons, so the family makes no difference
        // yet.
        EXPECT_EQ(EntryCount(s, b.family), 22) << b.name;
    }
}

TEST(NumberStepping, MovesByStepAndStopsAtBounds) {
    Settings s;
    struct Case { const char* name; int start; int direction; int expected; };
    const Case cases[] = {
        {"sedtLegacyAAHold", 410, +1, 420},  {"sedtDynamicWait", 33, +1, 34},
        {"sedtGhostPeekWait", 125, +1, 130}, {"sedtBTSyncTime", 9000, +1, 9000},
        {"sedtBTSyncTime", 1000, -1, 1000},  {"sedtBTSyncTime", 4000, -1, 3000},
        {"sedtAltPolarAngleMin", -360, -1, -360}, {"sedtVurnMax", 1, -1, 1},
        {"sedtGhostPeekWait", 250, +1, 250},
    };
    for (const Case& c : cases) {
        // The start value is set through SetNumber, so it must itself lie within the range.
        ASSERT_TRUE(SetNumber(s, c.name, c.start));
        // A step at a bound still reports success and leaves the value alone: 9000 stepped up
        // stays 9000. Within the range it moves by the setting's own step, as in 125 to 130.
        ASSERT_TRUE(StepNumber(s, c.name, c.direction));
        EXPECT_EQ((s.*std::get<Number Settings::*>(FindSetting(c.name)->member)).value, c.expected)
            << c.name << " from " << c.start;
    }
    // A value outside the range is refused, not clamped: 0 lies below the minimum of 1, and 4
    // above the maximum of 3.
    EXPECT_FALSE(SetNumber(s, "sedtVurnMax", 0));
    EXPECT_FALSE(SetNumber(s, "sedtTimeout", 4));
}

TEST(TextsAndChoice, NameLinesAndSaverType) {
    Settings s;
    EXPECT_TRUE(SetText(s, "edtLine1", "ABCDEFGHIJKLMNOPQ"));  // 17
    // Eighteen characters are one too many; the refused text is not cut to fit, and the earlier 17
    // stay.
    EXPECT_FALSE(SetText(s, "edtLine1", "ABCDEFGHIJKLMNOPQR"));
    EXPECT_EQ(s.edtLine1, "ABCDEFGHIJKLMNOPQ");
    EXPECT_TRUE(SetText(s, "edtLine2", ""));
    // Quotes, characters beyond ASCII and control characters such as a tab are refused, while an
    // empty line is allowed.
    EXPECT_FALSE(SetText(s, "edtLine2", "say \"hi\""));
    EXPECT_FALSE(SetText(s, "edtLine2", "caf\xC3\xA9"));
    EXPECT_FALSE(SetText(s, "edtLine2", "tab\there"));
    EXPECT_EQ(s.edtLine2, "");
    EXPECT_TRUE(SetChoice(s, "cboSaverType", "Text Scroll"));
    EXPECT_FALSE(SetChoice(s, "cboSaverType", "Fireworks"));
    EXPECT_EQ(s.cboSaverType, "Text Scroll");
}

TEST(ControllerRefill, KeysAppendToTheBindingsWithKeysOnly) {
    Settings s;
    ClickSwitch(s, "ledKey");
    // The 42 keys follow the 22 buttons, which leaves the button indexes, and so the existing
    // selections, as they were.
    EXPECT_EQ(EntryCount(s, Family::WithKeys), 64);
    EXPECT_EQ(EntryCount(s, Family::ButtonsOnly), 22);
    EXPECT_EQ(Text(s, "ComboBox10"), "PS4_SHARE");
    EXPECT_EQ(EntryAt(s, Family::WithKeys, 22), "KEY_W");
    // The entry's text ends in a blank, and the comparison is exact.
    EXPECT_EQ(EntryAt(s, Family::WithKeys, 40), "KEY_SPACE ");
}

TEST(ControllerRefill, XboxKeepsButtonsByPosition) {
    Settings s;
    ClickSwitch(s, "ledXbox");
    EXPECT_FALSE(s.ledPS);
    EXPECT_TRUE(s.ledXbox);
    EXPECT_EQ(Text(s, "BComboBox1"), "XB1_RT");
    EXPECT_EQ(Text(s, "ComboBox18"), "XB1_PR1");  // PS4_TOUCH sits where the first paddle is
    // The Xbox list has three buttons more than the PS4 list, so keys start at 25 there instead of
    // 22.
    for (const auto& b : BindingDescriptors()) EXPECT_EQ(EntryCount(s, b.family), 25);
    // A paddle has no PS4 counterpart.
    ASSERT_TRUE(PickBindingEntry(s, "BComboBox9", "XB1_PL2"));
    ClickSwitch(s, "ledPS");
    // A selection without a counterpart becomes empty instead of landing on some other button or
    // on the last one.
    EXPECT_EQ(Text(s, "BComboBox9"), "");
    EXPECT_EQ(s.BComboBox9.index, kNoSelection);
    EXPECT_EQ(Text(s, "BComboBox1"), "PS4_R2");
}

TEST(ControllerRefill, KeyboardKeyKeepsItsKeyAcrossControllers) {
    Settings s;
    ClickSwitch(s, "ledKey");
    ASSERT_TRUE(PickBindingEntry(s, "ComboBox10", "KEY_W"));
    ASSERT_TRUE(PickBindingEntry(s, "ComboBox19", "KEY_5"));
    // The key has to move with the longer button list: KEY_W is entry 22 behind the PS4 buttons
    // and entry 25 behind the Xbox ones. Keeping the bare index would turn it into a paddle.
    ClickSwitch(s, "ledXbox");
    EXPECT_EQ(Text(s, "ComboBox10"), "KEY_W");
    EXPECT_EQ(Text(s, "ComboBox80"), "KEY_W");  // the repeater follows by the same refill
    EXPECT_EQ(Text(s, "ComboBox19"), "KEY_5");
    EXPECT_TRUE(IsKeyboardBinding(s, s.ComboBox10));
    ClickSwitch(s, "ledPS");
    EXPECT_EQ(Text(s, "ComboBox19"), "KEY_5");
    // Switching keys off empties the key selections and keeps the buttons.
    ClickSwitch(s, "ledKey");
    EXPECT_EQ(Text(s, "ComboBox10"), "");
    EXPECT_EQ(Text(s, "ComboBox80"), "");
    // ComboBox11 held a button, which sits before the keys and so survives their removal.
    EXPECT_EQ(Text(s, "ComboBox11"), "PS4_SHARE");
    ClickSwitch(s, "ledKey");
    EXPECT_EQ(Text(s, "ComboBox10"), "");  // a lost selection stays lost
}

TEST(ControllerRefill, ClickingTheSwitchThatIsOnChangesNothing) {
    Settings s;
    ClickLogo(s, Logo::PlayStation);
    // The two controller switches act as a pair in which one stays on, so clicking the one that is
    // on does not turn it off.
    ClickSwitch(s, "ledPS");
    EXPECT_TRUE(s.ledPS);
    EXPECT_FALSE(s.ledXbox);
    EXPECT_EQ(Text(s, "BComboBox1"), "PS4_R2");
    // The keyboard switch stands apart from that pair and toggles on its own.
    ClickLogo(s, Logo::Keyboard);
    EXPECT_TRUE(s.ledKey);
    ClickLogo(s, Logo::Xbox);
    EXPECT_TRUE(s.ledXbox);
    EXPECT_FALSE(s.ledPS);
}

// Each picture of the page stands for its switch: a click on it, from the
// defaults and from keys on Xbox, is a click on that switch; every logo has a
// picture, a picture name and a spoken name of its own.
TEST(ControllerRefill, ClickingAPictureIsClickingItsSwitch) {
    ASSERT_EQ(ControllerPictures().size(), static_cast<std::size_t>(kLogoCount));
    std::set<std::string_view> pictures, spoken;
    for (const ControllerPicture& p : ControllerPictures()) {
        SCOPED_TRACE(std::string(p.objectName));
        EXPECT_EQ(LookOf(p.logo).logo, p.logo);
        pictures.insert(LookOf(p.logo).picture);
        spoken.insert(LookOf(p.logo).spoken);
        Settings fromKeysOnXbox;
        ClickSwitch(fromKeysOnXbox, "ledXbox");
        ClickSwitch(fromKeysOnXbox, "ledKey");
        // The two starts have ledPS, ledXbox and ledKey in opposite states, so a picture is
        // clicked both with its switch on and with it off.
        for (Settings start : {Settings{}, fromKeysOnXbox}) {
            Settings byPicture = start, bySwitch = start;
            ClickLogo(byPicture, p.logo);
            ClickSwitch(bySwitch, p.switchName);
            EXPECT_TRUE(byPicture == bySwitch);
        }
    }
    // The sets drop duplicates, so two logos sharing a picture or a spoken name would make the
    // count fall short.
    EXPECT_EQ(pictures.size(), static_cast<std::size_t>(kLogoCount));
    EXPECT_EQ(spoken.size(), static_cast<std::size_t>(kLogoCount));
}

TEST(KeyboardBinding, LiesPastTheControllerButtonsWhileKeysAreOn) {
    Settings s;
    s.ledKey = true;
    // Indexes are set directly to stand on either side of the border: 21 is the last PS4 button
    // and 22 the first key.
    s.ComboBox10.index = 21;
    EXPECT_FALSE(IsKeyboardBinding(s, s.ComboBox10));
    s.ComboBox10.index = 22;
    EXPECT_TRUE(IsKeyboardBinding(s, s.ComboBox10));
    // The switches are written without a click, so no refill moves the index; the same 22 is now a
    // button, because the Xbox list has 25.
    s.ledPS = false;
    s.ledXbox = true;
    EXPECT_FALSE(IsKeyboardBinding(s, s.ComboBox10));  // XB1_PR2
    s.ComboBox10.index = 25;
    EXPECT_TRUE(IsKeyboardBinding(s, s.ComboBox10));
    // With keys off no binding counts as a key, even one whose index lies past the buttons.
    s.ledKey = false;
    EXPECT_FALSE(IsKeyboardBinding(s, s.ComboBox10));
}

// The keyboard test follows the list the binding offers, whichever switch
// decides that list: with neither controller switch on, the PlayStation
// list (22 buttons) is offered, so entry 22 is the first key.
TEST(KeyboardBinding, FollowsTheOfferedList) {
    Settings s;
    s.ledKey = true;
    // Written directly, since a click on the PlayStation switch while it is on would leave it on.
    s.ledPS = false;
    s.ComboBox10.index = 22;
    ASSERT_EQ(ControllerButtonCount(s), 22);
    EXPECT_EQ(BindingText(s, s.ComboBox10), "KEY_W");
    EXPECT_TRUE(IsKeyboardBinding(s, s.ComboBox10));
}

TEST(LinkedSettings, RepeaterPicksGoBothWays) {
    Settings s;
    // A pick in either binding of a pair writes both, so neither is the master; the next pick goes
    // the other way.
    ASSERT_TRUE(PickBindingEntry(s, "ComboBox134", "PS4_SHARE"));
    EXPECT_EQ(Text(s, "ComboBox100"), "PS4_SHARE");
    ASSERT_TRUE(PickBindingEntry(s, "ComboBox100", "PS4_L1"));
    EXPECT_EQ(Text(s, "ComboBox134"), "PS4_L1");
    ASSERT_TRUE(PickBindingEntry(s, "ComboBox88", "PS4_CROSS"));
    EXPECT_EQ(Text(s, "ComboBox35"), "PS4_CROSS");
    EXPECT_FALSE(PickBindingEntry(s, "BComboBox1", "KEY_W"));  // buttons only never offer keys
}

TEST(LinkedSettings, MirrorsFollowTheClickedSwitch) {
    Settings s;
    // The mirror takes the state of the switch that was clicked, whichever of the two that is.
    ClickSwitch(s, "cyAdvLed52");
    EXPECT_TRUE(s.ledDropshotToggle && s.cyAdvLed52);
    ClickSwitch(s, "ledDropshotToggle");
    EXPECT_FALSE(s.ledDropshotToggle || s.cyAdvLed52);
    ClickSwitch(s, "cyAdvLed1");
    EXPECT_TRUE(s.cyAdvLed2);
}

TEST(LinkedSettings, ExclusiveGroupsKeepAtMostOne) {
    Settings s;
    ClickSwitch(s, "OnByDefault1");
    // Turning one on turns off the other in its group. Unlike the controller pair, the group may
    // also end up empty.
    ClickSwitch(s, "OnByDefault7");
    EXPECT_FALSE(s.OnByDefault1);
    EXPECT_TRUE(s.OnByDefault7);
    ClickSwitch(s, "OnByDefault7");  // off leaves the group empty
    EXPECT_FALSE(s.OnByDefault7 || s.OnByDefault1);
    ClickSwitch(s, "ledLegacyARDefault");
    ClickSwitch(s, "ledVurnARDefault");
    EXPECT_FALSE(s.ledLegacyARDefault);
    ClickSwitch(s, "OnByDefault14");
    ClickSwitch(s, "OnByDefault17");
    EXPECT_FALSE(s.OnByDefault14);
    // Independent on-by-default switches exclude nothing.
    ClickSwitch(s, "ledPumpWallDefault");
    ClickSwitch(s, "ledPumpFloorDefault");
    EXPECT_TRUE(s.ledPumpWallDefault && s.ledPumpFloorDefault);
    EXPECT_TRUE(s.cyAdvLed7 && s.cyAdvLed9);
}

TEST(LinkedSettings, AllAimAssistsSwitch) {
    Settings s;
    // One click turns on these eleven assists and leaves the hip-fire and on-by-default switches
    // alone.
    ClickSwitch(s, "cyAdvLed5");
    EXPECT_TRUE(s.ledPolarAssist && s.ledZIBPolar && s.ledPolarProgAssist && s.ledDynamicPolarAssist &&
                s.ledElippsePolarAssist && s.ledPolarDynamicAssist && s.ledProgAssist && s.ledVurnAssist &&
                s.ledFalloffAssist && s.ledVelkoAssist && s.ledLegacyAssist);
    EXPECT_FALSE(s.ledHipPolar || s.ledStandardAssistHipFire || s.OnByDefault1);
    // Turning off a single assist does not reach back to the joint switch, which stays on.
    ClickSwitch(s, "ledPolarAssist");
    EXPECT_TRUE(s.cyAdvLed5);
    // The assists are set to the joint switch's new state, not toggled one by one; toggling would
    // turn ledPolarAssist, already off, back on.
    ClickSwitch(s, "cyAdvLed5");
    EXPECT_FALSE(s.ledZIBPolar || s.ledLegacyAssist || s.ledPolarAssist);
}

TEST(LinkedSettings, OledMenuNeverChanges) {
    Settings s;
    ClickSwitch(s, "ledOledMenu");
    EXPECT_TRUE(s.ledOledMenu);
    // A direct set is refused as well, so the menu stays on by this way too.
    EXPECT_FALSE(SetSwitch(s, "ledOledMenu", false));
}

TEST(LinkedSettings, HintsOfSmallSwitchesShowAfterTheFirstHover) {
    HintState hints;
    // Hints start out empty, and their state is kept apart from the settings.
    EXPECT_EQ(HintFor(hints, "OnByDefault1"), "");
    EXPECT_EQ(HintFor(hints, "ledKey"), "");
    // One hover over any of these small switches brings up the hints of the others too, while
    // ledKey waits for a hover of its own.
    PointerMovedOver(hints, "OnByDefault13");
    EXPECT_EQ(HintFor(hints, "OnByDefault1"), "On Or Off By Default");
    EXPECT_EQ(HintFor(hints, "OnByDefault22"), "On By Default");
    EXPECT_EQ(HintFor(hints, "ledKey"), "");
    PointerMovedOver(hints, "ledKey");
    EXPECT_EQ(HintFor(hints, "ledKey"),
              "Select This Also If Keyboard Constants Are Required For Activators + Triggers ");
}

}  // namespace
}  // namespace padwright
