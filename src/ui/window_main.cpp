#include "ui/window_main.h"

#include <QApplication>
#include <QStyleFactory>

#include "ui/main_window.h"

namespace padwright {

void DescribeApplication() {
    QApplication::setApplicationName("Padwright");
    QApplication::setApplicationVersion(PADWRIGHT_VERSION);
    // Lets the desktop match the window to the installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(PADWRIGHT_APP_ID);
}

int RunWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    DescribeApplication();
    if (QStyle* style = QStyleFactory::create("Fusion")) QApplication::setStyle(style);
    MainWindow window;
    window.show();
    return app.exec();
}

}  // namespace padwright
