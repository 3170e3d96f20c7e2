#pragma once

#include <QObject>

namespace padwright {

// What the installed program needs from the window code: the guide found
// from bin/, the icon files drawn as the window's icon, the desktop id.
class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void guideBesideOrInstalled();
    void iconPngIsTheWindowIcon();
    void iconSvgIsTheSameDrawing();
    void applicationNamesItsDesktopEntry();
};

}  // namespace padwright
