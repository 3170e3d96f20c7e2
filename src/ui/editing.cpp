// The window's editing habits: undo and redo over the document (buttons in
// the title band, and the keys wherever the focus is), the two resets,
// finding a control, page keys and the focus ring.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include "ui/binder.h"
#include "ui/controls.h"
#include "ui/find_bar.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/page_builder.h"
#include "ui/profiles.h"
#include "ui/qt_text.h"
#include "ui/review_dialog.h"

namespace padwright {
namespace {

constexpr int kFindWidth = 108;
// The undo and redo buttons hold one arrow each.
constexpr int kStepButtonWidth = 26;
constexpr int kHighlightMs = 1600;
constexpr int kNoticeMs = 4000;

// A notice over the title band: light text in a dark box with a blue rim.
class Notice : public QLabel {
public:
    explicit Notice(QWidget* parent) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setContentsMargins(14, 5, 14, 5);
        SetBold(this);
        SetTextColor(this, QColor(0xe6, 0xed, 0xf9));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            QPainter p(this);
            PaintRoundedBox(p, rect(), 5, QColor(16, 30, 56, 240), QColor(110, 170, 255), 1);
        }
        QLabel::paintEvent(event);
    }
};

// Leaves the undo and redo keys to the window's shortcuts unless the field
// holds typed text to take back. Once the window's history is used, the
// field forgets its own, so that Redo then redoes the window's step.
class UndoKeysToWindow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (event->type() != QEvent::ShortcutOverride || !field) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (FieldTakesUndoKey(*field, *key)) return false;
        if (IsUndoKey(*key) || IsRedoKey(*key)) field->setText(field->text());
        return true;
    }
};

}  // namespace

int MainWindow::installEditing(int bandHeight) {
    resetMenu_ = new QMenu(this);
    resetMenu_->setObjectName("resetMenu");
    QAction* page = resetMenu_->addAction(Q(kResetPage), this, &MainWindow::resetPage);
    page->setObjectName("actResetPage");
    QAction* all = resetMenu_->addAction(Q(kResetAll), this, &MainWindow::resetAll);
    all->setObjectName("actResetAll");
    copyShare_ = new QAction(Q(kCopyShareCode), this);
    copyShare_->setObjectName("actCopyShareCode");
    copyShare_->setShortcuts(KeysOfAction("copyShareCode"));
    copyShare_->setToolTip("Put a one-line code of these settings on the clipboard, to pass on in a chat or a link");
    connect(copyShare_, &QAction::triggered, this, &MainWindow::copyShareCode);
    pasteShare_ = new QAction(Q(kPasteShareCode), this);
    pasteShare_->setObjectName("actPasteShareCode");
    pasteShare_->setShortcuts(KeysOfAction("pasteShareCode"));
    pasteShare_->setToolTip("Open the settings of a share code on the clipboard (Undo brings back yours)");
    connect(pasteShare_, &QAction::triggered, this, &MainWindow::pasteShareCode);
    addAction(copyShare_);
    addAction(pasteShare_);
    // A right-click on the page: the resets and the share codes.
    auto* pageMenu = new QMenu(this);
    pageMenu->setObjectName("pageMenu");
    pageMenu->addActions(resetMenu_->actions());
    pageMenu->addSeparator();
    pageMenu->addAction(copyShare_);
    pageMenu->addAction(pasteShare_);
    // The versions view: also the Versions button of the profile strip.
    auto* versions = new QAction("Versions...", this);
    versions->setObjectName("actVersions");
    versions->setShortcuts(KeysOfAction("versions"));
    connect(versions, &QAction::triggered, this, &MainWindow::showVersions);
    addAction(versions);
    pageMenu->addSeparator();
    pageMenu->addAction(versions);

    find_ = new FindBar(sheet_, this);
    find_->setFixedWidth(kFindWidth);
    find_->resize(kFindWidth, find_->sizeHint().height());
    connect(find_, &FindBar::chosen, this, &MainWindow::showControl);
    find_->installEventFilter(new UndoKeysToWindow(find_));

    auto* reset = new BandToolButton(Q(kResetButton), kToolLook, sheet_);
    reset->setObjectName("btnReset");
    reset->setAccessibleName("Reset to defaults");
    reset->setToolTip(Q(kResetTooltip) + " (also on a right-click on the page)");
    reset->setPopupMode(QToolButton::InstantPopup);
    reset->setMenu(resetMenu_);
    reset->resize(reset->sizeHint());
    // Left end of the title band, clear of the caption in its middle.
    reset->move(10, (bandHeight - reset->height()) / 2);

    // Undo and redo, each naming its step in its tooltip.
    int right = reset->x() + reset->width();
    const struct {
        const char* name;
        const char* glyph;
        const char* accessible;
        QWidget** slot;
        void (MainWindow::*action)();
    } steps[] = {
        {"btnUndo", "\u21b6", "Undo", &undoButton_, &MainWindow::undo},
        {"btnRedo", "\u21b7", "Redo", &redoButton_, &MainWindow::redo},
    };
    for (const auto& step : steps) {
        auto* button = new BandToolButton(QString::fromUtf8(step.glyph), kToolLook, sheet_);
        button->setObjectName(step.name);
        button->setAccessibleName(step.accessible);
        button->resize(kStepButtonWidth, button->sizeHint().height());
        button->move(right + 3, (bandHeight - button->height()) / 2);
        connect(button, &QToolButton::clicked, this, step.action);
        *step.slot = button;
        right = button->x() + button->width();
    }
    find_->move(right + 5, (bandHeight - find_->height()) / 2);

    highlight_ = new Rim(sheet_, kFocusYellow, 3);
    highlight_->setObjectName("findHighlight");
    highlight_->hide();
    highlightTimer_ = new QTimer(this);
    highlightTimer_->setSingleShot(true);
    highlightTimer_->setInterval(kHighlightMs);
    connect(highlightTimer_, &QTimer::timeout, highlight_, &QWidget::hide);

    notice_ = new Notice(sheet_);
    notice_->setObjectName("notice");
    notice_->hide();
    noticeTimer_ = new QTimer(this);
    noticeTimer_->setSingleShot(true);
    noticeTimer_->setInterval(kNoticeMs);
    connect(noticeTimer_, &QTimer::timeout, notice_, &QWidget::hide);

    // Focus stays visible on every kind of control of the pages.
    focusRing_ = new Rim(sheet_, QColor(0x8f, 0xd0, 0xff), 2);
    focusRing_->setObjectName("focusRing");
    focusRing_->hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* was, QWidget* now) { followFocus(was, now); });

    const struct {
        std::string_view action;
        void (MainWindow::*run)();
    } shortcuts[] = {
        {"undo", &MainWindow::undo},         {"redo", &MainWindow::redo},
        {"find", &MainWindow::startFind},    {"nextPage", &MainWindow::nextPage},
        {"previousPage", &MainWindow::previousPage},
    };
    for (const auto& s : shortcuts) {
        for (const QKeySequence& keys : KeysOfAction(s.action)) {
            auto* shortcut = new QShortcut(keys, this);
            shortcut->setContext(Qt::WindowShortcut);
            connect(shortcut, &QShortcut::activated, this, s.run);
        }
    }
    return find_->x() + find_->width();
}

bool MainWindow::canUndo() const { return document_.canUndo(); }
bool MainWindow::canRedo() const { return document_.canRedo(); }

// Undo and redo bring back the settings and the profile of the step, and
// redraw as any user action does.
void MainWindow::undo() {
    if (document_.undo()) edited();
}

void MainWindow::redo() {
    if (document_.redo()) edited();
}

void MainWindow::showUndoState() {
    undoButton_->setEnabled(document_.canUndo());
    undoButton_->setToolTip(Q(WithKeys(document_.undoText(), "undo")));
    redoButton_->setEnabled(document_.canRedo());
    redoButton_->setToolTip(Q(WithKeys(document_.redoText(), "redo")));
}

void MainWindow::resetPage() {
    document_.resetPage(static_cast<Page>(pages_->currentIndex()));
    edited();
}

void MainWindow::resetAll() {
    const Message question = ResetAllQuestion();
    if (!confirm_(Q(question.caption), Q(question.text))) return;
    document_.resetAll();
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
    bringIntoView(control, 4);
    highlight_->setGeometry(QRect(control->mapTo(sheet_, QPoint(0, 0)), control->size()).adjusted(-4, -4, 4, 4));
    highlight_->raise();
    highlight_->show();
    highlightTimer_->start();
}

// The ring follows the focus on the page and on the title band's own tools
// (profile strip, recovery bar); the find field shows its own.
void MainWindow::followFocus(QWidget* was, QWidget* now) {
    const bool ringed = now && now->isVisible() && now != find_ && now->window() == this &&
                        (!pages_->isAncestorOf(now) || pages_->currentWidget()->isAncestorOf(now));
    if (!ringed) {
        focusRing_->hide();
        return;
    }
    // Reached from the keyboard, the whole control and its ring come into
    // view. A press of the pointer leaves the page where it is, so that the
    // release lands on what was pressed, and so does the window's coming back
    // to the front (nothing had the focus just before).
    if (was && QGuiApplication::mouseButtons() == Qt::NoButton) bringIntoView(now, 3);
    focusRing_->setGeometry(QRect(now->mapTo(sheet_, QPoint(0, 0)), now->size()).adjusted(-3, -3, 3, 3));
    focusRing_->raise();
    focusRing_->show();
}

// Scrolls the pages as little as shows all of `control` and `margin` pixels
// round it (the scroll area itself shows no more than a field's text cursor).
void MainWindow::bringIntoView(QWidget* control, int margin) {
    if (!sheet_->isAncestorOf(control)) return;
    const QRect area = QRect(control->mapTo(sheet_, QPoint(0, 0)), control->size()).adjusted(-margin, -margin, margin, margin);
    scroller_->ensureVisible(area.center().x(), area.center().y(), (area.width() + 1) / 2, (area.height() + 1) / 2);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    findChild<QMenu*>("pageMenu", Qt::FindDirectChildrenOnly)->popup(event->globalPos());
    event->accept();
}

void MainWindow::copyShareCode() {
    const std::string code = document_.shareCode();
    QGuiApplication::clipboard()->setText(QString::fromStdString(code), QClipboard::Clipboard);
    showNotice(Q(ShareCodeCopied(code.size())));
}

void MainWindow::pasteShareCode() {
    const std::string pasted = QGuiApplication::clipboard()->text(QClipboard::Clipboard).toStdString();
    Message refused;
    std::optional<Settings> theirs = document_.readShareCode(pasted, refused);
    if (!theirs) {
        showMessage({QMessageBox::Warning, Q(refused.caption), Q(refused.text)});
        return;
    }
    offerSetup({SetupKind::ShareCode, "", TrimShareCode(pasted).size(), std::move(*theirs),
                [this, pasted] { document_.pasteShareCode(pasted); }});
}

bool MainWindow::offerSetup(const Setup& setup) {
    const Document::SetupOffer offer = document_.offerSetup(setup.kind, setup.name, setup.codeLength, setup.settings);
    if (!offer.nothingDone.empty()) {
        showMessage({QMessageBox::Information, Q(offer.nothingDone.caption), Q(offer.nothingDone.text)});
        return false;
    }
    if (offer.takeWhole) {
        setup.takeWhole();
        edited();
        return true;
    }
    ReviewDialog review(offer.texts, offer.pages, [this] { return profiles_->save(); }, this);
    reviewHook_(review);
    std::vector<std::string> notTaken;
    switch (review.choice()) {
        case ReviewDialog::Choice::Cancel: return false;
        case ReviewDialog::Choice::All: setup.takeWhole(); break;
        case ReviewDialog::Choice::Chosen: {
            const std::vector<Page> chosen = review.chosenPages();
            if (chosen.empty()) return false;
            notTaken = document_.take(setup.settings, chosen, SetupInUndo(setup.kind, setup.name));
            break;
        }
    }
    edited();
    if (!notTaken.empty()) {
        const Message left = NotTaken(notTaken);
        showMessage({QMessageBox::Information, Q(left.caption), Q(left.text)});
    }
    return true;
}

void MainWindow::showNotice(const QString& text) {
    notice_->setText(text);
    notice_->adjustSize();
    notice_->move((sheet_->width() - notice_->width()) / 2, (kTitleBandHeight - notice_->height()) / 2);
    notice_->raise();
    notice_->show();
    noticeTimer_->start();
}

}  // namespace padwright
