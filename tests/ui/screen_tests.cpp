#include "screen_tests.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <set>

#include "layout/page_layout.h"
#include "support/ui_support.h"
#include "ui/controls.h"
#include "ui/pictures.h"
#include "ui/profiles.h"
#include "ui/window_main.h"

namespace padwright {
namespace {

using testing::Child;
using testing::Need;
using testing::Pages;
using testing::Q;

QSettings Store() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "Padwright", "Padwright"); }

QString Described(const QWidget* w) { return w->objectName() + " (" + w->metaObject()->className() + ")"; }

// The controls a player uses on the page shown and over its band: every
// widget that takes the focus from Tab, visible there.
std::vector<QWidget*> UsableControls(MainWindow& w) {
    std::vector<QWidget*> found;
    for (QWidget* c : w.findChildren<QWidget*>()) {
        if (!(c->focusPolicy() & Qt::TabFocus) || c->focusProxy() || !c->isVisible() || c->window() != &w) continue;
        found.push_back(c);
    }
    return found;
}

// The control is visible and clickable on the screen once the page is
// scrolled to it; false, with a warning, when part of it is cut off.
[[nodiscard]] bool ReachableOnScreen(MainWindow& w, QWidget* control) {
    auto* scroller = Child<QScrollArea>(&w, "pageScroller");
    if (!scroller) return false;
    scroller->verticalScrollBar()->setValue(0);  // from the top, as the page opens
    // Scrolled as far as it takes to show the whole control (not only its
    // text cursor, which is all ensureWidgetVisible() shows of a field).
    const QRect onSheet(control->mapTo(scroller->widget(), QPoint(0, 0)), control->size());
    scroller->ensureVisible(onSheet.center().x(), onSheet.center().y(), onSheet.width() / 2 + 1,
                            onSheet.height() / 2 + 1);
    const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
    const QRect view(scroller->viewport()->mapToGlobal(QPoint(0, 0)), scroller->viewport()->size());
    const QRect screen = w.screen()->geometry();
    if (!view.contains(onScreen) || !screen.contains(onScreen)) {
        qWarning("%s (y %d in %s, scrolled %d) at %d,%d %dx%d, the view %d,%d %dx%d, the screen %dx%d", qPrintable(Described(control)), control->y(), qPrintable(control->parentWidget()->objectName()), scroller->verticalScrollBar()->value(),
                 onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height(), view.x(), view.y(), view.width(),
                 view.height(), screen.width(), screen.height());
        return false;
    }
    // The pointer reaches it there: it is the widget at its own centre.
    QWidget* hit = QApplication::widgetAt(onScreen.center());
    if (QGuiApplication::platformName() == "xcb" && hit != control && !control->isAncestorOf(hit)) {
        qWarning("%s is covered by %s", qPrintable(Described(control)), hit ? qPrintable(Described(hit)) : "nothing");
        return false;
    }
    return true;
}

}  // namespace

void ScreenTest::init() {
    Store().remove("window/geometry");
    QDir(ProfileKeeper::StateFolder()).removeRecursively();
    window_ = std::make_unique<MainWindow>();
    window_->show();
    // The first window on a new display waits for the window manager.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get(), 20000));
    window_->buildAllPages();
    // Settled: the frame given and fitted to the screen.
    QTest::qWait(200);
}

void ScreenTest::cleanup() { window_.reset(); }

void ScreenTest::opensInsideTheScreen() {
    MainWindow& w = *window_;
    const QRect available = w.screen()->availableGeometry();
    QVERIFY2(available.contains(w.frameGeometry()),
             qPrintable(QString("%1x%2 at %3,%4 on %5x%6")
                            .arg(w.frameGeometry().width()).arg(w.frameGeometry().height())
                            .arg(w.frameGeometry().x()).arg(w.frameGeometry().y())
                            .arg(available.width()).arg(available.height())));
    const bool roomy = available.width() >= kClientWidth + 8 && available.height() >= kClientHeight + 32;
    if (roomy) QCOMPARE(w.size(), QSize(kClientWidth, kClientHeight));
    QVERIFY(w.minimumSize() != w.maximumSize());  // it can be resized
    QCOMPARE(Pages(w)->currentIndex(), 0);
}

// On each page, scrolled to it, every control is whole on the screen, the
// pointer reaches it, and nothing needs scrolling sideways.
void ScreenTest::everyControlIsInsideTheScreenAndReachable() {
    MainWindow& w = *window_;
    auto* scroller = Need<QScrollArea>(&w, "pageScroller");
    int checked = 0;
    for (int page = 0; page < kPageCount; ++page) {
        w.showPage(page);
        QTest::qWait(200);
        QVERIFY2(scroller->horizontalScrollBar()->maximum() == 0,
                 qPrintable(QString("page %1 scrolls sideways by %2").arg(page).arg(scroller->horizontalScrollBar()->maximum())));
        for (QWidget* control : UsableControls(w)) {
            QVERIFY2(ReachableOnScreen(w, control), qPrintable(QString("page %1: %2").arg(page).arg(Described(control))));
            ++checked;
        }
    }
    QVERIFY(checked > 345);
}

// Tab through each page from its top: every control it reaches is scrolled
// whole into view, not only the text cursor of a field.
void ScreenTest::tabShowsTheWholeControl() {
    MainWindow& w = *window_;
    auto* scroller = Need<QScrollArea>(&w, "pageScroller");
    for (int page = 0; page < kPageCount; ++page) {
        w.showPage(page);
        QTest::qWait(50);
        QWidget* start = Need(&w, "btnReset");
        start->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), start);
        scroller->verticalScrollBar()->setValue(0);
        for (int i = 0; i < 400; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (!now || now == start) break;
            const QRect onView(now->mapTo(scroller->viewport(), QPoint(0, 0)), now->size());
            QVERIFY2(scroller->viewport()->rect().contains(onView),
                     qPrintable(QString("page %1: %2 at y %3..%4 of a view %5 high")
                                    .arg(page).arg(Described(now)).arg(onView.top()).arg(onView.bottom())
                                    .arg(scroller->viewport()->height())));
        }
    }
}

// GENERATE is in view as the first page opens, unscrolled: the picture
// buttons fold into even rows rather than one under another.
void ScreenTest::generateIsInViewAtTheStart() {
    MainWindow& w = *window_;
    auto* scroller = Need<QScrollArea>(&w, "pageScroller");
    w.showPage(0);
    QTest::qWait(50);
    scroller->verticalScrollBar()->setValue(0);
    QWidget* generate = Need(Pages(w)->widget(0), "btnGenerate");
    const QRect onView(generate->mapTo(scroller->viewport(), QPoint(0, 0)), generate->size());
    QVERIFY2(scroller->viewport()->rect().contains(onView),
             qPrintable(QString("GENERATE at y %1..%2 of a view %3 high")
                            .arg(onView.top()).arg(onView.bottom()).arg(scroller->viewport()->height())));
    // The five stand in two rows at most, GENERATE beside DONATE.
    std::set<int> rows;
    for (const char* name : {"btnDonate", "btnGenerate", "btnYoutube", "btnManualP", "btnManual"})
        rows.insert(Need(Pages(w)->widget(0), name)->y());
    QVERIFY2(rows.size() <= 2, qPrintable(QString("%1 rows").arg(rows.size())));
    QCOMPARE(generate->y(), Need(Pages(w)->widget(0), "btnDonate")->y());
}

// The controller and button pictures are painted at the screen's ratio.
void ScreenTest::picturesAreSharpAtTheScreensRatio() {
    MainWindow& w = *window_;
    const qreal ratio = w.devicePixelRatioF();
    for (const char* name : {"btnGenerate", "imgXboxLogo"}) {
        auto* button = Need<QWidget>(&w, name);
        QImage drawn(button->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        button->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        const QPixmap expected = std::string_view(name) == "btnGenerate"
                                     ? PaintButtonPicture(ButtonPicture::Generate, kButtonPictureSize, ratio)
                                     : PaintControllerPicture(Logo::Xbox, kControllerPictureSize, ratio);
        QCOMPARE(expected.size(), drawn.size());
        QCOMPARE(drawn, expected.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

// At the natural size the pages are the pictures they always were: the
// window draws them as one page of that size.
void ScreenTest::naturalSizeLooksAsBefore() {
    MainWindow& w = *window_;
    if (w.size() != QSize(kClientWidth, kClientHeight)) QSKIP("the screen is smaller than the window's natural size");
    auto* scroller = Need<QScrollArea>(&w, "pageScroller");
    for (int page = 0; page < kPageCount; ++page) {
        w.showPage(page);
        QTest::qWait(20);
        QCOMPARE(scroller->verticalScrollBar()->maximum(), 0);
        QCOMPARE(Pages(w)->currentWidget()->size(), QSize(kClientWidth, kClientHeight));
        QCOMPARE(Pages(w)->currentWidget()->mapTo(&w, QPoint(0, 0)), QPoint(0, 0));
    }
}

void ScreenTest::sizeAndPlaceAreRemembered() {
    MainWindow& w = *window_;
    const QRect available = w.screen()->availableGeometry();
    const QSize smaller = QSize(900, 600).boundedTo(available.size() - QSize(40, 60));
    w.resize(smaller);
    QTest::qWait(50);
    QVERIFY(w.close());
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QCOMPARE(window_->size(), smaller);
}

void ScreenTest::openingSizes() {
    const QSize natural(kClientWidth, kClientHeight);
    QCOMPARE(OpeningSize(QRect(0, 0, 1920, 1040), QSize(8, 32)), natural);
    QCOMPARE(OpeningSize(QRect(0, 0, 1280, 690), QSize(0, 30)), QSize(1280, 660));
    QCOMPARE(OpeningSize(QRect(0, 0, 1024, 738), QSize(8, 32)), QSize(1016, 706));
    QCOMPARE(OpeningSize(QRect(0, 0, 1366, 700), QSize(0, 0)), QSize(1366, 700));
    // Never below the smallest size.
    QCOMPARE(OpeningSize(QRect(0, 0, 500, 300), QSize(0, 0)), QSize(kSmallestWidth, kSmallestHeight));
}

// What a screen reader reads on each page: no two controls share a name.
void ScreenTest::namesAreUniqueOnEveryPage() {
    MainWindow& w = *window_;
    for (int page = 0; page < kPageCount; ++page) {
        w.showPage(page);
        std::map<QString, QString> seen;
        for (QWidget* control : UsableControls(w)) {
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(control);
            QVERIFY(spoken);
            const QString name = spoken->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(Described(control) + " has no name"));
            const auto [at, added] = seen.emplace(name + "/" + QString::number(spoken->role()), Described(control));
            QVERIFY2(added, qPrintable(QString("page %1: %2 and %3 are both \"%4\"").arg(page).arg(at->second, Described(control), name)));
        }
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(Need(&w, "OnByDefault10"))->text(QAccessible::Name),
             QString("Drop Shot: On By Default"));
    QCOMPARE(QAccessible::queryAccessibleInterface(Need(&w, "sedtRapidHold"))->text(QAccessible::Name),
             QString("Rapid Fire: Hold Time"));
}

// A drop-down's value is the button it holds, and follows a pick.
void ScreenTest::dropDownsSayTheButtonTheyHold() {
    MainWindow& w = *window_;
    int lists = 0;
    for (QComboBox* box : w.findChildren<QComboBox*>()) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(box);
        QVERIFY(spoken);
        QCOMPARE(spoken->text(QAccessible::Value), box->currentText());
        QCOMPARE(spoken->role(), QAccessible::ComboBox);
        ++lists;
    }
    QVERIFY(lists > 100);
    auto* fire = Need<QComboBox>(&w, "BComboBox1");
    QCOMPARE(QAccessible::queryAccessibleInterface(fire)->text(QAccessible::Value), QString("PS4_R2"));
    QCOMPARE(QAccessible::queryAccessibleInterface(fire)->text(QAccessible::Name), QString("Fire"));
    QVERIFY(testing::UserPick(w, "BComboBox1", "PS4_CROSS"));
    QCOMPARE(QAccessible::queryAccessibleInterface(fire)->text(QAccessible::Value), QString("PS4_CROSS"));
}

void ScreenTest::keyboardSwitchAndProfileStripAreNamed() {
    MainWindow& w = *window_;
    QAccessibleInterface* key = QAccessible::queryAccessibleInterface(Need(&w, "ledKey"));
    QCOMPARE(key->text(QAccessible::Name), QString("Keyboard"));
    QCOMPARE(key->text(QAccessible::Description),
             QString("Select This Also If Keyboard Constants Are Required For Activators + Triggers"));
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(Need(&w, "profileStrip"));
    QCOMPARE(strip->text(QAccessible::Name), QString("Profile Untitled"));

    // A profile opened as `padwright FILE` does.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath("Sniper Night.json");
    w.profiles().setFileChooser([file](FileDialog, const QString&) { return file; });
    QVERIFY(testing::UserClick(w, "ledLEDFlow"));
    QVERIFY(w.profiles().saveAs());
    window_ = std::make_unique<MainWindow>();
    MainWindow& again = *window_;
    again.setReviewHook([](ReviewDialog& review) { QVERIFY(testing::Press(review, "btnApplyAll")); });
    again.show();
    OpenWhenShown(again, file);
    QTRY_COMPARE(again.profiles().profileName(), QString("Sniper Night"));
    QCOMPARE(QAccessible::queryAccessibleInterface(Need(&again, "profileStrip"))->text(QAccessible::Name),
             QString("Profile Sniper Night"));
    QVERIFY(testing::UserClick(again, "ledLEDFlow"));
    QCOMPARE(QAccessible::queryAccessibleInterface(Need(&again, "profileStrip"))->text(QAccessible::Name),
             QString("Profile Sniper Night, unsaved changes"));
}

// A page button pressed: the focus goes once, to that button on the new
// page; from a control of a page, once, to the new page.
void ScreenTest::focusMovesOncePerPageChange() {
    MainWindow& w = *window_;
    std::vector<QWidget*> moves;
    QObject listening;  // goes with the test, whatever line it stops at
    connect(qApp, &QApplication::focusChanged, &listening, [&](QWidget*, QWidget* now) { moves.push_back(now); });
    QWidget* nav2 = Pages(w)->widget(0)->findChild<QWidget*>("nav2");
    nav2->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), nav2);
    moves.clear();
    QTest::keyClick(nav2, Qt::Key_Space);
    QCOMPARE(Pages(w)->currentIndex(), 2);
    QWidget* nav2There = Pages(w)->widget(2)->findChild<QWidget*>("nav2");
    QCOMPARE(QApplication::focusWidget(), nav2There);
    QCOMPARE(moves.size(), std::size_t(1));

    // Clicked: the press takes the focus to the button, the page change once more.
    moves.clear();
    QTest::qWait(20);
    QTest::mouseClick(Pages(w)->widget(2)->findChild<QWidget*>("nav5"), Qt::LeftButton);
    QCOMPARE(Pages(w)->currentIndex(), 5);
    QCOMPARE(QApplication::focusWidget(), Pages(w)->widget(5)->findChild<QWidget*>("nav5"));
    QCOMPARE(moves.size(), std::size_t(2));

    // From a control, with Ctrl+PgDn.
    QWidget* lamp = Need(&w, "ledDynamicAA");
    lamp->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), lamp);
    moves.clear();
    QTest::keyClick(lamp, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(Pages(w)->currentIndex(), 6);
    QCOMPARE(moves.size(), std::size_t(1));
    QVERIFY(Pages(w)->widget(6)->isAncestorOf(QApplication::focusWidget()));
}

// Tab goes along the band left to right, then the page button row, then the
// page's rows; the band's part is the same on every page.
void ScreenTest::tabFollowsTheReadingOrder() {
    MainWindow& w = *window_;
    const QStringList band = {"btnReset", "btnUndo", "btnRedo", "findField", "btnPreview", "btnTryIt", "btnVersions", "btnRecent",
                              "btnOpen", "btnSave", "btnSaveAs", "btnSaveScript"};
    for (int page = 0; page < kPageCount; ++page) {
        w.showPage(page);
        QWidget* start = Need(&w, "btnReset");
        start->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), start);
        QStringList order;
        std::vector<QWidget*> visited;
        for (int i = 0; i < 400; ++i) {
            QWidget* now = QApplication::focusWidget();
            if (!now || (i > 0 && now == start)) break;
            order << (now->objectName().isEmpty() ? QString(now->metaObject()->className()) : now->objectName());
            visited.push_back(now);
            QTest::keyClick(now, Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), start);  // once round, back at the start
        QStringList expected;
        for (const QString& name : band)
            if (Need(&w, name.toStdString())->isEnabled()) expected << name;  // Undo and Redo, with nothing to undo
        for (int i = 0; i < kPageCount; ++i) expected << QString("nav%1").arg(i);
        QCOMPARE(order.mid(0, expected.size()), expected);
        // Then the page's controls, each once, top to bottom within a panel.
        QVERIFY(std::set<QWidget*>(visited.begin(), visited.end()).size() == visited.size());
        for (std::size_t i = expected.size(); i < visited.size(); ++i)
            QVERIFY2(Pages(w)->currentWidget()->isAncestorOf(visited[i]), qPrintable(Described(visited[i])));
        std::vector<QWidget*> usable = UsableControls(w);
        std::erase_if(usable, [](QWidget* c) { return !c->isEnabled(); });
        QCOMPARE(visited.size(), usable.size());
    }
}

// Pictures of each page on this screen, for looking at (PADWRIGHT_SCREEN_SHOTS).
void ScreenTest::saveShots() {
    const QString folder = qEnvironmentVariable("PADWRIGHT_SCREEN_SHOTS");
    if (folder.isEmpty()) QSKIP("PADWRIGHT_SCREEN_SHOTS names no folder");
    QDir().mkpath(folder);
    MainWindow& w = *window_;
    for (int page = 0; page < kPageCount; ++page) {
        w.showPage(page);
        QTest::qWait(100);
        QVERIFY(w.screen()->grabWindow(0).save(QDir(folder).filePath(QString("screen-page%1.png").arg(page))));
    }
}

}  // namespace padwright
