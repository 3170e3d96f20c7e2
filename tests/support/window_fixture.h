// The window as the profile, review and versions tests drive it: every dialog
// answered by the test and recorded, a scratch folder for each test function.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "ui/main_window.h"
#include "ui/profiles.h"

namespace padwright::testing {

// How a test class's windows answer; startTest() puts the answers a test may
// change back to these.
struct WindowAnswers {
    KeepChanges changes = KeepChanges::Cancel;  // to "unsaved changes, save them?"
    bool confirm = false;                       // yes to every confirmation; else the window's own
};

// A test class derives from it (after QObject), calls startTest() in its
// init() and makes its windows with makeWindow().
struct WindowFixture {
    explicit WindowFixture(WindowAnswers answers = {}) : answers_(answers) {}

    // A window with every page built and the hooks below, shown.
    std::unique_ptr<MainWindow> makeWindow();
    // An empty state folder, a new scratch folder, nothing recorded, the
    // class's answers; false, saying why, when the scratch folder or the
    // state folder is not the tests' own.
    [[nodiscard]] bool startTest();
    // A file of this test's scratch folder.
    QString file(const QString& name) const;

    const WindowAnswers answers_;
    QTemporaryDir scratch_;
    QString folder_;
    int round_ = 0;
    std::vector<MessageRequest> messages_;
    std::vector<FileDialog> dialogs_;  // every file chooser asked, answered with nextFile_
    QString nextFile_;
    std::vector<QString> questions_;  // every changes question, answered with changesAnswer_
    KeepChanges changesAnswer_ = KeepChanges::Cancel;
    // Answers each review (Apply All when unset); every review shown is counted.
    std::function<void(ReviewDialog&)> reviewAnswer_;
    int reviews_ = 0;
};

}  // namespace padwright::testing
