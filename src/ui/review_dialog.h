// The review of another setup (a pasted share code, an opened profile or
// script) before anything of it is taken: what it changes in the work, page
// by page in the document's words, a tick per page, and Apply All, Apply
// Chosen Pages or Cancel; Save First while the work is at risk.
#pragma once

#include <QDialog>
#include <functional>
#include <utility>
#include <vector>

#include "document/messages.h"
#include "document/review.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace padwright {

class ReviewDialog : public QDialog {
    Q_OBJECT

public:
    enum class Choice { Cancel, All, Chosen };

    // `saveFirst` saves the work and says whether it did.
    ReviewDialog(const ReviewTexts& texts, const std::vector<PageReview>& pages, std::function<bool()> saveFirst,
                 QWidget* parent);

    // What the player chose (Cancel until a choice is made).
    Choice choice() const { return choice_; }
    // The ticked pages, in page order.
    std::vector<Page> chosenPages() const;

private:
    void choose(Choice choice);
    void showTicks();
    void saveFirst();

    Choice choice_ = Choice::Cancel;
    std::vector<std::pair<Page, QCheckBox*>> ticks_;
    QPushButton* applyChosen_ = nullptr;
    QPushButton* save_ = nullptr;
    QLabel* risk_ = nullptr;
    std::function<bool()> saveWork_;
};

}  // namespace padwright
