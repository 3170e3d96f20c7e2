// The window's editing habits: undo and redo over the whole state, the two
// resets, finding a control, page keys and the focus ring.
#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include "settings/history.h"
#include "ui/find_bar.h"
#include "ui/main_window.h"

namespace padwright {
namespace {

constexpr int kFindWidth = 116;
constexpr int kHighlightMs = 1600;

const char* kBandStyle = R"(
QLineEdit#findField {
    color: #e6edf9;
    background: rgba(16, 24, 40, 230);
    border: 1px solid rgba(110, 170, 255, 140);
    border-radius: 3px;
    padding: 1px 4px;
}
QLineEdit#findField:focus { border: 2px solid #ffd27a; }
QToolButton#btnReset:focus { border: 2px solid #ffd27a; }
QToolButton#btnReset::menu-indicator { image: none; width: 0; }
)";

const char* kResultsStyle = R"(
QListWidget#findResults {
    color: #e6edf9;
    background: #101828;
    border: 1px solid #6fa4ff;
    selection-background-color: #2f6fe0;
}
)";

// A frame drawn around a control, passing the mouse through.
QFrame* Ring(QWidget* window, const char* name, const char* color, int width) {
    auto* ring = new QFrame(window);
    ring->setObjectName(name);
    ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    ring->setFocusPolicy(Qt::NoFocus);
    ring->setStyleSheet(QString("QFrame#%1 { background: transparent; border: %2px solid %3; border-radius: 4px; }")
                            .arg(name)
                            .arg(width)
                            .arg(color));
    ring->hide();
    return ring;
}

}  // namespace

int MainWindow::installEditing(int bandHeight) {
    history_ = std::make_unique<History>(settings_);

    resetMenu_ = new QMenu(this);
    resetMenu_->setObjectName("resetMenu");
    QAction* page = resetMenu_->addAction("Reset page to defaults", this, &MainWindow::resetPage);
    page->setObjectName("actResetPage");
    QAction* all = resetMenu_->addAction("Reset everything to defaults", this, &MainWindow::resetAll);
    all->setObjectName("actResetAll");

    find_ = new FindBar(this, this, kResultsStyle);
    find_->setStyleSheet(kBandStyle);
    find_->setFixedWidth(kFindWidth);
    find_->resize(kFindWidth, find_->sizeHint().height());
    connect(find_, &FindBar::chosen, this, &MainWindow::showControl);

    auto* reset = new QToolButton(this);
    reset->setObjectName("btnReset");
    reset->setText(QString::fromUtf8("Reset \u25be"));
    reset->setAccessibleName("Reset to defaults");
    reset->setToolTip("Reset this page or everything to the defaults (also on a right-click on the page)");
    reset->setStyleSheet(BandButtonRules({"QToolButton#btnReset"}, "1px 6px") + kBandStyle);
    reset->setPopupMode(QToolButton::InstantPopup);
    reset->setCursor(Qt::PointingHandCursor);
    reset->setMenu(resetMenu_);
    reset->resize(reset->sizeHint());
    // Left end of the title band, clear of the caption in its middle.
    reset->move(10, (bandHeight - reset->height()) / 2);
    find_->move(reset->x() + reset->width() + 5, (bandHeight - find_->height()) / 2);

    highlight_ = Ring(this, "findHighlight", "#ffd27a", 3);
    highlightTimer_ = new QTimer(this);
    highlightTimer_->setSingleShot(true);
    highlightTimer_->setInterval(kHighlightMs);
    connect(highlightTimer_, &QTimer::timeout, highlight_, &QWidget::hide);

    // Focus stays visible on every kind of control of the pages.
    focusRing_ = Ring(this, "focusRing", "#8fd0ff", 2);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });

    const struct {
        QKeySequence keys;
        void (MainWindow::*action)();
    } shortcuts[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Z), &MainWindow::undo},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &MainWindow::redo},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), &MainWindow::redo},
        {QKeySequence(Qt::CTRL | Qt::Key_F), &MainWindow::startFind},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), &MainWindow::nextPage},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), &MainWindow::previousPage},
    };
    for (const auto& s : shortcuts) {
        auto* shortcut = new QShortcut(s.keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, s.action);
    }
    return find_->x() + find_->width();
}

bool MainWindow::canUndo() const { return history_->canUndo(); }
bool MainWindow::canRedo() const { return history_->canRedo(); }

// Undo and redo redraw as any user action does; the state they bring back is
// already the history's current step.
void MainWindow::undo() {
    if (!history_->canUndo()) return;
    settings_ = history_->undo();
    edited();
}

void MainWindow::redo() {
    if (!history_->canRedo()) return;
    settings_ = history_->redo();
    edited();
}

void MainWindow::resetPage() {
    ResetPage(settings_, static_cast<Page>(pages_->currentIndex()));
    edited();
}

void MainWindow::resetAll() {
    ResetAll(settings_);
    edited();
}

void MainWindow::startFind() { find_->activate(); }

void MainWindow::nextPage() { showPage((pages_->currentIndex() + 1) % pages_->count()); }

void MainWindow::previousPage() {
    showPage((pages_->currentIndex() + pages_->count() - 1) % pages_->count());
}

FindBar* MainWindow::findBar() const { return find_; }
QMenu* MainWindow::resetMenu() const { return resetMenu_; }

void MainWindow::showControl(const QString& name) {
    QWidget* control = pages_->findChild<QWidget*>(name);
    if (!control) {
        // Its page may not be built yet this soon after the start.
        buildAllPages();
        control = pages_->findChild<QWidget*>(name);
    }
    if (!control) return;
    for (QWidget* page = control; page; page = page->parentWidget())
        if (page->parentWidget() == pages_) showPage(pages_->indexOf(page));
    control->setFocus(Qt::OtherFocusReason);
    highlight_->setGeometry(QRect(control->mapTo(this, QPoint(0, 0)), control->size()).adjusted(-4, -4, 4, 4));
    highlight_->raise();
    highlight_->show();
    highlightTimer_->start();
}

void MainWindow::followFocus(QWidget* now) {
    const bool onPage = now && now->isVisible() && pages_->currentWidget() &&
                        pages_->currentWidget()->isAncestorOf(now);
    if (!onPage) {
        focusRing_->hide();
        return;
    }
    focusRing_->setGeometry(QRect(now->mapTo(this, QPoint(0, 0)), now->size()).adjusted(-3, -3, 3, 3));
    focusRing_->raise();
    focusRing_->show();
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    resetMenu_->popup(event->globalPos());
    event->accept();
}

}  // namespace padwright
