// Runs the window tests on the offscreen platform; with PADWRIGHT_PAGE_SHOTS
// set to a folder it instead saves a picture of every page there (run it on a
// display, e.g. under xvfb-run). The state folder (recovery copy, recent
// profiles, versions) and the cache folder (pictures) point into a scratch folder,
// never at the user's own.
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "binder_tests.h"
#include "desktop_tests.h"
#include "editing_tests.h"
#include "profile_tests.h"
#include "preview_tests.h"
#include "review_tests.h"
#include "try_it_tests.h"
#include "versions_tests.h"
#include "window_tests.h"

int main(int argc, char** argv) {
    const bool shots = qEnvironmentVariableIsSet("PADWRIGHT_PAGE_SHOTS");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !shots) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir state;
    if (!state.isValid()) return 1;
    qputenv("XDG_DATA_HOME", state.path().toUtf8());
    qputenv("XDG_CACHE_HOME", state.path().toUtf8());
    QApplication app(argc, argv);
    QApplication::setApplicationName("PadwrightTests");
    if (shots) {
        padwright::PageShots pages;
        padwright::PreviewShots preview;
        const int pagesStatus = QTest::qExec(&pages, argc, argv);
        return QTest::qExec(&preview, argc, argv) | pagesStatus;
    }
    padwright::WindowTest window;
    padwright::ProfileTest profiles;
    padwright::DesktopTest desktop;
    padwright::PreviewTest preview;
    int failed = QTest::qExec(&window, argc, argv);
    failed += QTest::qExec(&profiles, argc, argv);
    failed += QTest::qExec(&desktop, argc, argv);
    failed += QTest::qExec(&preview, argc, argv);
    padwright::EditingTest editing;
    failed += QTest::qExec(&editing, argc, argv);
    padwright::BinderTest binder;
    failed += QTest::qExec(&binder, argc, argv);
    padwright::ReviewTest review;
    failed += QTest::qExec(&review, argc, argv);
    padwright::TryItTest tryIt;
    failed += QTest::qExec(&tryIt, argc, argv);
    padwright::VersionsTest versions;
    failed += QTest::qExec(&versions, argc, argv);
    return failed;
}
