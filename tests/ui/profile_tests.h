#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "ui/main_window.h"
#include "ui/profiles.h"

namespace padwright {

// Profiles in the window: the strip, open and save, the recent list, dropped
// files, the recovery copy and the close prompt.
class ProfileTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stripInTheTitleBand();
    void editsMarkUnsavedChanges();
    void roundTripThroughTheCommandLine();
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

private:
    // A window with every dialog answered by the test.
    std::unique_ptr<MainWindow> makeWindow();
    QString file(const QString& name) const;

    QTemporaryDir scratch_;
    QString folder_;
    std::vector<MessageRequest> messages_;
    std::vector<FileDialog> dialogs_;
    QString nextFile_;
    std::vector<QString> questions_;
    KeepChanges answer_ = KeepChanges::Cancel;
    int reviews_ = 0;
};

}  // namespace padwright
