// Runs the window tests on the offscreen platform; with PADWRIGHT_PAGE_SHOTS
// set to a folder it instead saves a picture of every page there (run it on a
// display, e.g. under xvfb-run).
#include <QApplication>
#include <QtTest>

#include "preview_tests.h"
#include "window_tests.h"

int main(int argc, char** argv) {
    const bool shots = qEnvironmentVariableIsSet("PADWRIGHT_PAGE_SHOTS");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !shots) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (shots) {
        padwright::PageShots pages;
        padwright::PreviewShots preview;
        const int pagesStatus = QTest::qExec(&pages, argc, argv);
        return QTest::qExec(&preview, argc, argv) | pagesStatus;
    }
    padwright::WindowTest window;
    padwright::PreviewTest preview;
    const int windowStatus = QTest::qExec(&window, argc, argv);
    return QTest::qExec(&preview, argc, argv) | windowStatus;
}
