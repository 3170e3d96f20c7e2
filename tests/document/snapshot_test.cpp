// The whole work's snapshot, as the page keeps it per tab: read back, it is
// the same work (settings, profile, unsaved mark, every undo step, the last
// copy); a damaged one is refused whole and changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.h"
#include "document/messages.h"
#include "settings/labels.h"
#include "settings/model.h"

namespace padwright {
namespace {

const ClockTexts kClock{"12:00:00", "01/01/2026"};

std::string Deliver(Document& doc) {
    Document::Generated g = doc.generate(kClock);
    if (!g.result) return {};
    std::string script(g.result->delivered());
    doc.delivered(script);
    return script;
}

std::string XboxProfile() {
    Settings s;
    ClickLogo(s, Logo::Xbox);
    StepNumber(s, "sedtTimeout", 1);
    return WriteSettingsText(s);
}

// What the player sees of the work, and what Undo and Redo would do.
struct Seen {
    std::string settings, path, undo, redo, lastCopy;
    bool unsaved, clean, atRisk;
    bool operator==(const Seen&) const = default;
};
Seen SeenOf(const Document& doc) {
    return {doc.profileText(), doc.profilePath(), doc.undoText(), doc.redoText(), doc.lastCopy(),
            doc.unsavedChanges(), doc.clean(), doc.workAtRisk()};
}

// Every step back from here, as seen.
std::vector<Seen> WalkBack(Document doc) {
    std::vector<Seen> seen{SeenOf(doc)};
    while (doc.undo()) seen.push_back(SeenOf(doc));
    return seen;
}

// A named profile opened, changed, generated, saved, changed again, one step
// undone: every part of the work differs from a fresh document's.
Document Worked() {
    Document doc;
    doc.setClock([] { return kClock; });
    doc.clickSwitch("ledLEDFlow");
    EXPECT_TRUE(doc.open(XboxProfile(), "/p/tournament.json").empty());
    doc.clickSwitch("ledDropShot");
    Deliver(doc);
    doc.saved("/p/tournament.json");
    doc.clickSwitch("ledRapidFire");
    doc.setText("edtLine1", "Ping");
    doc.clickSwitch("ledScreenSaver");
    doc.undo();
    return doc;
}

TEST(Snapshot, ReadBackIsTheSameWorkWithItsHistoryAndLastCopy) {
    const Document doc = Worked();
    ASSERT_TRUE(doc.unsavedChanges());
    ASSERT_TRUE(doc.canRedo());
    ASSERT_FALSE(doc.lastCopy().empty());
    Document back;
    std::string why;
    ASSERT_TRUE(back.restoreSnapshot(doc.snapshotText(), &why)) << why;
    EXPECT_EQ(SeenOf(back), SeenOf(doc));
    EXPECT_EQ(WalkBack(back), WalkBack(doc));
    EXPECT_EQ(back.profileName(), "tournament");
    // Redo and Save go on as before: the step undone, then the profile's own file.
    ASSERT_TRUE(back.redo());
    EXPECT_EQ(back.undoText(), "Undo: " + ControlLabel("ledScreenSaver"));
    back.saved(back.profilePath());
    EXPECT_FALSE(back.unsavedChanges());
    EXPECT_EQ(back.snapshotText(), [&] {
        Document again = doc;
        again.redo();
        again.saved(again.profilePath());
        return again.snapshotText();
    }());
}

TEST(Snapshot, UntitledWorkStaysAtRiskAndCleanWorkIsNotOffered) {
    Document doc;
    doc.clickSwitch("ledLEDFlow");
    std::optional<Document::Snapshot> s = Document::ReadSnapshot(doc.snapshotText());
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->clean());
    Document back;
    ASSERT_TRUE(back.restoreSnapshot(doc.snapshotText()));
    EXPECT_TRUE(back.untitled());
    EXPECT_TRUE(back.workAtRisk());
    EXPECT_EQ(back.undoText(), "Undo: " + ControlLabel("ledLEDFlow"));
    // Generated: nothing is at risk, and the copy is not offered.
    Deliver(doc);
    s = Document::ReadSnapshot(doc.snapshotText());
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->clean());
    EXPECT_TRUE(Document::ReadSnapshot(Document().snapshotText())->clean());
}

TEST(Snapshot, TypingAfterARestoreIsAStepOfItsOwn) {
    Document doc;
    doc.setText("edtLine1", "Pi");
    Document back;
    ASSERT_TRUE(back.restoreSnapshot(doc.snapshotText()));
    back.setText("edtLine1", "Pin");
    ASSERT_TRUE(back.undo());
    EXPECT_EQ(back.settings().edtLine1, "Pi");
}

TEST(Snapshot, ADamagedOneIsRefusedWholeAndChangesNothing) {
    const std::string good = Worked().snapshotText();
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const struct {
        std::string text, why;
    } cases[] = {
        {"", "is not a copy of the work"},
        {"{broken", "is not a copy of the work"},
        {R"({"padwright-versions":1})", "is not a copy of the work"},
        {replaced("\"padwright-work\":1", "\"padwright-work\":2"), "another Padwright (format 2)"},
        {replaced("\"at\":", "\"at\":99,\"x\":"), "undo steps cannot be read"},
        {replaced("\"steps\":[", "\"steps\":[{\"settings\":\"x\",\"identity\":0,\"name\":\"\"},"), "undo step 1"},
        {replaced("\"identity\":1", "\"identity\":7"), "undo step"},
        {replaced("\"profile\":\"/p/tournament.json\"", "\"profile\":7"), "profile of its undo steps"},
        {replaced("\"lastCopy\":\"", "\"lastCopy\":\"" + std::string(kScriptInputLimit, 'x')), "undo steps"},
        {std::string(kSnapshotTextLimit + 1, ' '), "larger than a copy"},
    };
    for (const auto& c : cases) {
        Document doc;
        doc.clickSwitch("ledKey");
        const Seen before = SeenOf(doc);
        std::string why;
        EXPECT_FALSE(doc.restoreSnapshot(c.text, &why)) << c.why;
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_EQ(SeenOf(doc), before) << c.why;
        EXPECT_TRUE(doc.versions().list().empty()) << c.why;
    }
}

TEST(Snapshot, RestoringOverWorkKeepsThatWorkAsAVersionFirst) {
    Document doc;
    doc.clickSwitch("ledKey");
    ASSERT_TRUE(doc.restoreSnapshot(Worked().snapshotText()));
    ASSERT_EQ(doc.versions().list().size(), 1u);
    EXPECT_EQ(CauseInWords(doc.versions().list()[0]), "Before Restore last session");
    EXPECT_TRUE(doc.versions().list()[0].settings.ledKey);
    // Over the untouched defaults (a page that just started) nothing is kept.
    Document fresh;
    ASSERT_TRUE(fresh.restoreSnapshot(Worked().snapshotText()));
    EXPECT_TRUE(fresh.versions().list().empty());
}

TEST(Snapshot, AFullHistoryIsBoundedAndReadBack) {
    Document doc;
    for (int i = 0; i < 2 * static_cast<int>(kHistoryDepth); ++i) doc.clickSwitch("ledLEDFlow");
    const std::string text = doc.snapshotText();
    // 200 steps: a few dozen kilobytes, far below what is read.
    EXPECT_LT(text.size(), 200'000u);
    Document back;
    ASSERT_TRUE(back.restoreSnapshot(text));
    int steps = 0;
    while (back.undo()) ++steps;
    EXPECT_EQ(steps, static_cast<int>(kHistoryDepth));
}

TEST(Snapshot, AHistoryTooDeepLosesItsOldestSteps) {
    std::deque<History::Step> steps;
    const auto identity = std::make_shared<ProfileIdentity>();
    for (int i = 0; i < 6; ++i) {
        Settings s;
        s.edtLine1 = std::to_string(i);
        steps.push_back({s, identity, std::to_string(i)});
    }
    History h(steps, 4, 3);
    EXPECT_EQ(h.current().name, "4");
    EXPECT_EQ(h.undoSteps(), 2u);
    EXPECT_EQ(h.steps().front().name, "2");
    EXPECT_EQ(h.steps().back().name, "5");
    // Nothing before the current step left to drop: the steps to redo go.
    History first(steps, 0, 3);
    EXPECT_EQ(first.current().name, "0");
    EXPECT_EQ(first.steps().back().name, "3");
    History top(steps, 99, 10);
    EXPECT_EQ(top.current().name, "5");
}

TEST(SessionMessages, StorageFailuresAndOtherTabsInThePlayersWords) {
    const struct {
        std::string error, said;
    } cases[] = {
        {"QuotaExceededError", "Your work is not kept for recovery nor as versions: the browser's storage for this "
                               "page is full. Save As keeps it in a file."},
        {"SecurityError", "Your work is not kept for recovery nor as versions: the browser keeps nothing for this "
                          "page (its storage is turned off, or this is a private window). Save As keeps it in a file."},
        {"", "Your work is not kept for recovery nor as versions: the browser keeps nothing for this page (its "
             "storage is turned off, or this is a private window). Save As keeps it in a file."},
        {"DataError\n", "Your work is not kept for recovery nor as versions: the browser's storage refused it "
                        "(DataError\\n). Save As keeps it in a file."},
    };
    for (const auto& c : cases) EXPECT_EQ(RecoveryNotKept(BrowserStorageFailed(c.error)), c.said);
    EXPECT_EQ(RecoveryOffered(0), "Restore the settings from your last session");
    EXPECT_EQ(RecoveryOffered(2), "Restore the settings from your last session (2 more after this one)");
    EXPECT_EQ(OtherTabChanged("tournament", true),
              "Another tab saved \"tournament\". This tab's work is its own and stays as it is; Save here asks "
              "before it writes over the other tab's.");
    EXPECT_EQ(OtherTabSavedQuestion("tournament").caption, "Saved in Another Tab");
}

}  // namespace
}  // namespace padwright
