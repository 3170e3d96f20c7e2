#pragma once

#include <QObject>
#include <QString>

#include "support/window_fixture.h"

namespace padwright {

// The versions view and the versions file of the state folder: the list,
// naming, comparing, bringing back as one undo step, exporting, two windows
// at once, a kill, a damaged or later file, and a state folder that fails.
class VersionsTest : public QObject, private testing::WindowFixture {
    Q_OBJECT

public:
    // Confirmations answered yes, unsaved changes discarded.
    VersionsTest() : WindowFixture({.changes = KeepChanges::Discard, .confirm = true}) {}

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
    QString versionsFile() const { return ProfileKeeper::VersionsFile(); }

    QString movedState_;  // the state folder moved aside by a test, put back after it
};

}  // namespace padwright
