// The smallest Qt Widgets window, the yardstick of the window's start-up: one
// label with the window's caption, at the window's fixed size.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label("Vurn Padwright Vantorix Edition v1.00");
    label.setWindowTitle(label.text());
    label.setFixedSize(1366, 836);
    label.show();
    return app.exec();
}
