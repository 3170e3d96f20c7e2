/*
 * Declares a Qt Test class: QTest runs initTestCase once, then init, one test slot and cleanup in
 * turn for each test.
 */
#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>

#include "ui/main_window.h"

namespace padwright {

class TryItWindow;

class TryItTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensFromTheTitleBandAndF6();
    void keysMoveTheInputsAndOpenTheMenu();
    void theScreenShowsTheRunnersFramePixelForPixel();
    void theMouseOnTheControllerPressesItsButtons();
    void namesTheButtonsAsThePlayerBoundThem();
    void showsTheFaultsWithTheirLines();
    void runsTheChangedScriptAfterAnEdit();
    void withoutSdlSaysAControllerCannotBeUsed();
    void runsInRealTime();

private:
    TryItWindow* openTryIt();

    // Declared before window_, so it is destroyed after it and the folder outlives the window.
    QTemporaryDir settingsFolder_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace padwright
