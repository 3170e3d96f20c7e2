#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "ui/main_window.h"
#include "ui/profiles.h"

namespace padwright {

// Another setup beside the work, reviewed before anything of it is taken: a
// pasted share code, an opened profile or script; all of it or the chosen
// pages as one undo step, Cancel changing nothing, Save First for work at
// risk; and the code's length after Copy.
class ReviewTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void codeReviewedThenPagesTaken();
    void profilePagesJoinTheWorksProfile();
    void scriptPagesTakenWithTheRulesRunning();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void setupThatChangesNothing();
    void untitledWorkAtRiskIsSavedFromTheReview();
    void bindingsWithoutAPlaceAreNamed();
    void reviewIsModalAndEnterAppliesAll();
    void copyTellsTheCodesLength();

private:
    std::unique_ptr<MainWindow> makeWindow();
    QString file(const QString& name) const;

    QTemporaryDir scratch_;
    QString folder_;
    std::vector<MessageRequest> messages_;
    std::vector<FileDialog> dialogs_;
    std::vector<QString> questions_;
    QString nextFile_;
    // Answers each review; every review shown is counted.
    std::function<void(ReviewDialog&)> answer_;
    int reviews_ = 0;
};

}  // namespace padwright
