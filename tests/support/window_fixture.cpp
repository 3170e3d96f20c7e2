/*
 * Builds a main window whose dialogs are answered from the fixture's fields and logged in its
 * vectors, so a test can run with nobody at the screen. startTest() comes first: it empties the
 * state folder, makes a new scratch folder and sets the answers back; makeWindow() follows. The
 * file, changes and review hooks read their fields when they are called, so a test may change an
 * answer after the window is up.
 */
#include "support/window_fixture.h"

#include <QDir>
#include <QTest>

#include "support/ui_support.h"

namespace padwright::testing {

std::unique_ptr<MainWindow> WindowFixture::makeWindow() {
    auto w = std::make_unique<MainWindow>();
    w->buildAllPages();
    // The hooks keep a pointer to this fixture, so it must outlive the window.
    w->setMessageHook([this](const MessageRequest& request) { messages_.push_back(request); });
    w->setUrlOpener([](const QUrl&) {});
    if (answers_.confirm) w->setConfirmation([](const QString&, const QString&) { return true; });
    w->profiles().setFileChooser([this](FileDialog kind, const QString&) {
        dialogs_.push_back(kind);
        return nextFile_;
    });
    w->profiles().setChangesQuestion([this](const QString& question) {
        questions_.push_back(question);
        return changesAnswer_;
    });
    w->setReviewHook([this](ReviewDialog& review) {
        ++reviews_;
        if (reviewAnswer_) reviewAnswer_(review);
        else QVERIFY(Press(review, "btnApplyAll"));
    });
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get())) qWarning("window not shown");
    return w;
}

bool WindowFixture::startTest() {
    // Checked before anything is removed: an empty name would be the working
    // folder, one under the home the player's own state.
    const QString state = ProfileKeeper::StateFolder();
    if (state.isEmpty() || state.startsWith(QDir::homePath() + "/.local")) {
        qWarning("the state folder \"%s\" is not the tests' own", qPrintable(state));
        return false;
    }
    QDir(state).removeRecursively();
    if (!scratch_.isValid()) {
        qWarning("no scratch folder: %s", qPrintable(scratch_.errorString()));
        return false;
    }
    // The test function's name alone would repeat for each row of a data-driven test; the running
    // round_ keeps the folders apart, as in open-1, open-2.
    folder_ = QDir(scratch_.path()).filePath(QString("%1-%2").arg(QTest::currentTestFunction()).arg(++round_));
    if (!QDir().mkpath(folder_)) {
        qWarning("cannot make the test's folder %s", qPrintable(folder_));
        return false;
    }
    messages_.clear();
    dialogs_.clear();
    nextFile_.clear();
    questions_.clear();
    changesAnswer_ = answers_.changes;
    reviewAnswer_ = nullptr;
    reviews_ = 0;
    return true;
}

QString WindowFixture::file(const QString& name) const { return QDir(folder_).filePath(name); }

}  // namespace padwright::testing
