#include "ui/window_main.h"

#include <QApplication>
#include <QString>
#include <QStyleFactory>
#include <QTimer>

#include "ui/main_window.h"
#include "ui/profiles.h"

namespace padwright {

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
    QApplication app(argc, argv);
    DescribeApplication();
    if (QStyle* style = QStyleFactory::create("Fusion")) QApplication::setStyle(style);
    MainWindow window;
    window.show();
    if (*profile) OpenWhenShown(window, QString::fromLocal8Bit(profile));
    return app.exec();
}

}  // namespace padwright
