#include "review_tests.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QtTest>

#include "settings/model.h"
#include "settings/settings_file.h"
#include "support/ui_support.h"

namespace padwright {
namespace {

using testing::Need;
using testing::Press;
using testing::ReadAll;
using testing::ReadReview;
using testing::ReviewShown;
using testing::TickOnly;
using testing::UserClick;

const QString kArrow = QString::fromUtf8(" \u2192 ");

std::string Text(const Settings& s) { return WriteSettingsText(s); }

bool WriteAll(const QString& path, const std::string& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           f.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// A friend's setup: Rapid Fire, Polar Aim Assist and another Fire button.
Settings FriendState() {
    Settings s;
    ClickSwitch(s, "ledRapidFire");
    ClickSwitch(s, "ledPolarAssist");
    PickBindingEntry(s, "BComboBox1", "PS4_L1");
    return s;
}

// The same on Xbox, with its name line.
Settings XboxFriend() {
    Settings s = FriendState();
    ClickSwitch(s, "ledXbox");
    SetText(s, "edtLine1", "Friend");
    return s;
}

std::string ScriptOf(const Settings& s) {
    const GenerationResult generated = Generate(s, ClockTexts{"10:11:12", "2026-12-14"});
    return std::string(generated.delivered());
}

QString ShownName(MainWindow& w) { return Need<QLabel>(&w, "profileName")->text(); }
const QString kMark = QString::fromUtf8("\u25cf ");

}  // namespace

void ReviewTest::init() { QVERIFY(startTest()); }

// A pasted link's code: its length, each page with its changes in the
// core's words, every page ticked; two taken as one undo step.
void ReviewTest::codeReviewedThenPagesTaken() {
    auto w = makeWindow();
    w->document().setNumber("sedtPolarRadius", 30);
    w->redraw();
    const Settings before = w->settings();
    const std::string code = ShareCode(FriendState());
    QGuiApplication::clipboard()->setText("https://example.org/#code=" + QString::fromStdString(code));

    ReviewShown shown;
    reviewAnswer_ = [&](ReviewDialog& review) {
        shown = ReadReview(review);
        TickOnly(review, {Page::pge1Buttons, Page::pge4Assist});
        QVERIFY(Press(review, "btnApplyChosen"));
    };
    w->pasteShareAction()->trigger();
    QCOMPARE(reviews_, 1);
    QCOMPARE(shown.caption, QString("Paste Share Code"));
    QCOMPARE(shown.intro, QString("The share code (%1 characters) changes these settings of your work:").arg(code.size()));
    QVERIFY2(shown.choices.contains("Apply Chosen Pages takes only the ticked pages"), qPrintable(shown.choices));
    QCOMPARE(shown.risk, QString("Your work has never been saved. Save First keeps it as a profile before anything changes."));
    QVERIFY(shown.saveOffered);
    QCOMPARE(shown.pages.size(), std::size_t(3));
    const struct {
        Page page;
        QString title, changes;
    } expected[] = {
        {Page::pge1Buttons, "BUTTONS (1 change)", "Fire PS4_R2" + kArrow + "PS4_L1"},
        {Page::pge4Assist, "AIM ASSIST (2 changes)", "1.Polar Aim Assist on\nADS RADIUS 30" + kArrow + "15"},
        {Page::pge8Fire, "FIRE MOD (1 change)", "Rapid Fire on"},
    };
    for (std::size_t i = 0; i < shown.pages.size(); ++i) {
        QCOMPARE(shown.pages[i].page, expected[i].page);
        QCOMPARE(shown.pages[i].title, expected[i].title);
        QCOMPARE(shown.pages[i].changes, expected[i].changes);
        QVERIFY(shown.pages[i].ticked);
    }

    // BUTTONS and AIM ASSIST as theirs, FIRE MOD as it was; the controls show it.
    QVERIFY(w->settings().ledPolarAssist);
    QCOMPARE(w->settings().sedtPolarRadius.value, 15);
    QVERIFY(!w->settings().ledRapidFire);
    QCOMPARE(Need<QComboBox>(w.get(), "BComboBox1")->currentText(), QString("PS4_L1"));
    QCOMPARE(w->document().undoText(), std::string("Undo: Take BUTTONS, AIM ASSIST from a share code"));
    QVERIFY(messages_.empty());

    // One step back brings back the work whole.
    w->undo();
    QVERIFY(w->settings() == before);
    QCOMPARE(Need<QComboBox>(w.get(), "BComboBox1")->currentText(), QString("PS4_R2"));
    w->redo();
    QVERIFY(w->settings().ledPolarAssist && !w->settings().ledRapidFire);
}

// Over a named profile with unsaved changes: the review names it and offers
// Save First, which saves in place, and nothing else is asked; the pages
// taken join that profile, while Apply All opens the friend's.
void ReviewTest::profilePagesJoinTheWorksProfile() {
    const QString mine = file("mine.json");
    Settings mineState;
    ClickSwitch(mineState, "ledDropShot");
    QVERIFY(WriteAll(mine, Text(mineState)));
    const QString friendFile = file("friend.json");
    QVERIFY(WriteAll(friendFile, Text(XboxFriend())));

    auto w = makeWindow();
    QVERIFY(w->profiles().open(mine));
    QVERIFY(UserClick(*w, "ledJumpShot"));
    const Settings edited = w->settings();

    ReviewShown first, afterSave;
    reviewAnswer_ = [&](ReviewDialog& review) {
        first = ReadReview(review);
        QVERIFY(Press(review, "btnSaveFirst"));
        afterSave = ReadReview(review);
        TickOnly(review, {Page::pge4Assist});
        QVERIFY(Press(review, "btnApplyChosen"));
    };
    reviews_ = 0;
    QVERIFY(w->profiles().open(friendFile));
    QCOMPARE(reviews_, 1);
    QCOMPARE(first.caption, QString("Open Profile"));
    QCOMPARE(first.intro, QString("The profile \"friend.json\" changes these settings of your work:"));
    QCOMPARE(first.risk, QString("The profile \"mine\" has unsaved changes. Save First keeps them before anything changes."));
    QVERIFY(first.saveOffered);
    QVERIFY(first.choices.startsWith("Apply All opens the profile"));
    QVERIFY(!first.pages.empty() && first.pages.front().page == Page::pge0Menu);
    QVERIFY2(first.pages.front().changes.contains("Controller PlayStation" + kArrow + "Xbox"),
             qPrintable(first.pages.front().changes));
    // Saved where it is, without a dialog; then nothing is at risk.
    QVERIFY(dialogs_.empty());
    QCOMPARE(ReadAll(mine), QByteArray::fromStdString(Text(edited)));
    QVERIFY(afterSave.risk.isEmpty());
    QVERIFY(!afterSave.saveOffered);
    QVERIFY(questions_.empty());

    // AIM ASSIST taken into "mine", which now has unsaved changes.
    QCOMPARE(w->profiles().profilePath(), mine);
    QCOMPARE(ShownName(*w), kMark + "mine");
    QVERIFY(w->settings().ledPolarAssist && w->settings().ledJumpShot);
    QVERIFY(!w->settings().ledXbox && !w->settings().ledRapidFire);
    QCOMPARE(w->profiles().recent().paths(), std::vector<std::string>{mine.toStdString()});
    QCOMPARE(w->document().undoText(), std::string("Undo: Take AIM ASSIST from friend.json"));
    w->undo();
    QVERIFY(w->settings() == edited);
    QCOMPARE(ShownName(*w), QString("mine"));

    // Apply All opens the friend's profile itself.
    reviewAnswer_ = nullptr;
    QVERIFY(w->profiles().open(friendFile));
    QCOMPARE(w->profiles().profilePath(), friendFile);
    QCOMPARE(ShownName(*w), QString("friend"));
    QVERIFY(w->settings() == XboxFriend());
    QCOMPARE(w->profiles().recent().paths().front(), friendFile.toStdString());
}

// A script's MENU SYSTEM alone: the controller changes as a click on it
// does, refilling the bindings, and the work stays untitled.
void ReviewTest::scriptPagesTakenWithTheRulesRunning() {
    const QString script = file("friend.gpc");
    QVERIFY(WriteAll(script, ScriptOf(XboxFriend())));
    auto w = makeWindow();
    ReviewShown shown;
    reviewAnswer_ = [&](ReviewDialog& review) {
        shown = ReadReview(review);
        TickOnly(review, {Page::pge0Menu});
        QVERIFY(Press(review, "btnApplyChosen"));
    };
    QVERIFY(w->profiles().open(script));
    QCOMPARE(shown.caption, QString("Open Script"));
    QCOMPARE(shown.intro, QString("The settings read from the script \"friend.gpc\" change these settings of your work:"));
    QVERIFY(shown.risk.isEmpty());  // the defaults, untouched
    QVERIFY(!shown.saveOffered);
    QCOMPARE(shown.pages.front().title, QString("MENU SYSTEM (2 changes)"));
    QCOMPARE(shown.pages.front().changes,
             "Controller PlayStation" + kArrow + "Xbox\nScript Name Line 1 \"Quorvane's\"" + kArrow + "\"Friend\"");

    Settings expected;
    ClickSwitch(expected, "ledXbox");
    SetText(expected, "edtLine1", "Friend");
    QVERIFY(w->settings() == expected);
    QCOMPARE(Need<QComboBox>(w.get(), "BComboBox1")->currentText(), QString("XB1_RT"));
    QCOMPARE(w->document().undoText(), std::string("Undo: Take MENU SYSTEM from friend.gpc"));
    QVERIFY(w->document().untitled());
    w->undo();
    QVERIFY(w->settings() == Settings{});
}

void ReviewTest::cancelChangesNothing_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("escape");  // Escape instead of Cancel
    QTest::newRow("a share code") << "code" << false;
    QTest::newRow("a profile") << "profile" << false;
    QTest::newRow("a script") << "script" << false;
    QTest::newRow("a profile, Escape") << "profile" << true;
}

// Over a named profile with unsaved changes, Cancel leaves the settings, the
// profile, the undo history, the files and the recent list as they were,
// and asks nothing more.
void ReviewTest::cancelChangesNothing() {
    QFETCH(QString, setup);
    QFETCH(bool, escape);
    const QString mine = file("mine.json");
    QVERIFY(WriteAll(mine, Text(FriendState())));
    const QString other = file(setup == "script" ? "other.gpc" : "other.json");
    QVERIFY(WriteAll(other, setup == "script" ? ScriptOf(XboxFriend()) : Text(XboxFriend())));
    auto w = makeWindow();
    QVERIFY(w->profiles().open(mine));
    QVERIFY(UserClick(*w, "ledJumpShot"));
    const std::string before = Text(w->settings());
    const std::string undo = w->document().undoText();
    const std::vector<std::string> recent = w->profiles().recent().paths();

    reviewAnswer_ = [&](ReviewDialog& review) {
        TickOnly(review, {Page::pge0Menu});
        if (escape) QTest::keyClick(&review, Qt::Key_Escape);
        else QVERIFY(Press(review, "btnReviewCancel"));
    };
    reviews_ = 0;
    if (setup == "code") {
        QGuiApplication::clipboard()->setText(QString::fromStdString(ShareCode(XboxFriend())));
        w->pasteShareAction()->trigger();
    } else {
        QVERIFY(!w->profiles().open(other));
    }
    QCOMPARE(reviews_, 1);
    QCOMPARE(Text(w->settings()), before);
    QCOMPARE(w->profiles().profilePath(), mine);
    QCOMPARE(ShownName(*w), kMark + "mine");
    QCOMPARE(w->document().undoText(), undo);
    QCOMPARE(w->profiles().recent().paths(), recent);
    QCOMPARE(ReadAll(mine), QByteArray::fromStdString(Text(FriendState())));
    QVERIFY(messages_.empty());
    QVERIFY(questions_.empty());
    QVERIFY(dialogs_.empty());
    QVERIFY(!Need<QComboBox>(w.get(), "BComboBox1")->currentText().startsWith("XB1_"));
}

// A file that changes nothing opens at once, even over work never saved (it
// holds the same settings); a code that changes nothing says so and
// leaves no step.
void ReviewTest::setupThatChangesNothing() {
    auto w = makeWindow();
    QVERIFY(UserClick(*w, "ledDropShot"));
    Settings same;
    ClickSwitch(same, "ledDropShot");
    const QString profile = file("same.json");
    QVERIFY(WriteAll(profile, Text(same)));
    QVERIFY(w->profiles().open(profile));
    QCOMPARE(reviews_, 0);
    QVERIFY(questions_.empty());
    QCOMPARE(w->profiles().profilePath(), profile);
    QCOMPARE(ShownName(*w), QString("same"));

    const std::string undo = w->document().undoText();
    QGuiApplication::clipboard()->setText(QString::fromStdString(ShareCode(same)));
    w->pasteShareAction()->trigger();
    QCOMPARE(reviews_, 0);
    QCOMPARE(messages_.size(), std::size_t(1));
    QCOMPARE(messages_[0].icon, QMessageBox::Information);
    QCOMPARE(messages_[0].text, QString("The share code holds the settings you have already; nothing was changed."));
    QCOMPARE(w->document().undoText(), undo);

    const QString script = file("same.gpc");
    QVERIFY(WriteAll(script, ScriptOf(same)));
    QVERIFY(w->profiles().open(script));
    QCOMPARE(reviews_, 0);
    QVERIFY(w->document().untitled());
    QVERIFY(w->settings() == same);
}

// Untitled work never saved: Save First asks for a name (cancelled, the
// work stays at risk and the review stays), then saves it; Undo after Apply
// All brings back the work as the profile it was saved to.
void ReviewTest::untitledWorkAtRiskIsSavedFromTheReview() {
    const QString friendFile = file("friend.json");
    QVERIFY(WriteAll(friendFile, Text(FriendState())));
    auto w = makeWindow();
    QVERIFY(UserClick(*w, "ledXbox"));
    const Settings work = w->settings();

    ReviewShown cancelled, saved;
    reviewAnswer_ = [&](ReviewDialog& review) {
        nextFile_.clear();
        QVERIFY(Press(review, "btnSaveFirst"));
        cancelled = ReadReview(review);
        nextFile_ = file("work");
        QVERIFY(Press(review, "btnSaveFirst"));
        saved = ReadReview(review);
        QVERIFY(Press(review, "btnApplyAll"));
    };
    QVERIFY(w->profiles().open(friendFile));
    QCOMPARE(dialogs_, (std::vector<FileDialog>{FileDialog::SaveProfile, FileDialog::SaveProfile}));
    QVERIFY(cancelled.risk.startsWith("Your work has never been saved."));
    QVERIFY(cancelled.saveOffered);
    QVERIFY(saved.risk.isEmpty() && !saved.saveOffered);
    QCOMPARE(ReadAll(file("work.json")), QByteArray::fromStdString(Text(work)));
    QVERIFY(questions_.empty());
    QVERIFY(w->settings() == FriendState());
    QCOMPARE(ShownName(*w), QString("friend"));

    w->undo();
    QVERIFY(w->settings() == work);
    QCOMPARE(ShownName(*w), QString("work"));
}

// A page taken from an Xbox setup keeps its bindings by place; one with no
// PlayStation button there is left as it was, and the player is told which.
void ReviewTest::bindingsWithoutAPlaceAreNamed() {
    Settings theirs;
    ClickSwitch(theirs, "ledXbox");
    PickBindingEntry(theirs, "BComboBox1", "XB1_LT");
    PickBindingEntry(theirs, "BComboBox2", "XB1_PR2");
    auto w = makeWindow();
    reviewAnswer_ = [](ReviewDialog& review) {
        TickOnly(review, {Page::pge1Buttons});
        QVERIFY(Press(review, "btnApplyChosen"));
    };
    QGuiApplication::clipboard()->setText(QString::fromStdString(ShareCode(theirs)));
    w->pasteShareAction()->trigger();
    QCOMPARE(Need<QComboBox>(w.get(), "BComboBox1")->currentText(), QString("PS4_L2"));
    QCOMPARE(messages_.size(), std::size_t(1));
    QCOMPARE(messages_[0].caption, QString("Some Buttons Not Taken"));
    QVERIFY2(messages_[0].text.contains("ADS (BUTTONS): XB1_PR2 has no PlayStation button at its place; left as it was"),
             qPrintable(messages_[0].text));
    QVERIFY(!w->settings().ledXbox);
}

// The review runs modally over the window; Enter is Apply All.
void ReviewTest::reviewIsModalAndEnterAppliesAll() {
    auto w = makeWindow();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    bool wasModal = false;
    reviewAnswer_ = [&](ReviewDialog& review) {
        QTimer::singleShot(0, &review, [&] {
            wasModal = QApplication::activeModalWidget() == &review;
            QTest::keyClick(&review, Qt::Key_Return);
        });
        review.exec();
    };
    QGuiApplication::clipboard()->setText(QString::fromStdString(ShareCode(FriendState())));
    QTest::keyClick(w.get(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(reviews_, 1);
    QVERIFY(wasModal);
    QVERIFY(w->settings() == FriendState());
    QCOMPARE(w->document().undoText(), std::string("Undo: Paste Share Code"));
}

// Copy says how long the code is, then the notice goes by itself.
void ReviewTest::copyTellsTheCodesLength() {
    auto w = makeWindow();
    QVERIFY(UserClick(*w, "ledXbox"));
    w->copyShareAction()->trigger();
    const QString code = QGuiApplication::clipboard()->text();
    QCOMPARE(code.toStdString(), w->document().shareCode());
    auto* notice = Need<QLabel>(w.get(), "notice");
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QString("Share code copied (%1 characters)").arg(code.size()));
    QVERIFY(QRect(0, 0, w->width(), 42).contains(notice->geometry()));
    QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 8000);
}

}  // namespace padwright
