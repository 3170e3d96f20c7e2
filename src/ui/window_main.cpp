#include "ui/window_main.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QStyleFactory>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "ui/main_window.h"
#include "ui/profiles.h"

namespace padwright {

namespace {

[[noreturn]] void NoDisplay() {
    std::fputs("padwright: no display to open the window on; 'padwright generate' works without one\n", stderr);
    std::fflush(stderr);
    std::_Exit(2);
}

// Qt's messages while it looks for a display are held back: when it finds
// none, the player reads one line of ours instead of Qt's and an abort.
QStringList* heldBack = nullptr;
void HoldBack(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) NoDisplay();
    heldBack->append(text);
}

}  // namespace

void DescribeApplication() {
    QApplication::setApplicationName("Padwright");
    QApplication::setApplicationVersion(PADWRIGHT_VERSION);
    // Lets the desktop match the window to the installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(PADWRIGHT_APP_ID);
}

void OpenWhenShown(MainWindow& window, const QString& profile) {
    QTimer::singleShot(0, &window, [&window, profile] { window.profiles().open(profile); });
}

int RunWindow(int argc, char** argv, const char* profile) {
    // Without a platform named, Qt on Linux needs an X or Wayland display.
    if (!platform::DisplayAvailable()) NoDisplay();
    QStringList held;
    heldBack = &held;
    const QtMessageHandler previous = qInstallMessageHandler(HoldBack);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    heldBack = nullptr;
    for (const QString& line : held) std::fprintf(stderr, "%s\n", qPrintable(line));
    DescribeApplication();
    if (QStyle* style = QStyleFactory::create("Fusion")) QApplication::setStyle(style);
    MainWindow window;
    window.show();
    if (*profile) OpenWhenShown(window, QString::fromUtf8(profile));
    return app.exec();
}

}  // namespace padwright
