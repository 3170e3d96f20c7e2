// The window's painted pictures (controllers, picture buttons), kept between
// runs in the user's cache folder as raw pixels. Painting them loads fonts
// and draws paths, a good part of the first frame's cost; a start after the
// first reads them instead. A missing, short, damaged (its checksum fails)
// or unreadable file is painted again, and a new version of the program, of
// Qt or of the drawing code starts a new folder. A file is written only over
// a regular file, never through a link.
#pragma once

#include <QPixmap>
#include <QString>
#include <functional>
#include <vector>

namespace padwright {

class PictureCache {
public:
    // The cache under `folder` (the user's cache folder in the window; a
    // scratch folder in tests); "" keeps nothing.
    explicit PictureCache(QString folder);
    // "" when the user has no cache folder to use.
    static QString UserFolder();

    // The picture named `name` at the device pixel ratio `ratio`: read from
    // the cache (a file per ratio), else painted by `paint` and kept to be
    // written by writePending().
    QPixmap picture(const QString& name, qreal ratio, const std::function<QPixmap()>& paint);
    // Writes the pictures painted this run (after the first frame).
    void writePending();

private:
    QString file(const QString& name, qreal ratio) const;

    QString folder_;
    std::vector<std::pair<QString, QImage>> pending_;  // by file
};

}  // namespace padwright
