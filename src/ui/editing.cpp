// The window's editing habits: undo and redo over the whole state, the two
// resets, finding a control, page keys and the focus ring.
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include "settings/history.h"
#include "ui/binder.h"
#include "ui/find_bar.h"
#include "ui/look.h"
#include "ui/main_window.h"

namespace padwright {
namespace {

constexpr int kFindWidth = 116;
constexpr int kHighlightMs = 1600;

}  // namespace

int MainWindow::installEditing(int bandHeight) {
    history_ = std::make_unique<History>(settings_);

    resetMenu_ = new QMenu(this);
    resetMenu_->setObjectName("resetMenu");
    QAction* page = resetMenu_->addAction("Reset page to defaults", this, &MainWindow::resetPage);
    page->setObjectName("actResetPage");
    QAction* all = resetMenu_->addAction("Reset everything to defaults", this, &MainWindow::resetAll);
    all->setObjectName("actResetAll");

    find_ = new FindBar(this, this);
    find_->setFixedWidth(kFindWidth);
    find_->resize(kFindWidth, find_->sizeHint().height());
    connect(find_, &FindBar::chosen, this, &MainWindow::showControl);

    auto* reset = new BandToolButton(QString::fromUtf8("Reset \u25be"), kToolLook, this);
    reset->setObjectName("btnReset");
    reset->setAccessibleName("Reset to defaults");
    reset->setToolTip("Reset this page or everything to the defaults (also on a right-click on the page)");
    reset->setPopupMode(QToolButton::InstantPopup);
    reset->setMenu(resetMenu_);
    reset->resize(reset->sizeHint());
    // Left end of the title band, clear of the caption in its middle.
    reset->move(10, (bandHeight - reset->height()) / 2);
    find_->move(reset->x() + reset->width() + 5, (bandHeight - find_->height()) / 2);

    highlight_ = new Rim(this, QColor(0xff, 0xd2, 0x7a), 3);
    highlight_->setObjectName("findHighlight");
    highlight_->hide();
    highlightTimer_ = new QTimer(this);
    highlightTimer_->setSingleShot(true);
    highlightTimer_->setInterval(kHighlightMs);
    connect(highlightTimer_, &QTimer::timeout, highlight_, &QWidget::hide);

    // Focus stays visible on every kind of control of the pages.
    focusRing_ = new Rim(this, QColor(0x8f, 0xd0, 0xff), 2);
    focusRing_->setObjectName("focusRing");
    focusRing_->hide();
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
    const std::string controlName = name.toStdString();
    QWidget* control = binder_->control(controlName);
    if (!control) {
        // Its page may not be built yet this soon after the start.
        buildAllPages();
        control = binder_->control(controlName);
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
