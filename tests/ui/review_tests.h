#pragma once

#include <QObject>

#include "support/window_fixture.h"

namespace padwright {

// Another setup beside the work, reviewed before anything of it is taken: a
// pasted share code, an opened profile or script; all of it or the chosen
// pages as one undo step, Cancel changing nothing, Save First for work at
// risk; and the code's length after Copy.
class ReviewTest : public QObject, private testing::WindowFixture {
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
};

}  // namespace padwright
