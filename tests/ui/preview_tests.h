/*
 * Declares Qt Test classes for the preview window. The runner calls initTestCase once, then init
 * and cleanup around each test; a slot ending in _data supplies the rows for the test it is named
 * after. Tests share one fixture object and so its members.
 */
#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "ui/main_window.h"

namespace padwright {

class PreviewWindow;

class PreviewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensFromTheTitleBandAndF5();
    void textEqualsTheDeliveredText();
    void updatesOnAClickAndKeepsTheLineInView();
    void marksLinesChangedSinceTheLastCopy();
    void saysWhyWhenNoScriptCanBeGenerated();
    void showsCheckProblemsAndGenerateRefuses();
    void findCountsAndSteps();
    void findShowsTheMatchWholeWithContext();
    void namesTheCodeOfTheLineUnderTheCursor();
    void remembersItsSizeAndPlace();
    void placedBesideTheMainWindow_data();
    void placedBesideTheMainWindow();
    void firstOpensBesideTheMainWindow();

private:
    PreviewWindow* openPreview();

    QTemporaryDir settingsFolder_;
    // Declared after the settings folder, so it is destroyed first, before the folder is removed.
    std::unique_ptr<MainWindow> window_;
    std::vector<MessageRequest> messages_;
};

// Saves pictures of the preview (for looking at it), beside the page shots.
class PreviewShots : public QObject {
    Q_OBJECT

private slots:
    void savePreview();
};

}  // namespace padwright
