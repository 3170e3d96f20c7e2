#include "ui/window_main.h"

#include <QApplication>
#include <QStyleFactory>

#include "ui/main_window.h"

namespace padwright {

int RunWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Padwright");
    if (QStyle* style = QStyleFactory::create("Fusion")) QApplication::setStyle(style);
    MainWindow window;
    window.show();
    return app.exec();
}

}  // namespace padwright
