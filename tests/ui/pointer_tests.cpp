// The window driven by real pointer events: the display server's own mouse,
// moved and clicked through the XTEST extension, so that each click goes
// where the server sends it (native windows included), not straight to a
// widget as QTest's events do. Runs on an X display (tests/ui/on_display.sh
// starts an Xvfb, with or without a window manager).
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "support/ui_support.h"
#include "ui/x_pointer.h"
#include "ui/main_window.h"

namespace padwright {
namespace {

using testing::Child;

// Moves and clicks the server's pointer at a widget, waiting for Qt to take
// each event in between.
void MoveTo(XPointer& pointer, QPoint global) {
    pointer.moveTo(global.x(), global.y());
    QTest::qWait(60);
}
// Button 1 is the left button; 4 and 5 turn the wheel up and down.
void Press(XPointer& pointer, unsigned button) {
    pointer.button(button, true);
    QTest::qWait(40);
    pointer.button(button, false);
    QTest::qWait(60);
}
void Click(XPointer& pointer, const QWidget* widget, QPoint at) {
    MoveTo(pointer, widget->mapToGlobal(at));
    Press(pointer, 1);
}
void Click(XPointer& pointer, const QWidget* widget) { Click(pointer, widget, widget->rect().center()); }
// Away from every control, over the window's background.
void MoveAway(XPointer& pointer, const QWidget* window) {
    MoveTo(pointer, window->mapToGlobal(QPoint(window->width() / 2, 420)));
}

}  // namespace

class PointerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void focusedLampTakesEveryClick();
    void focusedStepperTakesEveryClickAndWheelTurn();
    void generateDeliversEveryTime();

private:
    // Shows the window and waits until it has settled: its pages built and
    // Generate's box made.
    bool settle();

    XPointer pointer_;
    std::unique_ptr<MainWindow> window_;
};

void PointerTest::initTestCase() {
    if (QGuiApplication::platformName() != "xcb") QSKIP("needs an X display (tests/ui/on_display.sh)");
    QVERIFY2(pointer_.ready(), "the display has no XTEST extension");
    if (qEnvironmentVariableIsSet("PADWRIGHT_WINDOW_MANAGER")) QTRY_VERIFY_WITH_TIMEOUT(pointer_.windowManagerRuns(), 10000);
}

void PointerTest::init() {
    window_ = std::make_unique<MainWindow>();
    QVERIFY(settle());
}

void PointerTest::cleanup() { window_.reset(); }

bool PointerTest::settle() {
    MainWindow& w = *window_;
    w.show();
    w.raise();
    w.activateWindow();
    if (!QTest::qWaitForWindowExposed(&w)) return false;
    if (!QTest::qWaitFor([&] { return w.findChildren<QMessageBox*>().size() == 1; }, 10000)) return false;
    MoveAway(pointer_, &w);
    return true;
}

// Four clicks, the mouse moved away and back between them: on, off, on, off.
void PointerTest::focusedLampTakesEveryClick() {
    MainWindow& w = *window_;
    QWidget* lamp = Child(w, "ledLEDFlow");
    QVERIFY(lamp);
    for (int click = 1; click <= 4; ++click) {
        Click(pointer_, lamp);
        QTRY_COMPARE(w.settings().ledLEDFlow, click % 2 == 1);
        MoveAway(pointer_, &w);
    }
    QCOMPARE(QApplication::focusWidget(), lamp);
}

void PointerTest::focusedStepperTakesEveryClickAndWheelTurn() {
    MainWindow& w = *window_;
    auto* box = Child<QSpinBox>(w, "sedtBrightness");
    QVERIFY(box);
    const int start = w.settings().sedtBrightness.value;
    // The up arrow: the right end of the box, its upper half.
    const QPoint upArrow(box->width() - 6, box->height() / 4);
    for (int click = 1; click <= 3; ++click) {
        Click(pointer_, box, upArrow);
        QTRY_COMPARE(w.settings().sedtBrightness.value, start + click);
    }
    MoveTo(pointer_, box->mapToGlobal(box->rect().center()));
    for (int turn = 1; turn <= 2; ++turn) {
        Press(pointer_, 4);
        QTRY_COMPARE(w.settings().sedtBrightness.value, start + 3 + turn);
    }
}

// GENERATE, OK, the window minimizes (under a window manager), the player
// brings it back and presses GENERATE again: the box shows and the clipboard
// holds the new script.
void PointerTest::generateDeliversEveryTime() {
    MainWindow& w = *window_;
    QWidget* generate = Child(w, "btnGenerate");
    QVERIFY(generate);
    int boxes = 0;
    std::string first;
    // The box runs its own loop: its OK is clicked from there.
    QTimer answer;
    answer.setInterval(50);
    connect(&answer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed()) return;
        answer.stop();
        ++boxes;
        QTest::qWait(100);
        Click(pointer_, box->button(QMessageBox::Ok));
    });
    for (int round = 1; round <= 2; ++round) {
        if (round == 2) {
            // A script that differs, the focus left on GENERATE.
            QVERIFY(w.document().clickSwitch("ledLEDFlow"));
            w.redraw();
            w.showNormal();
            w.raise();
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QTest::qWait(200);
        }
        QGuiApplication::clipboard()->setText("before");
        answer.start();
        Click(pointer_, generate);
        QTRY_COMPARE_WITH_TIMEOUT(boxes, round, 10000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8(w.lastScript()));
        if (round == 1) first = w.lastScript();
        else QVERIFY(w.lastScript() != first);
        MoveAway(pointer_, &w);
    }
}

}  // namespace padwright

int main(int argc, char** argv) {
    QTemporaryDir state;
    if (!state.isValid()) return 1;
    qputenv("XDG_DATA_HOME", state.path().toUtf8());
    qputenv("XDG_CACHE_HOME", state.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", state.path().toUtf8());
    QApplication app(argc, argv);
    QApplication::setApplicationName("PadwrightPointerTests");
    padwright::PointerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pointer_tests.moc"
