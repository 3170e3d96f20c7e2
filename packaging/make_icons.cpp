// Writes the program's icon for installing: PNGs at 48, 128 and 256 pixels and
// an SVG, all from the drawing the window uses.
//   padwright_icon_maker FOLDER NAME   writes FOLDER/NAME-48.png … and FOLDER/NAME.svg
#include <QDir>
#include <QFile>
#include <cstdio>

#include "ui/pictures.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: padwright_icon_maker FOLDER NAME\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);
    if (!folder.mkpath(".")) {
        std::fprintf(stderr, "padwright_icon_maker: cannot make %s\n", argv[1]);
        return 1;
    }
    for (int side : {48, 128, 256}) {
        const QString file = folder.filePath(QString("%1-%2.png").arg(name).arg(side));
        if (!padwright::PaintAppIcon(side).save(file, "PNG")) {
            std::fprintf(stderr, "padwright_icon_maker: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    QFile svg(folder.filePath(name + ".svg"));
    if (!svg.open(QIODevice::WriteOnly) || svg.write(padwright::AppIconSvg()) < 0 || !svg.flush()) {
        std::fprintf(stderr, "padwright_icon_maker: cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    return 0;
}
