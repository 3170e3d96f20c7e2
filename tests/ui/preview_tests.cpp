/*
 * Drives the preview window through a real main window and compares what it shows with a script
 * generated separately from the same settings and clock texts. Each case gets a fresh main window
 * with a stopped clock, opens the preview from it, then changes the settings by clicks and reads
 * the preview's text, status, marks and cursor. The settings folder is shared by the cases, so a
 * window place stored by one can reach a later one. PlaceBeside is also checked by itself on a
 * table of rectangles, and a separate case saves pictures of the preview's states.
 */
#include "preview_tests.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

#include "support/ui_support.h"
#include "text/line_diff.h"
#include "ui/preview_window.h"

namespace padwright {
namespace {

using testing::Pages;
using testing::Q;
using testing::StopClock;
using testing::UserClick;
using testing::UserPick;

// What Generate would deliver now, with the window's clock texts.
std::string Expected(MainWindow& w) {
    // Calls Generate directly, so a generator put in with setGenerator is not seen here. The clock
    // texts must come from the window, or the creation line would differ.
    const GenerationResult result = Generate(w.settings(), w.document().clockTexts());
    return std::string(result.delivered());
}

// The lines with the creation line's time and date left out.
std::vector<std::string_view> WithoutStamp(std::string_view text) {
    // The result holds views into the caller's text, which must outlive it. The creation line is
    // replaced, not removed, so line numbers stay the same as in the full script.
    std::vector<std::string_view> lines = SplitLines(text);
    for (std::string_view& line : lines)
        if (line.starts_with("******************** You Created")) line = "(creation line)";
    return lines;
}

QString LineText(PreviewWindow* p, int line) {
    return p->view()->document()->findBlockByNumber(line - 1).text();
}

}  // namespace

// The path has to be set before the first window opens its settings, since QSettings applies it
// only to objects created afterwards. It keeps the run away from the user's own settings.
void PreviewTest::initTestCase() {
    QVERIFY(settingsFolder_.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder_.path());
}

// The clock is stopped last, once the window is up, so that the preview and Expected put the same
// time and date in the creation line. Message requests are collected in messages_ for the cases to
// read.
void PreviewTest::init() {
    messages_.clear();
    window_ = std::make_unique<MainWindow>();
    window_->buildAllPages();
    window_->setMessageHook([this](const MessageRequest& request) { messages_.push_back(request); });
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    StopClock(*window_);
}

void PreviewTest::cleanup() { window_.reset(); }

// The result of the wait is dropped, so a caller that gets a pointer knows the preview exists, not
// that it was exposed in time. Null means that no preview was made.
PreviewWindow* PreviewTest::openPreview() {
    window_->showPreview();
    PreviewWindow* p = window_->preview();
    if (p) (void)QTest::qWaitForWindowExposed(p);
    return p;
}

// Closing must only hide the preview: the pointer is used again after close(), and F5 has to bring
// back that same object.
void PreviewTest::opensFromTheTitleBandAndF5() {
    MainWindow& w = *window_;
    QVERIFY(!w.preview());
    // Searched from the current page because each page has a button of this name; a search from
    // the window could return one on a hidden page.
    auto* button = Pages(w)->currentWidget()->findChild<QPushButton*>("btnPreview");
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    PreviewWindow* p = w.preview();
    QVERIFY(p);
    QVERIFY(QTest::qWaitForWindowExposed(p));
    QVERIFY(p->isWindow());
    QVERIFY(!p->isModal());
    p->close();
    QVERIFY(!p->isVisible());
    // The key goes to the main window, which must be active again first, as shortcuts work only in
    // the active window.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F5);
    QVERIFY(p->isVisible());
    QCOMPARE(w.preview(), p);  // one preview, brought back
    // Every page offers the button.
    for (int i = 0; i < Pages(w)->count(); ++i)
        QVERIFY(Pages(w)->widget(i)->findChild<QPushButton*>("btnPreview"));
    // The window still opens on the first page.
    QCOMPARE(Pages(w)->currentIndex(), 0);
}

// Compares the text twice: as delivered with its CRLF line ends, and as the view holds it, where a
// text document gives back a plain \n between blocks.
void PreviewTest::textEqualsTheDeliveredText() {
    MainWindow& w = *window_;
    PreviewWindow* p = openPreview();
    QVERIFY(p);
    QCOMPARE(p->scriptText(), Q(Expected(w)));
    QCOMPARE(p->currentLine(), 1);
    QCOMPARE(p->firstVisibleLine(), 1);
    QCOMPARE(p->view()->horizontalScrollBar()->value(), 0);
    QVERIFY(p->statusText().contains("Script check: no problems"));
    const std::string expected = Expected(w);
    QVERIFY(p->statusText().startsWith(QString("%1 lines").arg(SplitLines(expected).size())));
    // The size is taken from the UTF-8 string and not from the QString, whose length counts UTF-16
    // units and would differ for text beyond ASCII.
    QVERIFY(p->statusText().contains(QString("%1 bytes").arg(expected.size())));
    QVERIFY(UserClick(w, "btnGenerate"));
    QCOMPARE(p->scriptText(), Q(w.lastScript()));
    QCOMPARE(p->view()->toPlainText(), Q(w.lastScript()).replace("\r\n", "\n"));
}

// With "Code places" ticked the status line names the source file and line
// that wrote the line under the cursor; the script stays the same.
void PreviewTest::namesTheCodeOfTheLineUnderTheCursor() {
    MainWindow& w = *window_;
    PreviewWindow* p = openPreview();
    QVERIFY(p);
    auto* box = p->findChild<QCheckBox*>("codePlaces");
    QVERIFY(box);
    QVERIFY(!p->showsPlaces());
    const QString before = p->scriptText();
    // Puts the cursor on the first line that starts with the given text, or returns false and
    // leaves it alone. It splits the script anew on each call, so it still finds its line after a
    // switch has changed the script.
    const auto goTo = [&](const QString& start) {
        const QStringList lines = p->scriptText().split("\r\n");
        for (int i = 0; i < lines.size(); ++i) {
            if (!lines[i].startsWith(start)) continue;
            QTextCursor c(p->view()->document()->findBlockByNumber(i));
            p->view()->setTextCursor(c);
            return true;
        }
        return false;
    };
    // The same line is visited first with the box unticked, which shows that the path in the
    // status line comes from the tick and not from the line.
    QVERIFY(goTo("main {"));
    QVERIFY(!p->statusText().contains("src/"));
    box->click();
    QVERIFY(p->showsPlaces());
    QCOMPARE(p->scriptText(), before);
    QVERIFY(goTo("main {"));
    QVERIFY2(p->statusText().contains("src/generator/main/main_opening.cpp:"), qPrintable(p->statusText()));
    QVERIFY(UserClick(w, "ledDropShot"));  // shown again, still traced
    QVERIFY(goTo("int DropShot "));
    QVERIFY2(p->placeText().startsWith("src/generator/declarations/mod_lists.cpp:"), qPrintable(p->placeText()));
    box->click();
    QVERIFY(p->placeText().isEmpty());
    QVERIFY(!p->statusText().contains("src/"));
}

// Switching DropShot on inserts lines above the view, so the first visible line must get a new
// number but keep its text. Switching it off again must give back the first script exactly.
void PreviewTest::updatesOnAClickAndKeepsTheLineInView() {
    MainWindow& w = *window_;
    PreviewWindow* p = openPreview();
    QVERIFY(p);
    p->view()->verticalScrollBar()->setValue(400);
    const int first = p->firstVisibleLine();
    // Far enough down that lines can be inserted above the view; at the top the check on a changed
    // line number would prove nothing.
    QVERIFY(first > 300);
    const QString inView = LineText(p, first);
    const QString before = p->scriptText();
    QVERIFY(UserClick(w, "ledDropShot"));  // adds lines above and below the view
    QVERIFY(p->scriptText() != before);
    QCOMPARE(p->scriptText(), Q(Expected(w)));
    QCOMPARE(p->view()->toPlainText(), p->scriptText().replace("\r\n", "\n"));
    QVERIFY(p->scriptText().contains("combo DropShot"));
    QCOMPARE(LineText(p, p->firstVisibleLine()), inView);
    QVERIFY(p->firstVisibleLine() != first);  // lines were added above it
    QVERIFY(UserClick(w, "ledDropShot"));
    QCOMPARE(p->scriptText(), before);
    // replace() edits in place and before is const, so sliced(0) supplies a copy to work on.
    QCOMPARE(p->view()->toPlainText(), before.sliced(0).replace("\r\n", "\n"));
}

// Follows the marks through one round: none before a copy, none right after it, none when only the
// clock moves, some after a switch, and none again after the next copy.
void PreviewTest::marksLinesChangedSinceTheLastCopy() {
    MainWindow& w = *window_;
    PreviewWindow* p = openPreview();
    QVERIFY(p);
    QCOMPARE(p->changeText(), QString("No script copied yet in this session"));
    QVERIFY(p->changedLines().isEmpty());
    QVERIFY(UserClick(w, "btnGenerate"));
    QCOMPARE(p->changeText(), QString("No lines changed since the last copy"));
    QVERIFY(p->changedLines().isEmpty());

    // The clock's stamp alone is no change.
    StopClock(w, {"01:02:03", "14.12.2026"});
    w.showPreview();
    QCOMPARE(p->view()->horizontalScrollBar()->value(), 0);  // the view starts at the left edge
    QVERIFY(p->scriptText().contains("At 01:02:03 On"));
    QCOMPARE(p->view()->toPlainText(), p->scriptText().replace("\r\n", "\n"));
    QVERIFY(p->changedLines().isEmpty());

    QVERIFY(UserClick(w, "ledDropShot"));
    const QList<int> marked = p->changedLines();
    QVERIFY(!marked.isEmpty());
    // Kept in a variable because WithoutStamp returns views into it; the diff would otherwise read
    // a string that is gone.
    const std::string now = p->scriptText().toStdString();
    const std::vector<LineHunk> hunks = DiffLines(WithoutStamp(w.lastScript()), WithoutStamp(now));
    QCOMPARE(p->changeText(), QString("%1 lines changed since the last copy").arg(ChangedLineCount(hunks)));
    // The lines left unmarked are, in order, lines of the last copy.
    const std::vector<std::string_view> last = SplitLines(w.lastScript());
    // j walks once through the last copy and never goes back, so unmarked lines must appear there
    // in the same order. With a, b, c copied and a, x, c shown, x being marked: a matches at 0 and
    // j becomes 1, then c passes over b, matches at 2 and j becomes 3. An unmarked line that is
    // new runs j to the end and fails.
    std::size_t j = 0;
    bool comboMarked = false;
    for (int line = 1; line <= p->view()->blockCount(); ++line) {
        const std::string text = LineText(p, line).toStdString();
        if (marked.contains(line)) {
            comboMarked = comboMarked || text.starts_with("combo DropShot");
            continue;
        }
        // This line is unmarked though its time differs from the copy. It is skipped without
        // moving j; the loop below passes over the old one.
        if (text.starts_with("******************** You Created This Script At ")) continue;
        while (j < last.size() && last[j] != text) ++j;
        QVERIFY2(j < last.size(), text.c_str());
        ++j;
    }
    QVERIFY(comboMarked);
    QVERIFY(!marked.contains(1));  // the header is as it was

    // The change buttons step through the changes.
    p->view()->moveCursor(QTextCursor::Start);
    QTest::mouseClick(p->findChild<QPushButton*>("nextChange"), Qt::LeftButton);
    // newStart counts lines from 0 and currentLine from 1, hence the added one.
    QCOMPARE(p->currentLine(), hunks.front().newStart + 1);
    QTest::mouseClick(p->findChild<QPushButton*>("previousChange"), Qt::LeftButton);
    QCOMPARE(p->currentLine(), hunks.back().newStart + 1);  // round to the last

    // A new copy clears the marks.
    QVERIFY(UserClick(w, "btnGenerate"));
    QVERIFY(p->changedLines().isEmpty());
}

// Brings about a refusal by clicks alone: a paddle picked for Xbox is lost on the change to PS.
// The refusal must name the control by its caption and page, not by its object name, and must
// empty the script, the view and the status. Picking a button that fits brings the script back.
void PreviewTest::saysWhyWhenNoScriptCanBeGenerated() {
    MainWindow& w = *window_;
    PreviewWindow* p = openPreview();
    QVERIFY(p);
    QVERIFY(UserClick(w, "ledXbox"));
    QVERIFY(UserPick(w, "BComboBox1", "XB1_PL2"));
    QVERIFY(UserClick(w, "ledPS"));  // the paddle has no place in the PS4 list
    QVERIFY(!p->refusalText().isEmpty());
    QVERIFY(p->refusalText().contains("cannot be generated"));
    QVERIFY(p->refusalText().contains("\"Fire:\" (BUTTONS): no button chosen"));
    QVERIFY(!p->refusalText().contains("BComboBox1"));
    QVERIFY(p->scriptText().isEmpty());
    QCOMPARE(p->view()->toPlainText(), QString());
    QCOMPARE(p->statusText(), QString("No script"));
    QVERIFY(UserPick(w, "BComboBox1", "PS4_R2"));
    QVERIFY(p->refusalText().isEmpty());
    QCOMPARE(p->scriptText(), Q(Expected(w)));
}

void PreviewTest::showsCheckProblemsAndGenerateRefuses() {
    MainWindow& w = *window_;
    // A generator at fault: a name it never declares, a combo it never writes.
    w.setGenerator([](const Settings&, const ClockTexts&) {
        // Columns count from 1: in the third line four spaces, a, a space, = and a space put b at
        // column 9. In the fourth, combo_run( fills columns 5 to 14, so Gone starts at 15.
        GenerationResult r;
        r.script.lines("int a;", "main {", "    a = b;", "    combo_run(Gone);", "}");
        return r;
    });
    PreviewWindow* p = openPreview();
    QVERIFY(p);
    const QStringList problems = p->problemTexts();
    QCOMPARE(problems, QStringList({"3:9: 'b' is not declared",
                                    "4:15: combo_run names 'Gone', which is not a combo written in the script"}));
    QVERIFY(p->statusText().contains("Script check: 2 problems"));
    auto* list = p->findChild<QListWidget*>("problems");
    QVERIFY(list && list->isVisible());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(p->currentLine(), 4);
    // The list says column 15, but a position in a block counts from 0, so the cursor stands at
    // 14.
    QCOMPARE(p->view()->textCursor().positionInBlock(), 14);

    // A known text on the clipboard shows whether Generate wrote to it. A refusal must leave it
    // there, keep lastScript empty and not minimize the window.
    QGuiApplication::clipboard()->setText("before");
    QVERIFY(UserClick(w, "btnGenerate"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
    QCOMPARE(messages_.size(), std::size_t(1));
    QCOMPARE(messages_[0].icon, QMessageBox::Warning);
    QVERIFY(messages_[0].text.contains("fails the script check"));
    QVERIFY(messages_[0].text.contains("3:9: 'b' is not declared"));
    QVERIFY(w.lastScript().empty());
    QVERIFY(!(w.windowState() & Qt::WindowMinimized));
}

void PreviewTest::findCountsAndSteps() {
    PreviewWindow* p = openPreview();
    QVERIFY(p);
    const std::string text = p->scriptText().toStdString();
    int total = 0;
    // Moving on by one character would count overlapping matches too, but combo_run cannot overlap
    // itself, so the total equals what a plain search finds.
    for (std::size_t at = 0; (at = text.find("combo_run", at)) != std::string::npos; ++at) ++total;
    // With a single match the step to "2 of" could not happen, and stepping round would look the
    // same as standing still.
    QVERIFY(total > 1);
    QTest::keyClick(p, Qt::Key_F, Qt::ControlModifier);
    auto* field = p->findChild<QLineEdit*>("findField");
    QVERIFY(field);
    QTest::keyClicks(field, "combo_run");
    auto* count = p->findChild<QLabel*>("findCount");
    QCOMPARE(count->text(), QString("%1 matches").arg(total));
    // The search runs from the cursor, so it has to start at the top for Return to land on match
    // 1.
    p->view()->moveCursor(QTextCursor::Start);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(count->text(), QString("1 of %1").arg(total));
    QCOMPARE(p->view()->textCursor().selectedText(), QString("combo_run"));
    const int firstLine = p->currentLine();
    QTest::mouseClick(p->findChild<QPushButton*>("findNext"), Qt::LeftButton);
    QCOMPARE(count->text(), QString("2 of %1").arg(total));
    QTest::mouseClick(p->findChild<QPushButton*>("findPrevious"), Qt::LeftButton);
    QCOMPARE(p->currentLine(), firstLine);
    QTest::mouseClick(p->findChild<QPushButton*>("findPrevious"), Qt::LeftButton);
    QCOMPARE(count->text(), QString("%1 of %1").arg(total));  // round to the last
    field->setText("no such text anywhere");
    QCOMPARE(count->text(), QString("no matches"));
}

// A match is shown whole, clear of the view's edges: several lines below it,
// and the start of a long line's match in view across.
void PreviewTest::findShowsTheMatchWholeWithContext() {
    // Makes the window small so that the matches do not all fit, then checks the place of each in
    // both directions.
    PreviewWindow* p = openPreview();
    QVERIFY(p);
    p->resize(700, 400);
    QTest::qWait(50);
    ScriptView* view = p->view();
    // Whole lines that fit in the view, rounded down. More than eight are needed, or the band
    // allowed for the match below would be too narrow to mean much.
    const int shown = view->viewport()->height() / view->fontMetrics().height();
    QVERIFY(shown > 8);
    auto* field = p->findChild<QLineEdit*>("findField");
    view->moveCursor(QTextCursor::Start);
    const QStringList lines = p->scriptText().split("\r\n");
    // Matches from the top down, stepping through the first screens.
    field->setText("combo_run");
    for (int i = 0; i < 6; ++i) {
        p->findNext();
        const int line = p->currentLine();
        const int first = p->firstVisibleLine();
        // Wants two lines of context on either side. With first at 100 and 20 lines shown, the
        // last is 119 and the match must be on 102 to 117.
        QVERIFY2(line >= first + 2 && line <= first + shown - 3,
                 qPrintable(QString("line %1 shown in %2..%3").arg(line).arg(first).arg(first + shown - 1)));
        // cursorRect gives places within the viewport. A second cursor is set on the match's start
        // for its left edge, and the view's own cursor is taken for its right edge; both inside
        // means that the match is not cut off.
        const QTextCursor c = view->textCursor();
        QTextCursor start(view->document());
        start.setPosition(c.selectionStart());
        QVERIFY(view->cursorRect(start).left() >= 0);
        QVERIFY(view->cursorRect(c).right() <= view->viewport()->width());
    }
    // Far along a long line: the view scrolls across to the whole match.
    int longest = 0;
    for (int i = 1; i < lines.size(); ++i)
        if (lines[i].size() > lines[longest].size()) longest = i;
    // The last six characters lie at the far right of the line, and the next check makes sure the
    // line is wider than the view, so the match cannot show without scrolling across.
    const QString tail = lines[longest].right(6);
    QVERIFY(view->fontMetrics().horizontalAdvance(lines[longest]) > view->viewport()->width());
    view->moveCursor(QTextCursor::Start);
    field->setText(tail);
    p->findNext();
    const QTextCursor c = view->textCursor();
    QTextCursor start(view->document());
    start.setPosition(c.selectionStart());
    QVERIFY(view->cursorRect(start).left() >= 0);
    QVERIFY(view->cursorRect(c).right() <= view->viewport()->width());
}

void PreviewTest::remembersItsSizeAndPlace() {
    PreviewWindow* p = openPreview();
    QVERIFY(p);
    p->resize(700, 500);
    p->move(120, 90);
    // Copied before the main window is replaced below; p belongs to the first window's preview and
    // is not used after that.
    const QRect placed = p->geometry();
    p->close();
    window_ = std::make_unique<MainWindow>();
    window_->show();
    PreviewWindow* again = openPreview();
    QVERIFY(again);
    QCOMPARE(again->size(), placed.size());
    QCOMPARE(again->geometry().topLeft(), placed.topLeft());
}

// Frames on a screen, gap 8: right of the main window where the screen has
// room, else left, else at the edge of the side with more room; always on
// the main window's screen, at the main window's height where it fits.
void PreviewTest::placedBesideTheMainWindow_data() {
    // Columns are fetched by name in the test below, so names and types must match there.
    // Rectangles are x, y, width, height.
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("mainWindow");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("expected");
    const QRect full(0, 0, 1920, 1080);
    // 100 + 900 + 8 gives x 1008, and 1008 + 800 = 1808 is still within 1920.
    QTest::newRow("right") << full << QRect(100, 50, 900, 800) << QSize(800, 700) << QRect(1008, 50, 800, 700);
    // 0 + 1112 + 8 = 1120, and 1120 + 800 is exactly 1920: a preview that just touches the edge
    // still counts as fitting.
    QTest::newRow("right, to the last pixel")
        << full << QRect(0, 0, 1112, 500) << QSize(800, 500) << QRect(1120, 0, 800, 500);
    // On the right it would end at 1000 + 900 + 8 + 800 = 2708, so it goes left: 1000 - 8 - 800 =
    // 192.
    QTest::newRow("left") << full << QRect(1000, 100, 900, 800) << QSize(800, 700) << QRect(192, 100, 800, 700);
    QTest::newRow("left, to the last pixel")
        << full << QRect(808, 0, 1112, 500) << QSize(800, 500) << QRect(0, 0, 800, 500);
    // Both sides have 277 free, too little for 960. A tie goes to the right: 1920 - 960 = 960,
    // over part of the main window.
    QTest::newRow("neither side, centred: right edge")
        << full << QRect(277, 122, 1366, 836) << QSize(960, 720) << QRect(960, 122, 960, 720);
    // 500 are free on the left and 1920 - 1866 = 54 on the right, so the preview starts at the
    // left edge.
    QTest::newRow("neither side, more room left")
        << full << QRect(500, 0, 1366, 836) << QSize(960, 720) << QRect(0, 0, 960, 720);
    // Starting at 600 it would end at 1300, so it moves up to 1080 - 700 = 380.
    QTest::newRow("raised to stay on the screen")
        << full << QRect(100, 600, 900, 400) << QSize(800, 700) << QRect(1008, 380, 800, 700);
    QTest::newRow("main window above the free area")
        << QRect(0, 32, 1920, 1048) << QRect(100, 0, 900, 800) << QSize(800, 700) << QRect(1008, 32, 800, 700);
    QTest::newRow("second screen with a panel")
        << QRect(1920, 32, 2560, 1408) << QRect(2000, 100, 1366, 836) << QSize(960, 720)
        << QRect(3374, 100, 960, 720);
    // Room is measured from the screen's own left edge at 1920, not from 0: 3100 - 8 - 960 = 2132
    // fits. On the right it would end at 5434, past 4480.
    QTest::newRow("second screen, main window at its right")
        << QRect(1920, 0, 2560, 1440) << QRect(3100, 100, 1366, 836) << QSize(960, 720)
        << QRect(2132, 100, 960, 720);
    // The height is cut from 1000 to the screen's 720. No room is left on either side, so the tie
    // rule applies: 1280 - 960 = 320.
    QTest::newRow("larger than the screen")
        << QRect(0, 0, 1280, 720) << QRect(0, 0, 1280, 700) << QSize(960, 1000) << QRect(320, 0, 960, 720);
    QTest::newRow("main window partly off the screen")
        << full << QRect(-200, 100, 900, 600) << QSize(800, 600) << QRect(708, 100, 800, 600);
}

void PreviewTest::placedBesideTheMainWindow() {
    QFETCH(QRect, screen);
    QFETCH(QRect, mainWindow);
    QFETCH(QSize, size);
    QFETCH(QRect, expected);
    QCOMPARE(PlaceBeside(mainWindow, size, screen), expected);
}

// With no place remembered, the preview opens where PlaceBeside puts it for
// the main window's frame and screen, its frame included.
void PreviewTest::firstOpensBesideTheMainWindow() {
    // Earlier cases may have stored a place in the shared folder. The temporary object writes the
    // removal out when it is destroyed at the end of this statement, before the preview opens.
    QSettings(QSettings::IniFormat, QSettings::UserScope, "Padwright", "Padwright").remove("preview/geometry");
    MainWindow& w = *window_;
    w.move(40, 30);
    PreviewWindow* p = openPreview();
    QVERIFY(p);
    const QRect screen = w.screen()->availableGeometry();
    // The difference is what the frame adds around the contents. PlaceBeside works on whole
    // frames, so it is added to the preview's 960 by 720 contents too.
    const QSize frame = w.frameGeometry().size() - w.size();  // the preview gets the same
    const QRect expected = PlaceBeside(w.frameGeometry(), QSize(960, 720) + frame, screen);
    QCOMPARE(p->frameGeometry(), expected);
    QVERIFY(screen.contains(p->frameGeometry()));
}

// Saves pictures of three states from one preview: changes marked, problems listed and generation
// refused. The folder comes from the environment.
void PreviewShots::savePreview() {
    const QString folder = qEnvironmentVariable("PADWRIGHT_PAGE_SHOTS");
    QDir().mkpath(folder);
    // No place remembered: the preview opens beside the main window.
    QTemporaryDir store;
    // Declared before the window, the store is destroyed after it, so the folder still exists
    // while the window goes away.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, store.path());
    MainWindow w;
    w.buildAllPages();
    w.setMessageHook([](const MessageRequest&) {});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    StopClock(w);
    // Generating first gives the preview a last copy to compare with; without it the two switches
    // below would mark nothing. showNormal brings the window back in case generating minimized it.
    w.generate();
    w.showNormal();
    QVERIFY(UserClick(w, "ledDropShot"));
    QVERIFY(UserClick(w, "ledDropshotToggle"));
    w.showPreview();
    PreviewWindow* p = w.preview();
    QVERIFY(p && QTest::qWaitForWindowExposed(p));
    QTest::mouseClick(p->findChild<QPushButton*>("nextChange"), Qt::LeftButton);
    QTest::qWait(100);
    QCOMPARE(p->view()->toPlainText(), p->scriptText().replace("\r\n", "\n"));
    QVERIFY(p->grab().save(QDir(folder).filePath("preview.png")));
    // Window 0 means the whole screen, which shows both windows side by side; grab() above draws
    // the preview alone.
    QVERIFY(w.screen()->grabWindow(0).save(QDir(folder).filePath("preview-beside.png")));
    QVERIFY(w.grab(QRect(0, 0, w.width(), 60)).save(QDir(folder).filePath("title-band.png")));

    w.setGenerator([](const Settings&, const ClockTexts&) {
        GenerationResult r;
        r.script.lines("int a;", "main {", "    a = b;", "    combo_run(Gone);", "}");
        return r;
    });
    w.showPreview();
    auto* field = p->findChild<QLineEdit*>("findField");
    field->setText("a");
    p->findNext();
    QTest::qWait(100);
    QVERIFY(p->grab().save(QDir(folder).filePath("preview-problems.png")));

    // Makes the real script but adds a control without a choice, which brings up the refusal
    // without changing the settings.
    w.setGenerator([](const Settings& s, const ClockTexts& c) {
        GenerationResult r = Generate(s, c);
        r.missing.push_back({"BComboBox1", "Fire:", "BUTTONS"});
        return r;
    });
    w.showPreview();
    QTest::qWait(100);
    QVERIFY(p->grab().save(QDir(folder).filePath("preview-refused.png")));
}

}  // namespace padwright
