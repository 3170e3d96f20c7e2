#include "ui/find_bar.h"

#include <QKeyEvent>
#include <algorithm>
#include <utility>
#include <QListWidget>

#include "settings/find.h"

namespace padwright {
namespace {
constexpr int kResultsShown = 14;
constexpr int kResultsWidth = 520;
}  // namespace

FindBar::FindBar(QWidget* parent, QWidget* window, QString resultsStyle)
    : QLineEdit(parent), window_(window), resultsStyle_(std::move(resultsStyle)) {
    setObjectName("findField");
    setPlaceholderText("Find a setting");
    setToolTip("Find a setting by its label, hint, panel or name (Ctrl+F)");
    setAccessibleName("Find a setting");
    connect(this, &QLineEdit::textChanged, this, &FindBar::search);
}

// The clear button's icon is looked up in the desktop's icon theme, which
// takes long enough to delay the window's first frame: it comes with the
// first use of the field.
void FindBar::focusInEvent(QFocusEvent* event) {
    setClearButtonEnabled(true);
    QLineEdit::focusInEvent(event);
}

QListWidget* FindBar::results() {
    if (results_) return results_;
    results_ = new QListWidget(window_);
    results_->setObjectName("findResults");
    results_->setAccessibleName("Settings found");
    results_->setStyleSheet(resultsStyle_);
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
    search(text());
}

void FindBar::closeSearch() {
    clear();
    if (results_) results_->hide();
    clearFocus();
}

void FindBar::search(const QString& text) {
    results()->clear();
    for (const FoundControl& found : FindControls(text.toStdString())) {
        auto* item = new QListWidgetItem(QString::fromStdString(DescribeFound(found)), results_);
        item->setData(Qt::UserRole, QString::fromUtf8(found.name.data(), found.name.size()));
    }
    if (results_->count() == 0) {
        results_->hide();
        return;
    }
    results_->setCurrentRow(0);
    const int rows = std::min(results_->count(), kResultsShown);
    const int listHeight = rows * results_->sizeHintForRow(0) + 2 * results_->frameWidth();
    const QPoint under = mapTo(results_->parentWidget(), QPoint(0, height()));
    const int x = std::max(0, std::min(under.x(), results_->parentWidget()->width() - kResultsWidth));
    results_->setGeometry(x, under.y() + 2, kResultsWidth, listHeight);
    results_->raise();
    results_->show();
}

void FindBar::choose(int row) {
    QListWidgetItem* item = results_->item(row);
    if (!item) return;
    const QString name = item->data(Qt::UserRole).toString();
    closeSearch();
    emit chosen(name);
}

void FindBar::keyPressEvent(QKeyEvent* event) {
    const int count = results_ && results_->isVisible() ? results_->count() : 0;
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
            if (count) results_->setCurrentRow((results_->currentRow() + count - 1) % count);
            return;
        default:
            QLineEdit::keyPressEvent(event);
    }
}

}  // namespace padwright
