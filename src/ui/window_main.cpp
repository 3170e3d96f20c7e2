#include "ui/window_main.h"

#include <QApplication>
#include <QWidget>

namespace padwright {

int RunWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    return app.exec();
}

}  // namespace padwright
