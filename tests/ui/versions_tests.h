#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "ui/main_window.h"
#include "ui/profiles.h"

namespace padwright {

// The versions view and the versions file of the state folder: the list,
// naming, comparing, bringing back as one undo step, exporting, two windows
// at once, a kill, a damaged or later file, and a state folder that fails.
class VersionsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void viewListsVersionsWithTheirChanges();
    void keyAndMenuOpenTheView();
    void namedAndKeptVersionsLastAcrossSessions();
    void twoChosenAreCompared();
    void bringingBackIsOneUndoStep();
    void exportsThroughSaveAsDialogs();
    void twoWindowsShareOneHistory();
    void aKillLosesNoVersion();
    void damagedFileIsReadAsFarAsWholeAndKept();
    void laterFileIsLeftAlone();
    void failingStateFolderIsSaidOnce();

private:
    std::unique_ptr<MainWindow> makeWindow();
    QString file(const QString& name) const;
    QString versionsFile() const { return ProfileKeeper::VersionsFile(); }

    QTemporaryDir scratch_;
    QString folder_;
    std::vector<MessageRequest> messages_;
    std::vector<FileDialog> dialogs_;
    QString nextFile_;
    QString movedState_;  // the state folder moved aside by a test, put back after it
};

}  // namespace padwright
