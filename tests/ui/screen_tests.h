#pragma once

#include <QObject>
#include <memory>

#include "ui/main_window.h"

namespace padwright {

// The window on the screen it has: it fits, and every control of every page
// can be reached, named and read; the focus and Tab order. Run on the
// default offscreen screen with the other tests, and on smaller screens and
// scales on their own (PADWRIGHT_SCREEN_TESTS).
class ScreenTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensInsideTheScreen();
    void everyControlIsInsideTheScreenAndReachable();
    void tabShowsTheWholeControl();
    void generateIsInViewAtTheStart();
    void picturesAreSharpAtTheScreensRatio();
    void naturalSizeLooksAsBefore();
    void sizeAndPlaceAreRemembered();
    void openingSizes();
    void namesAreUniqueOnEveryPage();
    void dropDownsSayTheButtonTheyHold();
    void keyboardSwitchAndProfileStripAreNamed();
    void focusMovesOncePerPageChange();
    void tabFollowsTheReadingOrder();
    void saveShots();

private:
    std::unique_ptr<MainWindow> window_;
};

}  // namespace padwright
