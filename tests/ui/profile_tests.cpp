/*
 * Drives a real main window through opening, saving, closing, recovering and sharing settings, and
 * checks what reaches the disk, the clipboard and the screen. The fixture answers for the player:
 * a test sets nextFile_ for file dialogs and changesAnswer_ for questions over unsaved work before
 * the step that asks, then reads dialogs_, messages_, questions_ and reviews_ for what was asked
 * or said. A crash is played by destroying a window without close(); the next makeWindow() then
 * meets what the old one left in the state folder.
 */
#include "profile_tests.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

#include "settings/model.h"
#include "settings/settings_file.h"
#include "support/ui_support.h"
#include "ui/picture_cache.h"
#include "ui/window_main.h"

// Lets KeepChanges be a column of test data, as closePrompt_data needs. The macro has to stand
// outside the namespace and name the type in full.
Q_DECLARE_METATYPE(padwright::KeepChanges)

namespace padwright {
namespace {

using testing::Child;
using testing::Need;
using testing::Q;
using testing::ReadAll;
using testing::UserClick;
using testing::UserPick;
using testing::WriteAll;

// Reads the label on screen, not the profile's path, so the unsaved mark and the removal of the
// ".json" suffix are part of what tests compare.
QString NameShown(MainWindow& w) { return Need<QLabel>(&w, "profileName")->text(); }

// Stands before the name while there are unsaved changes; the trailing space belongs to it, so
// kMark + "good" is the label's whole text.
const QString kMark = QString::fromUtf8("\u25cf ");

// Settings are compared as their written text. A saved profile holds the same bytes, so one string
// serves to compare two windows, or a window with its file.
std::string Text(const MainWindow& w) { return WriteSettingsText(w.settings()); }
std::string Text(const Settings& s) { return WriteSettingsText(s); }

// A state a player would make: Xbox pad, keys, a shot mod with its toggle.
Settings PlayerState() {
    // Built without a window, so it can be written to a file before one exists. ledJumpShot is not
    // clicked here: tests click it later to make an opened profile differ from its file.
    Settings s;
    ClickSwitch(s, "ledXbox");
    ClickSwitch(s, "ledKey");
    ClickSwitch(s, "ledDropShot");
    ClickSwitch(s, "ledDropshotToggle");
    SetText(s, "edtLine1", "Night Owl");
    return s;
}

// isVisible() is also false while the window itself is hidden, so this tells something about the
// bar only when the window is showing.
bool BarShown(MainWindow& w) { return Need<QWidget>(&w, "recoveryBar")->isVisible(); }

}  // namespace

// Runs before each test and each data row. A failed QVERIFY leaves just the function it stands in,
// so startTest() reports by its result and the check is made here, where a failure keeps the test
// from running.
void ProfileTest::init() { QVERIFY(startTest()); }

void ProfileTest::cleanup() {
    // Runs after a failed test too. The read-only row of failedSaveKeepsFileAndMark takes write
    // permission from the folder; without giving it back, nothing in the folder could be made or
    // removed.
    QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void ProfileTest::stripInTheTitleBand() {
    auto w = makeWindow();
    QCOMPARE(w->windowTitle(), QString("Vurn Padwright Vantorix Edition v1.00"));
    QCOMPARE(w->size(), QSize(1366, 836));
    QCOMPARE(Need<QStackedWidget>(w.get(), "LMDPageControl1")->currentIndex(), 0);
    QCOMPARE(Text(*w), Text(Settings{}));
    QVERIFY(!BarShown(*w));

    auto* strip = Child<QWidget>(w.get(), "profileStrip");
    QVERIFY(strip && strip->isVisible());
    // The band is the window's full width of 1366 by 42 pixels. contains() asks for the whole
    // strip inside it, and the checks below keep the strip at most 340 wide and starting right of
    // pixel 683, the middle.
    const QRect band(0, 0, 1366, 42);
    QVERIFY2(band.contains(strip->geometry()), "inside the title band");
    QVERIFY2(strip->width() <= 340, "room left for other buttons of the band");
    QVERIFY(strip->geometry().left() > 1366 / 2);
    QCOMPARE(NameShown(*w), QString("Untitled"));
    // Pairs of object name and caption. The lookup starts at the strip, not at the window, so a
    // button moved elsewhere fails the test.
    const char* buttons[][2] = {
        {"btnOpen", "Open"}, {"btnSave", "Save"}, {"btnSaveAs", "Save As"}, {"btnSaveScript", "Save Script As..."}};
    for (const auto& b : buttons) {
        auto* button = Child<QPushButton>(strip, b[0]);
        QVERIFY(button && button->isVisible());
        QCOMPARE(button->text(), QString(b[1]));
    }
    QVERIFY(Need<QToolButton>(strip, "btnRecent")->text().startsWith("Recent"));
}

void ProfileTest::editsMarkUnsavedChanges() {
    auto w = makeWindow();
    QVERIFY(UserClick(*w, "ledXbox"));
    QVERIFY(w->profiles().unsavedChanges());
    QCOMPARE(NameShown(*w), kMark + "Untitled");
    // Two edits were made, yet the mark goes: ledPS takes back what ledXbox chose. Whether there
    // are unsaved changes depends on the settings themselves, not on whether something was
    // clicked.
    QVERIFY(UserClick(*w, "ledPS"));  // back to where it was
    QVERIFY(!w->profiles().unsavedChanges());
    QCOMPARE(NameShown(*w), QString("Untitled"));
    QVERIFY(UserClick(*w, "ledPS"));  // no change at all
    QCOMPARE(NameShown(*w), QString("Untitled"));
}

void ProfileTest::onlyTheProfilesSuffixCounts_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("exists");
    // The name expected on disk; the next column is the name expected in the title band, which
    // lacks the suffix.
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a name with a dot") << "Aim v2.1" << false << "Aim v2.1.json" << "Aim v2.1";
    // The suffix is matched whatever its case: the file does not become "Night.JSON.json", and the
    // label still drops the five characters to show "Night".
    QTest::newRow("the suffix in capitals") << "Night.JSON" << false << "Night.JSON" << "Night";
    // Choosing a file that is already there writes to that file, rather than to a new "Aim
    // v2.1.json" beside it.
    QTest::newRow("an existing file keeps its name") << "Aim v2.1" << true << "Aim v2.1" << "Aim v2.1";
}

// Save As adds ".json" to a new name that lacks it, whatever dots it holds;
// Save Script As adds ".gpc" likewise.
void ProfileTest::onlyTheProfilesSuffixCounts() {
    QFETCH(QString, chosen);
    QFETCH(bool, exists);
    QFETCH(QString, written);
    QFETCH(QString, shown);
    // The content does not matter here, since the file is not opened: it just has to exist when
    // saveAs() decides on the suffix, and is then overwritten.
    if (exists) QVERIFY(WriteAll(file(chosen), "{}"));
    auto w = makeWindow();
    QVERIFY(UserClick(*w, "ledDropShot"));
    nextFile_ = file(chosen);
    QVERIFY(w->profiles().saveAs());
    QCOMPARE(w->profiles().profilePath(), file(written));
    QCOMPARE(NameShown(*w), shown);
    QCOMPARE(ReadAll(file(written)), QByteArray::fromStdString(Text(*w)));
    // In this row file(shown) is the profile just saved, so it cannot also serve as a new name for
    // the script.
    if (exists) return;
    w->tickClock();
    nextFile_ = file(shown);
    QVERIFY(w->profiles().saveScriptAs());
    // The script name goes through the same rule: "Aim v2.1" becomes "Aim v2.1.gpc", with ".1" not
    // taken for a suffix.
    QVERIFY(QFileInfo(file(shown + ".gpc")).isFile());
}

void ProfileTest::roundTripThroughTheCommandLine() {
    // One state is followed all the way round: set by clicks, saved as a profile, generated as a
    // script, generated again by the command line from the saved file, and at last opened in a new
    // window.
    auto w = makeWindow();
    QVERIFY(UserClick(*w, "ledKey"));
    QVERIFY(UserClick(*w, "ledDropShot"));
    QVERIFY(UserClick(*w, "ledDropshotToggle"));
    QVERIFY(UserPick(*w, "ComboBox88", "PS4_CROSS"));
    // The blank after KEY_SPACE is part of the text to pick.
    QVERIFY(UserPick(*w, "ComboBox28", "KEY_SPACE "));
    QVERIFY(UserPick(*w, "cboSaverType", "Text Scroll"));

    nextFile_ = file("night");  // the suffix is added
    QVERIFY(UserClick(*w, "btnSaveAs"));
    QCOMPARE(dialogs_, std::vector<FileDialog>{FileDialog::SaveProfile});
    const QString profile = file("night.json");
    QCOMPARE(w->profiles().profilePath(), profile);
    QCOMPARE(NameShown(*w), QString("night"));
    QCOMPARE(ReadAll(profile), QByteArray::fromStdString(Text(*w)));

    // The generated script is compared with one the command line makes later. With the clock
    // stopped at kStillClock both get the same time and date; a running clock would make them
    // differ.
    testing::StopClock(*w);
    QGuiApplication::clipboard()->setText("before");
    QVERIFY(UserClick(*w, "btnGenerate"));
    const QByteArray delivered = QByteArray::fromStdString(w->lastScript());
    QVERIFY(!delivered.isEmpty());

    // Save Script As writes the clipboard's bytes and leaves the clipboard.
    w->setWindowState(Qt::WindowNoState);
    QGuiApplication::clipboard()->setText("before");
    messages_.clear();
    nextFile_ = file("night.gpc");
    QVERIFY(UserClick(*w, "btnSaveScript"));
    QCOMPARE(dialogs_.back(), FileDialog::SaveScript);
    QCOMPARE(ReadAll(file("night.gpc")), delivered);
    // The script's lines end in CR LF. The files are compared as bytes, so a save that converted
    // line ends would fail the comparison above.
    QVERIFY(delivered.contains("\r\n"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
    QVERIFY(messages_.empty());
    QVERIFY(!(w->windowState() & Qt::WindowMinimized));

    // The command line turns the saved profile into the same script.
    QProcess cli;
    // Arguments go as a list, with no shell between, so a folder name with blanks needs no
    // quoting. The time and date are those of the stopped clock.
    cli.start(PADWRIGHT_BINARY, {"generate", "--settings", profile, "--time", Q(testing::kStillClock.time),
                                 "--date", Q(testing::kStillClock.date)});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    // Standard output must be the script and nothing else: one more line or a changed line end
    // fails here.
    QCOMPARE(cli.readAllStandardOutput(), delivered);

    // And a fresh window opens it to the same state.
    const std::string state = Text(*w);
    // The state was copied out first, since w is gone from here on and the new window has to get
    // it from the file.
    w.reset();
    auto again = makeWindow();
    QVERIFY(again->profiles().open(profile));
    QCOMPARE(Text(*again), state);
    QVERIFY(!again->profiles().unsavedChanges());
}

void ProfileTest::brokenProfileChangesNothing_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("problems");
    // The text is 17 characters long: the brace is column 1, the name takes 2 to 10, the colon is
    // 11, "true" 13 to 16 and the comma 17. The end is therefore met at column 18.
    QTest::newRow("malformed") << QByteArray("{\"ledXbox\": true,")
                                 << QStringList{"The settings file is broken at line 1, column 18: the file ends"};
    QTest::newRow("not an object") << QByteArray("[true]") << QStringList{"is not a profile"};
    // Three of the four keys are bad, and one message must name them all. The good ledKey must not
    // be applied either, as the settings are compared with those before. The expected strings are
    // pieces, which leaves open what stands between the brackets.
    QTest::newRow("several bad keys")
        << QByteArray(R"({"ledKey": true, "sedtBTSyncTime": 12, "ledDropShot": "on", "nosuch": 1})")
        << QStringList{"Re-Sync Time (", "): 12 is below 1000", "Drop (", "): wants true/false",
                       "\"nosuch\": unknown name"};
    QTest::newRow("newer format") << QByteArray(R"({"padwright": 2, "ledKey": true})") << QStringList{"padwright"};
    // An empty text means that the test writes no file.
    QTest::newRow("no such file") << QByteArray() << QStringList{"Cannot read the file: no such file"};
}

void ProfileTest::brokenProfileChangesNothing() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, problems);
    const QString good = file("good.json");
    QVERIFY(WriteAll(good, QByteArray::fromStdString(Text(PlayerState()))));
    const QString broken = file("broken.json");
    if (!text.isEmpty()) QVERIFY(WriteAll(broken, text));

    auto w = makeWindow();
    // A good profile is opened first, so that "nothing changed" covers the path, the name and the
    // recent list as well as the settings, each of which now differs from a fresh window's.
    QVERIFY(w->profiles().open(good));
    const std::string before = Text(*w);
    QVERIFY(!w->profiles().open(broken));
    QCOMPARE(Text(*w), before);
    QCOMPARE(w->profiles().profilePath(), good);
    QCOMPARE(NameShown(*w), QString("good"));
    QCOMPARE(w->profiles().recent().paths().size(), std::size_t(1));
    QCOMPARE(messages_.size(), std::size_t(1));
    QCOMPARE(messages_[0].icon, QMessageBox::Warning);
    QCOMPARE(messages_[0].caption, QString("Profile Not Opened"));
    for (const QString& p : problems) QVERIFY2(messages_[0].text.contains(p), qPrintable(messages_[0].text));
    // The file is named once, at the top, by its name alone; every problem on
    // its own line under it (or one sentence for what is no settings file).
    QVERIFY(messages_[0].text.startsWith("The profile \"broken.json\" was not opened; nothing was changed.") ||
            messages_[0].text.startsWith("\"broken.json\" is not a profile"));
    QVERIFY(!messages_[0].text.contains(folder_));
    // The array row is answered in one line. The others have two lines besides the problems: 2 + 3
    // = 5 for the row with three bad keys, 2 + 1 = 3 for the rest.
    const qsizetype problemLines = text.contains("nosuch") ? 3 : 1;
    QCOMPARE(messages_[0].text.split('\n').size(), text.startsWith('[') ? 1 : 2 + problemLines);
}

void ProfileTest::editedProfileSavesToItsPath() {
    const QString good = file("good.json");
    QVERIFY(WriteAll(good, QByteArray::fromStdString(Text(PlayerState()))));
    auto w = makeWindow();
    QVERIFY(w->profiles().open(good));
    QCOMPARE(NameShown(*w), QString("good"));
    QVERIFY(UserClick(*w, "ledJumpShot"));
    QCOMPARE(NameShown(*w), kMark + "good");
    QVERIFY(UserClick(*w, "btnSave"));
    // The opened profile has a path, so Save goes there without a dialog. An untitled one would
    // ask, as shortcuts() shows.
    QVERIFY(dialogs_.empty());
    QCOMPARE(ReadAll(good), QByteArray::fromStdString(Text(*w)));
    QVERIFY(w->settings().ledJumpShot);
    QCOMPARE(NameShown(*w), QString("good"));
    QCOMPARE(w->profiles().recent().paths().front(), good.toStdString());
}

void ProfileTest::failedSaveKeepsFileAndMark_data() {
    QTest::addColumn<QString>("target");  // "" saves back to the profile's path
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << "folder" << "is a folder";
    QTest::newRow("a folder that is gone") << "gone/p.json" << "no such folder";
    // A Linux device that can be opened but fails writes for lack of space. The expected reason
    // shows that it is refused for what it is, not for a write that failed.
    QTest::newRow("a device") << "/dev/full" << "not a regular file";
    // With no target the test calls save() instead of saveAs(), after taking write permission from
    // the folder.
    QTest::newRow("read-only folder") << "" << "permission denied";
}

void ProfileTest::failedSaveKeepsFileAndMark() {
    QFETCH(QString, target);
    QFETCH(QString, reason);
    const QString good = file("good.json");
    const QByteArray old = QByteArray::fromStdString(Text(PlayerState()));
    QVERIFY(WriteAll(good, old));
    QVERIFY(QDir(folder_).mkdir("folder"));
    auto w = makeWindow();
    QVERIFY(w->profiles().open(good));
    QVERIFY(UserClick(*w, "ledJumpShot"));

    bool saved = true;
    if (target.isEmpty()) {
        if (::geteuid() == 0) QSKIP("root writes into a read-only folder anyway");
        // Without write permission on the folder no file can be made, renamed or removed in it,
        // though good.json keeps its own permissions. Read and enter stay allowed, so that the
        // checks below can still read the file.
        QVERIFY(QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner));
        saved = w->profiles().save();
    } else {
        // An absolute target such as the device is used as it stands; the others are put in the
        // test's folder.
        nextFile_ = target.startsWith('/') ? target : file(target);
        saved = w->profiles().saveAs();
    }
    QVERIFY(!saved);
    QCOMPARE(ReadAll(good), old);
    QCOMPARE(w->profiles().profilePath(), good);
    // A failed save must leave the work counted as unsaved and tied to the old path, also when
    // saveAs() had been given another one. Otherwise the player could close the window and lose
    // the change unasked.
    QVERIFY(w->profiles().unsavedChanges());
    QCOMPARE(NameShown(*w), kMark + "good");
    QCOMPARE(messages_.size(), std::size_t(1));
    QCOMPARE(messages_[0].caption, QString("Profile Not Saved"));
    QVERIFY(messages_[0].text.contains("was not saved"));
    QVERIFY2(messages_[0].text.contains(reason), qPrintable(messages_[0].text));
    // A save that put a new file in the target's place would have turned the device into a regular
    // file, or the folder into one.
    QVERIFY(QFileInfo("/dev/full").exists() && !QFileInfo("/dev/full").isFile());
    QVERIFY(QFileInfo(file("folder")).isDir());
}

void ProfileTest::recentList() {
    auto w = makeWindow();
    QStringList saved;
    // Nine saves for a list that holds eight. prepend() keeps saved newest first, from p9 at index
    // 0 to p2 at index 7, so p1 is the one that drops out.
    for (int i = 1; i <= 9; ++i) {
        nextFile_ = file(QString("p%1.json").arg(i));
        QVERIFY(w->profiles().saveAs());
        saved.prepend(nextFile_);
    }
    std::vector<std::string> expected;
    for (int i = 0; i < 8; ++i) expected.push_back(saved[i].toStdString());
    QCOMPARE(w->profiles().recent().paths(), expected);

    QVERIFY(QFile::remove(file("p9.json")));
    QMenu* menu = Need<QToolButton>(w.get(), "btnRecent")->menu();
    // Emitted by hand, so that the menu's entries are brought up to date without popping it up.
    // The file removed above shows as missing after this.
    emit menu->aboutToShow();
    const QList<QAction*> entries = menu->actions();
    QVERIFY(entries.size() >= 8);
    QVERIFY(entries[0]->text().contains("p9.json") && entries[0]->text().contains("missing"));
    QVERIFY(!entries[0]->isEnabled());  // greyed
    QVERIFY(entries[3]->isEnabled());
    // Newest first, index 3 is p6 after p9, p8 and p7. The path is in the tooltip.
    QCOMPARE(entries[3]->toolTip(), file("p6.json"));
    auto* removeMissing = menu->findChild<QAction*>("actRemoveMissing");
    QVERIFY(removeMissing && removeMissing->isEnabled());

    entries[3]->trigger();
    QCOMPARE(w->profiles().profilePath(), file("p6.json"));
    // Opening an entry moves it to the front without listing it twice: the count after the cleanup
    // below is 7, which is eight less p9.
    QCOMPARE(w->profiles().recent().paths().front(), file("p6.json").toStdString());

    emit menu->aboutToShow();
    // Looked up again after the signal instead of using the earlier pointer, since a menu that is
    // filled anew may hold new actions.
    menu->findChild<QAction*>("actRemoveMissing")->trigger();
    QCOMPARE(w->profiles().recent().paths().size(), std::size_t(7));
    for (const std::string& p : w->profiles().recent().paths()) QVERIFY(QFileInfo::exists(Q(p)));

    // The list outlives the window.
    const std::vector<std::string> kept = w->profiles().recent().paths();
    w.reset();
    auto again = makeWindow();
    QCOMPARE(again->profiles().recent().paths(), kept);
}

void ProfileTest::droppedFileOpens() {
    const QString good = file("good.json");
    QVERIFY(WriteAll(good, QByteArray::fromStdString(Text(PlayerState()))));
    auto w = makeWindow();

    QMimeData web;
    web.setUrls({QUrl("https://example.org/p.json")});
    QDragEnterEvent refused(QPoint(300, 300), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    // The event starts out refused, so if it comes back accepted, the window's handler did that.
    // Events are sent straight to the window, as there is no real drag to make them.
    refused.setAccepted(false);
    QApplication::sendEvent(w.get(), &refused);
    QVERIFY(!refused.isAccepted());

    QMimeData local;
    local.setUrls({QUrl::fromLocalFile(good)});
    QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &local, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(w.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &local, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &drop);
    // Runs the event loop until the path matches or the time is up, so the test also holds when
    // the file is opened after the drop event has returned.
    QTRY_COMPARE(w->profiles().profilePath(), good);
    QCOMPARE(Text(*w), Text(PlayerState()));
}

void ProfileTest::severalDroppedFilesAreRefusedWithAWord() {
    const QString good = file("good.json"), other = file("other.json");
    QVERIFY(WriteAll(good, QByteArray::fromStdString(Text(PlayerState()))));
    QVERIFY(WriteAll(other, QByteArray::fromStdString(Text(PlayerState()))));
    auto w = makeWindow();
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(good), QUrl::fromLocalFile(other)});
    QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(w.get(), &enter);
    QVERIFY(enter.isAccepted());  // taken, so that the drop can be answered
    QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &drop);
    QTRY_COMPARE(messages_.size(), std::size_t(1));
    QCOMPARE(messages_[0].caption, QString("Profile Not Opened"));
    QVERIFY2(messages_[0].text.contains("2 files were dropped, and Padwright opens one file at a time"),
             qPrintable(messages_[0].text));
    // Both files are good profiles, yet neither is opened: the settings stay on the defaults and
    // there is no path.
    QCOMPARE(w->profiles().profilePath(), QString());
    QCOMPARE(Text(*w), Text(Settings{}));
}

// A folder, a broken file or one that is not there is refused at once; the
// player is asked about unsaved work only for a file that opens.
void ProfileTest::whatCannotOpenIsSaidBeforeUnsavedWorkIsAsked_data() {
    QTest::addColumn<QString>("name");  // "" for the folder itself
    QTest::addColumn<QByteArray>("text");  // none: not written
    QTest::addColumn<bool>("opens");
    // The folder and the missing file have no text, which keeps the test from writing to their
    // paths.
    QTest::newRow("a folder") << "" << QByteArray() << false;
    QTest::newRow("a broken profile") << "broken.json" << QByteArray("{\"ledXbox\": tru") << false;
    QTest::newRow("no such file") << "gone.json" << QByteArray() << false;
    QTest::newRow("no settings file") << "notes.json" << QByteArray("just notes") << false;
    QTest::newRow("a profile") << "good.json" << QByteArray::fromStdString(Text(PlayerState())) << true;
}

void ProfileTest::whatCannotOpenIsSaidBeforeUnsavedWorkIsAsked() {
    QFETCH(QString, name);
    QFETCH(QByteArray, text);
    QFETCH(bool, opens);
    const QString path = name.isEmpty() ? folder_ : file(name);
    if (!text.isEmpty()) QVERIFY(WriteAll(path, text));
    auto w = makeWindow();
    // Makes unsaved work that an opened file would replace. The text taken next is what must still
    // be there after a refusal.
    QVERIFY(UserClick(*w, "ledJumpShot"));
    const std::string work = Text(*w);
    changesAnswer_ = KeepChanges::Discard;
    // Dropped, as the player does.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &enter);
    QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &drop);
    // A file that opens is reviewed, the one question over work at risk.
    QTRY_VERIFY(!messages_.empty() || reviews_ > 0);
    // The question that closing a changed profile asks must not come up here, neither before a
    // refusal nor on top of the review.
    QVERIFY(questions_.empty());
    QCOMPARE(reviews_, opens ? 1 : 0);
    QCOMPARE(messages_.size(), std::size_t(opens ? 0 : 1));
    if (!opens) QCOMPARE(messages_[0].caption, QString("Profile Not Opened"));
    QCOMPARE(Text(*w), opens ? Text(PlayerState()) : work);
}

void ProfileTest::longNamesSayWhySaveGreysOut() {
    QFileDialog dialog(nullptr, "Save Profile As", folder_, "Padwright profiles (*.json)");
    // A dialog of the platform has no Qt widgets inside; with Qt's own the name field and the Save
    // button can be found and read.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    ExplainLongNames(dialog, ".json");
    auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
    auto* note = dialog.findChild<QLabel*>("nameTooLong");
    QVERIFY(field && note);
    // The dialog has to be on screen, since isVisible() on the note would be false in a hidden
    // dialog whatever the name.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    struct Case {
        QString typed;
        bool tooLong;
    };
    // The limit counts UTF-8 bytes of the name with its suffix: 250 + 5 = 255 still fits, 251 + 5
    // does not. U+00E9 takes two bytes, so 128 of them with a typed suffix make 128 * 2 + 5 = 261.
    const Case cases[] = {
        {QString(256, 'a'), true},
        {QString(250, 'a'), false},                          // 255 bytes with ".json"
        {QString(251, 'a'), true},                           // 256 with it
        {QString(128, QChar(0x00e9)) + ".json", true},       // 261 bytes in 133 characters
        {"Night Owl.json", false},
    };
    for (const Case& c : cases) {
        field->setText(c.typed);
        QCOMPARE(note->isVisible(), c.tooLong);
        if (c.tooLong) {
            QVERIFY2(note->text().startsWith("This name is too long for the file system: a file's name holds at most "
                                             "255 bytes"),
                     qPrintable(note->text()));
        }
    }
    // What the note explains: Qt's dialog greys Save for such a name.
    field->setText(QString(256, 'a'));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons && !buttons->button(QDialogButtonBox::Save)->isEnabled());
    // geometry() is relative to the parent, so this comparison has a meaning as long as the note
    // and the field have the same one.
    QVERIFY(note->geometry().top() >= field->geometry().bottom());
}

void ProfileTest::longRecentEntriesAreCutInTheMiddle() {
    const QString longPath = "/profiles/" + QString(100000, 'n') + "-end.json";
    RecentProfiles recent;
    recent.add(longPath.toStdString());
    // No window has run yet in this test, so the folder may not be there. The list is written by
    // RecentProfiles itself, which keeps the file in its own format, and before makeWindow(),
    // which is to find it.
    QVERIFY(QDir().mkpath(ProfileKeeper::StateFolder()));
    QVERIFY(WriteAll(ProfileKeeper::RecentFile(), QByteArray::fromStdString(recent.text())));
    auto w = makeWindow();
    QMenu* menu = Need<QToolButton>(w.get(), "btnRecent")->menu();
    emit menu->aboutToShow();
    QAction* entry = menu->actions().front();
    // U+2026 is the ellipsis. The cut has to fall before the end, so that the file name's last
    // part, which tells files apart, stays readable.
    QVERIFY2(entry->text().contains(QChar(0x2026)) && entry->text().contains("-end.json"),
             qPrintable(entry->text().left(200)));
    // Measured in pixels of the menu's own font rather than in characters. The whole menu may be
    // somewhat wider, for its margins and other entries.
    QVERIFY2(menu->fontMetrics().horizontalAdvance(entry->text()) <= 600, qPrintable(entry->text()));
    QVERIFY(menu->sizeHint().width() < 800);
    // The tooltip holds the path, in lines that fit on a screen.
    const QStringList lines = entry->toolTip().split('\n');
    QVERIFY(lines.size() > 1);
    for (const QString& line : lines) QVERIFY(line.size() <= 100);
    // Joined with nothing between, the lines give back the path's beginning wherever the breaks
    // fall.
    QVERIFY(lines.join("").startsWith("/profiles/nnn"));
}

// `padwright FILE`: the window shows first, then opens FILE; a file it
// cannot open leaves the defaults and says why.
void ProfileTest::profileGivenAtStartOpens_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("text");  // none: no such file
    QTest::addColumn<bool>("opens");
    QTest::newRow("a profile") << "mine.json" << QByteArray::fromStdString(Text(PlayerState())) << true;
    // The same content as the row above under another suffix: a profile is known by what it holds,
    // not by its name.
    QTest::newRow("a profile by any name") << "mine.profile" << QByteArray::fromStdString(Text(PlayerState()))
                                           << true;
    QTest::newRow("no such file") << "gone.json" << QByteArray() << false;
    // Looks like code, but is neither a profile nor a script that opens, so the window stays on
    // the defaults.
    QTest::newRow("not a settings file") << "notes.json" << QByteArray("int a;\nmain {\n}\n") << false;
    QTest::newRow("a folder") << "" << QByteArray() << false;
}

void ProfileTest::profileGivenAtStartOpens() {
    QFETCH(QString, name);
    QFETCH(QByteArray, text);
    QFETCH(bool, opens);
    const QString path = name.isEmpty() ? folder_ : file(name);
    if (!text.isEmpty()) QVERIFY(WriteAll(path, text));

    auto w = makeWindow();
    // Asks for the file to be opened later, from the event loop. The empty message list after it
    // and the processEvents() call check that order: a refusal must not come up before the window.
    OpenWhenShown(*w, path);
    QVERIFY(messages_.empty());  // not before the window has come up
    QCoreApplication::processEvents();
    QCOMPARE(Text(*w), Text(opens ? PlayerState() : Settings{}));
    QCOMPARE(w->profiles().profilePath(), opens ? path : QString());
    // Only ".json" is taken off the name: "mine.profile" is shown whole.
    QCOMPARE(NameShown(*w), !opens ? QString("Untitled") : name.endsWith(".json") ? name.chopped(5) : name);
    QCOMPARE(messages_.size(), std::size_t(opens ? 0 : 1));
    if (!opens) QCOMPARE(messages_[0].caption, QString("Profile Not Opened"));
}

void ProfileTest::recoveryOfferedAfterCrash() {
    std::string edited;
    {
        // Each block is one session. Leaving it destroys the window without close(), and the
        // recovery copy it wrote stays for the next one.
        auto w = makeWindow();
        const QString copy = w->profiles().recoveryFile();
        QVERIFY(UserClick(*w, "ledXbox"));
        QVERIFY(!QFile::exists(copy));  // not at once: a second after the change
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy), 3000);
        const QByteArray first = ReadAll(copy);
        QVERIFY(UserClick(*w, "ledKey"));
        // This click follows right after the first copy was seen, within the same second, so the
        // file must still hold the earlier text. The wait below then sees the second copy, which
        // includes ledKey.
        QCOMPARE(ReadAll(copy), first);  // at most once a second
        QTRY_VERIFY_WITH_TIMEOUT(ReadAll(copy) != first, 3000);
        edited = Text(*w);
    }  // gone without closing, as in a crash

    {
        auto w = makeWindow();
        QVERIFY(BarShown(*w));
        QCOMPARE(Need<QLabel>(w.get(), "recoveryText")->text(),
                 QString("Restore the settings from your last session"));
        QCOMPARE(Text(*w), Text(Settings{}));  // still starts on the defaults
        QCOMPARE(Need<QStackedWidget>(w.get(), "LMDPageControl1")->currentIndex(), 0);
        QVERIFY(UserClick(*w, "btnRestore"));
        QVERIFY(!BarShown(*w));
        QCOMPARE(Text(*w), edited);
        // No file holds the restored work, so it comes back untitled and marked as unsaved.
        QCOMPARE(NameShown(*w), kMark + "Untitled");
    }  // and again

    {
        // The restored work was lost in the same way, so it is offered once more. Dismiss settles
        // it: the window made after this block shows no bar.
        auto w = makeWindow();
        QVERIFY(BarShown(*w));
        QVERIFY(UserClick(*w, "btnDismiss"));
        QVERIFY(!BarShown(*w));
        QCOMPARE(Text(*w), Text(Settings{}));
    }
    auto w = makeWindow();
    QVERIFY(!BarShown(*w));
}

// A copy that cannot be read whole is moved aside under a dated name, never
// overwritten, and the bar says why it cannot be restored.
void ProfileTest::unreadableRecoveryCopiesAreKept_data() {
    QTest::addColumn<QByteArray>("copy");
    QTest::addColumn<QString>("why");
    // Wraps a settings text in the form of a recovery copy. The wrapper is sound in the rows that
    // use it, so the refusal comes from the settings inside.
    const auto copy = [](const std::string& settings) {
        return QByteArray::fromStdString(R"({"clean": false, "profile": "", "settings": )" + settings + "}");
    };
    QTest::newRow("later version") << copy(R"({"padwright": 2, "ledXbox": true})") << "format version 2";
    QTest::newRow("unknown setting") << copy(R"({"ledXbox": true, "ledTeleport": true})") << "ledTeleport";
    QTest::newRow("out of range") << copy(R"({"sedtBrightness": 999})") << "999";
    QTest::newRow("not a copy") << QByteArray("[1, 2") << "not a recovery copy";
    // 3 << 20 is 3145728 bytes of blanks. The size is the reason expected, rather than that blanks
    // are no JSON.
    QTest::newRow("too large") << QByteArray(3 << 20, ' ') << "larger than a recovery copy can be";
    // Empty data tells the test to make a named pipe instead of a file.
    QTest::newRow("a pipe") << QByteArray() << "not a regular file";
}

void ProfileTest::unreadableRecoveryCopiesAreKept() {
    QFETCH(QByteArray, copy);
    QFETCH(QString, why);
    const QDir state(ProfileKeeper::StateFolder());
    QVERIFY(state.mkpath("."));
    // The copy is put in place before the window starts, as if an earlier session had left it
    // there.
    const QString legacy = state.filePath("recovery.json");
    if (copy.isEmpty()) QVERIFY(::mkfifo(QFile::encodeName(legacy).constData(), 0600) == 0);
    else QVERIFY(WriteAll(legacy, copy));
    auto w = makeWindow();  // a pipe would hold the start up here
    QVERIFY(BarShown(*w));
    // There is nothing to restore from such a copy, so the bar offers Dismiss alone and tells
    // where the copy went.
    QVERIFY(!Child<QPushButton>(w.get(), "btnRestore")->isVisible());
    const QString shown = Child<QLabel>(w.get(), "recoveryText")->text();
    QVERIFY2(shown.startsWith("The settings of an earlier session cannot be restored: "), qPrintable(shown));
    QVERIFY2(shown.contains(why), qPrintable(shown));
    // QDir::System is needed for the pipe row: a pipe is not listed under QDir::Files, and the
    // count would be 0.
    const QStringList kept = state.entryList({"unreadable-recovery-*.json"}, QDir::Files | QDir::System);
    QCOMPARE(kept.size(), 1);
    QVERIFY2(shown.endsWith("The copy is kept as " + state.filePath(kept[0]) + "."), qPrintable(shown));
    QVERIFY(!QFileInfo::exists(legacy));

    QVERIFY(UserClick(*w, "btnDismiss"));
    QVERIFY(!BarShown(*w));
    QVERIFY(UserClick(*w, "ledXbox"));
    // New work is written as a recovery copy at once and the window is closed, to show that
    // neither step touches the copy that was set aside.
    w->profiles().writeRecoveryNow();
    QVERIFY(w->close());
    // The pipe is left out, as reading one that nobody writes to would wait without end.
    if (!copy.isEmpty()) QCOMPARE(ReadAll(state.filePath(kept[0])), copy);
}

// Two windows at once each keep their own copy; after both are gone the
// next start offers each in turn, newest first, and keeps neither after.
void ProfileTest::eachWindowKeepsItsOwnCopy() {
    // Kept outside the block, because the windows these settings are copied from are gone when
    // they are compared.
    Settings first, second;
    {
        auto w1 = makeWindow();
        QVERIFY(UserClick(*w1, "ledXbox"));
        w1->profiles().writeRecoveryNow();
        first = w1->settings();
        // The copies are offered by age. Waiting 1100 ms puts a full second between them, so the
        // order holds even where times are kept in whole seconds.
        QTest::qWait(1100);  // a newer copy by the clock
        auto w2 = makeWindow();
        QVERIFY(!BarShown(*w2));  // the first window still runs
        QVERIFY(UserClick(*w2, "ledDropShot"));
        w2->profiles().writeRecoveryNow();
        second = w2->settings();
        QVERIFY(w1->profiles().recoveryFile() != w2->profiles().recoveryFile());
        // The start of the second window must leave the copy of the first alone, since that one is
        // still in use.
        QVERIFY(QFileInfo::exists(w1->profiles().recoveryFile()));
    }  // both gone without closing
    auto w = makeWindow();
    QVERIFY(BarShown(*w));
    QCOMPARE(Child<QLabel>(w.get(), "recoveryText")->text(),
             QString("Restore the settings from your last session (1 more after this one)"));
    QVERIFY(UserClick(*w, "btnRestore"));
    QCOMPARE(Text(*w), Text(second));
    QVERIFY(BarShown(*w));
    QCOMPARE(Child<QLabel>(w.get(), "recoveryText")->text(), QString("Restore the settings from your last session"));
    // Restoring the older copy replaces the newer work restored just before, which is not saved.
    // This answer lets it go.
    changesAnswer_ = KeepChanges::Discard;
    QVERIFY(UserClick(*w, "btnRestore"));
    QCOMPARE(Text(*w), Text(first));
    QVERIFY(!BarShown(*w));
    // Both offered copies are gone by now. What is left is the copy of the window that is running,
    // under its own name.
    const QStringList copies = QDir(ProfileKeeper::StateFolder()).entryList({"recovery*.json"}, QDir::Files);
    QCOMPARE(copies, QStringList{QFileInfo(w->profiles().recoveryFile()).fileName()});
}

// Without a home or XDG folders the window writes nothing (Qt would have
// named folders at the root), works without recovery and says so once.
void ProfileTest::withoutStateFolderNothingIsWritten() {
    const QByteArray home = qgetenv("HOME"), data = qgetenv("XDG_DATA_HOME"), cache = qgetenv("XDG_CACHE_HOME");
    // Noted before and compared after, instead of asking that the folders be absent: the machine
    // may have them for other reasons.
    const bool hadLocal = QFileInfo::exists("/.local"), hadCache = QFileInfo::exists("/.cache");
    qunsetenv("HOME");
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CACHE_HOME");
    // Puts the variables back from its destructor, so that it also happens when a failed check
    // returns from the test early. Otherwise the tests after this one would run without a home.
    struct Restore {
        QByteArray home, data, cache;
        ~Restore() {
            qputenv("HOME", home);
            qputenv("XDG_DATA_HOME", data);
            qputenv("XDG_CACHE_HOME", cache);
        }
    } restore{home, data, cache};
    QVERIFY(ProfileKeeper::StateFolder().isEmpty());
    QVERIFY(PictureCache::UserFolder().isEmpty());
    {
        auto w = makeWindow();
        QVERIFY(BarShown(*w));
        QCOMPARE(Child<QLabel>(w.get(), "recoveryText")->text(),
                 QString("Your work is not kept for recovery nor as versions: there is no folder for Padwright's "
                         "state (HOME is not set). Save As keeps it in a file."));
        QVERIFY(UserClick(*w, "btnDismiss"));
        QVERIFY(UserClick(*w, "ledXbox"));
        w->profiles().writeRecoveryNow();
        nextFile_ = file("p.json");
        QVERIFY(w->profiles().saveAs());  // the recent list is not kept either
        // Dismissed once, the notice stays away, even though work was changed and saved since.
        QVERIFY(!BarShown(*w));
        QVERIFY(w->settings().ledXbox);
        QVERIFY(w->close());
    }
    QCOMPARE(QFileInfo::exists("/.local"), hadLocal);
    QCOMPARE(QFileInfo::exists("/.cache"), hadCache);
}

// The recent list is read within bounds (a pipe holds nothing up) and its
// names are shown with their control characters as escapes.
void ProfileTest::recentListIsReadSafely() {
    const QDir state(ProfileKeeper::StateFolder());
    QVERIFY(state.mkpath("."));
    QVERIFY(::mkfifo(QFile::encodeName(state.filePath("recent.json")).constData(), 0600) == 0);
    // Makes a window and destroys it at once. If reading the list waited for a writer on the pipe,
    // the test would stand still here.
    makeWindow().reset();
    QVERIFY(QFile::remove(state.filePath("recent.json")));
    // U+202E makes the text after it run from right to left, so "gpj.exe" would look like
    // "exe.jpg" in the menu.
    const QString reversed = file(QString::fromUtf8("\u202egpj.exe"));
    QVERIFY(WriteAll(reversed, QByteArray::fromStdString(Text(Settings{}))));
    QVERIFY(WriteAll(state.filePath("recent.json"), "[\"" + reversed.toUtf8() + "\"]"));
    auto w = makeWindow();
    QMenu* menu = Child<QMenu>(w.get(), "recentMenu");
    emit menu->aboutToShow();
    // The expected text has a backslash, the letter u and four digits in place of the one
    // character, so the rest keeps its real order.
    QCOMPARE(menu->actions().first()->text(), QString("\\u202egpj.exe"));
}

// Open p1 over other work, Ctrl+Z, Ctrl+S: the work is untitled again, so
// Save asks for a name and p1 keeps its content. The same after a restore.
void ProfileTest::undoingAnOpenOrRestoreKeepsEveryFile() {
    const QString p1 = file("p1.json");
    const QByteArray p1Text = QByteArray::fromStdString(Text(PlayerState()));
    QVERIFY(WriteAll(p1, p1Text));
    const QString p2 = file("p2.json");
    const QByteArray p2Text = QByteArray::fromStdString(Text(Settings{}));
    QVERIFY(WriteAll(p2, p2Text));
    {
        auto w = makeWindow();
        // Work that belongs to no file. Undoing the open has to bring back this setting and the
        // missing path together.
        QVERIFY(UserClick(*w, "ledJumpShot"));
        QVERIFY(w->profiles().open(p1));
        QVERIFY(questions_.empty());  // the review was the one question
        QCOMPARE(reviews_, 1);
        QCOMPARE(NameShown(*w), QString("p1"));
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        // If undo gave back the settings but left p1 as the path, the Ctrl+S below would write
        // this work over p1.
        QCOMPARE(NameShown(*w), kMark + "Untitled");
        QVERIFY(w->settings().ledJumpShot);
        QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dialogs_, std::vector<FileDialog>{FileDialog::SaveProfile});  // asked, cancelled
        QCOMPARE(ReadAll(p1), p1Text);
        // Redo restores the path along with the settings, so the label reads p1 again, without the
        // mark.
        QTest::keyClick(w.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(NameShown(*w), QString("p1"));

        // Work on p2, left unsaved, for the next start to offer.
        QVERIFY(w->profiles().open(p2));
        QVERIFY(UserClick(*w, "ledDropShot"));
        w->profiles().writeRecoveryNow();
    }  // gone without closing
    // The dialog asked for in the first window is forgotten, so the comparison below counts those
    // of the second.
    dialogs_.clear();
    auto w = makeWindow();
    QVERIFY(UserClick(*w, "btnRestore"));
    // The recovery copy remembers which profile the work belonged to, unlike in
    // recoveryOfferedAfterCrash, where there was none.
    QCOMPARE(NameShown(*w), kMark + "p2");
    QVERIFY(w->document().undoText() == "Undo: Restore last session");
    QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
    // Undoing the restore goes back to the start of this session, untitled and on the defaults.
    // The profile p2 is let go too, so Save asks for a name.
    QCOMPARE(NameShown(*w), QString("Untitled"));
    QCOMPARE(Text(*w), Text(Settings{}));
    QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(dialogs_, std::vector<FileDialog>{FileDialog::SaveProfile});
    QCOMPARE(ReadAll(p2), p2Text);
    QCOMPARE(ReadAll(p1), p1Text);
}

void ProfileTest::recoveryNotOfferedAfterSavedWork_data() {
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("offered");
    QTest::newRow("generated, closed") << "generate" << false;
    // A script written to a file counts as the work being kept, though no profile was saved.
    QTest::newRow("script saved, crashed") << "script" << false;
    QTest::newRow("saved, crashed") << "save" << false;
    QTest::newRow("named, discarded on close") << "discard" << false;
    // Closing untitled work asks nothing, as closePrompt shows, so the offer at the next start is
    // what keeps it from being lost.
    QTest::newRow("untitled, closed") << "close" << true;
    QTest::newRow("named, cancelled, crashed") << "cancel" << true;
}

void ProfileTest::recoveryNotOfferedAfterSavedWork() {
    QFETCH(QString, ending);
    QFETCH(bool, offered);
    {
        auto w = makeWindow();
        // These two endings need a profile with a path, because the question on closing is asked
        // for named profiles. The click below then makes it differ from its file.
        if (ending == "discard" || ending == "cancel") {
            nextFile_ = file("named.json");
            QVERIFY(w->profiles().saveAs());
        }
        QVERIFY(UserClick(*w, "ledXbox"));
        if (ending == "generate") {
            QVERIFY(UserClick(*w, "btnGenerate"));
            QVERIFY(w->close());
        } else if (ending == "script") {
            nextFile_ = file("s.gpc");
            QVERIFY(w->profiles().saveScriptAs());
        } else if (ending == "save") {
            nextFile_ = file("p.json");
            // The profile is untitled in this row, so save() asks for a name and takes nextFile_.
            QVERIFY(w->profiles().save());
        } else if (ending == "discard") {
            changesAnswer_ = KeepChanges::Discard;
            QVERIFY(w->close());
        } else if (ending == "cancel") {
            changesAnswer_ = KeepChanges::Cancel;
            // Cancel keeps the window open. It is then destroyed at the end of the block, which
            // stands for the crash.
            QVERIFY(!w->close());
        } else {
            QVERIFY(w->close());
        }
    }
    auto w = makeWindow();
    QCOMPARE(BarShown(*w), offered);
}

void ProfileTest::closePrompt_data() {
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<KeepChanges>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("fileUpdated");
    // Rows that expect no question carry Cancel as the answer. Should a question be asked after
    // all, the window would stay open and the row would fail.
    QTest::newRow("untitled, unchanged") << false << false << KeepChanges::Cancel << false << true << false;
    QTest::newRow("untitled, changed") << false << true << KeepChanges::Cancel << false << true << false;
    QTest::newRow("named, unchanged") << true << false << KeepChanges::Cancel << false << true << false;
    QTest::newRow("named, changed, cancel") << true << true << KeepChanges::Cancel << true << false << false;
    QTest::newRow("named, changed, discard") << true << true << KeepChanges::Discard << true << true << false;
    QTest::newRow("named, changed, save") << true << true << KeepChanges::Save << true << true << true;
}

void ProfileTest::closePrompt() {
    QFETCH(bool, named);
    QFETCH(bool, changed);
    QFETCH(KeepChanges, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closes);
    QFETCH(bool, fileUpdated);
    const QString path = file("mine.json");
    const QByteArray old = QByteArray::fromStdString(Text(PlayerState()));
    // Written in the untitled rows too, where it is not opened, so that the last comparison can
    // show that closing did not touch it.
    QVERIFY(WriteAll(path, old));
    auto w = makeWindow();
    if (named) QVERIFY(w->profiles().open(path));
    if (changed) QVERIFY(UserClick(*w, "ledJumpShot"));
    changesAnswer_ = answer;
    QCOMPARE(w->close(), closes);
    QCOMPARE(w->isVisible(), !closes);
    QCOMPARE(questions_.size(), std::size_t(asked ? 1 : 0));
    if (asked) QCOMPARE(questions_[0], QString("The profile \"mine\" has unsaved changes. Save them?"));
    // After Save the file must hold the window's settings, ledJumpShot included; in the other rows
    // it keeps its old bytes.
    QCOMPARE(ReadAll(path), fileUpdated ? QByteArray::fromStdString(Text(*w)) : old);
    QVERIFY(dialogs_.empty());
}

void ProfileTest::saveScriptAs() {
    auto w = makeWindow();
    // Refused as Generate refuses: no dialog, no file.
    w->setGenerator([](const Settings&, const ClockTexts&) {
        GenerationResult result;
        // The control's name, its label and its page. The message shows the last two, as "Fire:"
        // (BUTTONS).
        result.missing.push_back({"BComboBox1", "Fire:", "BUTTONS"});
        return result;
    });
    nextFile_ = file("s.gpc");
    QVERIFY(!w->profiles().saveScriptAs());
    QVERIFY(dialogs_.empty());
    QVERIFY(!QFile::exists(nextFile_));
    QCOMPARE(messages_.size(), std::size_t(1));
    QCOMPARE(messages_[0].caption, QString("Script Not Generated"));
    QVERIFY(messages_[0].text.contains("\"Fire:\" (BUTTONS): no button chosen"));

    // A failed write keeps the old script.
    w->setGenerator([](const Settings& s, const ClockTexts& c) { return Generate(s, c); });
    messages_.clear();
    // The folder's name already ends in ".gpc". Nothing is added to it, and the save meets the
    // folder itself.
    QVERIFY(QDir(folder_).mkdir("scripts.gpc"));
    nextFile_ = file("scripts.gpc");
    QVERIFY(!w->profiles().saveScriptAs());
    QCOMPARE(messages_.size(), std::size_t(1));
    QCOMPARE(messages_[0].caption, QString("Script Not Saved"));
    QVERIFY(messages_[0].text.contains("is a folder"));

    // A name without a suffix gets .gpc.
    messages_.clear();
    nextFile_ = file("plain");
    QVERIFY(w->profiles().saveScriptAs());
    QVERIFY(QFileInfo(file("plain.gpc")).isFile());
    QVERIFY(messages_.empty());
}

void ProfileTest::shortcuts() {
    auto w = makeWindow();
    w->activateWindow();
    // Shortcuts work in the active window, so keys sent before it is active could go unanswered.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    nextFile_.clear();  // every dialog cancelled
    QTest::keyClick(w.get(), Qt::Key_O, Qt::ControlModifier);
    // Shift makes this Save As. Both this and the plain Ctrl+S open the same kind of dialog here,
    // which is why SaveProfile is expected twice.
    QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);  // untitled: asks for a name
    const std::vector<FileDialog> expected = {FileDialog::OpenProfile, FileDialog::SaveProfile,
                                              FileDialog::SaveProfile};
    QCOMPARE(dialogs_, expected);

    nextFile_ = file("k.json");
    QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(w->profiles().profilePath(), file("k.json"));
    // A change is needed so that the file compared below differs from what the first save wrote.
    QVERIFY(UserClick(*w, "ledXbox"));
    dialogs_.clear();
    QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);  // named: saves in place
    QVERIFY(dialogs_.empty());
    QCOMPARE(ReadAll(file("k.json")), QByteArray::fromStdString(Text(*w)));
}

// A script Padwright wrote opens by its content, whatever its name; one
// edited by hand shows its lines not understood first, and No keeps the work.
void ProfileTest::scriptsOpenAsTheirSettings() {
    const Settings player = PlayerState();
    // Opened settings make the same script (settings the script does not
    // show may stay on their defaults).
    const auto scriptOf = [](const Settings& s) {
        const GenerationResult generated = Generate(s, ClockTexts{"10:11:12", "2026-12-14"});
        return std::string(generated.delivered());
    };
    const std::string script = scriptOf(player);
    // A name without ".gpc" shows that the script is recognised by its content.
    const QString exact = file("old script.txt");
    QVERIFY(WriteAll(exact, QByteArray::fromStdString(script)));
    std::string editedText = script;
    // Puts one line that Padwright does not write in front of a define. The find() has to succeed:
    // insert() throws when given npos.
    editedText.insert(editedText.find("define Fire"), "int Extra;\r\n");
    const QString edited = file("edited.gpc");
    QVERIFY(WriteAll(edited, QByteArray::fromStdString(editedText)));

    auto w = makeWindow();
    std::vector<QString> asked;
    bool yes = false;
    // Captures by reference, so that setting yes later changes the answer of the callback already
    // installed.
    w->setConfirmation([&](const QString& caption, const QString& text) {
        asked.push_back(caption + "|" + text);
        return yes;
    });
    QVERIFY(w->profiles().open(exact));
    QVERIFY(asked.empty());
    QVERIFY(messages_.empty());
    QVERIFY(scriptOf(w->settings()) == script);
    QCOMPARE(NameShown(*w), kMark + "Untitled");  // unsaved: a script is no profile
    QVERIFY(w->profiles().recent().paths().empty());

    // Back to the defaults, so that a refused open can be told from one that went through. The
    // document is changed directly, and redraw() brings the window in line with it.
    w->document().resetAll();
    w->redraw();
    QVERIFY(!w->profiles().open(edited));
    QCOMPARE(asked.size(), std::size_t(1));
    QVERIFY2(asked[0].startsWith("Open Script|") && asked[0].contains(": int Extra;"), qPrintable(asked[0]));
    QVERIFY(w->settings() == Settings{});
    // The same file again with the other answer: the extra line is dropped and the script made
    // from the settings is the original one.
    yes = true;
    QVERIFY(w->profiles().open(edited));
    QVERIFY(scriptOf(w->settings()) == script);

    // Up to import's 4 MiB, as the command line reads it; past it, the
    // document's own message.
    std::string bigText = script;
    // Adds lines such as "int Mine0;" until the text reaches 2 << 20, or 2097152, bytes, about
    // half of the limit. The lines are not understood either, so the open relies on yes still
    // being true.
    for (int i = 0; bigText.size() < (2 << 20); ++i) bigText += "\r\nint Mine" + std::to_string(i) + ";";
    const QString big = file("big.gpc");
    QVERIFY(WriteAll(big, QByteArray::fromStdString(bigText)));
    w->document().resetAll();
    w->redraw();
    QVERIFY(w->profiles().open(big));
    QVERIFY(messages_.empty());
    QVERIFY(scriptOf(w->settings()) == script);
    const QString huge = file("huge.gpc");
    // 4 << 20 is 4194304, so this file is one byte past the limit.
    QVERIFY(WriteAll(huge, QByteArray((4 << 20) + 1, '\n')));
    changesAnswer_ = KeepChanges::Discard;
    QVERIFY(!w->profiles().open(huge));
    QCOMPARE(messages_.size(), std::size_t(1));
    // The expected words come from Document, so the test holds when they are changed there, and
    // fails if the window words the refusal in its own way.
    QCOMPARE(messages_[0].text, QString::fromStdString(Document::tooLargeToOpen("huge.gpc").text));
}

// Copy puts the work's code on the clipboard; Paste opens a code from it as
// one undo step, and a damaged code is refused with the work kept.
void ProfileTest::shareCodesThroughTheClipboard() {
    auto w = makeWindow();
    QVERIFY(UserClick(*w, "ledXbox"));
    const Settings mine = w->settings();
    w->copyShareAction()->trigger();
    const QString code = QGuiApplication::clipboard()->text();
    QVERIFY(!code.isEmpty());
    QVERIFY(code.toStdString() == w->document().shareCode());

    // Clears the settings, so that the paste below has something to bring back, and before has a
    // text that differs from the copied work.
    w->document().resetAll();
    w->redraw();
    const std::string before = Text(*w);
    // One character too many is enough for the code to be refused. The settings must then be those
    // from before the paste.
    QGuiApplication::clipboard()->setText(code + "x");
    w->pasteShareAction()->trigger();
    QCOMPARE(messages_.size(), std::size_t(1));
    QCOMPARE(messages_[0].caption, QString("Share Code Not Opened"));
    QCOMPARE(Text(*w), before);

    // A whole link is taken as well as a bare code; the code is the part after "#code=".
    QGuiApplication::clipboard()->setText("https://example.org/#code=" + code);
    w->pasteShareAction()->trigger();
    QVERIFY(w->settings() == mine);
    QVERIFY(w->document().undoText() == "Undo: Paste Share Code");
    // One undo takes back the whole paste, however many settings it changed.
    w->undo();
    QCOMPARE(Text(*w), before);
}

}  // namespace padwright
