/*
 * Turns each change of the text into a fresh list of matches and gives out the chosen one's
 * control name through chosen(). Typing, clearing and activate() lead to search(), which rebuilds
 * the rows and sets found_; choose() and keyPressEvent() use found_ to tell real matches from the
 * note row. The keyboard focus stays in the field, so the arrow keys move the list's current row
 * from here.
 */
#include "ui/find_bar.h"

#include <QKeyEvent>
#include <algorithm>
#include <utility>
#include <QListWidget>
#include <QPainter>

#include "document/messages.h"
#include "settings/find.h"
#include "ui/look.h"
#include "ui/qt_text.h"

namespace padwright {
namespace {
// Caps the list's height, not its content: further matches are reached by scrolling.
constexpr int kResultsShown = 14;
constexpr int kResultsWidth = 520;
}  // namespace

FindBar::FindBar(QWidget* parent, QWidget* window) : QLineEdit(parent), window_(window) {
    setObjectName("findField");
    // Light text in a dark rounded box (painted below), as the band's buttons.
    setFrame(false);
    setTextMargins(5, 2, 5, 2);
    QPalette pal = palette();
    pal.setColor(QPalette::Text, QColor(0xe6, 0xed, 0xf9));
    // Transparent, or the base class would paint over the rounded box drawn before it.
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::PlaceholderText, QColor(0xe6, 0xed, 0xf9, 128));
    setPalette(pal);
    setPlaceholderText(Q(kFindSetting));
    setToolTip("Find a setting by its label, hint, panel or name (Ctrl+F)");
    setAccessibleName(Q(kFindSetting));
    connect(this, &QLineEdit::textChanged, this, &FindBar::search);
}

// The clear button's icon is looked up in the desktop's icon theme, which
// takes long enough to delay the window's first frame: it comes with the
// first use of the field.
void FindBar::focusInEvent(QFocusEvent* event) {
    setClearButtonEnabled(true);
    QLineEdit::focusInEvent(event);
}

void FindBar::paintEvent(QPaintEvent* event) {
    {
        // This painter must end with its block, because the base class then opens its own on the
        // same widget.
        QPainter p(this);
        if (hasFocus()) PaintRoundedBox(p, rect(), 3, QColor(16, 24, 40, 230), kFocusYellow, 2);
        else PaintRoundedBox(p, rect(), 3, QColor(16, 24, 40, 230), QColor(110, 170, 255, 140), 1);
    }
    QLineEdit::paintEvent(event);
}

// One line of text in its box.
QSize FindBar::sizeHint() const { return {QLineEdit::sizeHint().width(), fontMetrics().height() + 6}; }

// Makes the list on the first call, as a child of window_, which therefore owns it. Code that may
// run before any search has to test results_ for null.
QListWidget* FindBar::results() {
    if (results_) return results_;
    results_ = new QListWidget(window_);
    results_->setObjectName("findResults");
    results_->setAccessibleName("Settings found");
    // Light text on the dark blue of the band, in a light-blue rim.
    results_->setFrameStyle(QFrame::Box | QFrame::Plain);
    results_->setLineWidth(1);
    QPalette pal = results_->palette();
    pal.setColor(QPalette::WindowText, QColor(0x6f, 0xa4, 0xff));
    pal.setColor(QPalette::Text, QColor(0xe6, 0xed, 0xf9));
    pal.setColor(QPalette::Base, QColor(0x10, 0x18, 0x28));
    pal.setColor(QPalette::Highlight, QColor(0x2f, 0x6f, 0xe0));
    results_->setPalette(pal);
    // A click on the list must not take the focus, or the field would stop getting the keys.
    results_->setFocusPolicy(Qt::NoFocus);
    results_->setUniformItemSizes(true);
    results_->hide();
    connect(results_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(results_->row(item)); });
    return results_;
}

void FindBar::activate() {
    setFocus(Qt::ShortcutFocusReason);
    selectAll();
    // Searches even though the text is unchanged, since no textChanged comes to reopen a closed
    // list.
    search(text());
}

void FindBar::closeSearch() {
    clear();
    if (results_) results_->hide();
    clearFocus();
}

void FindBar::search(const QString& text) {
    results()->clear();
    const std::vector<FoundControl> found = FindControls(text.toStdString());
    found_ = static_cast<int>(found.size());
    for (const FoundControl& control : found) {
        auto* item = new QListWidgetItem(QString::fromStdString(DescribeFound(control)), results_);
        // The row carries its own copy of the name, as the matches are gone once this method
        // returns.
        item->setData(Qt::UserRole, QString::fromUtf8(control.name.data(), control.name.size()));
    }
    // Blank text hides the list whatever was found. found_ may stay above zero, so keyPressEvent()
    // checks visibility too.
    if (text.trimmed().isEmpty()) {
        results_->hide();
        return;
    }
    if (found_ == 0) {
        // Said in the list's place, a line that cannot be chosen.
        auto* note = new QListWidgetItem(QString::fromStdString(NoMatch(text.toStdString())), results_);
        note->setFlags(Qt::NoItemFlags);
        QFont italic = results_->font();
        italic.setItalic(true);
        note->setFont(italic);
    } else {
        results_->setCurrentRow(0);
    }
    // There is at least one row here, a match or the note, so row 0 can give the height for all.
    // With 20 matches, rows of 18 pixels and a frame of 1, the list is 14 * 18 + 2 = 254 high.
    const int rows = std::min(results_->count(), kResultsShown);
    const int listHeight = rows * results_->sizeHintForRow(0) + 2 * results_->frameWidth();
    // mapTo() needs the list's parent to be an ancestor of this field.
    const QPoint under = mapTo(results_->parentWidget(), QPoint(0, height()));
    // Keeps the right edge inside the window: at 800 wide, a field at 400 gives 280. A window
    // narrower than the list gives 0.
    const int x = std::max(0, std::min(under.x(), results_->parentWidget()->width() - kResultsWidth));
    results_->setGeometry(x, under.y() + 2, kResultsWidth, listHeight);
    results_->raise();
    results_->show();
}

void FindBar::choose(int row) {
    // The note row fails this test, as found_ is 0 then; with no current row, item(-1) is null.
    QListWidgetItem* item = row < found_ ? results_->item(row) : nullptr;
    if (!item) return;
    // Copied before closeSearch(), whose clear() runs search() again and deletes the item.
    const QString name = item->data(Qt::UserRole).toString();
    closeSearch();
    emit chosen(name);
}

void FindBar::keyPressEvent(QKeyEvent* event) {
    const int count = results_ && results_->isVisible() ? found_ : 0;
    switch (event->key()) {
        case Qt::Key_Escape:
            closeSearch();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (count) choose(results_->currentRow());
            return;
        case Qt::Key_Down:
            if (count) results_->setCurrentRow((results_->currentRow() + 1) % count);
            return;
        case Qt::Key_Up:
            // Adding count first keeps the sum from going negative: of 5 rows, row 0 goes to (0 +
            // 5 - 1) % 5 = 4.
            if (count) results_->setCurrentRow((results_->currentRow() + count - 1) % count);
            return;
        default:
            QLineEdit::keyPressEvent(event);
    }
}

}  // namespace padwright
