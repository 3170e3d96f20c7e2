// The one reader of every file the program reads, and the walk along links
// that both it and the writer take. A file is read only when it is a regular
// file within the size limit of its kind; a device, pipe or socket named by
// its path is never opened, so that nothing blocks or streams without end.
#pragma once

#include <cstddef>
#include <string>

namespace padwright {

// The limits of each kind of file, far above any real one.
inline constexpr std::size_t kStateFileLimit = 2 << 20;      // recovery copies, the recent list
inline constexpr std::size_t kPictureFileLimit = 80 << 20;   // a cached picture, 4096 x 4096 at most

// Where a path leads once its links are followed.
struct PathTarget {
    enum class Kind {
        Missing,     // nothing there yet: a file is made at `path`
        Regular,     // a regular file at `path`
        Folder,
        Special,     // a device, pipe or socket at `path`
        Descriptor,  // one of this process's open descriptors (/dev/stdout, /dev/fd/N)
        Refused,     // a loop, a shared folder's foreign link, a folder that is not there
    };
    Kind kind = Kind::Missing;
    std::string path;  // the file itself, links resolved
    int descriptor = -1;
    int error = 0;       // errno for Refused
    std::string reason;  // for Refused, in plain words
};

// Follows the links of `path` as the system would, and refuses, as the
// kernel's protected links do, a link in a sticky world-writable folder owned
// by neither the folder's owner nor this process.
PathTarget FollowLinks(const std::string& path);

// How a read went: `error` is 0 when `text` holds the whole file.
struct FileRead {
    int error = 0;            // errno; EFBIG when larger than the limit
    bool notRegular = false;  // a device, pipe, socket or folder
    std::string reason() const;  // "no such file", "not a regular file", ...
    explicit operator bool() const { return error == 0 && !notRegular; }
};

// Reads the file at `path` whole: a regular file of at most `limit` bytes,
// opened without blocking; one byte past the limit is read at most. With
// `pipes`, a pipe the path names (/dev/stdin, a shell's <(...)) is read too,
// within the same limit.
FileRead ReadFileBounded(const std::string& path, std::size_t limit, std::string& text, bool pipes = false);

}  // namespace padwright
