// The POSIX side of the platform layer (Linux, and the browser edition's
// emscripten): files through descriptors, links walked by hand, the
// locale's clock texts through nl_langinfo and iconv.
#include "platform/platform.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#include <poll.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "generator/clock_texts.h"
#include "platform/file_read.h"
#include "platform/posix_locale.h"
#include "platform/safe_write.h"
#include "text/message_text.h"

extern char** environ;

namespace padwright {

// ---- Reading files and walking links ----------------------------------------------
namespace {

// As the kernel: at most 40 links on one path.
constexpr int kMostLinks = 40;

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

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
        if (name.empty() || name == "." || name == "..") {
            PathTarget t;
            t.kind = PathTarget::Kind::Folder;
            t.path = current;
            return t;
        }
        current = (folder == "/" ? "" : folder) + "/" + name;
        PathTarget t;
        t.path = current;
        if (IsDescriptorFolder(folder) && AllDigits(name)) {
            t.kind = PathTarget::Kind::Descriptor;
            t.descriptor = std::atoi(name.c_str());
            return t;
        }
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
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
        if (links == kMostLinks) return Refused(ELOOP, "the link leads round in a loop");
        // A link that someone else planted in a shared folder such as /tmp.
        struct stat shared {};
        if (::stat(folder.c_str(), &shared) == 0 && (shared.st_mode & S_ISVTX) && (shared.st_mode & S_IWOTH) &&
            info.st_uid != shared.st_uid && info.st_uid != ::geteuid())
            return Refused(EACCES, "a link owned by another user in a shared folder is not followed");
        char target[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), target, sizeof target - 1);
        if (n < 0) return Refused(errno, PlainReason(errno));
        const std::string to(target, static_cast<std::size_t>(n));
        if (to.empty()) return Refused(ENOENT, PlainReason(ENOENT));
        current = to.front() == '/' ? to : (folder == "/" ? "" : folder) + "/" + to;
    }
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
    if (::fstat(fd, &opened) != 0 || opened.st_dev != info.st_dev || opened.st_ino != info.st_ino) {
        result.notRegular = true;
        ::close(fd);
        return result;
    }
    if (pipe) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    char chunk[16384];
    while (text.size() <= limit) {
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
    if (result.error != 0) text.clear();
    return result;
}


// ---- Writing files -------------------------------------------------------------------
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


// ---- The locale's clock texts ------------------------------------------------------

ClockFormats LocaleClockFormats(locale_t locale) {
    return {nl_langinfo_l(T_FMT, locale), nl_langinfo_l(T_FMT_AMPM, locale), nl_langinfo_l(AM_STR, locale),
            nl_langinfo_l(PM_STR, locale), nl_langinfo_l(D_FMT, locale), nl_langinfo_l(CODESET, locale)};
}

ClockTexts ClockTextsFrom(const std::tm& local, const ClockFormats& formats, locale_t locale) {
    std::optional<std::string> date;
    if (!formats.date.empty()) {
        // strftime says 0 both for "too small" and for an empty text: the buffer
        // grows up to a bound, past which the text is far too long anyway.
        std::string buffer(64, '\0');
        std::size_t n = 0;
        for (; buffer.size() <= 4096; buffer.resize(buffer.size() * 4)) {
            n = strftime_l(buffer.data(), buffer.size(), formats.date.c_str(), &local, locale);
            if (n > 0) break;
        }
        if (n > 0) date = buffer.substr(0, n);
    }
    return ClockTextsWith(local, formats, date);
}

ClockTexts CurrentClockTexts() {
    // The user's regional settings, read without touching the program's own
    // locale; the C locale when they name one that is not installed.
    // Both from the time's locale: its texts are in its own code set, which
    // LC_CTYPE may name otherwise (LC_CTYPE=ru_RU.KOI8-R, LC_TIME=ko_KR.UTF-8).
    const char* name = "";
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) {
            name = value;
            break;
        }
    locale_t locale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name, nullptr);
    if (!locale) locale = newlocale(LC_ALL_MASK, "C", nullptr);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    ClockTexts texts;
    if (locale) {
        texts = ClockTextsFrom(local, LocaleClockFormats(locale), locale);
        freelocale(locale);
    } else {
        texts = ClockTextsFrom(local, {}, LC_GLOBAL_LOCALE);
    }
    return texts;
}

}  // namespace padwright

namespace padwright::platform {

// ---- The process ---------------------------------------------------------------

void PrepareProcess() {
    // Past the file size limit (ulimit -f) a write fails with "file too
    // large" and the writer cleans up, instead of the process being killed.
    std::signal(SIGXFSZ, SIG_IGN);
}

std::vector<std::string> ArgumentsAsUtf8(int argc, char** argv) { return {argv, argv + argc}; }

std::string ProgramFolder() {
    // From /proc/self/exe, links resolved; a result that fills the buffer
    // may have been cut short.
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof path) return ".";
    const std::string program(path, static_cast<size_t>(n));
    const size_t slash = program.rfind('/');
    return slash == std::string::npos ? "." : program.substr(0, slash);
}

const char* const kWindowLibraryName = "padwright_window.so";

RunWindowEntry LoadWindowLibrary(const std::vector<std::string>& candidates, std::string& errors) {
    for (const std::string& file : candidates) {
        if (::access(file.c_str(), F_OK) != 0) continue;
        void* library = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            errors += std::string("\n  ") + ::dlerror();
            continue;
        }
        if (auto run = reinterpret_cast<RunWindowEntry>(::dlsym(library, "padwright_run_window"))) return run;
        errors += "\n  " + file + ": no padwright_run_window";
    }
    return nullptr;
}

bool DisplayAvailable() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

// ---- Paths -----------------------------------------------------------------------

std::string_view FileNameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool PathExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool UserFoldersKnown(bool cache) {
    // Without them Qt would name a folder at the root of the file system.
    const auto absolute = [](const char* name) {
        const char* value = std::getenv(name);
        return value && value[0] == '/';
    };
    return absolute(cache ? "XDG_CACHE_HOME" : "XDG_DATA_HOME") || absolute("HOME");
}

// ---- Reading input -----------------------------------------------------------

namespace {

// Reads at most `limit` + 1 bytes of `fd`; 0, or the errno of the failed read.
int ReadBounded(int fd, std::size_t limit, std::string& text) {
    char chunk[65536];
    while (text.size() <= limit) {
        const std::size_t want = std::min(sizeof chunk, limit + 1 - text.size());
        const ssize_t n = ::read(fd, chunk, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {  // standard input left non-blocking
            pollfd ready{fd, POLLIN, 0};
            ::poll(&ready, 1, -1);
            continue;
        }
        if (n < 0) return errno;
        if (n == 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
    }
    return 0;
}

}  // namespace

InputRead ReadNamedInput(const std::string& path, std::size_t limit, std::string& text) {
    // Not blocking: a pipe without a writer would never open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return {InputRead::Outcome::CannotOpen, errno};
    struct stat info {};
    int error = ::fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
    if (!error && !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {InputRead::Outcome::NotRegular, 0};
    }
    if (!error) error = ReadBounded(fd, limit, text);
    ::close(fd);
    if (error) return {InputRead::Outcome::CannotRead, error};
    return {};
}

int ReadStandardInput(std::size_t limit, std::string& text) { return ReadBounded(STDIN_FILENO, limit, text); }

const int kQuotaExceeded = EDQUOT;

std::optional<std::string> LocaleTextToUtf8(const std::string& text, const std::string& codeset) {
    iconv_t convert = iconv_open("UTF-8", codeset.c_str());
    if (convert == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(text.size() * 4, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    const std::size_t done = iconv(convert, &in, &inLeft, &to, &toLeft);
    iconv_close(convert);
    if (done == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
    out.resize(out.size() - toLeft);
    return out;
}

// ---- The window's lock -----------------------------------------------------------

ProcessLock::~ProcessLock() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

int ProcessLock::take(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return errno;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    handle_ = fd;
    return 0;
}

bool ProcessLock::HeldElsewhere(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

TurnLock::~TurnLock() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

int TurnLock::take(const std::string& path, int waitMs) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return errno;
    for (int waited = 0;; waited += 10) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            handle_ = fd;
            return 0;
        }
        const int error = errno;
        if ((error != EWOULDBLOCK && error != EINTR) || waited >= waitMs) {
            ::close(fd);
            return error;
        }
        ::usleep(10'000);
    }
}

// ---- Running programs (the tests) ------------------------------------------------

const char* const kNullDevice = "/dev/null";

int SystemStatus(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1; }

long ProcessId() { return static_cast<long>(::getpid()); }

int RunProgram(const std::vector<std::string>& args, const std::string& in, const std::string& out,
               const std::string& err) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    return SystemStatus(raw);
}

}  // namespace padwright::platform
