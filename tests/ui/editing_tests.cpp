/*
 * Drives a whole main window the way a player does, with clicks and keys, and checks the settings,
 * the widgets and often the generated script afterwards. init() gives each test a new window with
 * default settings, hooks that answer its dialogs at once, and an empty state folder; cleanup()
 * destroys the window. Much of it turns on undo: one user action, however many settings its rules
 * change, must be one step back. Keys go to the widget with the focus, so the window has to be
 * active before a test begins.
 */
#include "editing_tests.h"

#include <QAccessible>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

#include "document/messages.h"
#include "generator/frame.h"
#include "settings/labels.h"
#include "settings/model.h"
#include "settings/settings_file.h"
#include "ui/controls.h"
#include "ui/find_bar.h"
#include "ui/profiles.h"
#include "support/ui_support.h"

namespace padwright {
namespace {

// A fixed time, so that two scripts made from equal settings are equal whenever they are made.
const ClockTexts kClock{"12:00:00", "01/01/2026"};

std::string ScriptOf(const Settings& s) {
    const GenerationResult result = Generate(s, kClock);
    return std::string(result.delivered());
}

using testing::Child;
using testing::Need;
using testing::Pages;
using testing::UserClick;

// Sends the key where a keyboard would, to the widget with the focus, or to the window when none
// has it. Ctrl is held unless other modifiers are given.
void Key(MainWindow& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
    QTest::keyClick(target, key, modifiers);
}

QAction* Action(MainWindow& w, const char* name) {
    QAction* action = w.resetMenu()->findChild<QAction*>(name);
    if (!action) qWarning("no action named %s", name);
    return action;
}

}  // namespace

void EditingTest::init() {
    messages_.clear();
    confirmations_.clear();
    confirmAnswer_ = true;
    // Done before the window exists, so that nothing a former test left is there for it to find.
    QDir(ProfileKeeper::StateFolder()).removeRecursively();  // no recovery offered
    window_ = std::make_unique<MainWindow>();
    window_->buildAllPages();
    window_->setMessageHook([this](const MessageRequest& request) { messages_.push_back(request); });
    window_->setUrlOpener([](const QUrl&) {});
    // Opening a profile over unsaved edits goes ahead and drops them instead of waiting for an
    // answer.
    window_->profiles().setChangesQuestion([](const QString&) { return KeepChanges::Discard; });
    window_->setReviewHook([](ReviewDialog& review) { QVERIFY(testing::Press(review, "btnApplyAll")); });
    // Notes only the caption; the answer is read at each question, so a test can switch it between
    // two of them.
    window_->setConfirmation([this](const QString& caption, const QString&) {
        confirmations_.push_back(caption);
        return confirmAnswer_;
    });
    window_->show();
    window_->activateWindow();
    // Without an active window no widget has the focus, and the focus and key checks below would
    // fail.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void EditingTest::cleanup() { window_.reset(); }

// In the find field the keys take back typed text first, then the window's
// steps; on a page control they are the window's at once.
void EditingTest::undoKeysWorkWhereverTheFocusIs() {
    MainWindow& w = *window_;
    // One step in the window's history before any typing, to see which of the two histories each
    // Ctrl+Z reaches.
    QVERIFY(UserClick(w, "ledDropShot"));
    FindBar* find = w.findBar();
    find->setFocus();
    QTest::keyClicks(find, "pi");
    QVERIFY(find->hasFocus());
    QVERIFY(find->isUndoAvailable());
    QTest::keyClick(find, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(w.settings().ledDropShot);  // the typing went first
    // The field's own undo may take back both letters at once or one at a time, so the loop
    // empties it before the next key.
    QTRY_VERIFY(find->text().size() < 2);
    while (find->isUndoAvailable()) QTest::keyClick(find, Qt::Key_Z, Qt::ControlModifier);
    // With nothing left to undo in the field, the same key now reaches the window's history and
    // puts out the lamp.
    QTest::keyClick(find, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!w.settings().ledDropShot);
    QTest::keyClick(find, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(w.settings().ledDropShot);
}

void EditingTest::undoButtonsNameTheirStep() {
    MainWindow& w = *window_;
    auto* undo = Child<QToolButton>(w, "btnUndo");
    auto* redo = Child<QToolButton>(w, "btnRedo");
    QVERIFY(!undo->isEnabled());
    QVERIFY(UserClick(w, "ledDropShot"));
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->toolTip(), QString("Undo: Drop (Ctrl+Z)"));
    QTest::mouseClick(undo, Qt::LeftButton);
    QVERIFY(!w.settings().ledDropShot);
    QCOMPARE(redo->toolTip(), QString("Redo: Drop (Ctrl+Y)"));
    QTest::mouseClick(redo, Qt::LeftButton);
    QVERIFY(w.settings().ledDropShot);
}

// Each page has its own navigation row; the focus follows the click to the
// same button of the page shown, so Space does not jump elsewhere.
void EditingTest::focusStaysOnTheNavigationButton() {
    MainWindow& w = *window_;
    QVERIFY(!w.findBar()->hasFocus());  // the page has it at start
    // Looked up on the shown page, because each page has its own nav4 and a search of the window
    // could return another's.
    auto* nav = Pages(w)->currentWidget()->findChild<QPushButton*>("nav4");
    QVERIFY(nav);
    nav->setFocus();
    QTest::mouseClick(nav, Qt::LeftButton);
    QCOMPARE(Pages(w)->currentIndex(), 4);
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    QCOMPARE(focused->objectName(), QString("nav4"));
    QVERIFY(Pages(w)->currentWidget()->isAncestorOf(focused));
    // Space presses the focused button; as that is nav4 of page 4, the page stays.
    QTest::keyClick(focused, Qt::Key_Space);
    QCOMPARE(Pages(w)->currentIndex(), 4);
}

void EditingTest::findShowsAndFocusesControlOnAnotherPage() {
    MainWindow& w = *window_;
    QCOMPARE(Pages(w)->currentIndex(), 0);
    Key(w, Qt::Key_F);
    FindBar* find = w.findBar();
    QVERIFY(find->hasFocus());
    // Capitals and an unfinished word still find the label 5.Ellipse Polar.
    QTest::keyClicks(find, "ELLIPSE pol");
    QListWidget* results = find->results();
    QVERIFY(results->isVisible());
    QCOMPARE(results->item(0)->text(), QString("5.Ellipse Polar - ALTERNATIVE POLAR - AIM ASSIST"));
    QTest::keyClick(find, Qt::Key_Return);
    QCOMPARE(Pages(w)->currentIndex(), static_cast<int>(Page::pge4Assist));
    QWidget* control = Child(w, "ledElippsePolarAssist");
    QVERIFY(control && control->isVisible());
    QCOMPARE(QApplication::focusWidget(), control);
    QWidget* highlight = Child(w, "findHighlight");
    QVERIFY(highlight && highlight->isVisible());
    // The control sits deep in its page, so its corner is mapped to the window before the two
    // rectangles are compared.
    QVERIFY(highlight->geometry().contains(QRect(control->mapTo(&w, QPoint(0, 0)), control->size())));
    QVERIFY(!results->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!highlight->isVisible(), 3000);

    // A binding by its hint-less label, chosen by a click on the second result.
    Key(w, Qt::Key_F);
    QTest::keyClicks(find, "menu press");
    QVERIFY(results->count() >= 2);
    const QString second = results->item(1)->text();
    QVERIFY(second.endsWith(" - OLED Menu Control - MENU SYSTEM"));
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                      results->visualItemRect(results->item(1)).center());
    QCOMPARE(Pages(w)->currentIndex(), 0);
    QVERIFY(QApplication::focusWidget() && qobject_cast<QComboBox*>(QApplication::focusWidget()));
}

void EditingTest::findClosesOnEscape() {
    MainWindow& w = *window_;
    Key(w, Qt::Key_F);
    FindBar* find = w.findBar();
    QTest::keyClicks(find, "ghost");
    QTest::keyClick(find, Qt::Key_Escape);
    QVERIFY(find->text().isEmpty());
    QVERIFY(!find->results()->isVisible());
    QVERIFY(!find->hasFocus());
    // Giving up a search leaves the page and the settings as they were.
    QCOMPARE(Pages(w)->currentIndex(), 0);
    QVERIFY(w.settings() == Settings{});
}

void EditingTest::findReachesAPageNotBuiltYet() {
    MainWindow w;  // never shown: only the first page is built
    const auto assist = static_cast<int>(Page::pge4Assist);
    QVERIFY(!Pages(w)->widget(assist)->findChild<QWidget*>("ledElippsePolarAssist"));
    // Sends the signal a picked result would, so the page has to be built on the way to its
    // control.
    emit w.findBar()->chosen("ledElippsePolarAssist");
    QCOMPARE(Pages(w)->currentIndex(), assist);
    QVERIFY(Pages(w)->currentWidget()->findChild<QWidget*>("ledElippsePolarAssist"));
}

// A query that finds nothing says so in the list's place; that line cannot be
// chosen, and the search goes on from there.
void EditingTest::findSaysWhenNothingMatches() {
    MainWindow& w = *window_;
    Key(w, Qt::Key_F);
    FindBar* find = w.findBar();
    QSignalSpy chosen(find, &FindBar::chosen);
    QTest::keyClicks(find, "Zorblax");
    QListWidget* results = find->results();
    QVERIFY(results->isVisible());
    QCOMPARE(results->count(), 1);
    QCOMPARE(results->item(0)->text(), testing::Q(NoMatch("Zorblax")));
    // No flags at all: the row is neither enabled nor selectable, so keys and clicks pass over it.
    QCOMPARE(results->item(0)->flags(), Qt::NoItemFlags);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return})
        QTest::keyClick(find, key);
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                      results->visualItemRect(results->item(0)).center());
    QCOMPARE(chosen.count(), 0);
    QVERIFY(find->hasFocus() && results->isVisible());
    QCOMPARE(find->text(), QString("Zorblax"));
    QCOMPARE(Pages(w)->currentIndex(), 0);

    // A blank query says nothing; a query that matches again lists and chooses.
    find->setText("   ");
    QVERIFY(!results->isVisible());
    find->setText("ellipse pol");
    QVERIFY(results->isVisible() && results->count() >= 1);
    QVERIFY(results->item(0)->flags() & Qt::ItemIsSelectable);
    QTest::keyClick(find, Qt::Key_Return);
    // The spy has counted since before the first query, so 1 also shows that the line of no match
    // never chose anything.
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.front().front().toString(), QString("ledElippsePolarAssist"));
}

// Each result starts with the control's label as the player says it, never
// with the page's colon.
void EditingTest::findResultsNameControlsAsThePlayerDoes() {
    MainWindow& w = *window_;
    Key(w, Qt::Key_F);
    FindBar* find = w.findBar();
    int seen = 0;
    for (const char* query : {"e", "radius", "press", "length", "polar"}) {
        find->setText(query);
        QListWidget* results = find->results();
        QVERIFY2(results->count() > 0, query);
        for (int row = 0; row < results->count(); ++row) {
            const QString text = results->item(row)->text();
            const std::string name = results->item(row)->data(Qt::UserRole).toString().toStdString();
            const QString label = testing::Q(ControlLabel(name));
            QVERIFY2(text.startsWith(label + " - "), qPrintable(text));
            QVERIFY2(!label.endsWith(':') && !text.contains(" :") && !text.contains(": -"), qPrintable(text));
            ++seen;
        }
    }
    QVERIFY(seen > 300);
}

void EditingTest::undoLinkedRuleInOneStep() {
    MainWindow& w = *window_;
    QVERIFY(!w.canUndo());
    const std::string before = ScriptOf(w.settings());
    QVERIFY(UserClick(w, "cyAdvLed5"));
    // One click, two settings: the rule tied to cyAdvLed5 also lights ledPolarAssist, and one undo
    // must take both back.
    QVERIFY(w.settings().ledPolarAssist);
    QVERIFY(ScriptOf(w.settings()) != before);
    Key(w, Qt::Key_Z);
    QVERIFY(w.settings() == Settings{});
    QCOMPARE(ScriptOf(w.settings()), before);
    QVERIFY(!Need<Lamp>(w, "ledPolarAssist")->lit());  // redrawn
    QVERIFY(!w.canUndo());
    // Ctrl+Shift+Z and Ctrl+Y both redo, so each is tried after its own undo.
    Key(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(w.settings().ledPolarAssist);
    QVERIFY(Need<Lamp>(w, "ledPolarAssist")->lit());
    Key(w, Qt::Key_Z);
    Key(w, Qt::Key_Y);
    QVERIFY(w.settings().cyAdvLed5);
    QVERIFY(!w.canRedo());
}

void EditingTest::undoRefillInOneStep() {
    MainWindow& w = *window_;
    // The keyboard logo adds 42 key entries to the 22 of the pad, which is why the hold list can
    // offer KEY_SPACE.
    QVERIFY(UserClick(w, "imgKeyboardLogo"));
    auto* hold = Child<QComboBox>(w, "ComboBox10");
    const int space = hold->findText("KEY_SPACE ");
    QVERIFY(space >= 0);
    // Choosing from code sends no activated signal, so the pick is completed by emitting it.
    hold->setCurrentIndex(space);
    emit hold->activated(space);
    const Settings before = w.settings();
    const std::string script = ScriptOf(before);
    // Another controller gives the entries new names, PS4_R2 becoming XB1_RT, so the lists are
    // filled anew.
    QVERIFY(UserClick(w, "imgXboxLogo"));
    QCOMPARE(Need<QComboBox>(w, "BComboBox1")->currentText(), QString("XB1_RT"));
    Key(w, Qt::Key_Z);
    QVERIFY(w.settings() == before);
    QCOMPARE(ScriptOf(w.settings()), script);
    QCOMPARE(Need<QComboBox>(w, "BComboBox1")->currentText(), QString("PS4_R2"));
    QCOMPARE(Need<QComboBox>(w, "BComboBox1")->count(), 22);
    // KEY_SPACE can be shown again only if the 42 key entries are back in the list as well.
    QCOMPARE(hold->count(), 22 + 42);
    QCOMPARE(hold->currentText(), QString("KEY_SPACE "));
}

void EditingTest::undoProfileOpenInOneStep() {
    MainWindow& w = *window_;
    QVERIFY(UserClick(w, "ledPolarAssist"));
    const Settings before = w.settings();
    const std::string script = ScriptOf(before);

    Settings other;
    // Changed by click functions instead of setting fields, so the rules tied to a click have
    // their effect in the file too.
    ClickLogo(other, Logo::Xbox);
    ClickSwitch(other, "cyAdvLed5");
    SetText(other, "edtLine1", "Opened");
    const QString path = QDir(folder_.path()).filePath("other.json");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(WriteSettingsText(other)));
    file.close();
    QVERIFY(w.profiles().open(path));
    QVERIFY(w.settings() == other);
    QCOMPARE(Need<QLineEdit>(w, "edtLine1")->text(), QString("Opened"));

    // One step back over the whole file: the logo, the switch and the name all return together.
    w.undo();
    QVERIFY(w.settings() == before);
    QCOMPARE(ScriptOf(w.settings()), script);
    QCOMPARE(Need<QLineEdit>(w, "edtLine1")->text(), QString("Quorvane's"));
    w.redo();
    QVERIFY(w.settings() == other);
}

void EditingTest::undoNameFieldGoesThroughHistory() {
    MainWindow& w = *window_;
    auto* line = Child<QLineEdit>(w, "edtLine2");
    line->setFocus();
    // Focus alone leaves the cursor's place open, so End makes sure the X is appended.
    QTest::keyClick(line, Qt::Key_End);
    QTest::keyClicks(line, "X");
    QCOMPARE(w.settings().edtLine2, std::string("Padwright v1.0X"));
    // The key goes to the line but undoes the window's step, so settings and text change together
    // and canRedo() turns true; an undo kept inside the field would leave the window's history
    // untouched.
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.settings().edtLine2, std::string("Padwright v1.0"));
    QCOMPARE(line->text(), QString("Padwright v1.0"));
    QVERIFY(w.canRedo());
    QTest::keyClick(line, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(line->text(), QString("Padwright v1.0X"));
}

// Keys typed in a row undo a word at a time; leaving the field ends a step.
void EditingTest::nameFieldUndoesAWordAtATime() {
    MainWindow& w = *window_;
    auto* line = Child<QLineEdit>(w, "edtLine2");
    line->setFocus();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    // Three steps result: the clearing, Night with its space, and Owl. The undos below go back to
    // Night with its space, to an empty line, then to the old name.
    QTest::keyClicks(line, "Night Owl");
    QCOMPARE(w.settings().edtLine2, std::string("Night Owl"));
    QCOMPARE(Child<QToolButton>(w, "btnUndo")->toolTip(), QString("Undo: Script Name Line 2 (Ctrl+Z)"));
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(line->text(), QString("Night "));
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(line->text(), QString(""));
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(line->text(), QString("Padwright v1.0"));
    QVERIFY(!w.canUndo());

    QTest::keyClick(line, Qt::Key_End);
    QTest::keyClicks(line, "x");
    // Moving the focus away and back ends the step, so x and y, typed without a space between
    // them, are undone separately.
    Child<QLineEdit>(w, "edtLine1")->setFocus();
    line->setFocus();
    QTest::keyClick(line, Qt::Key_End);
    QTest::keyClicks(line, "y");
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(line->text(), QString("Padwright v1.0x"));
}

// Under a region with other digits, the steppers keep the digits of the
// English units beside them.
void EditingTest::steppersShowWesternDigitsBesideEnglishUnits() {
    const QLocale before;
    // Widgets take the default locale when they are made, so it is set only around the making of
    // this window and put back before its texts are checked.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    // Without this the test would pass for nothing on a system whose Arabic locale uses Western
    // digits.
    QVERIFY(QLocale().toString(150) != "150");  // the region's own digits
    MainWindow arabic;
    arabic.buildAllPages();
    QLocale::setDefault(before);
    for (const char* name : {"sedtRapidHold", "sedtTimeout", "sedtBrightness", "sedtBTSyncTime"}) {
        auto* box = Child<QSpinBox>(arabic, name);
        const QString text = box->text();
        QVERIFY2(text.startsWith(QString::number(box->value())), qPrintable(text));
        // 0600 to 06ff is Unicode's Arabic block, where these digits lie.
        for (QChar c : text) QVERIFY2(c.unicode() < 0x0600 || c.unicode() > 0x06ff, qPrintable(text));
    }
    QVERIFY(Child<QSpinBox>(arabic, "sedtTimeout")->text().endsWith(" Minutes"));
}

void EditingTest::historyKeepsHundredSteps() {
    MainWindow& w = *window_;
    auto* box = Child<QSpinBox>(w, "sedtPolarAngle");
    w.showPage(static_cast<int>(Page::pge4Assist));
    // Each call is a step of its own, not merged with the one before: 120 of them take the angle
    // from 20 to 140, and 100 undos bring it back to 40, which needs at least 100 steps kept.
    for (int i = 0; i < 120; ++i) box->stepUp();
    QCOMPARE(w.settings().sedtPolarAngle.value, 140);
    for (int i = 0; i < 100; ++i) w.undo();
    QCOMPARE(w.settings().sedtPolarAngle.value, 40);
    QCOMPARE(box->value(), 40);
}

void EditingTest::resetPageAndEverything() {
    MainWindow& w = *window_;
    QVERIFY(UserClick(w, "imgXboxLogo"));
    QVERIFY(UserClick(w, "cyAdvLed5"));
    QVERIFY(UserClick(w, "ledAssistToggle"));  // with its mirror on the aim-assist page
    QVERIFY(w.settings().cyAdvLed40);
    const Settings before = w.settings();
    w.showPage(static_cast<int>(Page::pge4Assist));
    Action(w, "actResetPage")->trigger();
    QVERIFY(!w.settings().ledPolarAssist);
    QVERIFY(!w.settings().cyAdvLed40);
    // ledAssistToggle follows its mirror cyAdvLed40, which is the one on the reset page.
    QVERIFY(!w.settings().ledAssistToggle);
    QVERIFY(!Need<Lamp>(w, "ledAssistToggle")->lit());
    QVERIFY(w.settings().ledXbox);  // another page's
    w.undo();
    QVERIFY(w.settings() == before);

    // Asked first: a no keeps everything.
    confirmAnswer_ = false;
    // The refused reset leaves the settings alone and still notes one caption, as the page reset
    // before it asked nothing.
    Action(w, "actResetAll")->trigger();
    QCOMPARE(confirmations_, QStringList{"Reset Everything"});
    QVERIFY(w.settings() == before);
    confirmAnswer_ = true;
    Action(w, "actResetAll")->trigger();
    QVERIFY(w.settings() == Settings{});
    QVERIFY(Need<Lamp>(w, "ledPS")->lit());
    QCOMPARE(Need<QComboBox>(w, "BComboBox1")->currentText(), QString("PS4_R2"));
    QCOMPARE(Pages(w)->currentIndex(), static_cast<int>(Page::pge4Assist));
    w.undo();
    QVERIFY(w.settings() == before);
}

void EditingTest::rightClickOffersResets() {
    MainWindow& w = *window_;
    QWidget* page = Pages(w)->currentWidget();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(400, 400), page->mapToGlobal(QPoint(400, 400)));
    QApplication::sendEvent(page, &event);
    auto* menu = w.findChild<QMenu*>("pageMenu");
    QVERIFY(menu);
    // The menu has to open without holding up the caller, or the lines after sendEvent() would not
    // run while it is shown.
    QTRY_VERIFY(menu->isVisible());
    QStringList texts;
    // Separators have no text, hence the empty strings between the groups.
    for (QAction* a : menu->actions()) texts << a->text();
    QCOMPARE(texts, QStringList({"Reset page to defaults", "Reset everything to defaults", "", "Copy Share Code",
                                 "Paste Share Code", "", "Versions..."}));
    menu->hide();
}

void EditingTest::pageKeys() {
    MainWindow& w = *window_;
    Key(w, Qt::Key_PageDown);
    QCOMPARE(Pages(w)->currentIndex(), 1);
    Key(w, Qt::Key_PageUp);
    // The second step up goes round from page 0 to the last page, 9.
    Key(w, Qt::Key_PageUp);
    QCOMPARE(Pages(w)->currentIndex(), 9);
    // Also from a drop-down with the focus.
    w.showPage(0);
    auto* box = Child<QComboBox>(w, "BComboBox64");
    box->setFocus();
    // A drop-down uses Page Down itself to move its entry; with Ctrl the key must turn the page,
    // and the settings must stay untouched.
    QTest::keyClick(box, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(Pages(w)->currentIndex(), 1);
    QVERIFY(w.settings() == Settings{});
}

void EditingTest::everyLampAndPictureIsNamed() {
    MainWindow& w = *window_;
    const auto lamps = w.findChildren<Lamp*>();
    QVERIFY(lamps.size() > 100);
    for (Lamp* lamp : lamps) QVERIFY2(!lamp->accessibleName().isEmpty(), qPrintable(lamp->objectName()));
    for (PictureButton* b : w.findChildren<PictureButton*>())
        QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));
    for (QComboBox* b : Pages(w)->findChildren<QComboBox*>())
        QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));
    // A missing control gives a text that no expected name equals, so the comparison fails with a
    // readable message instead of a crash.
    const auto spoken = [&w](std::string_view name) {
        QWidget* control = Child(w, name);
        return control ? control->accessibleName() : QString("(no control)");
    };
    QCOMPARE(spoken("ledPolarAssist"), QString("1.Polar Aim Assist"));
    // The assist's own label is put in front, as On Or Off By Default alone would not tell which
    // assist is meant.
    QCOMPARE(spoken("OnByDefault1"), QString("1.Polar Aim Assist, On Or Off By Default"));
    QCOMPARE(spoken("btnGenerate"), QString("Generate"));
    QCOMPARE(spoken("imgXboxLogo"), QString("XB1 controller"));

    // The focus ring follows the focus onto a lamp.
    w.showPage(static_cast<int>(Page::pge4Assist));
    QWidget* lamp = Child(w, "ledZIBPolar");
    QWidget* ring = Child(w, "focusRing");
    QVERIFY(lamp && ring);
    lamp->setFocus(Qt::TabFocusReason);
    QVERIFY(ring->isVisible());
    QVERIFY(ring->geometry().contains(QRect(lamp->mapTo(&w, QPoint(0, 0)), lamp->size())));
}

// Every lamp is a checkable button, checked exactly while its switch is on:
// after the player's clicks (the rules lighting and darkening other lamps),
// after an undo and a reset redraw them, and never flipped by a click the
// rules refuse.
void EditingTest::lampsSayWhetherTheyAreOn() {
    MainWindow& w = *window_;
    // The first lamp that does not say its switch's state, or "".
    const auto firstWrong = [&w]() -> QString {
        for (const SettingDescriptor& d : SettingDescriptors()) {
            if (d.kind != Kind::Switch) continue;
            auto* lamp = Child<Lamp>(w, d.name);
            // The member is a variant of pointers to fields; std::get would throw for a setting
            // that is not a bool, hence the test of the kind before it.
            const bool on = w.settings().*std::get<bool Settings::*>(d.member);
            QAccessibleInterface* spoken = lamp ? QAccessible::queryAccessibleInterface(lamp) : nullptr;
            // The lamp itself and what a screen reader is told are both compared, since either
            // could lag behind the switch.
            if (!lamp || !lamp->isCheckable() || lamp->isChecked() != on || !spoken ||
                spoken->role() != QAccessible::CheckBox || !spoken->state().checkable ||
                spoken->state().checked != on)
                return testing::Q(d.name);
        }
        return {};
    };
    QCOMPARE(firstWrong(), QString());
    // Each row clicks one control and names a lamp that must change, in some rows another one:
    // ledXbox puts out ledPS, and OnByDefault12 puts out OnByDefault10.
    const struct {
        const char* click;
        const char* lamp;  // a lamp the click changes
        bool on;
    } clicks[] = {
        {"ledDropShot", "ledDropShot", true},
        {"ledXbox", "ledPS", false},
        {"cyAdvLed5", "ledPolarAssist", true},
        {"OnByDefault10", "OnByDefault10", true},
        {"OnByDefault12", "OnByDefault10", false},
    };
    for (const auto& c : clicks) {
        QVERIFY(UserClick(w, c.click));
        QCOMPARE(Need<Lamp>(w, c.lamp)->isChecked(), c.on);
        QCOMPARE(firstWrong(), QString());
    }
    // Takes back the last click alone, so OnByDefault10 is lit again by the undo and not by a
    // click.
    w.undo();
    QVERIFY(Need<Lamp>(w, "OnByDefault10")->isChecked());
    QCOMPARE(firstWrong(), QString());
    w.resetAll();
    QVERIFY(Need<Lamp>(w, "ledPS")->isChecked());
    QCOMPARE(firstWrong(), QString());

    auto* always = Child<Lamp>(w, "ledOledMenu");
    QVERIFY(always && always->isChecked());
    // toggled is sent on every change of the checked state, so a count of 0 also rules out a lamp
    // that goes out and comes back.
    QSignalSpy flips(always, &QAbstractButton::toggled);
    always->click();
    QVERIFY(always->isChecked());
    QCOMPARE(flips.count(), 0);
}

void EditingTest::guideListsEveryShortcut() {
    QFile guide(LocalGuideAddress().toLocalFile());
    QVERIFY(guide.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(guide.readAll());
    const auto shortcuts = window_->findChildren<QShortcut*>();
    QVERIFY(shortcuts.size() >= 9);
    for (QShortcut* shortcut : shortcuts) {
        QString keys = shortcut->key().toString(QKeySequence::PortableText);
        // Qt writes PgDown and PgUp where the guide has PageDown and PageUp.
        keys.replace("PgDown", "PageDown").replace("PgUp", "PageUp");
        QVERIFY2(text.contains(keys), qPrintable(keys));
    }
}

// Row headings over the polar rows, no heading over the controllers, the
// aim assists underlined, long hints wrapped, panels one under the other
// lined up.
void EditingTest::pagesReadWell() {
    MainWindow& w = *window_;
    QWidget* assist = Pages(w)->widget(static_cast<int>(Page::pge4Assist));
    QStringList headings;
    for (QLabel* label : assist->findChildren<QLabel*>())
        if (label->property("role") == "rowHeading") headings << label->text();
    QCOMPARE(headings.count("RADIUS"), 3);
    QCOMPARE(headings.count("ANGLE"), 3);
    QCOMPARE(Need<QLabel>(w, "lblsedtAltPolarRadiusMin")->text(), QString("MIN :"));
    QCOMPARE(Need<QLabel>(w, "lblsedtAltElippseRX")->text(), QString("RX :"));
    QCOMPARE(Need<QLabel>(w, "lblsedtPolarRadius")->text(), QString("ADS RADIUS :"));

    for (QLabel* label : Pages(w)->widget(0)->findChildren<QLabel*>())
        QVERIFY(label->text() != "CONTROLLER");

    QCOMPARE(Need<QLabel>(w, "lblledPolarAssist")->property("assist").toBool(), true);
    QCOMPARE(Need<QLabel>(w, "lblledHipPolar")->property("assist").toBool(), false);

    // Stacked panels of the edit page put their controls on one x position.
    w.showPage(static_cast<int>(Page::pge2Edit));
    // Gives the event loop time to lay out the page just shown; before that the positions could be
    // stale.
    QTest::qWait(20);
    QWidget* reset = Child(w, "ledEditReset");
    QWidget* editAssist = Child(w, "ledEditAssist");
    QVERIFY(reset && editAssist);
    // The two lamps sit in different panels, so their x is compared in window coordinates.
    QCOMPARE(editAssist->mapTo(&w, QPoint(0, 0)).x(), reset->mapTo(&w, QPoint(0, 0)).x());
}

}  // namespace padwright
