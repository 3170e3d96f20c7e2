#include "settings/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <random>

#include "settings/file_read.h"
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

WriteResult Refused(const std::string& path, const std::string& reason) {
    return {false, Printable(path, kPathLimit) + ": cannot write the file: " + reason};
}

// A device or pipe (/dev/null, a FIFO) is written in place: it cannot be
// replaced, and renaming over it would swap the device for a file.
WriteResult WriteInPlace(const std::string& shown, const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Failed(shown, errno);
    int error = WriteAll(fd, bytes) ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error ? Failed(shown, error) : WriteResult{};
}

// An open descriptor (/dev/stdout) is written where it stands, as a shell
// redirection would: a file opened for appending keeps what it holds.
WriteResult WriteToDescriptor(const std::string& shown, int fd, std::string_view bytes) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0) return Failed(shown, errno);
    if ((flags & O_ACCMODE) == O_RDONLY) return Failed(shown, EBADF);
    return WriteAll(fd, bytes) ? WriteResult{} : Failed(shown, errno);
}

// The longest name a folder entry may have on the usual file systems.
constexpr std::size_t kNameMax = 255;

// Writes `bytes` to a new temporary beside `final` and renames it over.
WriteResult Replace(const std::string& shown, const std::string& final, std::string_view bytes) {
    const auto slash = final.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : final.substr(0, slash));
    const std::string name = slash == std::string::npos ? final : final.substr(slash + 1);

    // A unique temporary beside the target, so that the rename stays on one
    // file system and concurrent writers never share one; its name is cut
    // to stay a legal name beside a long one. Created with 0666, so the
    // umask applies as it would to any new file.
    const std::string kept = name.substr(0, std::min(name.size(), kNameMax - 10));
    const std::string stem = (slash == std::string::npos ? std::string() : final.substr(0, slash + 1)) + "." + kept + ".";
    std::string temp;
    int fd = -1;
    std::random_device entropy;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(entropy()));
        temp = stem + suffix;
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) return Failed(shown, errno);
    }
    if (fd < 0) return Failed(shown, EEXIST);

    // An existing target keeps its mode, and its owner where root may give
    // the file back (the mode after, since a new owner clears set-id bits).
    struct stat old {};
    const bool existed = ::lstat(final.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    int error = 0;
    if (!WriteAll(fd, bytes)) error = errno;
    if (error == 0 && existed) {
        struct stat now {};
        if (::fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
            ::fchown(fd, old.st_uid, old.st_gid) != 0 && ::geteuid() == 0)
            error = errno;
        if (error == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temp.c_str(), final.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return Failed(shown, error);
    }
    // The rename itself reaches the disk once the folder is synced; a folder
    // that cannot be read is left as it is, but a failed sync is said.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        error = ::fsync(dir) != 0 && errno != EINVAL ? errno : 0;  // EINVAL: not syncable here
        ::close(dir);
        if (error != 0) return Failed(shown, error);
    }
    return {};
}

}  // namespace

WriteResult WriteFileSafely(const std::string& path, std::string_view bytes) {
    const PathTarget target = FollowLinks(path);
    switch (target.kind) {
        case PathTarget::Kind::Refused:
            return target.error == ENOENT || target.error == ENOTDIR ? Failed(path, target.error)
                                                                    : Refused(path, target.reason);
        case PathTarget::Kind::Folder: return Failed(path, EISDIR);
        case PathTarget::Kind::Descriptor: return WriteToDescriptor(path, target.descriptor, bytes);
        case PathTarget::Kind::Special: return WriteInPlace(path, target.path, bytes);
        case PathTarget::Kind::Missing:
        case PathTarget::Kind::Regular: break;
    }
    return Replace(path, target.path, bytes);
}

WriteResult WriteOwnFile(const std::string& path, std::string_view bytes) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return Failed(path, EISDIR);
        if (!S_ISREG(info.st_mode)) return Refused(path, "not a regular file");
    }
    return Replace(path, path, bytes);
}

}  // namespace padwright
