/*
 * Drives the Try It view through simulated keys, mouse and window events, and checks what the
 * script running behind it reports: inputs, variables, screen, faults and time. Each test gets a
 * fresh main window from init(), and those that use openTryIt() receive its view with real time
 * switched off. From then on the pattern is to change an input, call stepCycles(), and only then
 * read trial(), because an input reaches the script at a cycle and not at the event. The key
 * helpers step on their own, so their callers can read the result at once.
 */
#include "try_it_tests.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QtTest>

#include "runner/controller.h"
#include "support/ui_support.h"
#include "ui/pictures.h"
#include "ui/try_it_window.h"

namespace padwright {
namespace {

using testing::Pages;
using testing::StopClock;
using testing::UserClick;

// Holds a key of the view for a few cycles, or lets it go.
void Press(TryItWindow* t, Qt::Key key) {
    // The key is still down when this returns, so another can be pressed over it, as OpenMenu()
    // does with Z. Without a matching Release() the input stays held through later steps.
    QTest::keyPress(t, key);
    t->stepCycles(3);
}
void Release(TryItWindow* t, Qt::Key key) {
    QTest::keyRelease(t, key);
    t->stepCycles(3);
}
// Takes six cycles, three with the key down and three with it up, so the script sees the press end
// before the next tap begins.
void Tap(TryItWindow* t, Qt::Key key) {
    Press(t, key);
    Release(t, key);
}

// Opens the menu with the default bindings' keys: Enter Menu Hold (PS4_L2, Z)
// held, Enter Menu Press (PS4_OPTIONS, Enter) pressed.
void OpenMenu(TryItWindow* t) {
    // The order matters: Z has to be down before Enter is tapped and stay down through all six
    // cycles of that tap, since the script opens the menu on the two together.
    Press(t, Qt::Key_Z);
    Tap(t, Qt::Key_Return);
    Release(t, Qt::Key_Z);
}

}  // namespace

// Runs once, before init() builds the first window: user-scope INI settings opened later then live
// in the test's own folder, and the player's real ones are neither read nor changed.
void TryItTest::initTestCase() {
    QVERIFY(settingsFolder_.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder_.path());
}

void TryItTest::init() {
    window_ = std::make_unique<MainWindow>();
    window_->buildAllPages();
    window_->setMessageHook([](const MessageRequest&) {});
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    StopClock(*window_);
}

void TryItTest::cleanup() { window_.reset(); }

// Returns null when there is no view or it does not appear in time, so each caller checks the
// pointer first. The check is left to them because QVERIFY returns without a value and cannot
// stand in a function that returns one.
TryItWindow* TryItTest::openTryIt() {
    window_->showTryIt();
    TryItWindow* t = window_->tryIt();
    if (!t || !QTest::qWaitForWindowExposed(t)) return nullptr;
    t->setRealTime(false);
    QApplication::setActiveWindow(t);
    return t;
}

void TryItTest::opensFromTheTitleBandAndF6() {
    MainWindow& w = *window_;
    QVERIFY(!w.tryIt());
    auto* button = Pages(w)->currentWidget()->findChild<QPushButton*>("btnTryIt");
    QVERIFY(button);
    QCOMPARE(button->text(), QString::fromUtf8("\u25b6 Try it"));
    QVERIFY(button->toolTip().endsWith("(F6)"));
    // Beside Preview, under it, and both clear of the band's title.
    auto* preview = Pages(w)->currentWidget()->findChild<QPushButton*>("btnPreview");
    QVERIFY(preview && preview->geometry().bottom() < button->geometry().top());
    QCOMPARE(preview->parentWidget(), button->parentWidget());
    QWidget* tools = button->parentWidget();
    QWidget* band = tools->parentWidget();
    // The title is painted a second time on a black image of the band's size, so that its left
    // edge can be measured without the buttons in the picture.
    QImage title(band->size(), QImage::Format_RGB32);
    title.fill(Qt::black);
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter p(&title);
        PaintTitleBanner(p, title.rect(), Q(kBannerTitle), title.rect());  // the whole band free, as at full size
    }
    // The width, one past the last column, stands for "not found yet". Columns are scanned from
    // the left, so the first bright pixel gives the title's left edge; the break leaves only the
    // inner loop, and the outer condition then ends the scan.
    int titleLeft = title.width();
    for (int x = 0; x < title.width() && titleLeft == title.width(); ++x)
        for (int y = 0; y < title.height(); ++y)
            if (qGray(title.pixel(x, y)) > 200) {
                titleLeft = x;
                break;
            }
    // Both numbers are in the band's coordinates: the tools are its direct child, and the image
    // has its size.
    QVERIFY2(tools->geometry().right() < titleLeft,
             qPrintable(QString("the tools end at %1, the title starts at %2").arg(tools->geometry().right()).arg(titleLeft)));
    QVERIFY(band->rect().contains(tools->geometry()));
    QTest::mouseClick(button, Qt::LeftButton);
    TryItWindow* t = w.tryIt();
    QVERIFY(t);
    QVERIFY(QTest::qWaitForWindowExposed(t));
    QVERIFY(t->isWindow());
    QVERIFY(!t->isModal());
    QVERIFY2(t->noteText().contains("Padwright's reading of the language, not on the adapter"), qPrintable(t->noteText()));
    QVERIFY(t->trial().running());
    t->close();
    QVERIFY(!t->isVisible());
    // Qt matches shortcuts against the active window, so the main window must be active again
    // before F6 is sent.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F6);
    QVERIFY(t->isVisible());
    QCOMPARE(w.tryIt(), t);  // one view, brought back
    for (int i = 0; i < Pages(w)->count(); ++i)
        QVERIFY(Pages(w)->widget(i)->findChild<QPushButton*>("btnTryIt"));
    // The window's start state is as it was: first page, defaults, nothing to lose.
    QCOMPARE(Pages(w)->currentIndex(), 0);
    QCOMPARE(w.settings(), Settings{});
    QVERIFY(!w.document().workAtRisk());
}

void TryItTest::keysMoveTheInputsAndOpenTheMenu() {
    TryItWindow* t = openTryIt();
    QVERIFY(t);
    t->stepCycles(10);
    // Stick axes are signed, with up negative: W gives -100 on Y, D gives 100 on X. Triggers and
    // buttons rest at 0 and read 100 when pressed.
    const struct {
        Qt::Key key;
        int input;
        int value;
    } cases[] = {
        {Qt::Key_D, runner::kLeftX, 100},  {Qt::Key_W, runner::kLeftY, -100}, {Qt::Key_C, runner::kRightTrigger, 100},
        {Qt::Key_K, 19 /* PS4_CROSS */, 100}, {Qt::Key_Tab, 1 /* PS4_SHARE */, 100}, {Qt::Key_Left, 15 /* PS4_LEFT */, 100},
    };
    for (const auto& c : cases) {
        QTest::keyPress(t, c.key);
        t->stepCycles(1);
        QCOMPARE(t->trial().Input(c.input), c.value);
        QTest::keyRelease(t, c.key);
        t->stepCycles(1);
        QCOMPARE(t->trial().Input(c.input), 0);
    }
    QVERIFY(t->keyMapTexts().contains(QString::fromUtf8("W A S D  \u2192  left stick (PS4_LX, PS4_LY)")));

    // A key tapped faster than a cycle is still seen.
    QTest::keyClick(t, Qt::Key_K);
    // Press and release have both arrived before this step. The press is kept for one whole cycle,
    // so this one reads 100 and the next reads 0.
    t->stepCycles(1);
    QCOMPARE(t->trial().Input(19), 100);
    t->stepCycles(1);
    QCOMPARE(t->trial().Input(19), 0);

    // The menu, a value stepped up, and the mods' list following it.
    QVERIFY(!t->trial().menuOpen());
    OpenMenu(t);
    QVERIFY(t->trial().menuOpen());
    // Taken from the running script, so the test does not depend on the default. If it is 150, the
    // row must show 150 now and 151 after one tap of Up; the three cycles the key is down count as
    // a single step.
    const int before = *t->trial().Variable("EditHoldTime");
    QVERIFY(t->modsView()->rowTexts().contains(QString("Edit Hold Time: %1  (100 to 200)").arg(before)));
    Tap(t, Qt::Key_Up);
    QCOMPARE(*t->trial().Variable("EditHoldTime"), before + 1);
    QVERIFY2(t->modsView()->rowTexts().contains(QString("Edit Hold Time: %1  (100 to 200)").arg(before + 1)),
             qPrintable(t->modsView()->rowTexts().join('\n')));
    QVERIFY(t->modsView()->menuRowTop() >= 0);
    // Switches: Change Menu (PS4_CROSS, K), then Down switches the first off.
    Tap(t, Qt::Key_K);
    Tap(t, Qt::Key_Down);
    QVERIFY(t->modsView()->rowTexts().contains("Instant EditReset: off"));
    Tap(t, Qt::Key_I);  // Exit Menu Press: PS4_TRIANGLE
    QVERIFY(!t->trial().menuOpen());
    // A key held while the view loses the keyboard is let go.
    QTest::keyPress(t, Qt::Key_A);
    t->stepCycles(1);
    QCOMPARE(t->trial().Input(runner::kLeftX), -100);
    // No release is sent for A, as a window that has lost the keyboard would not receive one.
    // Losing activation must itself bring the stick back to 0, or it would stay at -100.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(t, &deactivate);
    t->stepCycles(1);
    QCOMPARE(t->trial().Input(runner::kLeftX), 0);
}

void TryItTest::theScreenShowsTheRunnersFramePixelForPixel() {
    TryItWindow* t = openTryIt();
    QVERIFY(t);
    t->stepCycles(5);
    OpenMenu(t);
    QVERIFY(t->trial().menuOpen());
    const runner::Screen& screen = t->trial().screen();
    int lit = 0;
    for (int y = 0; y < runner::kScreenHeight; ++y)
        for (int x = 0; x < runner::kScreenWidth; ++x) lit += screen.Lit(x, y);
    // Asks for more than 200 lit and more than 200 dark pixels, so that the comparison below
    // cannot pass on a blank or a fully lit frame.
    QVERIFY2(lit > 200 && lit < runner::kScreenWidth * runner::kScreenHeight - 200, "the menu is on the screen");

    OledView* oled = t->oled();
    const int scale = oled->scale();
    QVERIFY2(scale >= 3, qPrintable(QString("drawn large: scale %1").arg(scale)));
    const QImage shot = oled->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = oled->devicePixelRatioF();
    // The grabbed image is indexed below with widget coordinates, which match its pixels only at a
    // ratio of 1.
    QCOMPARE(ratio, 1.0);
    const QRect area = oled->screenRect();
    QCOMPARE(area.size(), QSize(runner::kScreenWidth * scale, runner::kScreenHeight * scale));
    // Every pixel of every square is the screen's pixel: sharp, nothing blended.
    for (int y = 0; y < runner::kScreenHeight; ++y)
        for (int x = 0; x < runner::kScreenWidth; ++x) {
            const QRgb expected = (screen.Lit(x, y) ? OledView::kLit : OledView::kDark).rgb();
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    // With a scale of 3, square 1,2 of screen pixel 5,2 is read 16 to the right
                    // and 8 below the area's corner: 5 * 3 + 1 and 2 * 3 + 2.
                    const QRgb got = shot.pixel(area.left() + x * scale + dx, area.top() + y * scale + dy);
                    // The message, with the whole screen as text, is built only on a mismatch,
                    // since this runs for every pixel of the drawing.
                    if (got != expected)
                        QFAIL(qPrintable(QString("screen pixel %1,%2 (square %3,%4) is %5, not %6\n%7")
                                             .arg(x).arg(y).arg(dx).arg(dy).arg(got, 0, 16).arg(expected, 0, 16)
                                             .arg(QString::fromStdString(screen.Text()))));
                }
        }
}

void TryItTest::theMouseOnTheControllerPressesItsButtons() {
    TryItWindow* t = openTryIt();
    QVERIFY(t);
    PadView* pad = t->inputsView();
    const int cross = 19, r2 = runner::kRightTrigger;
    // Parts are looked up by the same input numbers that Input() takes, and the rectangle is in
    // the pad's own coordinates, as the mouse events need.
    const QRect button = pad->partRect(cross);
    QVERIFY(!button.isEmpty());
    QTest::mousePress(pad, Qt::LeftButton, {}, button.center());
    t->stepCycles(1);
    QCOMPARE(t->trial().Input(cross), 100);
    QTest::mouseRelease(pad, Qt::LeftButton, {}, button.center());
    t->stepCycles(1);
    QCOMPARE(t->trial().Input(cross), 0);
    // A right-click holds it until the next.
    QTest::mouseClick(pad, Qt::RightButton, {}, button.center());
    // The click's own release has already been sent, so an input still at 100 after five cycles is
    // held by the right-click alone.
    t->stepCycles(5);
    QCOMPARE(t->trial().Input(cross), 100);
    QTest::mouseClick(pad, Qt::RightButton, {}, button.center());
    t->stepCycles(1);
    QCOMPARE(t->trial().Input(cross), 0);
    // A trigger by how far along its bar.
    const QRect bar = pad->partRect(r2);
    // On a bar 120 wide this presses 90 from the left, for a value near 75. The check allows 3
    // either way for whole-pixel rounding.
    QTest::mousePress(pad, Qt::LeftButton, {}, QPoint(bar.left() + bar.width() * 3 / 4, bar.center().y()));
    t->stepCycles(1);
    QVERIFY2(std::abs(t->trial().Input(r2) - 75) <= 3, qPrintable(QString::number(t->trial().Input(r2))));
    QTest::mouseRelease(pad, Qt::LeftButton, {}, bar.center());
    t->stepCycles(1);
    QCOMPARE(t->trial().Input(r2), 0);
    // A stick to where it is dragged.
    const QRect stick = pad->partRect(runner::kRightX);
    // right() is the last column inside the rectangle, so the press still lands on the stick while
    // pushing it almost fully over.
    QTest::mousePress(pad, Qt::LeftButton, {}, QPoint(stick.right(), stick.center().y()));
    t->stepCycles(1);
    QVERIFY(t->trial().Input(runner::kRightX) >= 95);
    QVERIFY(std::abs(t->trial().Input(runner::kRightY)) <= 8);  // a pixel of the drawing
    QTest::mouseRelease(pad, Qt::LeftButton, {}, stick.center());
    t->stepCycles(1);
    QCOMPARE(t->trial().Input(runner::kRightX), 0);
    // The strip has a lane for what moved.
    const std::vector<int> lanes = t->strip()->lanes();
    // The cross is back at 0 by now, so its lane has to come from the earlier movement and not
    // from the present value.
    QVERIFY(std::find(lanes.begin(), lanes.end(), cross) != lanes.end());
}

void TryItTest::namesTheButtonsAsThePlayerBoundThem() {
    // This changes the document without going through the drop-down, hence the redraw() before the
    // view is opened.
    window_->document().pickBindingEntry("BComboBox1", "PS4_L1");
    window_->redraw();
    TryItWindow* t = openTryIt();
    QVERIFY(t);
    const QStringList bound = t->boundTexts();
    // The key belongs to the button and not to the action: Fire, moved to PS4_L1, is now listed
    // with that button's key, Q.
    QVERIFY2(bound.contains("Fire: PS4_L1   (key Q)"), qPrintable(bound.join('\n')));
    QVERIFY(bound.contains("Enter Menu Hold: PS4_L2   (key Z)"));
    QVERIFY(bound.contains("Enter Menu Press: PS4_OPTIONS   (key Enter)"));
}

void TryItTest::showsTheFaultsWithTheirLines() {
    QFile file(QString(PADWRIGHT_GOLDEN_DIR) + "/05-all-off-ps.json");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(window_->document().open(file.readAll().toStdString(), file.fileName().toStdString()).empty());
    window_->redraw();
    TryItWindow* t = openTryIt();
    QVERIFY(t);
    // The script starts without faults; the one expected below turns up once the menu has been
    // opened.
    QVERIFY(t->faultTexts().isEmpty());
    t->stepCycles(5);
    OpenMenu(t);
    QVERIFY(!t->faultTexts().isEmpty());
    // A fault reads as line number, expression, then the source line indented beneath it. The 185
    // counts lines of the script made from this profile, so a change that moves that line has to
    // be followed here.
    QVERIFY2(t->faultTexts().front().startsWith("185: ModDigitMin[1]"), qPrintable(t->faultTexts().front()));
    QVERIFY2(t->faultTexts().front().contains("\n      ModDigit[ModIndex] = PrintMod("), qPrintable(t->faultTexts().front()));
}

void TryItTest::runsTheChangedScriptAfterAnEdit() {
    TryItWindow* t = openTryIt();
    QVERIFY(t);
    t->stepCycles(20);
    // Twenty cycles make 200 ms, 10 ms each. The L suffix is there because QCOMPARE wants both
    // sides of the same type.
    QCOMPARE(t->trial().timeMs(), 200L);
    // The clock alone changes nothing: the run goes on.
    StopClock(*window_, {"01:02:03", "04.05.2026"});
    window_->redraw();
    QCOMPARE(t->trial().timeMs(), 200L);
    QVERIFY(t->modsView()->rowTexts().contains("Instant EditReset: on"));
    // No redraw() is called after this click: the edit itself has to reach the open view and
    // restart its run.
    QVERIFY(UserClick(*window_, "ledEditReset"));
    QCOMPARE(t->trial().timeMs(), 0L);  // a new run of the new script
    QVERIFY(!t->modsView()->rowTexts().contains("Instant EditReset: on"));
}

void TryItTest::withoutSdlSaysAControllerCannotBeUsed() {
    // The only library name given does not exist, so loading fails even on a machine that has SDL.
    // The view is local and is gone before cleanup() destroys the main window.
    TryItWindow t(window_->document(), window_.get(), {"padwright-no-such-library"});
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    t.setRealTime(false);
    QVERIFY2(t.controllerStatus().contains("A controller cannot be used here"), qPrintable(t.controllerStatus()));
    QVERIFY(t.controllerStatus().contains("libsdl2-2.0-0"));
    QVERIFY(t.controllerStatus().contains("the keys and the mouse work"));
    QTest::keyPress(&t, Qt::Key_D);
    t.stepCycles(1);
    QCOMPARE(t.trial().Input(runner::kLeftX), 100);
}

void TryItTest::runsInRealTime() {
    TryItWindow* t = openTryIt();
    QVERIFY(t);
    QElapsedTimer wall;
    // Started before real time is switched on, so the wall clock covers the whole run and can
    // serve as its upper limit.
    wall.start();
    t->setRealTime(true);
    // The five seconds only leave room for a slow machine. The run may lead the wall clock by one
    // cycle at most: with 10 ms cycles and 130 ms elapsed, up to 140 ms is accepted.
    QTRY_VERIFY_WITH_TIMEOUT(t->trial().timeMs() >= 100, 5000);
    // Never ahead of the clock on the wall.
    QVERIFY2(t->trial().timeMs() <= wall.elapsed() + t->trial().cycleMs(),
             qPrintable(QString("%1 ms run in %2 ms").arg(t->trial().timeMs()).arg(wall.elapsed())));
    t->setRealTime(false);
}

}  // namespace padwright
