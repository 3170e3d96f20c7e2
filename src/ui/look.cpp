/*
 * Paints the window's panels, headings, buttons and rims, and sets label colours and fonts through
 * palettes. The boxes all come from PaintRoundedBox(), called in each widget's paintEvent(). A
 * heading paints its box and lets QLabel draw the text over it, while the buttons draw their text
 * themselves. Buttons work out their colours from a ButtonLook and their present state at each
 * paint, so a change of state needs no more than an update().
 */
#include "ui/look.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <cstring>
#include <type_traits>

namespace padwright {
namespace {

struct LabelLook {
    const char* role;
    QColor color;
    bool bold;
    int pixelSize;  // 0: the page's
};
const LabelLook kLabelLooks[] = {
    {"text", QColor(0xe6, 0xed, 0xf9), false, 0},
    {"heading", QColor(0xff, 0xff, 0xff), true, 0},     {"subheading", QColor(0x9f, 0xd2, 0xff), true, 0},
    {"rowHeading", QColor(0xc8, 0xe4, 0xff), true, 0},  {"note", kFocusYellow, false, 10},
    {"pageNote", QColor(0xff, 0xe6, 0xa6), true, 11},   {"creditHeading", QColor(0x9f, 0xd2, 0xff), true, 0},
    {"plus", QColor(0x9f, 0xd2, 0xff), true, 0},
};

}  // namespace

// The values follow the order of ButtonLook's fields. Pressed is the same as hovered, so a look
// that should answer to a press has to replace it afterwards.
ButtonLook BandLook(int padX, int padY, int rimAlpha, bool focusRim) {
    const QColor hovered(50, 90, 160, 230);
    return {padX,    padY, QColor(20, 34, 60, 210), hovered, hovered, QColor(110, 170, 255, rimAlpha),
            QColor(0xdc, 0xe8, 0xff), focusRim};
}

void SetBold(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// Labels draw their text with WindowText and buttons with ButtonText; setting both serves either
// kind.
void SetTextColor(QWidget* w, const QColor& color) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::ButtonText, color);
    w->setPalette(pal);
}

void PaintRoundedBox(QPainter& p, const QRectF& rect, double radius, const QBrush& background, const QColor& rim,
                     int width) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath outer;
    outer.addRoundedRect(rect, radius, radius);
    p.fillPath(outer, background);
    // A pen is centred on its line, so the line is moved in by half the width to keep the rim
    // inside the box. For width 2 and radius 3, it is inset by 1 with radius 2. Width 0 leaves the
    // fill alone.
    if (width > 0) {
        const double half = width / 2.0;
        p.setPen(QPen(rim, width));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(rect.adjusted(half, half, -half, -half), radius - half, radius - half);
    }
    p.restore();
}

// A role that is not in the table is still stored as the property, but leaves colour and font as
// they were.
void SetLabelRole(QLabel* label, const char* role) {
    label->setProperty("role", role);
    for (const LabelLook& look : kLabelLooks) {
        if (std::strcmp(look.role, role) != 0) continue;
        SetTextColor(label, look.color);
        QFont f = label->font();
        f.setBold(look.bold);
        if (look.pixelSize) f.setPixelSize(look.pixelSize);
        label->setFont(f);
    }
}

Panel::Panel(QWidget* parent) : QWidget(parent) {
    setProperty("role", "panel");
    // The rim's pixel, as a frame's width.
    setContentsMargins(1, 1, 1, 1);
}

void Panel::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // Each band draws the whole box from rect(), not from the band, so corners and rim meet across
    // bands. An area of 150 rows is painted as 64, 64 and 22; the bands must not overlap, or the
    // half-transparent fill would be blended twice there.
    PaintInBands(p, event->rect(), [&](const QRect&) {
        PaintRoundedBox(p, rect(), 6, QColor(6, 12, 24, 200), QColor(110, 170, 255, 120), 1);
    });
}

HeadingLabel::HeadingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    SetLabelRole(this, "heading");
    setAlignment(Qt::AlignCenter);
    // Rim and padding around the text.
    setContentsMargins(7, 3, 7, 3);
}

void HeadingLabel::paintEvent(QPaintEvent* event) {
    {
        // The block closes this painter before QLabel opens its own on the same widget.
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0x3d, 0x74, 0xdd));
        g.setColorAt(1, QColor(0x17, 0x34, 0x70));
        PaintRoundedBox(p, rect(), 4, g, QColor(0x6f, 0xa4, 0xff), 1);
    }
    QLabel::paintEvent(event);
}

// The look is kept by reference, so it must outlive the button: pass one of the constants, not a
// temporary.
template <class Base>
BandShape<Base>::BandShape(const QString& text, const ButtonLook& look, QWidget* parent)
    : Base(parent), look_(look) {
    this->setText(text);
    SetBold(this);
    this->setCursor(Qt::PointingHandCursor);
}

template <class Base>
void BandShape<Base>::setCurrent(bool current) {
    if (current_ == current) return;
    current_ = current;
    this->update();
}

// A menu button keeps a blank's width of room at each end of its text and
// three pixels more each way, as the desktop style gives it.
template <class Base>
QSize BandShape<Base>::sizeHint() const {
    // Measured with the mnemonic flag that paintEvent() draws with, so an "&" that marks a
    // shortcut takes no room. The 1 added to each padding is the rim: with padding 2 and 4, a text
    // of 40 by 15 gives 46 by 25.
    const QSize text = this->fontMetrics().size(Qt::TextShowMnemonic, this->text());
    const QSize size(text.width() + 2 * (look_.padX + 1), text.height() + 2 * (look_.padY + 1));
    if constexpr (std::is_same_v<Base, QToolButton>)
        return size + QSize(2 * this->fontMetrics().horizontalAdvance(u' ') + 3, 3);
    return size;
}

// Background, rim and text in the present state.
template <class Base>
void BandShape<Base>::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Pressed wins over hovered, and hovered over the resting background.
    QBrush background = this->isDown() ? look_.pressed : this->underMouse() ? look_.hovered : look_.background;
    QColor rim = look_.rim;
    QColor text = look_.text;
    int width = 1;
    // The current page's button replaces background, rim and text whatever the mouse does, and
    // this comes before the focus rim.
    if (current_) {
        QLinearGradient g(0, 0, 0, this->height());
        g.setColorAt(0, QColor(0x4c, 0x8d, 0xff));
        g.setColorAt(1, QColor(0x1f, 0x4a, 0xa8));
        background = g;
        rim = QColor(0xa9, 0xcb, 0xff);
        text = Qt::white;
    } else if (look_.focusRim && this->hasFocus()) {
        rim = kFocusYellow;
        width = 2;
    }
    PaintRoundedBox(p, this->rect(), 3, background, rim, width);
    p.setPen(text);
    p.drawText(this->rect(), Qt::AlignCenter | Qt::TextShowMnemonic, this->text());
}

// The template's bodies are in this file, so other files can link only to the versions
// instantiated here. A new Base needs its own line.
template class BandShape<QPushButton>;
template class BandShape<QToolButton>;

Rim::Rim(QWidget* parent, const QColor& color, int width) : QWidget(parent), color_(color), width_(width) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Keeps the rim out of the Tab order, so the focus goes to the controls themselves.
    setFocusPolicy(Qt::NoFocus);
}

void Rim::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // With no brush nothing is filled, and the control inside the rim stays visible.
    PaintRoundedBox(p, rect(), 4, Qt::NoBrush, color_, width_);
}

}  // namespace padwright
