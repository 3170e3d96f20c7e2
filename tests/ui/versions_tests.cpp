#include "versions_tests.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "import/share_code.h"
#include "settings/model.h"
#include "settings/settings_file.h"
#include "support/ui_support.h"
#include "ui/versions_view.h"

namespace padwright {
namespace {

using testing::Need;
using testing::ReadAll;
using testing::UserClick;
using testing::WriteAll;

// Generate as the player presses it; the versions are written at once
// rather than on the next turn of the event loop.
std::string Generate(MainWindow& w) {
    testing::StopClock(w);
    if (!UserClick(w, "btnGenerate")) return {};
    w.setWindowState(Qt::WindowNoState);
    w.profiles().writeRecoveryNow();
    return w.lastScript();
}

VersionsView* View(MainWindow& w) {
    w.showVersions();
    return w.versionsView();
}

// The list's rows, newest first: one column's texts.
QStringList Column(VersionsView* view, int column) {
    QStringList texts;
    auto* list = Need<QTreeWidget>(view, "versionList");
    for (int i = 0; i < list->topLevelItemCount(); ++i) texts << list->topLevelItem(i)->text(column);
    return texts;
}
constexpr int kName = 1, kProfile = 2, kCause = 3, kChanges = 4;

QString Shown(VersionsView* view, const char* name) { return Need<QPlainTextEdit>(view, name)->toPlainText(); }

QString BarText(MainWindow& w) {
    return Need<QWidget>(&w, "recoveryBar")->isVisible() ? Need<QLabel>(&w, "recoveryText")->text() : QString();
}

const QString kArrow = QString::fromUtf8(" \u2192 ");

}  // namespace

void VersionsTest::init() { QVERIFY(startTest()); }

void VersionsTest::cleanup() {
    if (movedState_.isEmpty()) return;
    const QString state = ProfileKeeper::StateFolder();
    QFile::remove(state);
    QDir().rename(movedState_, state);
    movedState_.clear();
}

void VersionsTest::viewListsVersionsWithTheirChanges() {
    auto w = makeWindow();
    VersionsView* view = View(*w);
    QVERIFY(view && view->isVisible());
    QVERIFY(Need<QLabel>(view, "versionsHeading")->text().startsWith("No versions yet."));
    view->close();

    QVERIFY(UserClick(*w, "ledXbox"));
    Generate(*w);
    QVERIFY(UserClick(*w, "ledDropShot"));
    nextFile_ = file("night.json");
    QVERIFY(w->profiles().saveAs());
    w->resetAll();  // asked, and agreed
    QVERIFY(w->settings() == Settings{});

    view = View(*w);
    QCOMPARE(Column(view, kCause), QStringList({"Saved", "Generated"}));
    QCOMPARE(Column(view, kProfile), QStringList({"night", "Untitled"}));
    QVERIFY2(Column(view, kChanges)[0].startsWith("Profile \"Untitled\"" + kArrow + "\"night\"  (+1 more)"),
             qPrintable(Column(view, kChanges)[0]));
    QCOMPARE(Column(view, kChanges)[1], QString("The oldest version kept"));
    // The newest is chosen: what changed from the one before, in the share review's words.
    QCOMPARE(view->chosen().size(), std::size_t(1));
    QCOMPARE(Shown(view, "versionSettings"), "Profile \"Untitled\"" + kArrow + "\"night\"\nSHOT MOD: Drop on");
    // A reset of saved work keeps nothing more: the saved version is the work.
    QVERIFY(UserClick(*w, "ledKey"));
    w->resetAll();
    w->profiles().writeRecoveryNow();
    QCOMPARE(Column(view, kCause)[0], QString("Before Reset everything"));
}

// Ctrl+H on the window and the page's right-click menu open the view.
void VersionsTest::keyAndMenuOpenTheView() {
    auto w = makeWindow();
    QVERIFY(!w->versionsView());
    w->activateWindow();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_H,
                    Qt::ControlModifier);
    QTRY_VERIFY(w->versionsView() && w->versionsView()->isVisible());
    w->versionsView()->close();
    auto* versions = w->findChild<QAction*>("actVersions");
    QVERIFY(versions);
    QVERIFY(w->findChild<QMenu*>("pageMenu")->actions().contains(versions));
    versions->trigger();
    QVERIFY(w->versionsView()->isVisible());
    w->versionsView()->close();
    QVERIFY(UserClick(*w, "btnVersions"));
    QVERIFY(w->versionsView()->isVisible());
}

void VersionsTest::namedAndKeptVersionsLastAcrossSessions() {
    {
        auto w = makeWindow();
        QVERIFY(UserClick(*w, "ledXbox"));
        Generate(*w);
        VersionsView* view = View(*w);
        view->setNameQuestion([](const QString& caption, const QString& current) -> std::optional<QString> {
            if (caption != "Name This Version" || !current.isEmpty()) return std::nullopt;
            return QString("  tournament ");
        });
        QVERIFY(UserClick(*w, "ledKey"));  // the work moves on; the version stays
        QTest::mouseClick(Need<QPushButton>(view, "btnNameVersion"), Qt::LeftButton);
        QCOMPARE(Column(view, kName), QStringList({"tournament"}));
        view->setNameQuestion([](const QString&, const QString&) { return QString("before the patch"); });
        QTest::mouseClick(Need<QPushButton>(view, "btnKeepVersion"), Qt::LeftButton);
        QCOMPARE(Column(view, kName), QStringList({"before the patch", "tournament"}));
        QCOMPARE(Column(view, kCause), QStringList({"Kept by you", "Generated"}));
        w->close();
    }
    auto w = makeWindow();
    VersionsView* view = View(*w);
    QCOMPARE(Column(view, kName), QStringList({"before the patch", "tournament"}));
    QVERIFY(w->settings() == Settings{});  // still starts on the defaults
}

void VersionsTest::twoChosenAreCompared() {
    auto w = makeWindow();
    QVERIFY(UserClick(*w, "ledDropShot"));
    const std::string first = Generate(*w);
    QVERIFY(UserClick(*w, "ledDropShot"));
    QVERIFY(UserClick(*w, "ledXbox"));
    Generate(*w);
    QVERIFY(UserClick(*w, "ledJumpShot"));
    Generate(*w);
    VersionsView* view = View(*w);
    const std::vector<Version>& list = w->document().versions().list();
    QCOMPARE(list.size(), std::size_t(3));
    view->choose({list[2].id, list[0].id});
    QVERIFY(Need<QLabel>(view, "versionsCompared")->text().contains("lines changed"));
    QCOMPARE(Shown(view, "versionSettings"),
             "MENU SYSTEM: Controller PlayStation" + kArrow + "Xbox\nSHOT MOD: Drop off; Jump on");
    const QString lines = Shown(view, "versionLines");
    QVERIFY(lines.contains("-    53  define Fire     = PS4_R2;"));
    QVERIFY(lines.contains("+    53  define Fire     = XB1_RT;"));
    QVERIFY(lines.contains("lines the same"));
    // One chosen is compared with the one before; three are too many.
    QVERIFY(!Need<QPushButton>(view, "btnBringBack")->isEnabled());
    view->choose({list[0].id, list[1].id, list[2].id});
    QCOMPARE(Need<QLabel>(view, "versionsCompared")->text(), QString("Choose one version, or two to compare them."));
    view->choose({list[0].id});
    QVERIFY(Need<QPushButton>(view, "btnBringBack")->isEnabled());
    QVERIFY(Need<QLabel>(view, "versionsCompared")->text().contains("the oldest version kept"));
    QCOMPARE(Shown(view, "versionLines"), QString::fromStdString(first).replace("\r\n", "\n"));
}

// Bringing back is one undo step, with the version's profile; the work it
// replaced is kept as a version first.
void VersionsTest::bringingBackIsOneUndoStep() {
    auto w = makeWindow();
    QVERIFY(UserClick(*w, "ledXbox"));
    nextFile_ = file("night.json");
    QVERIFY(w->profiles().saveAs());
    const Settings night = w->settings();
    const std::string id = w->document().versions().newest()->id;
    QVERIFY(UserClick(*w, "ledXbox"));  // back on PlayStation
    QVERIFY(UserClick(*w, "ledPS"));
    nextFile_ = file("other.json");
    QVERIFY(w->profiles().saveAs());
    QVERIFY(UserClick(*w, "ledKey"));
    const Settings before = w->settings();

    VersionsView* view = View(*w);
    view->choose({id});
    QTest::mouseClick(Need<QPushButton>(view, "btnBringBack"), Qt::LeftButton);
    QVERIFY(w->settings() == night);
    QCOMPARE(w->profiles().profilePath(), file("night.json"));
    QCOMPARE(Need<QLabel>(w.get(), "profileName")->text(), QString("night"));
    QCOMPARE(Column(view, kCause).mid(0, 2), QStringList({"Brought back", "Before Bring back version"}));
    QCOMPARE(Need<QWidget>(w.get(), "btnUndo")->toolTip(), QString("Undo: Bring back version (Ctrl+Z)"));

    w->undo();
    QVERIFY(w->settings() == before);
    QCOMPARE(w->profiles().profilePath(), file("other.json"));
    QVERIFY(w->profiles().unsavedChanges());
    w->redo();
    QVERIFY(w->settings() == night);
    QVERIFY(!w->profiles().unsavedChanges());  // night.json as on disk
}

void VersionsTest::exportsThroughSaveAsDialogs() {
    auto w = makeWindow();
    QVERIFY(UserClick(*w, "ledXbox"));
    const std::string script = Generate(*w);
    const Settings generated = w->settings();
    QVERIFY(UserClick(*w, "ledKey"));
    VersionsView* view = View(*w);

    nextFile_ = file("exported");  // the suffix is added
    view->exportProfile();
    QCOMPARE(dialogs_.back(), FileDialog::SaveProfile);
    QCOMPARE(ReadAll(file("exported.json")), QByteArray::fromStdString(WriteSettingsText(generated)));
    nextFile_ = file("exported");
    view->exportScript();
    QCOMPARE(dialogs_.back(), FileDialog::SaveScript);
    QCOMPARE(ReadAll(file("exported.gpc")), QByteArray::fromStdString(script));
    view->copyShareCode();
    QCOMPARE(QGuiApplication::clipboard()->text().toStdString(), ShareCode(generated));
    // The work is as it was, and still untitled.
    QVERIFY(w->settings().ledKey);
    QCOMPARE(w->profiles().profilePath(), QString());
    // A failed write says so.
    nextFile_ = file("no such folder/x.json");
    view->exportProfile();
    QCOMPARE(messages_.back().caption, QString("Profile Not Saved"));
}

// Two windows at once keep one history: each reads the other's versions in
// before it writes, and a name given in one shows in the other.
void VersionsTest::twoWindowsShareOneHistory() {
    auto w1 = makeWindow();
    auto w2 = makeWindow();
    QVERIFY(UserClick(*w1, "ledXbox"));
    Generate(*w1);
    QVERIFY(UserClick(*w2, "ledDropShot"));
    Generate(*w2);
    QVERIFY(UserClick(*w1, "ledKey"));
    Generate(*w1);
    VersionsView* view2 = View(*w2);
    QCOMPARE(Column(view2, kChanges).size(), 3);
    const std::string oldest = w2->document().versions().list().front().id;
    view2->setNameQuestion([](const QString&, const QString&) { return QString("from two"); });
    view2->choose({oldest});
    view2->nameChosen();
    VersionsView* view1 = View(*w1);
    QCOMPARE(Column(view1, kName).last(), QString("from two"));
    QCOMPARE(w1->document().versionsText(), w2->document().versionsText());
    QCOMPARE(ReadAll(versionsFile()).toStdString(), w1->document().versionsText());
    w1.reset();
    w2.reset();
    auto w3 = makeWindow();
    QCOMPARE(Column(View(*w3), kCause).size(), 3);
}

// A window killed after a Generate leaves its versions whole in the file.
void VersionsTest::aKillLosesNoVersion() {
    {
        auto w = makeWindow();
        QVERIFY(UserClick(*w, "ledXbox"));
        testing::StopClock(*w);
        QVERIFY(UserClick(*w, "btnGenerate"));
        // Written on the next turn of the event loop, Generate's box up.
        QTRY_VERIFY(ReadAll(versionsFile()).contains("\"generated\""));
        QVERIFY(UserClick(*w, "ledDropShot"));
        w->resetAll();
        QTRY_VERIFY_WITH_TIMEOUT(ReadAll(versionsFile()).contains("\"before\""), 3000);
    }  // gone without closing, as in a crash
    auto w = makeWindow();
    QVERIFY(BarText(*w).startsWith("Restore the settings"));
    QCOMPARE(Column(View(*w), kCause), QStringList({"Before Reset everything", "Generated"}));
    QVERIFY(w->document().readVersions(ReadAll(versionsFile()).toStdString()).whole());
}

void VersionsTest::damagedFileIsReadAsFarAsWholeAndKept() {
    Document earlier;
    earlier.clickSwitch("ledXbox");
    earlier.keepVersion("good");
    const std::string text = earlier.versionsText();
    const QByteArray damaged = QByteArray::fromStdString(text) + "{\"id\": \"x\", \"time\": 12, \"cau";
    QVERIFY(QDir().mkpath(ProfileKeeper::StateFolder()));
    QVERIFY(WriteAll(versionsFile(), damaged));
    auto w = makeWindow();
    // Read right after the first frame.
    QTRY_VERIFY(!BarText(*w).isEmpty());
    const QString shown = BarText(*w);
    QVERIFY2(shown.startsWith("1 version of your work could not be read (line 3: it is not a version that this "
                              "program wrote) and is left out. The file is kept as "),
             qPrintable(shown));
    const QStringList kept = QDir(ProfileKeeper::StateFolder()).entryList({"unreadable-versions-*.json"});
    QCOMPARE(kept.size(), 1);
    QVERIFY(shown.endsWith(QDir(ProfileKeeper::StateFolder()).filePath(kept[0]) + "."));
    QCOMPARE(ReadAll(QDir(ProfileKeeper::StateFolder()).filePath(kept[0])), damaged);
    QCOMPARE(Column(View(*w), kName), QStringList({"good"}));
    // What was read is written back whole.
    w->profiles().writeRecoveryNow();
    QCOMPARE(ReadAll(versionsFile()).toStdString(), text);
}

void VersionsTest::laterFileIsLeftAlone() {
    const QByteArray later = "{\"padwright-versions\": 2}\n{\"id\": \"a\", \"whatever\": true}\n";
    QVERIFY(QDir().mkpath(ProfileKeeper::StateFolder()));
    QVERIFY(WriteAll(versionsFile(), later));
    auto w = makeWindow();
    QTRY_VERIFY(!BarText(*w).isEmpty());
    QVERIFY2(BarText(*w).startsWith("The versions in " + versionsFile() + " were kept by a later Padwright (format 2)"),
             qPrintable(BarText(*w)));
    QVERIFY(BarText(*w).endsWith("Save As keeps your work in a file."));
    QVERIFY(UserClick(*w, "ledXbox"));
    Generate(*w);
    QCOMPARE(Column(View(*w), kCause), QStringList({"Generated"}));  // kept in the window
    QVERIFY(w->close());
    QCOMPARE(ReadAll(versionsFile()), later);
}

// The state folder goes while the window runs: the first write that fails
// says so over the title band, with what to do, and later ones say nothing.
void VersionsTest::failingStateFolderIsSaidOnce() {
    auto w = makeWindow();
    const QString state = ProfileKeeper::StateFolder();
    movedState_ = state + "-moved";
    QVERIFY(QDir().rename(state, movedState_));
    QVERIFY(WriteAll(state, "a file where the folder was"));
    QVERIFY(UserClick(*w, "ledXbox"));
    Generate(*w);
    const QString shown = BarText(*w);
    QVERIFY2(shown.startsWith("Your work is not kept for recovery nor as versions: "), qPrintable(shown));
    QVERIFY2(shown.endsWith(". Save As keeps it in a file."), qPrintable(shown));
    QVERIFY(UserClick(*w, "btnDismiss"));
    QVERIFY(UserClick(*w, "ledKey"));
    Generate(*w);
    QVERIFY(UserClick(*w, "ledDropShot"));
    w->resetAll();
    w->profiles().writeRecoveryNow();
    QCOMPARE(BarText(*w), QString());
    QVERIFY(messages_.size() == 2);  // Generate's two completion messages, nothing else
    // The versions are still there to bring back.
    QCOMPARE(Column(View(*w), kCause), QStringList({"Before Reset everything", "Generated", "Generated"}));
    // Save As still works.
    nextFile_ = file("kept.json");
    QVERIFY(w->profiles().saveAs());
}

}  // namespace padwright
