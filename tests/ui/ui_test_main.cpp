// Runs the window tests on the offscreen platform, whose screen is 1600x1000
// (PADWRIGHT_TEST_SCREEN=WxH for another); with PADWRIGHT_PAGE_SHOTS set to
// a folder it instead saves a picture of every page there (run it on a
// display, e.g. under xvfb-run); with PADWRIGHT_SCREEN_TESTS set it runs only
// the tests of the window on the screen it has (tests/ui/on_display.sh
// --screen WxH, or offscreen). The state folder (recovery copy, recent
// profiles, versions), the settings (the window's size and place) and the cache folder
// (pictures) point into a scratch folder, never at the user's own.
#include <QApplication>
#include <QFile>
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
#include "screen_tests.h"
#include "window_tests.h"

int main(int argc, char** argv) {
    const bool shots = qEnvironmentVariableIsSet("PADWRIGHT_PAGE_SHOTS");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !shots) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir state;
    if (!state.isValid()) return 1;
    qputenv("XDG_DATA_HOME", state.path().toUtf8());
    qputenv("XDG_CACHE_HOME", state.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (state.path() + "/config").toUtf8());
    // The offscreen screen: as large as a desktop's, not the plugin's 800x600.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        const QByteArray size = qEnvironmentVariableIsSet("PADWRIGHT_TEST_SCREEN") ? qgetenv("PADWRIGHT_TEST_SCREEN")
                                                                                     : QByteArray("1600x1000");
        const QList<QByteArray> sides = size.split('x');
        if (sides.size() != 2) return 1;
        QFile config(state.path() + "/screen.json");
        if (!config.open(QIODevice::WriteOnly)) return 1;
        config.write("{\"screens\": [{\"name\": \"tests\", \"x\": 0, \"y\": 0, \"width\": " + sides[0] +
                     ", \"height\": " + sides[1] + ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}");
        config.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toUtf8());
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("PadwrightTests");
    if (shots) {
        padwright::PageShots pages;
        padwright::PreviewShots preview;
        const int pagesStatus = QTest::qExec(&pages, argc, argv);
        return QTest::qExec(&preview, argc, argv) | pagesStatus;
    }
    padwright::ScreenTest screen;
    if (qEnvironmentVariableIsSet("PADWRIGHT_SCREEN_TESTS")) return QTest::qExec(&screen, argc, argv);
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
    failed += QTest::qExec(&screen, argc, argv);
    return failed;
}
