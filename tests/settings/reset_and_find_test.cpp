// Resets to defaults, and finding controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "settings/find.h"
#include "settings/mod_groups.h"
#include "settings/model.h"

namespace padwright {
namespace {

TEST(Reset, PageToDefaultsLeavesOtherPages) {
    Settings s;
    ClickSwitch(s, "cyAdvLed5");
    // A change on another page than the one reset first: the stepped value 11 must survive the
    // assist page's reset and go only with the menu page's.
    StepNumber(s, "sedtBrightness", 1);
    ResetPage(s, Page::pge4Assist);
    EXPECT_FALSE(s.cyAdvLed5);
    EXPECT_FALSE(s.ledPolarAssist);
    EXPECT_EQ(s.sedtBrightness.value, 11);
    ResetPage(s, Page::pge0Menu);
    EXPECT_EQ(s, Settings{});
}

// Each quick-toggle switch and its mirror stay one, whichever page is reset.
TEST(Reset, QuickToggleMirrorFollows) {
    for (const QuickToggleGroup& g : QuickToggleGroups()) {
        if (g.mirror == nullptr) continue;
        // The menu page is not in this list. A fresh state is made for each page, so one reset
        // cannot hide what the next one does.
        for (Page page : {Page::pge1Buttons, Page::pge4Assist, Page::pge5Abuse, Page::pge6Recoil,
                          Page::pge7Shot, Page::pge8Fire, Page::pge9Global}) {
            Settings s;
            // Written through member pointers, past the model's click operations, so that both
            // start on. A reset that cleared only one of the two would leave them unequal.
            s.*g.toggle = true;
            s.*g.mirror = true;
            ResetPage(s, page);
            // Only equality is asked for: both cleared and both kept on pass alike.
            EXPECT_EQ(s.*g.toggle, s.*g.mirror) << static_cast<int>(g.group) << " page " << static_cast<int>(page);
        }
    }
}

TEST(Reset, MenuPageRefillsBindingsOfOtherPages) {
    Settings s;
    ClickLogo(s, Logo::Xbox);
    ClickLogo(s, Logo::Keyboard);
    ASSERT_TRUE(PickBindingEntry(s, "BComboBox64", "XB1_PR1"));
    const BindingDescriptor* onKey = nullptr;
    // Without a break the last match is kept. It must lie off the menu page, so that losing its
    // key comes from the refilled lists and not from its own page's reset.
    for (const BindingDescriptor& b : BindingDescriptors())
        if (b.page != Page::pge0Menu && b.family == Family::WithKeys) onKey = &b;
    ASSERT_NE(onKey, nullptr);
    ASSERT_TRUE(PickBindingEntry(s, onKey->name, "KEY_SPACE"));
    ResetPage(s, Page::pge0Menu);
    EXPECT_TRUE(s.ledPS);
    EXPECT_FALSE(s.ledKey);
    EXPECT_EQ(s.BComboBox64, Settings{}.BComboBox64);
    // A key binding loses its key once keys are no longer offered.
    EXPECT_EQ((s.*onKey->member).index, kNoSelection);
    // Entry lists shrink with the logos, so an index kept from a longer list could point past the
    // end. kNoSelection passes this check too.
    for (const BindingDescriptor& b : BindingDescriptors())
        EXPECT_LT((s.*b.member).index, EntryCount(s, b.family)) << b.name;
}

TEST(Reset, AllToDefaults) {
    Settings s;
    ClickLogo(s, Logo::Xbox);
    ClickSwitch(s, "cyAdvLed5");
    SetText(s, "edtLine1", "Mine");
    ResetAll(s);
    EXPECT_EQ(s, Settings{});
}

TEST(Find, MatchesLabelHintPanelAndNameInAnyCase) {
    struct Case {
        const char* query;
        std::string_view expected;
    };
    // The first query is spelled "ellipse" while the control's name has "Elippse", so only the
    // label can match it.
    const Case cases[] = {
        {"ellipse polar", "ledElippsePolarAssist"},  // label, two words
        {"KEYBOARD CONSTANTS", "ledKey"},            // hint
        {"sedtaltelippserx", "sedtAltElippseRX"},    // control name
        {"enter menu hold", "BComboBox64"},          // binding label
    };
    for (const Case& c : cases) {
        const auto found = FindControls(c.query);
        // Other controls may be found as well; neither their number nor their order is checked.
        EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                                [&](const FoundControl& f) { return f.name == c.expected; }))
            << c.query;
    }
    // A query of blanks finds nothing, rather than matching every control.
    EXPECT_TRUE(FindControls("   ").empty());
    EXPECT_TRUE(FindControls("no such thing at all").empty());
    for (const FoundControl& f : FindControls("a")) EXPECT_NE(f.panel, "HIDDEN");
}

TEST(Find, PanelHeadingFindsItsControlsAndDescribes) {
    const auto found = FindControls("standard polar");
    ASSERT_FALSE(found.empty());
    const auto radius = std::find_if(found.begin(), found.end(),
                                     [](const FoundControl& f) { return f.name == "sedtPolarRadius"; });
    ASSERT_NE(radius, found.end());
    // The description runs from the control's label through its panel to the page heading; the
    // query matched the middle part.
    EXPECT_EQ(DescribeFound(*radius), "ADS RADIUS - STANDARD POLAR - AIM ASSIST");
    // The small switch is named after its row.
    const auto small = std::find_if(found.begin(), found.end(),
                                    [](const FoundControl& f) { return f.name == "OnByDefault1"; });
    ASSERT_NE(small, found.end());
    EXPECT_EQ(small->label, "1.Polar Aim Assist, On Or Off By Default");
}

}  // namespace
}  // namespace padwright
