#include "ui/pictures.h"

#include "ui/look.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <cmath>

#include "ui/qt_text.h"

namespace padwright {
namespace {

// Tints of the ten pages (hue, saturation).
constexpr int kPageHues[10] = {214, 200, 188, 30, 268, 330, 4, 156, 14, 240};

// `size` in the window's pixels, with as many of the screen's to each as
// `ratio` says: painted in the first, sharp on the second.
QPixmap Blank(QSize size, qreal ratio) {
    QPixmap pm((QSizeF(size) * ratio).toSize());
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    return pm;
}

// Sized in pixels and not in points, so that text keeps its proportion to the picture whatever the
// screen's resolution setting.
QFont PixelFont(int pixels, bool bold = true) {
    QFont f;
    f.setFamilies(FontFamilies());
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Rows of cells stand 1.5 radii apart, every other row shifted by half a
// cell; the pattern repeats every two rows (78 pixels). One band of it (the
// three rows that reach into a band) is drawn once into a picture and laid
// over the page band after band: an eighth of the work of drawing every cell.
constexpr double kCellRadius = 26;
// Two row steps of 1.5 radii: 2 * 1.5 * 26 = 78. It must follow a change of the radius and stay a
// whole number, or the bands would not join.
constexpr int kBandHeight = 78;

// The repeats of the pattern a band holds at `ratio`: as few as make it a
// whole number of the screen's pixels high, so that bands meet without a seam.
int BandRepeats(qreal ratio) {
    for (int repeats = 1; repeats <= 4; ++repeats) {
        const qreal high = kBandHeight * repeats * ratio;
        if (std::abs(high - std::round(high)) < 0.01) return repeats;
    }
    return 1;
}

// A band `repeats` patterns high, in the screen's pixels at `ratio`.
QImage HexBand(int width, QColor line, qreal ratio, int repeats) {
    QImage band((QSizeF(width, kBandHeight * repeats) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    band.setDevicePixelRatio(ratio);
    band.fill(Qt::transparent);
    QPainter p(&band);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(line, 1));
    p.setBrush(Qt::NoBrush);
    const double r = kCellRadius;
    const double w = std::sqrt(3.0) * r;
    for (int row = 0; row <= 2 * repeats; ++row) {
        for (int col = -1; col * w < width + w; ++col) {
            const double cx = col * w + (row % 2 ? w / 2 : 0);
            const double cy = row * 1.5 * r;
            QPolygonF hex;
            for (int k = 0; k < 6; ++k) {
                const double a = (60.0 * k - 30.0) * M_PI / 180.0;
                hex << QPointF(cx + r * std::cos(a), cy + r * std::sin(a));
            }
            p.drawPolygon(hex);
        }
    }
    return band;
}

// Only the bands that touch `area` are laid (a repaint of a small part). The
// band of the page last drawn is kept for its repaints.
// The band is painted at the ratio of the screen painted on.
void DrawHexGrid(QPainter& p, QSize size, QColor line, const QRect& area) {
    static QImage band;
    static QRgb bandLine = 0;
    static int bandWidth = 0;
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const int repeats = BandRepeats(ratio);
    if (bandWidth != size.width() || bandLine != line.rgba() || band.devicePixelRatio() != ratio || band.isNull()) {
        band = HexBand(size.width(), line, ratio, repeats);
        bandLine = line.rgba();
        bandWidth = size.width();
    }
    const int high = kBandHeight * repeats;
    for (int y = area.top() - area.top() % high; y <= area.bottom() && y < size.height(); y += high) {
        const QRect target = QRect(0, y, size.width(), high) & area;
        const QRectF source = QRectF(target.translated(0, -y));
        p.drawImage(QRectF(target), band,
                    QRectF(source.topLeft() * ratio, source.size() * ratio));
    }
}

// A gamepad silhouette inside `box`.
QPainterPath PadBody(const QRectF& box) {
    // The body is a rounded block across the upper part with two tall ellipses for the grips. The
    // numbers are fractions of the box, so the shape stretches with it.
    const double w = box.width(), h = box.height();
    QPainterPath body;
    body.addRoundedRect(QRectF(box.left() + 0.10 * w, box.top() + 0.08 * h, 0.80 * w, 0.52 * h),
                        0.20 * h, 0.20 * h);
    QPainterPath left;
    left.addEllipse(QRectF(box.left() + 0.02 * w, box.top() + 0.22 * h, 0.34 * w, 0.76 * h));
    QPainterPath right;
    right.addEllipse(QRectF(box.left() + 0.64 * w, box.top() + 0.22 * h, 0.34 * w, 0.76 * h));
    // United into one outline, so that a pen draws no lines where the parts overlap.
    return body.united(left).united(right);
}

void DrawStick(QPainter& p, QPointF c, double r) {
    // The light centre lies up and to the left of the stick's middle, which makes the disc look
    // domed. The smaller flat disc drawn after it is the cap.
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.2);
    g.setColorAt(0, QColor(120, 125, 135));
    g.setColorAt(1, QColor(20, 22, 26));
    p.setPen(QPen(QColor(8, 8, 10), 1));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(40, 42, 48));
    p.drawEllipse(c, r * 0.6, r * 0.6);
}

void DrawDpad(QPainter& p, QPointF c, double s) {
    p.setPen(QPen(QColor(8, 8, 10), 1));
    p.setBrush(QColor(35, 37, 42));
    QPainterPath cross;
    cross.addRect(QRectF(c.x() - s, c.y() - s / 3, 2 * s, 2 * s / 3));
    cross.addRect(QRectF(c.x() - s / 3, c.y() - s, 2 * s / 3, 2 * s));
    // Merging the two bars removes the lines inside the cross. It also keeps the middle filled,
    // which the path's default odd-even rule would leave empty where the bars overlap.
    p.drawPath(cross.simplified());
}

void DrawFaceButtons(QPainter& p, QPointF c, double s, const QColor colors[4]) {
    // The order is top, right, bottom, left, and the colours must come in the same order.
    const QPointF at[4] = {{0, -s}, {s, 0}, {0, s}, {-s, 0}};
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(QColor(8, 8, 10), 1));
        p.setBrush(colors[i]);
        p.drawEllipse(c + at[i], s * 0.45, s * 0.45);
    }
}

void DrawCaption(QPainter& p, const QRectF& area, const QString& text, int pixels) {
    p.setFont(PixelFont(pixels));
    // The dark copy, one pixel down and right, is drawn first so that it stays behind the text as
    // a shadow.
    p.setPen(QColor(0, 0, 0, 160));
    p.drawText(area.translated(1, 1), Qt::AlignCenter, text);
    p.setPen(QColor(235, 242, 255));
    p.drawText(area, Qt::AlignCenter, text);
}

// Both styles share the shell and differ in its colour and in where the controls sit. The shell is
// painted first, since the controls lie on top of it.
void PaintGamepad(QPainter& p, const QRectF& box, bool xboxStyle) {
    const double w = box.width(), h = box.height();
    const QColor shell = xboxStyle ? QColor(40, 150, 70) : QColor(40, 90, 200);
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, shell.lighter(150));
    g.setColorAt(1, shell.darker(180));
    p.setPen(QPen(QColor(5, 8, 14), 1.5));
    p.setBrush(g);
    p.drawPath(PadBody(box));

    // Turns fractions of the box into a point, so that the controls keep their place on the shell
    // at any size.
    auto at = [&](double x, double y) { return QPointF(box.left() + x * w, box.top() + y * h); };
    const double stick = 0.075 * w;
    const QColor face[4] = {QColor(230, 230, 240), QColor(230, 230, 240),
                            QColor(230, 230, 240), QColor(230, 230, 240)};
    // Top yellow, right red, bottom green, left blue, in the order DrawFaceButtons expects.
    const QColor faceX[4] = {QColor(240, 200, 40), QColor(220, 60, 50), QColor(60, 200, 80),
                             QColor(60, 120, 230)};
    if (xboxStyle) {
        DrawStick(p, at(0.26, 0.30), stick);
        DrawDpad(p, at(0.37, 0.55), 0.06 * w);
        DrawStick(p, at(0.63, 0.55), stick);
        DrawFaceButtons(p, at(0.75, 0.30), 0.055 * w, faceX);
    } else {
        DrawDpad(p, at(0.24, 0.30), 0.065 * w);
        DrawFaceButtons(p, at(0.76, 0.30), 0.06 * w, face);
        DrawStick(p, at(0.37, 0.55), stick);
        DrawStick(p, at(0.63, 0.55), stick);
        // The rounded plate in the upper middle belongs to this style alone.
        p.setPen(QPen(QColor(10, 12, 18), 1));
        p.setBrush(QColor(20, 24, 34));
        p.drawRoundedRect(QRectF(at(0.40, 0.12), at(0.60, 0.34)), 4, 4);
    }
}

void PaintKeyboard(QPainter& p, const QRectF& box) {
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, QColor(95, 100, 115));
    g.setColorAt(1, QColor(30, 32, 40));
    p.setPen(QPen(QColor(5, 8, 14), 1.5));
    p.setBrush(g);
    // The body leaves 12 percent of the box free above and 5 percent below, which makes it flatter
    // than a gamepad.
    const QRectF body = box.adjusted(0, box.height() * 0.12, 0, -box.height() * 0.05);
    p.drawRoundedRect(body, 7, 7);

    const int counts[4] = {12, 11, 10, 9};
    const double margin = body.width() * 0.05;
    // Five rows: four of keys and one for the long bar at the bottom.
    const double rowH = (body.height() - 2 * margin) / 5.0;
    p.setPen(QPen(QColor(10, 10, 14), 1));
    for (int row = 0; row < 4; ++row) {
        const double keyW = (body.width() - 2 * margin) / 12.0;
        // Each row moves a further 0.35 of a key to the right and has one key fewer, so it stays
        // within the twelve key widths: the last one ends at 1.05 + 9 = 10.05.
        const double indent = row * keyW * 0.35;
        for (int k = 0; k < counts[row]; ++k) {
            QRectF key(body.left() + margin + indent + k * keyW, body.top() + margin + row * rowH,
                       keyW - 2, rowH - 2);
            p.setBrush(QColor(215, 220, 230));
            p.drawRoundedRect(key, 2, 2);
        }
    }
    const double keyW = (body.width() - 2 * margin) / 12.0;
    // The bar covers key widths 3 to 9, the middle six of twelve. It takes the brush left over
    // from the last key.
    p.drawRoundedRect(QRectF(body.left() + margin + 3 * keyW, body.top() + margin + 4 * rowH,
                             6 * keyW, rowH - 2),
                      2, 2);
}

// Icons of the picture buttons, drawn in white inside `box`.
void PaintButtonIcon(QPainter& p, ButtonPicture which, const QRectF& box) {
    const QPointF c = box.center();
    // Half the shorter side. The icons are drawn in units of s around the centre, so coordinates
    // from -1 to 1 stay inside the box.
    const double s = std::min(box.width(), box.height()) / 2.0;
    p.setPen(QPen(QColor(255, 255, 255), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Icons start as outlines; a case that fills a shape sets its own brush first.
    p.setBrush(Qt::NoBrush);
    switch (which) {
        case ButtonPicture::Donate: {
            QPainterPath heart;
            // The outline starts at the lower tip, runs up round the left lobe to the notch, and
            // comes back round the right lobe.
            heart.moveTo(c.x(), c.y() + 0.8 * s);
            heart.cubicTo(c.x() - 1.1 * s, c.y() - 0.1 * s, c.x() - 0.6 * s, c.y() - 0.95 * s,
                          c.x(), c.y() - 0.4 * s);
            heart.cubicTo(c.x() + 0.6 * s, c.y() - 0.95 * s, c.x() + 1.1 * s, c.y() - 0.1 * s,
                          c.x(), c.y() + 0.8 * s);
            p.setBrush(QColor(255, 255, 255, 230));
            p.drawPath(heart);
            break;
        }
        case ButtonPicture::Generate: {
            QPolygonF bolt;
            bolt << QPointF(c.x() + 0.15 * s, c.y() - 0.95 * s) << QPointF(c.x() - 0.55 * s, c.y() + 0.1 * s)
                 << QPointF(c.x() - 0.05 * s, c.y() + 0.1 * s) << QPointF(c.x() - 0.2 * s, c.y() + 0.95 * s)
                 << QPointF(c.x() + 0.55 * s, c.y() - 0.15 * s) << QPointF(c.x() + 0.05 * s, c.y() - 0.15 * s);
            p.setBrush(QColor(255, 245, 170));
            p.drawPolygon(bolt);
            break;
        }
        case ButtonPicture::Videos: {
            const QRectF screen(c.x() - 0.9 * s, c.y() - 0.65 * s, 1.8 * s, 1.3 * s);
            p.drawRect(screen);
            // Four short marks along both sides suggest film perforations. The last ends at 0.15 +
            // 0.99 + 0.12 = 1.26 s, just inside the frame's height of 1.3 s.
            for (int k = 0; k < 4; ++k) {
                p.drawLine(QPointF(screen.left() + 0.2 * s, screen.top() + (0.15 + 0.33 * k) * s),
                           QPointF(screen.left() + 0.2 * s, screen.top() + (0.15 + 0.33 * k) * s + 0.12 * s));
                p.drawLine(QPointF(screen.right() - 0.2 * s, screen.top() + (0.15 + 0.33 * k) * s),
                           QPointF(screen.right() - 0.2 * s, screen.top() + (0.15 + 0.33 * k) * s + 0.12 * s));
            }
            QPolygonF play;
            play << QPointF(c.x() - 0.25 * s, c.y() - 0.35 * s) << QPointF(c.x() + 0.38 * s, c.y())
                 << QPointF(c.x() - 0.25 * s, c.y() + 0.35 * s);
            p.setBrush(QColor(255, 255, 255));
            p.drawPolygon(play);
            break;
        }
        case ButtonPicture::LocalGuide: {
            QPainterPath book;
            book.moveTo(c.x(), c.y() - 0.55 * s);
            book.quadTo(c.x() - 0.45 * s, c.y() - 0.85 * s, c.x() - 0.95 * s, c.y() - 0.6 * s);
            book.lineTo(c.x() - 0.95 * s, c.y() + 0.7 * s);
            book.quadTo(c.x() - 0.45 * s, c.y() + 0.45 * s, c.x(), c.y() + 0.75 * s);
            book.quadTo(c.x() + 0.45 * s, c.y() + 0.45 * s, c.x() + 0.95 * s, c.y() + 0.7 * s);
            book.lineTo(c.x() + 0.95 * s, c.y() - 0.6 * s);
            book.quadTo(c.x() + 0.45 * s, c.y() - 0.85 * s, c.x(), c.y() - 0.55 * s);
            // The outline is already closed here at the top of the spine; this line adds the fold
            // between the pages.
            book.lineTo(c.x(), c.y() + 0.75 * s);
            p.drawPath(book);
            for (int k = 0; k < 3; ++k) {
                const double y = c.y() - 0.3 * s + k * 0.28 * s;
                p.drawLine(QPointF(c.x() - 0.75 * s, y), QPointF(c.x() - 0.2 * s, y));
                p.drawLine(QPointF(c.x() + 0.2 * s, y), QPointF(c.x() + 0.75 * s, y));
            }
            break;
        }
        case ButtonPicture::WebGuide: {
            p.drawEllipse(c, 0.9 * s, 0.9 * s);
            // A narrower ellipse of the same height reads as a meridian of the globe.
            p.drawEllipse(c, 0.4 * s, 0.9 * s);
            p.drawLine(QPointF(c.x() - 0.9 * s, c.y()), QPointF(c.x() + 0.9 * s, c.y()));
            p.drawLine(QPointF(c.x(), c.y() - 0.9 * s), QPointF(c.x(), c.y() + 0.9 * s));
            // The circle of radius 0.9 s is about 0.78 s wide to each side at a height of 0.45 s,
            // so these parallels end on its edge.
            p.drawLine(QPointF(c.x() - 0.78 * s, c.y() - 0.45 * s), QPointF(c.x() + 0.78 * s, c.y() - 0.45 * s));
            p.drawLine(QPointF(c.x() - 0.78 * s, c.y() + 0.45 * s), QPointF(c.x() + 0.78 * s, c.y() + 0.45 * s));
            break;
        }
    }
}

}  // namespace

// The gradients are laid out over the whole size and only the filling is limited to the area, so a
// partial repaint matches what is already on the screen.
void DrawPageBackground(QPainter& p, QSize size, int pageIndex, const QRect& area) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Cutting the area to the page also keeps its top from being negative, as DrawHexGrid needs.
    const QRect part = area & QRect(QPoint(0, 0), size);
    // The tints repeat after ten pages, so a higher index stays within the table. The index must
    // not be negative.
    const int hue = kPageHues[pageIndex % 10];
    QLinearGradient g(0, 0, size.width() * 0.3, size.height());
    // These three colours are opaque and cover the whole part. PageWidget depends on that, because
    // Qt clears nothing beneath it.
    g.setColorAt(0, QColor::fromHsv(hue, 170, 70));
    g.setColorAt(0.55, QColor::fromHsv(hue, 150, 32));
    g.setColorAt(1, QColor::fromHsv(hue, 120, 12));
    p.fillRect(part, g);
    DrawHexGrid(p, size, QColor::fromHsv(hue, 120, 150, 22), part);

    // A soft light from the upper right.
    QRadialGradient glow(QPointF(size.width() * 0.82, size.height() * 0.1), size.width() * 0.55);
    glow.setColorAt(0, QColor::fromHsv(hue, 90, 255, 55));
    glow.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(part, glow);
    p.restore();
}

void PaintTitleBanner(QPainter& p, const QRect& area, const QString& title, const QRect& clear) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    g.setColorAt(0, QColor(10, 14, 24, 235));
    g.setColorAt(1, QColor(24, 36, 60, 235));
    p.fillRect(area, g);
    QLinearGradient line(area.left(), 0, area.right(), 0);
    line.setColorAt(0, QColor(60, 160, 255, 0));
    line.setColorAt(0.5, QColor(120, 210, 255, 255));
    line.setColorAt(1, QColor(60, 160, 255, 0));
    p.fillRect(QRect(area.left(), area.bottom() - 1, area.width(), 2), line);

    QFont f = PixelFont(area.height() * 11 / 20);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    QRect text = area;
    const int wide = QFontMetrics(f).horizontalAdvance(title) + 6;
    const int middle = area.center().x();
    if (middle - wide / 2 < clear.left() || middle + wide / 2 > clear.right()) {
        text = clear;
        const int room = std::max(1, clear.width() - 8);
        f.setPixelSize(std::max(8, f.pixelSize() * room / wide));
        f.setLetterSpacing(QFont::AbsoluteSpacing, f.pixelSize() >= 18 ? 4 : 2);
    }
    p.setFont(f);
    for (int k = 3; k >= 1; --k) {
        p.setPen(QColor(70, 170, 255, 40));
        p.drawText(text.adjusted(-k, -k, k, k), Qt::AlignCenter, title);
    }
    p.setPen(QColor(235, 245, 255));
    p.drawText(text, Qt::AlignCenter, title);
    p.restore();
}

QPixmap PaintControllerPicture(Logo logo, QSize size, qreal ratio) {
    QPixmap pm = Blank(size, ratio);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(0, 0, size.width(), size.height());
    const QRectF drawing = all.adjusted(4, 2, -4, -size.height() * 0.26);
    const QRectF caption(0, size.height() * 0.76, size.width(), size.height() * 0.24);
    switch (logo) {
        case Logo::PlayStation:
            PaintGamepad(p, drawing, false);
            DrawCaption(p, caption, "PS4", size.height() / 6);
            break;
        case Logo::Xbox:
            PaintGamepad(p, drawing, true);
            DrawCaption(p, caption, "XB1", size.height() / 6);
            break;
        case Logo::Keyboard:
            PaintKeyboard(p, drawing);
            DrawCaption(p, caption, "KEYBOARD", size.height() / 6);
            break;
    }
    return pm;
}

QPixmap PaintButtonPicture(ButtonPicture which, QSize size, qreal ratio) {
    const PictureButtonLook& button = kPictureButtons[static_cast<std::size_t>(which)];
    const struct {
        QColor color;
        QString title, subtitle;
    } look{QColor(button.red, button.green, button.blue), Q(button.title), Q(button.subtitle)};

    QPixmap pm = Blank(size, ratio);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(0, 0, size.width(), size.height()).adjusted(1, 1, -1, -1);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, look.color.lighter(145));
    g.setColorAt(0.5, look.color);
    g.setColorAt(1, look.color.darker(190));
    p.setPen(QPen(QColor(0, 0, 0, 200), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(r, 10, 10);
    // Gloss on the upper half.
    QLinearGradient gloss(r.topLeft(), QPointF(r.left(), r.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, 90));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRoundedRect(QRectF(r.left() + 3, r.top() + 3, r.width() - 6, r.height() / 2 - 3), 8, 8);

    const double iconSide = r.height() * 0.62;
    const QRectF icon(r.left() + r.height() * 0.22, r.center().y() - iconSide / 2, iconSide, iconSide);
    PaintButtonIcon(p, which, icon);

    const QRectF text(icon.right() + 8, r.top(), r.right() - icon.right() - 14, r.height());
    p.setFont(PixelFont(static_cast<int>(r.height() * 0.26)));
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRectF(text.left(), r.top() + r.height() * 0.10, text.width(), r.height() * 0.44),
               Qt::AlignHCenter | Qt::AlignBottom, look.title);
    p.setFont(PixelFont(static_cast<int>(r.height() * 0.15), false));
    p.setPen(QColor(255, 255, 255, 215));
    p.drawText(QRectF(text.left(), r.top() + r.height() * 0.58, text.width(), r.height() * 0.30),
               Qt::AlignHCenter | Qt::AlignTop, look.subtitle);
    return pm;
}

namespace {

// The program's icon as shapes on a square tile of `side` pixels: one drawing
// for the window, the installed PNGs and the SVG.
const QColor kIconTop(60, 170, 255);
// Also the colour of the two buttons on the pad, which therefore look like holes in it.
const QColor kIconBottom(20, 40, 110);
const QColor kIconPad(235, 245, 255);

// Holds geometry without colours, which the pixel and the SVG version add in the same way.
struct IconShapes {
    QRectF tile;
    double corner;
    QPainterPath pad;
    QPointF buttons[2];
    double buttonRadius;
};

// Everything but the one-pixel margin of the tile scales with the side. For 256 the corner radius
// is 51.2, and the buttons have a radius of 15.36 and stand at x 92.16 and 163.84.
IconShapes IconShapesFor(double side) {
    const QRectF r(0, 0, side, side);
    return {r.adjusted(1, 1, -1, -1),
            side * 0.2,
            PadBody(r.adjusted(side * 0.12, side * 0.3, -side * 0.12, -side * 0.18)),
            {QPointF(side * 0.36, side * 0.5), QPointF(side * 0.64, side * 0.5)},
            side * 0.06};
}

// Two decimals with trailing zeros cut: 12.50 becomes 12.5 and 100.00 becomes 100. The zeros of a
// whole number survive because there are always decimals after them to match first.
QString SvgNumber(double v) { return QString::number(v, 'f', 2).remove(QRegularExpression("\\.?0+$")); }

// Qt stores a cubic curve as a CurveTo element followed by two data elements. Writing C before the
// first point alone gives the three points that the SVG command takes.
QString SvgPathData(const QPainterPath& path) {
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString point = SvgNumber(e.x) + " " + SvgNumber(e.y);
        switch (e.type) {
            case QPainterPath::MoveToElement: parts << "M" + point; break;
            case QPainterPath::LineToElement: parts << "L" + point; break;
            case QPainterPath::CurveToElement: parts << "C" + point; break;
            case QPainterPath::CurveToDataElement: parts << point; break;
        }
    }
    return parts.join(' ');
}

}  // namespace

QImage PaintAppIcon(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const IconShapes shapes = IconShapesFor(side);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(QPointF(0, 0), QPointF(side, side));
    g.setColorAt(0, kIconTop);
    g.setColorAt(1, kIconBottom);
    // No outlines, as the SVG shapes have no stroke either.
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(shapes.tile, shapes.corner, shapes.corner);
    p.setBrush(kIconPad);
    p.drawPath(shapes.pad);
    // The buttons must be drawn after the pad they lie on; the SVG keeps the same order.
    p.setBrush(kIconBottom);
    for (const QPointF& c : shapes.buttons) p.drawEllipse(c, shapes.buttonRadius, shapes.buttonRadius);
    return image;
}

// Writes the icon in units of a 256 tile. The gradient runs from corner to corner in those units,
// as in PaintAppIcon, and a change to the drawing there must be made here as well.
QByteArray AppIconSvg() {
    const int side = 256;
    const IconShapes shapes = IconShapesFor(side);
    QString svg;
    QTextStream out(&svg);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << side << "\" height=\"" << side
        << "\" viewBox=\"0 0 " << side << " " << side << "\">\n"
        << "  <defs>\n"
        << "    <linearGradient id=\"tile\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"" << side
        << "\" y2=\"" << side << "\">\n"
        << "      <stop offset=\"0\" stop-color=\"" << kIconTop.name() << "\"/>\n"
        << "      <stop offset=\"1\" stop-color=\"" << kIconBottom.name() << "\"/>\n"
        << "    </linearGradient>\n"
        << "  </defs>\n"
        << "  <rect x=\"" << SvgNumber(shapes.tile.x()) << "\" y=\"" << SvgNumber(shapes.tile.y()) << "\" width=\""
        << SvgNumber(shapes.tile.width()) << "\" height=\"" << SvgNumber(shapes.tile.height()) << "\" rx=\""
        << SvgNumber(shapes.corner) << "\" fill=\"url(#tile)\"/>\n"
        << "  <path fill=\"" << kIconPad.name() << "\" fill-rule=\""
        << (shapes.pad.fillRule() == Qt::WindingFill ? "nonzero" : "evenodd") << "\" d=\""
        << SvgPathData(shapes.pad) << "\"/>\n";
    for (const QPointF& c : shapes.buttons)
        out << "  <circle cx=\"" << SvgNumber(c.x()) << "\" cy=\"" << SvgNumber(c.y()) << "\" r=\""
            << SvgNumber(shapes.buttonRadius) << "\" fill=\"" << kIconBottom.name() << "\"/>\n";
    out << "</svg>\n";
    // The stream is still alive when the string is read, so anything it holds is pushed out first.
    out.flush();
    return svg.toUtf8();
}

QIcon WindowIcon() {
    QIcon icon;
    // Each size is drawn from the shapes and not scaled down from a larger picture, which keeps
    // the edges crisp in small icons.
    for (int side : {16, 32, 48, 64, 128}) icon.addPixmap(QPixmap::fromImage(PaintAppIcon(side)));
    return icon;
}

}  // namespace padwright
