#include "ui/picture_cache.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstring>

namespace padwright {
namespace {

// A file is the header, then the rows of premultiplied ARGB pixels exactly
// as painted: no encoding that could round a half-transparent edge.
constexpr char kMagic[8] = {'P', 'W', 'P', 'I', 'C', 'T', '1', '\n'};
struct Header {
    char magic[8];
    qint32 width, height;
};

}  // namespace

PictureCache::PictureCache(QString folder) : folder_(std::move(folder)) {}

QString PictureCache::UserFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QString("pictures-%1-qt%2-%3").arg(PADWRIGHT_VERSION, qVersion(), PADWRIGHT_DRAWING_HASH));
}

QString PictureCache::file(const QString& name) const { return QDir(folder_).filePath(name + ".pixels"); }

QPixmap PictureCache::picture(const QString& name, const std::function<QPixmap()>& paint) {
    QFile in(file(name));
    if (in.open(QIODevice::ReadOnly)) {
        Header header{};
        if (in.read(reinterpret_cast<char*>(&header), sizeof header) == sizeof header &&
            std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.width > 0 && header.width <= 4096 &&
            header.height > 0 && header.height <= 4096) {
            QImage image(header.width, header.height, QImage::Format_ARGB32_Premultiplied);
            const qint64 bytes = qint64(image.bytesPerLine()) * image.height();
            if (!image.isNull() && in.read(reinterpret_cast<char*>(image.bits()), bytes) == bytes && in.atEnd())
                return QPixmap::fromImage(std::move(image));
        }
    }
    QPixmap painted = paint();
    pending_.emplace_back(name, painted.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return painted;
}

void PictureCache::writePending() {
    if (pending_.empty() || !QDir().mkpath(folder_)) return;
    for (const auto& [name, image] : pending_) {
        QSaveFile out(file(name));
        if (!out.open(QIODevice::WriteOnly)) continue;
        Header header{};
        std::memcpy(header.magic, kMagic, sizeof kMagic);
        header.width = image.width();
        header.height = image.height();
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(image.constBits()), qint64(image.bytesPerLine()) * image.height());
        out.commit();  // a cache: a file that fails to write is painted next time
    }
    pending_.clear();
}

}  // namespace padwright
