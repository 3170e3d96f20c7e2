// Another setup beside the work: what it changes in the player's words, page
// by page, and taking some of its pages as one undo step with the rules of
// linked settings running.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "document/document.h"
#include "settings/model.h"
#include "support/test_support.h"

namespace padwright {
namespace {

std::vector<std::string> Lines(const Settings& mine, const Settings& theirs) {
    std::vector<std::string> lines;
    for (const PageReview& page : ReviewChanges(mine, theirs)) lines.push_back(ReviewLine(page));
    return lines;
}

TEST(Review, SaysWhatChangesPageByPageInThePlayersWords) {
    struct Case {
        const char* what;
        std::function<void(Settings&)> change;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Settings&) {}, {}},
        {"a switch and a number",
         [](Settings& s) {
             ClickSwitch(s, "ledPolarAssist");
             SetNumber(s, "sedtPolarRadius", 20);
         },
         {"AIM ASSIST: 1.Polar Aim Assist on; ADS RADIUS 15 \xe2\x86\x92 20"}},
        {"pages in their order, a name line and a binding",
         [](Settings& s) {
             PickBindingEntry(s, "BComboBox1", "PS4_L1");
             SetText(s, "edtLine1", "Mine");
             SetChoice(s, "cboSaverType", "Text Scroll");
         },
         {"MENU SYSTEM: Script Name Line 1 \"Quorvane's\" \xe2\x86\x92 \"Mine\"; Screen Saver Type Pipe Flow \xe2\x86\x92 Text Scroll",
          "BUTTONS: Fire PS4_R2 \xe2\x86\x92 PS4_L1"}},
        // The bindings follow the controller: one line, not one a binding.
        {"Xbox", [](Settings& s) { ClickSwitch(s, "ledXbox"); }, {"MENU SYSTEM: Controller PlayStation \xe2\x86\x92 Xbox"}},
        {"Xbox and a paddle",
         [](Settings& s) {
             ClickSwitch(s, "ledXbox");
             ClickSwitch(s, "ledKey");
             PickBindingEntry(s, "BComboBox1", "XB1_PR1");
             PickBindingEntry(s, "ComboBox10", "KEY_SPACE");
         },
         {"MENU SYSTEM: Controller PlayStation \xe2\x86\x92 Xbox; Keyboard keys on",
          "BUTTONS: Fire XB1_RT \xe2\x86\x92 XB1_PR1; Aim Assist (Hold) XB1_VIEW \xe2\x86\x92 KEY_SPACE"}},
        {"a binding with no button", [](Settings& s) { s.BComboBox2.index = kNoSelection; },
         {"BUTTONS: ADS PS4_L2 \xe2\x86\x92 no button"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings theirs;
        c.change(theirs);
        EXPECT_EQ(Lines(Settings{}, theirs), c.lines);
    }
}

TEST(Review, NamesPagesAsThePlayerDoes) {
    EXPECT_EQ(PageNamed("AIM ASSIST"), Page::pge4Assist);
    EXPECT_EQ(PageNamed("buttons"), Page::pge1Buttons);
    EXPECT_EQ(PageNamed("pge1Buttons"), std::nullopt);
    EXPECT_EQ(PageNamed("AIM"), std::nullopt);
}

// Taking every page gives their work exactly, from any work: the keys are
// set in an order in which the rules lead there.
TEST(Review, TakingEveryPageGivesTheirWork) {
    std::mt19937 rng(43);
    for (int n = 0; n < 300; ++n) {
        Settings mine = testing::RandomState(rng);
        const Settings theirs = testing::RandomState(rng);
        TakePages(mine, theirs, {});
        ASSERT_TRUE(mine == theirs) << "state " << n;
        EXPECT_TRUE(ReviewChanges(mine, theirs).empty());
    }
}

TEST(Review, TakingPagesChangesThosePagesOnlyWithTheRulesRunning) {
    Settings theirs;
    ClickSwitch(theirs, "ledXbox");
    ClickSwitch(theirs, "ledAssistToggle");  // BUTTONS, with its mirror on AIM ASSIST
    PickBindingEntry(theirs, "BComboBox1", "XB1_LT");
    PickBindingEntry(theirs, "BComboBox2", "XB1_PR2");  // no PlayStation button there
    ClickSwitch(theirs, "ledPolarAssist");
    ClickSwitch(theirs, "ledDropShot");

    Settings mine;
    SetNumber(mine, "sedtPolarRadius", 30);
    const Page pages[] = {Page::pge1Buttons, Page::pge4Assist};
    const Taken taken = TakePages(mine, theirs, pages);
    EXPECT_FALSE(mine.ledXbox) << "the controller is on MENU SYSTEM, not taken";
    EXPECT_EQ(BindingText(mine, mine.BComboBox1), "PS4_L2") << "the button at the same place";
    EXPECT_EQ(BindingText(mine, mine.BComboBox2), "PS4_L2") << "left as it was";
    EXPECT_TRUE(mine.ledAssistToggle);
    EXPECT_TRUE(mine.ledPolarAssist);
    EXPECT_EQ(mine.sedtPolarRadius.value, 15) << "AIM ASSIST as theirs";
    EXPECT_FALSE(mine.ledDropShot) << "SHOT MOD not taken";
    EXPECT_EQ(taken.notTaken,
              std::vector<std::string>{"ADS (BUTTONS): XB1_PR2 has no PlayStation button at its place; left as it was"});
}

TEST(Review, TheDocumentTakesPagesAsOneUndoStep) {
    Document doc;
    doc.open(WriteSettingsText(Settings{}), "/x/mine.json");
    doc.setNumber("sedtPolarRadius", 30);
    Document friendDoc;
    friendDoc.clickSwitch("ledRapidFire");
    friendDoc.clickSwitch("ledPolarAssist");
    friendDoc.pickBindingEntry("BComboBox1", "PS4_L1");

    Message refusal;
    const std::optional<Settings> theirs = doc.readShareCode("https://x/#code=" + friendDoc.shareCode(), refusal);
    ASSERT_TRUE(theirs) << refusal.text;
    EXPECT_EQ(doc.settings().sedtPolarRadius.value, 30) << "reading changes nothing";
    std::vector<std::string> lines;
    for (const PageReview& page : doc.review(*theirs)) lines.push_back(ReviewLine(page));
    EXPECT_EQ(lines, (std::vector<std::string>{"BUTTONS: Fire PS4_R2 \xe2\x86\x92 PS4_L1",
                                                "AIM ASSIST: 1.Polar Aim Assist on; ADS RADIUS 30 \xe2\x86\x92 15",
                                                "FIRE MOD: Rapid Fire on"}));

    const Page pages[] = {Page::pge1Buttons, Page::pge4Assist};
    EXPECT_TRUE(doc.take(*theirs, pages, "Share Code").empty());
    EXPECT_EQ(doc.undoText(), "Undo: Take BUTTONS, AIM ASSIST from Share Code");
    EXPECT_TRUE(doc.settings().ledPolarAssist);
    EXPECT_FALSE(doc.settings().ledRapidFire);
    EXPECT_EQ(doc.profileName(), "mine");
    EXPECT_TRUE(doc.unsavedChanges());
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.settings().sedtPolarRadius.value, 30);
    EXPECT_FALSE(doc.settings().ledPolarAssist);
    EXPECT_EQ(BindingText(doc.settings(), doc.settings().BComboBox1), "PS4_R2");
    ASSERT_TRUE(doc.redo());
    EXPECT_TRUE(doc.settings().ledPolarAssist);

    EXPECT_FALSE(doc.readShareCode("2AAAA", refusal));
    EXPECT_EQ(refusal.caption, "Share Code Not Opened");
    EXPECT_FALSE(doc.readProfile("{\"sedtPolarRadius\": 99}", "/x/friend.json", refusal));
    EXPECT_EQ(refusal.caption, "Profile Not Opened");
    const std::optional<Settings> profile = doc.readProfile("{\"ledRapidFire\": true}", "/x/friend.json", refusal);
    ASSERT_TRUE(profile);
    EXPECT_TRUE(profile->ledRapidFire);
}

// One rule for both front ends: a setup that changes something is reviewed
// (Save First offered while the work is at risk); one that changes nothing
// opens as it is when it is a file, and a code says so and does nothing.
TEST(Review, TheOfferOfASetupIsItsReviewOrNothingToAsk) {
    Document doc;
    Settings theirs;
    ClickSwitch(theirs, "ledRapidFire");
    struct Case {
        const char* what;
        SetupKind kind;
        const Settings* setup;
        bool review, takeWhole;
        std::string nothingDone;
    };
    const Settings same = doc.settings();
    const std::vector<Case> cases = {
        {"a code that changes something", SetupKind::ShareCode, &theirs, true, false, ""},
        {"a profile that changes something", SetupKind::Profile, &theirs, true, false, ""},
        {"a code that changes nothing", SetupKind::ShareCode, &same, false, false,
         "The share code holds the settings you have already; nothing was changed."},
        {"a profile that changes nothing", SetupKind::Profile, &same, false, true, ""},
        {"a script that changes nothing", SetupKind::Script, &same, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Document::SetupOffer offer = doc.offerSetup(c.kind, "friend.json", 12, *c.setup);
        EXPECT_EQ(!offer.pages.empty(), c.review);
        EXPECT_EQ(!offer.texts.caption.empty(), c.review);
        EXPECT_EQ(offer.takeWhole, c.takeWhole);
        EXPECT_EQ(offer.nothingDone.text, c.nothingDone);
        EXPECT_TRUE(offer.texts.risk.empty()) << "the defaults are at no risk";
    }
    doc.clickSwitch("ledDropShot");
    const Document::SetupOffer atRisk = doc.offerSetup(SetupKind::ShareCode, "", 12, theirs);
    EXPECT_EQ(atRisk.texts.intro, "The share code (12 characters) changes these settings of your work:");
    EXPECT_EQ(atRisk.texts.risk,
              "Your work has never been saved. Save First keeps it as a profile before anything changes.");
    EXPECT_EQ(doc.settings().ledRapidFire, false) << "an offer changes nothing";
}

}  // namespace
}  // namespace padwright
