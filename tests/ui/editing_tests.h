/*
 * Declares a Qt Test class: QTest calls its private slots in the order they stand here, with init
 * before and cleanup after each of the others, so those two names are fixed. One object serves the
 * whole run, so what a case leaves in the members is still there for the next one unless init or
 * cleanup resets it.
 */
#pragma once

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "ui/main_window.h"

namespace padwright {

// Find, undo and redo, the resets and the window's keys.
class EditingTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void undoKeysWorkWhereverTheFocusIs();
    void undoButtonsNameTheirStep();
    void focusStaysOnTheNavigationButton();
    void cleanup();

    void findShowsAndFocusesControlOnAnotherPage();
    void findClosesOnEscape();
    void findReachesAPageNotBuiltYet();
    void findSaysWhenNothingMatches();
    void findResultsNameControlsAsThePlayerDoes();
    void undoLinkedRuleInOneStep();
    void undoRefillInOneStep();
    void undoProfileOpenInOneStep();
    void undoNameFieldGoesThroughHistory();
    void nameFieldUndoesAWordAtATime();
    void steppersShowWesternDigitsBesideEnglishUnits();
    void historyKeepsHundredSteps();
    void resetPageAndEverything();
    void rightClickOffersResets();
    void pageKeys();
    void everyLampAndPictureIsNamed();
    void lampsSayWhetherTheyAreOn();
    void guideListsEveryShortcut();
    void pagesReadWell();

private:
    // Declared first and so destroyed last: a window still held here outlives the members below
    // unless it is reset sooner.
    std::unique_ptr<MainWindow> window_;
    std::vector<MessageRequest> messages_;
    QStringList confirmations_;  // captions of the questions asked
    bool confirmAnswer_ = true;
    QTemporaryDir folder_;
};

}  // namespace padwright
