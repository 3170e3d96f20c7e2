/*
 * Declares a Qt Test suite whose private slots Qt Test finds through the meta-object and runs in
 * declaration order, with window support inherited from a shared fixture. QObject has to stay the
 * first base, because moc requires it.
 */
#pragma once

#include <QObject>

#include "support/window_fixture.h"

namespace padwright {

// Profiles in the window: the strip, open and save, the recent list, dropped
// files, the recovery copy and the close prompt.
class ProfileTest : public QObject, private testing::WindowFixture {
    Q_OBJECT

private slots:
    // Runs before each test, and again for each data row; if a check fails here, that test's body
    // is skipped.
    void init();
    // Runs after a test even when a failed check made its body return early.
    void cleanup();

    void stripInTheTitleBand();
    void editsMarkUnsavedChanges();
    void roundTripThroughTheCommandLine();
    // Fills the rows for the slot of the same name without "_data"; Qt Test pairs them by name
    // alone, so rename both together.
    void onlyTheProfilesSuffixCounts_data();
    void onlyTheProfilesSuffixCounts();
    void brokenProfileChangesNothing_data();
    void brokenProfileChangesNothing();
    void editedProfileSavesToItsPath();
    void failedSaveKeepsFileAndMark_data();
    void failedSaveKeepsFileAndMark();
    void recentList();
    void droppedFileOpens();
    void severalDroppedFilesAreRefusedWithAWord();
    void whatCannotOpenIsSaidBeforeUnsavedWorkIsAsked_data();
    void whatCannotOpenIsSaidBeforeUnsavedWorkIsAsked();
    void longNamesSayWhySaveGreysOut();
    void longRecentEntriesAreCutInTheMiddle();
    void profileGivenAtStartOpens_data();
    void profileGivenAtStartOpens();
    void recoveryOfferedAfterCrash();
    void unreadableRecoveryCopiesAreKept_data();
    void unreadableRecoveryCopiesAreKept();
    void eachWindowKeepsItsOwnCopy();
    void withoutStateFolderNothingIsWritten();
    void recentListIsReadSafely();
    void undoingAnOpenOrRestoreKeepsEveryFile();
    void recoveryNotOfferedAfterSavedWork_data();
    void recoveryNotOfferedAfterSavedWork();
    void closePrompt_data();
    void closePrompt();
    void saveScriptAs();
    void shortcuts();
    void scriptsOpenAsTheirSettings();
    void shareCodesThroughTheClipboard();
};

}  // namespace padwright
