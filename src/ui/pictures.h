// Pictures of the window, drawn at run time: page backgrounds, the title
// banner, the controller and keyboard pictures, the picture buttons and the
// window icon.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include "settings/model.h"

class QPainter;

namespace padwright {

// Background of a page of `size`, each page with its own tint, drawn where
// it meets `area` (a repaint draws only its part).
void DrawPageBackground(QPainter& p, QSize size, int pageIndex, const QRect& area);

// The title banner across the top of every page: the title in its middle, or
// smaller in the middle of `clear` when the middle is not clear of the
// band's buttons.
void PaintTitleBanner(QPainter& p, const QRect& area, const QString& title, const QRect& clear);

// A generic gamepad (PlayStation or Xbox style) or a keyboard, shown at
// kControllerPictureSize in the window and the browser edition. `ratio`
// screen pixels to each of `size` (the screen's device pixel ratio).
constexpr QSize kControllerPictureSize(150, 92);
QPixmap PaintControllerPicture(Logo logo, QSize size, qreal ratio = 1);

// The five picture buttons of the first page.
enum class ButtonPicture { Donate, Generate, Videos, LocalGuide, WebGuide };
constexpr QSize kButtonPictureSize(210, 78);
QPixmap PaintButtonPicture(ButtonPicture which, QSize size, qreal ratio = 1);

// The program's icon: the window's icon and the installed PNGs and SVG are
// the same drawing.
QImage PaintAppIcon(int side);
QByteArray AppIconSvg();
QIcon WindowIcon();

}  // namespace padwright
