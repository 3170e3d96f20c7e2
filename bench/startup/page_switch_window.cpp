// The yardstick of the window's page switch: the smallest Qt window with ten
// stacked pages of one label each, window-sized and each of its own colour,
// and a row of ten buttons over them where the window's navigation buttons
// stand, each showing its page.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Vurn Padwright Vantorix Edition v1.00");
    window.setFixedSize(1366, 836);
    auto* pages = new QStackedWidget(&window);
    pages->setGeometry(window.rect());
    for (int i = 0; i < 10; ++i) {
        auto* label = new QLabel(QString("Page %1").arg(i), pages);
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, QColor::fromHsv(i * 36, 120, 200));
        label->setPalette(palette);
        pages->addWidget(label);
    }
    // The navigation row's ten equal slots: 10 pixels in from each side,
    // 4 apart, 6 under the title band.
    const int width = (1366 - 20 - 9 * 4) / 10;
    for (int i = 0; i < 10; ++i) {
        auto* button = new QPushButton(QString("PAGE %1").arg(i), &window);
        button->setGeometry(10 + i * (width + 4), 48, width, 25);
        QObject::connect(button, &QPushButton::clicked, pages, [pages, i] { pages->setCurrentIndex(i); });
    }
    window.show();
    return app.exec();
}
