#pragma once
// The window's own look, painted by its widgets: panels, headings, the small
// buttons of the title band and navigation row, and the label colours. No
// style sheet is used, so the window pays no style-sheet polish at start and
// keeps none of its caches.

#include <algorithm>

#include <QColor>
#include <QPainter>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

namespace padwright {

// The window's yellow: focus rims, notes, the unsaved profile's name.
inline const QColor kFocusYellow(0xff, 0xd2, 0x7a);
// The fonts the window's text asks for: FontFamilies() (ui/qt_text.h).

// The text colour of a label or button.
void SetTextColor(QWidget* w, const QColor& color);
// Its font, bold.
void SetBold(QWidget* w);
// Colour and weight of a label by its "role" property (text, heading, note,
// ...), which stays on the label so that code and tests can find it by role.
// Every other colour of the pages is the desktop's, as the inputs show it.
void SetLabelRole(QLabel* label, const char* role);

// Paints AREA in bands of rows: PAINT(band) once for each band, the painter
// clipped to it. Qt hands a fill of many rows to its thread pool in pieces;
// on a small machine the hand-over costs more than the fill, and a band is
// short enough to be filled where it is painted. The pixels are the same.
template <class Paint>
void PaintInBands(QPainter& p, const QRect& area, Paint&& paint) {
    constexpr int kBandRows = 64;
    for (int top = area.top(); top <= area.bottom(); top += kBandRows) {
        const QRect band(area.left(), top, area.width(), std::min(kBandRows, area.bottom() + 1 - top));
        p.save();
        p.setClipRect(band);
        paint(band);
        p.restore();
    }
}

// A rounded, half-transparent panel with a light-blue rim.
class Panel : public QWidget {
    Q_OBJECT

public:
    explicit Panel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
};

// A panel's heading: white bold text on a blue gradient bar.
class HeadingLabel : public QLabel {
    Q_OBJECT

public:
    HeadingLabel(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// How one kind of small button looks.
struct ButtonLook {
    int padX, padY;  // between the rim and the text
    QColor background, hovered, pressed, rim, text;
    bool focusRim;  // a yellow rim while focused
};
// The dark band buttons with a light-blue rim of the given opacity.
ButtonLook BandLook(int padX, int padY, int rimAlpha, bool focusRim);
inline const ButtonLook kNavLook = BandLook(2, 4, 110, true);
inline const ButtonLook kBandLook = BandLook(10, 2, 140, false);
inline const ButtonLook kToolLook = BandLook(6, 1, 110, true);
// The profile strip's buttons light up while pressed.
inline const ButtonLook kStripLook = [] {
    ButtonLook look = BandLook(6, 1, 110, false);
    look.pressed = QColor(76, 141, 255, 230);
    return look;
}();
// The recovery bar's yellow buttons.
inline const ButtonLook kRecoveryLook{12, 2, kFocusYellow, kFocusYellow,
                                      kFocusYellow, QColor(0xff, 0xf0, 0xc4), QColor(0x1b, 0x14, 0x03),
                                      false};

// What the band's buttons share: the look, bold text, a pointing hand, a
// repaint as the mouse comes and goes, and a size from the text. A
// navigation button can be the current page's, lit blue. Base is
// QPushButton or QToolButton (a menu button, whose text ends in its arrow).
template <class Base>
class BandShape : public Base {
public:
    BandShape(const QString& text, const ButtonLook& look, QWidget* parent);
    void setCurrent(bool current);
    bool isCurrent() const { return current_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override { this->update(); }
    void leaveEvent(QEvent*) override { this->update(); }

private:
    const ButtonLook& look_;
    bool current_ = false;
};

// A small button of the title band, the navigation row or the profile strip.
class BandButton : public BandShape<QPushButton> {
    Q_OBJECT

public:
    using BandShape::BandShape;
};

// The same look for a button that opens a menu.
class BandToolButton : public BandShape<QToolButton> {
    Q_OBJECT

public:
    using BandShape::BandShape;
};

// A rounded rim drawn around a control; the mouse passes through it.
class Rim : public QWidget {
    Q_OBJECT

public:
    Rim(QWidget* parent, const QColor& color, int width);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor color_;
    int width_;
};

// Fills `rect` as a rounded box: the background over all of it, then a rim
// of `width` pixels inside its edge.
void PaintRoundedBox(QPainter& p, const QRectF& rect, double radius, const QBrush& background,
                     const QColor& rim, int width);

}  // namespace padwright
