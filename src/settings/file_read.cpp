/*
 * Resolves a path one link at a time to what it finally names, and reads a file whole into a
 * string under a size limit. FollowLinks() loops: it resolves the folder, looks at the last name
 * without following it, and either returns a kind or goes round again with the link's target.
 * ReadFileBounded() looks at the path, opens it, checks that it opened the same file, and then
 * reads. It calls FollowLinks() just to tell whether a pipe was named through one of this
 * process's descriptors.
 */
#include "settings/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "settings/message_text.h"
#include "settings/safe_write.h"

namespace padwright {
namespace {

// As the kernel: at most 40 links on one path.
constexpr int kMostLinks = 40;

// "a" gives ".", "/a" gives "/" and "/a/b" gives "/a".
std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// At most nine digits, so that atoi() in FollowLinks() cannot overflow an int.
bool AllDigits(std::string_view s) {
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// "/proc/<this process>/fd" or a thread's: the folder of open descriptors.
bool IsDescriptorFolder(std::string_view folder) {
    const std::string own = "/proc/" + std::to_string(::getpid());
    if (folder.substr(0, own.size()) != own) return false;
    folder.remove_prefix(own.size());
    if (folder.substr(0, 6) == "/task/") {
        folder.remove_prefix(6);
        const auto slash = folder.find('/');
        if (slash == std::string_view::npos || !AllDigits(folder.substr(0, slash))) return false;
        folder.remove_prefix(slash);
    }
    // Comparing the whole rest turns away longer process numbers: for process 12, "/proc/123/fd"
    // passes the prefix test but leaves "3/fd".
    return folder == "/fd";
}

PathTarget Refused(int error, std::string reason) {
    PathTarget t;
    t.kind = PathTarget::Kind::Refused;
    t.error = error;
    t.reason = std::move(reason);
    return t;
}

}  // namespace

PathTarget FollowLinks(const std::string& path) {
    if (path.empty()) return Refused(ENOENT, PlainReason(ENOENT));
    std::string current = path;
    for (int links = 0;; ++links) {
        // The folders on the way are the system's to resolve; the last name
        // is looked at here.
        const std::string folderName = FolderOf(current);
        char resolved[PATH_MAX];
        if (::realpath(folderName.c_str(), resolved) == nullptr) return Refused(errno, PlainReason(errno));
        const std::string folder = resolved;
        const std::string name = NameOf(current);
        // A path ending in a slash, "." or ".." names a folder, so there is no last name to look
        // at.
        if (name.empty() || name == "." || name == "..") {
            PathTarget t;
            t.kind = PathTarget::Kind::Folder;
            t.path = current;
            return t;
        }
        current = (folder == "/" ? "" : folder) + "/" + name;
        PathTarget t;
        t.path = current;
        // Tested before lstat(), because an entry here is itself a link, and for a pipe its text
        // is no path that could be followed.
        if (IsDescriptorFolder(folder) && AllDigits(name)) {
            t.kind = PathTarget::Kind::Descriptor;
            t.descriptor = std::atoi(name.c_str());
            return t;
        }
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            // Only the last name may be missing; realpath() has already refused a missing folder.
            if (errno != ENOENT) return Refused(errno, PlainReason(errno));
            t.kind = PathTarget::Kind::Missing;
            return t;
        }
        if (S_ISREG(info.st_mode)) {
            t.kind = PathTarget::Kind::Regular;
            return t;
        }
        if (S_ISDIR(info.st_mode)) {
            t.kind = PathTarget::Kind::Folder;
            return t;
        }
        if (!S_ISLNK(info.st_mode)) {
            t.kind = PathTarget::Kind::Special;
            return t;
        }
        // Counts the links already followed, so 40 are followed and the 41st is refused.
        if (links == kMostLinks) return Refused(ELOOP, "the link leads round in a loop");
        // A link that someone else planted in a shared folder such as /tmp.
        struct stat shared {};
        if (::stat(folder.c_str(), &shared) == 0 && (shared.st_mode & S_ISVTX) && (shared.st_mode & S_IWOTH) &&
            info.st_uid != shared.st_uid && info.st_uid != ::geteuid())
            return Refused(EACCES, "a link owned by another user in a shared folder is not followed");
        char target[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), target, sizeof target - 1);
        if (n < 0) return Refused(errno, PlainReason(errno));
        // readlink() writes no terminating zero, so the length comes from its result.
        const std::string to(target, static_cast<std::size_t>(n));
        if (to.empty()) return Refused(ENOENT, PlainReason(ENOENT));
        // A relative target starts at the link's own folder: "../b" in "/x/y" becomes "/x/y/../b",
        // which the next round resolves.
        current = to.front() == '/' ? to : (folder == "/" ? "" : folder) + "/" + to;
    }
}

std::string FileRead::reason() const {
    if (notRegular) return "not a regular file";
    // Answered here because PlainReason() words ENOENT as a missing folder.
    if (error == ENOENT) return "no such file";
    return PlainReason(error);
}

FileRead ReadFileBounded(const std::string& path, std::size_t limit, std::string& text, bool pipes) {
    text.clear();
    FileRead result;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        result.error = errno;
        return result;
    }
    if (S_ISDIR(info.st_mode)) {
        // A folder is reported through `error`, not `notRegular`, so that reason() says "is a
        // folder".
        result.error = EISDIR;
        return result;
    }
    const bool pipe = S_ISFIFO(info.st_mode) && pipes && FollowLinks(path).kind == PathTarget::Kind::Descriptor;
    if (!S_ISREG(info.st_mode) && !pipe) {
        result.notRegular = true;
        return result;
    }
    // Without blocking: a file swapped for a pipe since the look above
    // cannot hold the open up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    struct stat opened {};
    // Device and inode number together identify a file; a difference means the path changed
    // between stat() and open().
    if (::fstat(fd, &opened) != 0 || opened.st_dev != info.st_dev || opened.st_ino != info.st_ino) {
        result.notRegular = true;
        ::close(fd);
        return result;
    }
    // Only the open had to return at once; reads from an empty pipe must wait for its writer
    // instead of failing with EAGAIN.
    if (pipe) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    char chunk[16384];
    while (text.size() <= limit) {
        // The byte past the limit tells a full file from a larger one: with a limit of 10, a
        // 10-byte file ends on a read of 0, while a 12-byte file stops at 11 and becomes EFBIG.
        const std::size_t want = std::min(sizeof chunk, limit + 1 - text.size());
        const ssize_t n = ::read(fd, chunk, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = errno;
            break;
        }
        if (n == 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (result.error == 0 && text.size() > limit) result.error = EFBIG;
    // A failed read leaves no partial text with the caller.
    if (result.error != 0) text.clear();
    return result;
}

}  // namespace padwright
