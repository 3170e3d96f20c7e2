// Writes the pictures the browser edition shows, painted by the window's own
// drawing code at the window's sizes: the three controller pictures and the
// five picture buttons of the first page; and the site's icons, the window's
// icon at the sizes an installed web app asks for, and as SVG.
//   padwright_page_pictures FOLDER   writes FOLDER/playstation.png … FOLDER/btnManual.png,
//                                    FOLDER/icons/icon-48.png … icon-512.png and icon.svg
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "layout/tool_texts.h"
#include "ui/pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: padwright_page_pictures FOLDER\n");
        return 2;
    }
    // Pixmaps need a GUI application; no screen is needed to paint them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(".")) {
        std::fprintf(stderr, "padwright_page_pictures: cannot make %s\n", argv[1]);
        return 1;
    }
    using padwright::ButtonPicture;
    using padwright::Logo;
    // The names the page asks for: the logo's picture name, the button's object name.
    const std::pair<const char*, ButtonPicture> buttons[] = {
        {"btnDonate", ButtonPicture::Donate},      {"btnGenerate", ButtonPicture::Generate},
        {"btnYoutube", ButtonPicture::Videos},     {"btnManualP", ButtonPicture::LocalGuide},
        {"btnManual", ButtonPicture::WebGuide}};
    const auto save = [&](const char* name, const QPixmap& picture) {
        const QString file = folder.filePath(QString::fromLatin1(name) + ".png");
        if (picture.save(file, "PNG")) return true;
        std::fprintf(stderr, "padwright_page_pictures: cannot write %s\n", qPrintable(file));
        return false;
    };
    for (const padwright::LogoLook& look : padwright::kLogoLooks) {
        const std::string name(look.picture);
        if (!save(name.c_str(), padwright::PaintControllerPicture(look.logo, padwright::kControllerPictureSize))) return 1;
    }
    for (const auto& [name, which] : buttons)
        if (!save(name, padwright::PaintButtonPicture(which, padwright::kButtonPictureSize))) return 1;
    // 192 and 512 pixels are the sizes browsers install a web app with.
    if (!folder.mkpath("icons")) {
        std::fprintf(stderr, "padwright_page_pictures: cannot make %s/icons\n", argv[1]);
        return 1;
    }
    for (int side : {48, 128, 192, 256, 512}) {
        const QString file = folder.filePath(QString("icons/icon-%1.png").arg(side));
        if (!padwright::PaintAppIcon(side).save(file, "PNG")) {
            std::fprintf(stderr, "padwright_page_pictures: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    QFile svg(folder.filePath("icons/icon.svg"));
    if (!svg.open(QIODevice::WriteOnly) || svg.write(padwright::AppIconSvg()) < 0 || !svg.flush()) {
        std::fprintf(stderr, "padwright_page_pictures: cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    return 0;
}
