/*
 * Declares the Qt Test classes for the main window. Qt Test finds the private slots through the
 * meta-object and runs the test slots in declaration order on a single object. The fields of
 * WindowTest therefore carry over from one test to the next unless something resets them.
 */
#pragma once

#include <QObject>
#include <memory>
#include <vector>

#include "ui/main_window.h"

namespace padwright {

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test slot, and again before each row of a data-driven one;
    // cleanup() follows each of them in the same way.
    void init();
    void cleanup();

    void startState();
    void everySettingAndBindingHasItsControl();
    void everyPageFitsTheWindow();
    void controlsShowTheWindowFont();
    void lookIsPaintedWithoutStyleSheets();
    void backgroundRepaintsMatchTheWholePage();
    void paintingInBandsKeepsEveryPixel();
    void picturesAreKeptForTheNextStart();
    void picturesAreKeptOnePerRatio();
    void backgroundIsSharpAtTheScreensRatio();
    void damagedPicturesArePaintedAgain();
    void picturesNeverFollowLinksOrBlock();
    void navigationFromEveryPage();
    void pagesAreBuiltAfterTheFirstFrame();
    // Qt Test pairs this with the slot of the same name without "_data": it fills the rows first,
    // then that slot runs once per row. Renaming one alone breaks the pair.
    void controllerClickRefillsEveryBinding_data();
    void controllerClickRefillsEveryBinding();
    void bindingLosesSelectionOnShorterList();
    void repeaterPickShowsOnPartnerPage();
    void mirrorSwitchFollows();
    void exclusiveGroupKeepsOne();
    void allAimAssistsSwitch();
    void numbersOnlyStepWithinRange();
    void nameFieldsRefuse();
    void saverChoiceTakesOnlyItsEntries();
    void generateDeliversScript();
    void generateReusesThePreparedBox();
    void controlsStayInTheWindowsOwnNativeWindow();
    void refusedGenerationCopiesNothing();
    void refusedGenerationForEmptyBinding();
    void linkButtons();
    void clockTexts();
    void generateBeforeTheFirstTick();
    void hintsOfSmallSwitches();
    void helpersFailOnWhatIsMissing();

private:
    std::unique_ptr<MainWindow> window_;
    std::vector<MessageRequest> messages_;
    std::vector<QUrl> opened_;
    QString clipboardAtMessage_;
};

// Saves a picture of each page (for looking at the layout).
class PageShots : public QObject {
    Q_OBJECT

private slots:
    void savePages();
};

}  // namespace padwright
