/*
 * Checks where the local guide is looked for, how the application icon is drawn and what the
 * application calls itself. The icon exists as painted images and as SVG text; a small reader here
 * paints the SVG with QPainter, and the results are compared pixel by pixel within a tolerance.
 * That reader knows just a handful of elements and path commands and reports anything else as a
 * problem, so a change to the SVG writer may need a matching change here. The guide test works in
 * a temporary folder laid out like an installation.
 */
#include "desktop_tests.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <vector>

#include "ui/main_window.h"
#include "ui/pictures.h"
#include "ui/window_main.h"

namespace padwright {
namespace {

// Creates a small file along with its missing parent folders. False means the folder, the file or
// the write failed, so a test can stop before it blames the lookup.
bool Touch(const QString& file) {
    if (!QDir().mkpath(QFileInfo(file).path())) return false;
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write("<html></html>") > 0;
}

// Path data as the icon's SVG writes it: absolute M, L and C commands.
QPainterPath ParsePathData(const QString& d, bool& ok) {
    QPainterPath path;
    ok = true;
    // Splits at white space and also just before a command letter, without consuming the letter:
    // "M10 20L30 40" becomes M10, 20, L30, 40. Commas do not separate, so "10,20" fails as a
    // number and clears ok.
    const QStringList tokens = d.split(QRegularExpression("\\s+|(?=[MLC])"), Qt::SkipEmptyParts);
    QChar command;
    std::vector<double> numbers;
    // Draws the command collected so far, once its numbers are complete. The count must fit
    // exactly: C with twelve numbers, which SVG allows as two curves, is refused here. On the
    // first call no command has been read yet, and nothing is drawn.
    auto flush = [&] {
        if (command == 'M' && numbers.size() == 2) path.moveTo(numbers[0], numbers[1]);
        else if (command == 'L' && numbers.size() == 2) path.lineTo(numbers[0], numbers[1]);
        else if (command == 'C' && numbers.size() == 6)
            path.cubicTo(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]);
        else if (!command.isNull()) ok = false;
        numbers.clear();
    };
    for (QString t : tokens) {
        if (t[0].isLetter()) {
            flush();
            command = t[0];
            // The letter may stand alone or be joined to its first number. "M" leaves nothing and
            // the loop moves on, while "M10" leaves 10 to be read below.
            t.remove(0, 1);
            if (t.isEmpty()) continue;
        }
        bool number = false;
        numbers.push_back(t.toDouble(&number));
        ok = ok && number;
    }
    // No letter follows the last command, so it is still waiting to be drawn.
    flush();
    return path;
}

// A missing attribute reads as 0, since an empty text converts to 0; this suits SVG coordinates,
// whose default is 0 too.
double Attr(const QXmlStreamReader& xml, const char* name) {
    return xml.attributes().value(QString::fromLatin1(name)).toDouble();
}

// Paints the icon's SVG (the elements it writes) at its own size.
QImage PaintSvg(const QByteArray& svg, QString& problem) {
    QXmlStreamReader xml(svg);
    QImage image;
    QPainter p;
    // Filled in as the reader passes the gradient and its stops, then used as the brush of the
    // rectangle. The gradient therefore has to come before the rectangle in the SVG, and its
    // coordinates are taken as image pixels.
    QLinearGradient tile;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QStringView tag = xml.name();
        if (tag == u"svg") {
            const QString box = xml.attributes().value("viewBox").toString();
            const QStringList parts = box.split(' ');
            if (parts.size() != 4) {
                problem = "viewBox " + box;
                return {};
            }
            // Width and height are the third and fourth numbers: "0 0 256 256" gives a 256 by 256
            // image. The painter starts here, so the svg element must precede every shape.
            image = QImage(parts[2].toInt(), parts[3].toInt(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            p.begin(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
        } else if (tag == u"linearGradient") {
            tile = QLinearGradient(Attr(xml, "x1"), Attr(xml, "y1"), Attr(xml, "x2"), Attr(xml, "y2"));
        } else if (tag == u"stop") {
            tile.setColorAt(Attr(xml, "offset"), QColor(xml.attributes().value("stop-color").toString()));
        } else if (tag == u"rect") {
            p.setBrush(tile);
            p.drawRoundedRect(QRectF(Attr(xml, "x"), Attr(xml, "y"), Attr(xml, "width"), Attr(xml, "height")),
                              Attr(xml, "rx"), Attr(xml, "rx"));
        } else if (tag == u"path") {
            bool ok = false;
            QPainterPath path = ParsePathData(xml.attributes().value("d").toString(), ok);
            if (!ok || path.isEmpty()) {
                problem = "path data";
                return {};
            }
            // Set in both cases because the defaults differ: a QPainterPath starts with the
            // odd-even rule, while SVG without the attribute means nonzero.
            path.setFillRule(xml.attributes().value("fill-rule") == u"evenodd" ? Qt::OddEvenFill
                                                                                : Qt::WindingFill);
            p.setBrush(QColor(xml.attributes().value("fill").toString()));
            p.drawPath(path);
        } else if (tag == u"circle") {
            p.setBrush(QColor(xml.attributes().value("fill").toString()));
            p.drawEllipse(QPointF(Attr(xml, "cx"), Attr(xml, "cy")), Attr(xml, "r"), Attr(xml, "r"));
        } else if (tag != u"defs") {
            // An element this reader cannot paint stops the test by name; skipping it would only
            // show up later as unexplained differing pixels.
            problem = "unexpected element " + tag.toString();
            return {};
        }
    }
    // The loop also ends on malformed XML, because atEnd() is true after an error, so a half-read
    // drawing must be told from a finished one.
    if (xml.hasError()) problem = xml.errorString();
    return image;
}

// Pixels whose colour differs by more than `tolerance` in any channel.
int DifferingPixels(const QImage& a, const QImage& b, int tolerance) {
    // Walks the size of the first image, so both must be equally large. A pixel counts once
    // however many channels differ: with a tolerance of 6, red 100 against 106 passes and 100
    // against 107 counts.
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
            if (std::abs(qRed(pa) - qRed(pb)) > tolerance || std::abs(qGreen(pa) - qGreen(pb)) > tolerance ||
                std::abs(qBlue(pa) - qBlue(pb)) > tolerance || std::abs(qAlpha(pa) - qAlpha(pb)) > tolerance)
                ++differing;
        }
    return differing;
}

}  // namespace

void DesktopTest::guideBesideOrInstalled() {
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString bin = root.filePath("usr/bin");
    const QString beside = bin + "/guide.html";
    const QString installed = root.filePath("usr/share/padwright/guide.html");
    QVERIFY(QDir().mkpath(bin));

    QCOMPARE(LocalGuideFile(bin), beside);  // neither: the build folder's place
    QVERIFY(Touch(installed));
    QCOMPARE(LocalGuideFile(bin), installed);
    // A trailing slash on the folder must not change the answer.
    QCOMPARE(LocalGuideFile(bin + "/"), installed);
    QVERIFY(Touch(beside));
    QCOMPARE(LocalGuideFile(bin), beside);  // a build folder's own guide wins
}

void DesktopTest::iconPngIsTheWindowIcon() {
    const QIcon icon = WindowIcon();
    for (int side : {48, 128}) {
        const QImage png = PaintAppIcon(side);
        QCOMPARE(png.size(), QSize(side, side));
        QCOMPARE(qAlpha(png.pixel(0, 0)), 0);                   // rounded corner
        QCOMPARE(qAlpha(png.pixel(side / 2, side / 2)), 255);   // the pad
        QCOMPARE(qAlpha(png.pixel(side / 2, side / 8)), 255);   // the tile above it
        // QImage's comparison also looks at the format, so the pixmap's image is brought to the
        // format of the painted one before they are compared.
        const QImage shown = icon.pixmap(QSize(side, side)).toImage().convertToFormat(png.format());
        QCOMPARE(shown, png);
    }
    // Sizes of the same drawing: the 256 one scaled down is close to the 48 one
    // inside the tile's one-pixel rim (edges blur in scaling; a moved or
    // recoloured shape differs a lot).
    const QRect inside(2, 2, 44, 44);
    const QImage big = PaintAppIcon(256).scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int differing = DifferingPixels(big.copy(inside), PaintAppIcon(48).copy(inside), 48);
    // 48 * 48 / 20 is 115 in whole numbers, out of the 44 * 44 = 1936 pixels compared.
    QVERIFY2(differing < 48 * 48 / 20, qPrintable(QString("%1 pixels differ").arg(differing)));
}

void DesktopTest::iconSvgIsTheSameDrawing() {
    const QByteArray svg = AppIconSvg();
    QString problem;
    const QImage painted = PaintSvg(svg, problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Checked before the pixels are counted, since the count relies on equal sizes.
    QCOMPARE(painted.size(), QSize(256, 256));
    const int differing = DifferingPixels(painted, PaintAppIcon(256), 6);
    QVERIFY2(differing < 100, qPrintable(QString("%1 pixels differ").arg(differing)));
}

void DesktopTest::applicationNamesItsDesktopEntry() {
    // These names belong to the whole process, so they are kept here and put back at the end for
    // the tests that run after this one.
    const QString name = QCoreApplication::applicationName();
    const QString version = QCoreApplication::applicationVersion();
    const QString desktop = QGuiApplication::desktopFileName();
    DescribeApplication();
    QCOMPARE(QGuiApplication::desktopFileName(), QString(PADWRIGHT_APP_ID));
    QCOMPARE(QCoreApplication::applicationVersion(), QString(PADWRIGHT_VERSION));
    QCOMPARE(QCoreApplication::applicationName(), QString("Padwright"));
    // At least three parts joined by dots, the last of which may have capitals: "org.example.App"
    // matches, "org.App" does not, nor does an id with a hyphen.
    QVERIFY(QRegularExpression("^[a-z]+(\\.[a-z][a-z0-9]*)+\\.[A-Za-z][A-Za-z0-9]*$")
                .match(PADWRIGHT_APP_ID)
                .hasMatch());
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(version);
    QGuiApplication::setDesktopFileName(desktop);
}

}  // namespace padwright
