/*
 * Builds the review as a modal dialog and records how it was answered. The constructor lays out a
 * ticked box with its list of changes per page and keeps each box beside its page in ticks_, from
 * which chosenPages() reads the current ticks. A toggled box calls showTicks(), which enables or
 * disables the button for chosen pages. The two apply buttons go through choose(), while Cancel
 * rejects and leaves choice_ at its initial value. Save First runs the caller's function with the
 * dialog still open.
 */
#include "ui/review_dialog.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/qt_text.h"

namespace padwright {
namespace {

constexpr int kReviewWidth = 620;
// The list of changes scrolls beyond this height.
constexpr int kMostListHeight = 460;

// Plain text keeps Qt from guessing at rich text, so a change that contains something like a tag
// shows as written.
QLabel* WrappedLabel(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

ReviewDialog::ReviewDialog(const ReviewTexts& texts, const std::vector<PageReview>& pages,
                           std::function<bool()> saveFirst, QWidget* parent)
    : QDialog(parent), saveWork_(std::move(saveFirst)) {
    setObjectName("reviewDialog");
    setWindowTitle(Q(texts.caption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);

    QLabel* intro = WrappedLabel(Q(texts.intro), "reviewIntro", this);
    QFont bold = intro->font();
    bold.setBold(true);
    intro->setFont(bold);
    layout->addWidget(intro);

    // A tick per page, its changes under it.
    auto* list = new QWidget;
    list->setObjectName("reviewPages");
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(6, 6, 6, 6);
    rows->setSpacing(4);
    for (const PageReview& page : pages) {
        const int index = static_cast<int>(page.page);
        auto* tick = new QCheckBox(Q(ReviewPageTitle(page.caption, page.changes.size())), list);
        tick->setObjectName(QString("reviewPage%1").arg(index));
        tick->setFont(bold);
        tick->setChecked(true);
        // Connected only after setChecked(true): showTicks() uses applyChosen_, which is still
        // null while the rows are being built.
        connect(tick, &QCheckBox::toggled, this, &ReviewDialog::showTicks);
        ticks_.emplace_back(page.page, tick);
        QStringList lines;
        for (const std::string& change : page.changes) lines << Q(change);
        QLabel* changes = WrappedLabel(lines.join('\n'), "", list);
        changes->setObjectName(QString("reviewChanges%1").arg(index));
        changes->setTextInteractionFlags(Qt::TextSelectableByMouse);
        changes->setContentsMargins(24, 0, 0, 6);
        tick->setAccessibleDescription(changes->text());
        rows->addWidget(tick);
        rows->addWidget(changes);
    }
    rows->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("reviewScroll");
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);

    layout->addWidget(WrappedLabel(Q(texts.choices), "reviewChoices", this));
    risk_ = WrappedLabel(Q(texts.risk), "reviewRisk", this);
    risk_->setFont(bold);
    // An empty risk text means nothing is at risk, and then neither the warning nor Save First
    // shows.
    risk_->setVisible(!texts.risk.empty());
    layout->addWidget(risk_);

    auto* buttons = new QHBoxLayout;
    save_ = new QPushButton(Q(texts.saveFirst), this);
    save_->setObjectName("btnSaveFirst");
    save_->setAutoDefault(false);
    save_->setVisible(!texts.risk.empty());
    connect(save_, &QPushButton::clicked, this, &ReviewDialog::saveFirst);
    buttons->addWidget(save_);
    buttons->addStretch(1);
    applyChosen_ = new QPushButton(Q(texts.applyChosen), this);
    applyChosen_->setObjectName("btnApplyChosen");
    // Buttons in a dialog are auto-default and take Enter when focused; turning that off leaves
    // Enter to Apply All.
    applyChosen_->setAutoDefault(false);
    connect(applyChosen_, &QPushButton::clicked, this, [this] { choose(Choice::Chosen); });
    auto* all = new QPushButton(Q(texts.applyAll), this);
    all->setObjectName("btnApplyAll");
    all->setDefault(true);
    connect(all, &QPushButton::clicked, this, [this] { choose(Choice::All); });
    auto* cancel = new QPushButton(Q(texts.cancel), this);
    cancel->setObjectName("btnReviewCancel");
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* b : {applyChosen_, all, cancel}) buttons->addWidget(b);
    layout->addLayout(buttons);

    // As tall as the list wants, within the screen and the list's limit.
    int listHeight = std::min(rows->totalHeightForWidth(kReviewWidth - 60) + 4, kMostListHeight);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        listHeight = std::min(listHeight, screen->availableGeometry().height() / 2);
    // A list that wants 700 pixels gets 460, or 400 on a screen with 800 available; one that wants
    // 30 still gets 80.
    scroll->setMinimumHeight(std::max(listHeight, 80));
    setMinimumWidth(kReviewWidth);
    resize(kReviewWidth, sizeHint().height());
    // No box has been toggled yet, so the button's state is set once by hand; with no pages at all
    // it starts disabled.
    showTicks();
    all->setFocus();
}

std::vector<Page> ReviewDialog::chosenPages() const {
    std::vector<Page> pages;
    for (const auto& [page, tick] : ticks_)
        if (tick->isChecked()) pages.push_back(page);
    return pages;
}

void ReviewDialog::choose(Choice choice) {
    // Set before accept(), so whoever is told that the dialog finished already reads the right
    // choice.
    choice_ = choice;
    accept();
}

// Apply Chosen Pages wants a page ticked.
void ReviewDialog::showTicks() { applyChosen_->setEnabled(!chosenPages().empty()); }

// Saved: nothing is at risk any more.
void ReviewDialog::saveFirst() {
    // Without a function to call, or when it reports that it did not save, the warning and the
    // button stay for another try.
    if (!saveWork_ || !saveWork_()) return;
    risk_->hide();
    save_->hide();
}

}  // namespace padwright
