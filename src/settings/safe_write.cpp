#include "settings/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <filesystem>

#include "settings/message_text.h"

namespace padwright {
namespace {

WriteResult Failed(const std::string& path, int error) {
    return {false, Printable(path, kPathLimit) + ": cannot write the file: " + PlainReason(error)};
}

// Writes all bytes, going on after a short write or a signal.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A device or pipe (/dev/stdout, /dev/null) is written in place: it cannot
// be replaced, and renaming over it would swap the device for a file.
WriteResult WriteInPlace(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return Failed(path, errno);
    int error = WriteAll(fd, bytes) ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error ? Failed(path, error) : WriteResult{};
}

}  // namespace

WriteResult WriteFileSafely(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    // A link stays a link: the file it names is replaced.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path named = fs::canonical(target, ec);
        if (!ec) target = named;
    }
    const fs::file_status status = fs::status(target, ec);
    if (fs::is_directory(status)) return Failed(path, EISDIR);
    if (fs::exists(status) && !fs::is_regular_file(status)) return WriteInPlace(target.string(), bytes);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    // A unique temporary beside the target, so that the rename stays on one
    // file system and concurrent writers never share one. Created with 0666,
    // so the umask applies as it would to any new file.
    const std::string final = target.string();
    const std::string stem = (folder / ("." + target.filename().string() + ".")).string();
    std::string temp;
    int fd = -1;
    std::random_device entropy;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(entropy()));
        temp = stem + suffix;
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return Failed(path, errno);
    }
    if (fd < 0) return Failed(path, EEXIST);

    // An existing target keeps its mode.
    struct stat old {};
    const bool keepMode = ::stat(final.c_str(), &old) == 0;

    int error = 0;
    if (!WriteAll(fd, bytes) || (keepMode && ::fchmod(fd, old.st_mode & 07777) != 0) || ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temp.c_str(), final.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return Failed(path, error);
    }
    // The rename itself reaches the disk once the folder is synced; a folder
    // that cannot be read is left as it is, but a failed sync is said.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        error = ::fsync(dir) != 0 && errno != EINVAL ? errno : 0;  // EINVAL: not syncable here
        ::close(dir);
        if (error != 0) return Failed(path, error);
    }
    return {};
}

}  // namespace padwright
