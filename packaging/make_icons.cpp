// Writes the program's icon for installing: PNGs at 48, 128 and 256 pixels, an
// SVG, and the Windows icon (NAME.ico: 16 to 256 pixels, each a PNG), all from
// the drawing the window uses.
//   padwright_icon_maker FOLDER NAME   writes FOLDER/NAME-48.png …, FOLDER/NAME.svg and FOLDER/NAME.ico
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "ui/pictures.h"

namespace {

// An ICO file whose images are PNGs, as Windows reads them since Vista.
QByteArray WindowsIcon() {
    const int sides[] = {16, 24, 32, 48, 64, 128, 256};
    const int count = static_cast<int>(std::size(sides));
    QByteArray header, images;
    auto put16 = [](QByteArray& to, int v) { to.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); };
    auto put32 = [&](QByteArray& to, int v) { put16(to, v & 0xffff); put16(to, (v >> 16) & 0xffff); };
    put16(header, 0);
    put16(header, 1);  // an icon
    put16(header, count);
    const int first = 6 + 16 * count;
    for (int side : sides) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        padwright::PaintAppIcon(side).save(&buffer, "PNG");
        header.append(char(side == 256 ? 0 : side)).append(char(side == 256 ? 0 : side));  // 0 stands for 256
        header.append(char(0)).append(char(0));                                             // no palette
        put16(header, 1);   // planes
        put16(header, 32);  // bits a pixel
        put32(header, static_cast<int>(png.size()));
        put32(header, first + static_cast<int>(images.size()));
        images.append(png);
    }
    return header + images;
}

}  // namespace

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
    QFile ico(folder.filePath(name + ".ico"));
    if (!ico.open(QIODevice::WriteOnly) || ico.write(WindowsIcon()) < 0 || !ico.flush()) {
        std::fprintf(stderr, "padwright_icon_maker: cannot write %s\n", qPrintable(ico.fileName()));
        return 1;
    }
    return 0;
}
