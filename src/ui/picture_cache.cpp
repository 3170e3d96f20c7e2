#include "ui/picture_cache.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <cstring>
#include <string>

#include "platform/file_read.h"
#include "platform/safe_write.h"
#include "ui/qt_text.h"
#include "ui/user_folders.h"

namespace padwright {
namespace {

// A file is the header, then the rows of premultiplied ARGB pixels exactly
// as painted: no encoding that could round a half-transparent edge. The
// checksum covers the pixels, so that damage past the header is found.
constexpr char kMagic[8] = {'P', 'W', 'P', 'I', 'C', 'T', '2', '\n'};
// Copied to and from the file byte for byte: 8 + 4 + 4 + 8 = 24 bytes without padding. A change of
// the fields needs a new kMagic, or older files would be misread.
struct Header {
    char magic[8];
    qint32 width, height;
    quint64 checksum;
};

// FNV-1a over the pixels.
quint64 Checksum(const char* bytes, std::size_t size) {
    quint64 h = 14695981039346656037ull;
    // The cast matters where char is signed: a byte of 0xFF must enter as 255, not as -1 spread
    // over 64 bits.
    for (std::size_t i = 0; i < size; ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
    return h;
}

}  // namespace

PictureCache::PictureCache(QString folder) : folder_(std::move(folder)) {}

QString PictureCache::UserFolder() {
    const QString cache = UsableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty()) return QString();
    return QDir(cache).filePath(
        QString("pictures-%1-qt%2-%3").arg(PADWRIGHT_VERSION, qVersion(), PADWRIGHT_DRAWING_HASH));
}

// One file per picture and ratio: "btnGenerate.pixels", "btnGenerate@1.5x.pixels".
QString PictureCache::file(const QString& name, qreal ratio) const {
    const QString at = ratio == 1 ? QString() : "@" + QString::number(ratio, 'g', 4) + "x";
    return QDir(folder_).filePath(name + at + ".pixels");
}

QPixmap PictureCache::picture(const QString& name, qreal ratio, const std::function<QPixmap()>& paint) {
    std::string bytes;
    Header header{};
    if (!folder_.isEmpty() && ReadFileBounded(FilePath(file(name, ratio)), kPictureFileLimit, bytes) &&
        bytes.size() >= sizeof header) {
        std::memcpy(&header, bytes.data(), sizeof header);
        if (std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.width > 0 && header.width <= 4096 &&
            header.height > 0 && header.height <= 4096) {
            QImage image(header.width, header.height, QImage::Format_ARGB32_Premultiplied);
            const std::size_t size = std::size_t(image.bytesPerLine()) * image.height();
            const char* pixels = bytes.data() + sizeof header;
            if (!image.isNull() && bytes.size() == sizeof header + size &&
                Checksum(pixels, size) == header.checksum) {
                std::memcpy(image.bits(), pixels, size);
                image.setDevicePixelRatio(ratio);
                return QPixmap::fromImage(std::move(image));
            }
        }
    }
    QPixmap painted = paint();
    if (!folder_.isEmpty())
        pending_.emplace_back(file(name, ratio), painted.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return painted;
}

void PictureCache::writePending() {
    if (pending_.empty() || !QDir().mkpath(folder_)) return;
    for (const auto& [path, image] : pending_) {
        const std::size_t size = std::size_t(image.bytesPerLine()) * image.height();
        const char* pixels = reinterpret_cast<const char*>(image.constBits());
        Header header{};
        std::memcpy(header.magic, kMagic, sizeof kMagic);
        header.width = image.width();
        header.height = image.height();
        header.checksum = Checksum(pixels, size);
        std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
        bytes.append(pixels, size);
        // A cache: a file that fails to write is painted next time.
        WriteOwnFile(FilePath(path), bytes);
    }
    pending_.clear();
}

}  // namespace padwright
