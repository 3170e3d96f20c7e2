// The Win32 side of the platform layer: files through handles with UTF-8
// names turned into wide ones, a replace that never leaves a mixed file
// (ReplaceFileW, MoveFileExW with write-through), the file index for the
// same-file test, the user's regional formats through GetLocaleInfoEx.
#include "platform/platform.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <random>

#include "generator/clock_texts.h"
#include "platform/file_read.h"
#include "platform/safe_write.h"
#include "platform/win32_locale.h"
#include "text/message_text.h"

namespace padwright {
namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which mingw's headers lack.
constexpr DWORD kDiskQuotaExceeded = 1295;

// ---- Texts and errors at the edge ---------------------------------------------------

// UTF-8 to a wide string; nothing for bytes that are not UTF-8.
std::optional<std::wstring> Widen(std::string_view text) {
    // MultiByteToWideChar fails on a length of zero, so without this an empty name would be taken
    // for bytes that are not UTF-8.
    if (text.empty()) return std::wstring();
    // The first call only measures. MB_ERR_INVALID_CHARS makes it return 0 for malformed bytes
    // instead of putting a replacement character in, and that 0 becomes nullopt below. The length
    // is given, so no terminator is counted or written.
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0);
    if (n <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

// Goes back from wide to UTF-8, measuring first and converting second. Unlike Widen it has no way
// to say no: an unpaired surrogate becomes the replacement character, so a name holding one does
// not come back as it was.
std::string Narrow(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                      nullptr);
    std::string text(static_cast<std::size_t>(std::max(n, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n, nullptr, nullptr);
    return text;
}

// A system error as the errno the messages are worded from.
int ErrnoOf(DWORD error) {
    // Several system errors fold into one errno, so a missing drive, folder, share or file all
    // read as ENOENT, while a file that somebody else holds open reads as EACCES, like one without
    // the rights.
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME: return ENOENT;
        case ERROR_DIRECTORY: return ENOTDIR;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_PRIVILEGE_NOT_HELD: return EACCES;
        case ERROR_WRITE_PROTECT: return EROFS;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_FILE_TOO_LARGE: return EFBIG;
        case kDiskQuotaExceeded: return platform::kQuotaExceeded;
        case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return EEXIST;
        case ERROR_CRC:
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
        case ERROR_GEN_FAILURE: return EIO;
        // Whatever is not listed, ERROR_INVALID_NAME for one, ends as EINVAL, so no failure can
        // come out as 0.
        default: return EINVAL;
    }
}
// Call it straight after the failed system call, since a further call may overwrite the thread's
// last error.
int LastErrno() { return ErrnoOf(GetLastError()); }

// A handle closed at the end of its scope.
struct Handle {
    HANDLE h = INVALID_HANDLE_VALUE;
    explicit Handle(HANDLE handle) : h(handle) {}
    // Two copies would close the same handle twice, and the second close could hit a handle the
    // system has since given to something else.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (ok()) CloseHandle(h);
    }
    // CreateFileW reports failure as INVALID_HANDLE_VALUE while other calls use null, so both
    // count as no handle.
    bool ok() const { return h != INVALID_HANDLE_VALUE && h != nullptr; }
};

// Others may read, write, rename or delete the file while it is open here, so looking at a file or
// reading it does not stop another process from replacing it.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens `path` only to look at it; a folder opens too.
HANDLE OpenToLook(const std::wstring& path) {
    // Asking for the attributes alone works even on a file somebody has open without sharing.
    // FILE_FLAG_BACKUP_SEMANTICS is what lets a folder open, and without
    // FILE_FLAG_OPEN_REPARSE_POINT a link opens as the file it leads to.
    return CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// The final path of an open file, without the "\\?\" the system puts first.
std::wstring FinalPath(HANDLE h, const std::wstring& fallback) {
    // Starts with MAX_PATH and allows one second try with the size the system asks for. A path
    // that still does not fit, or a failed call, gives `fallback`.
    std::wstring path(MAX_PATH, L'\0');
    for (int tries = 0; tries < 2; ++tries) {
        const DWORD n = GetFinalPathNameByHandleW(h, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
        if (n == 0) return fallback;
        // On success the count leaves the terminator out, so it is below the buffer's size. A
        // count at or above the size is the room needed, terminator included.
        if (n < path.size()) {
            path.resize(n);
            // The UNC form also begins with the shorter prefix, so it has to be tested first. It
            // is 8 characters long: "\\?\UNC\server\share" loses them and gets two backslashes
            // back, giving "\\server\share".
            if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + path.substr(8);
            if (path.rfind(L"\\\\?\\", 0) == 0) return path.substr(4);
            return path;
        }
        path.resize(n);
    }
    return fallback;
}

// Makes a path absolute against the current folder. The measuring call counts the terminator and
// the filling call does not, so m < n means it fitted. If the path has outgrown the buffer between
// the two calls, or either fails, `path` comes back unchanged.
std::wstring FullPath(const std::wstring& path) {
    const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return path;
    std::wstring full(n, L'\0');
    const DWORD m = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
    full.resize(m < n ? m : 0);
    return full.empty() ? path : full;
}

PathTarget Refused(int error, std::string reason) {
    PathTarget t;
    t.kind = PathTarget::Kind::Refused;
    t.error = error;
    t.reason = std::move(reason);
    return t;
}

constexpr const char* kNotUtf8 = "the name is not valid UTF-8";

// Reads `h` to its end or one byte past `limit`; 0 or an errno.
int ReadBounded(HANDLE h, std::size_t limit, std::string& text) {
    // Appends to `text` and counts what is already in it against the limit, so callers hand in an
    // empty string. With a limit of 10 at most 11 bytes are read, and the eleventh is how a caller
    // tells a text that is too long from one that just fits.
    char chunk[65536];
    while (text.size() <= limit) {
        const DWORD want = static_cast<DWORD>(std::min(sizeof chunk, limit + 1 - text.size()));
        DWORD n = 0;
        if (!ReadFile(h, chunk, want, &n, nullptr)) {
            const DWORD error = GetLastError();
            if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) break;  // the writer has gone
            return ErrnoOf(error);
        }
        // A successful read of no bytes is the end of the file.
        if (n == 0) break;
        text.append(chunk, n);
    }
    return 0;
}

// WriteFile takes a 32-bit count and may write less than asked, so the bytes go out in pieces of
// at most 1 GiB and the loop goes on from what was really written. On false the caller must read
// the last error before any other call.
bool WriteAll(HANDLE h, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD n = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
        if (!WriteFile(h, bytes.data(), want, &n, nullptr)) return false;
        bytes.remove_prefix(n);
    }
    return true;
}

// ---- Writing -------------------------------------------------------------------------

WriteResult Failed(const std::string& path, int error) {
    // The name passes through Printable with a length limit before it goes into the message, and
    // the errno is put into words by PlainReason.
    return {false, Printable(path, kPathLimit) + ": cannot write the file: " + PlainReason(error)};
}

// For refusals that bring their own words instead of an errno.
WriteResult RefusedWrite(const std::string& path, const std::string& reason) {
    return {false, Printable(path, kPathLimit) + ": cannot write the file: " + reason};
}

// A device (NUL, CON, a pipe) is written in place: it cannot be replaced.
WriteResult WriteInPlace(const std::string& shown, const std::wstring& path, std::string_view bytes) {
    // OPEN_EXISTING neither creates nor empties anything. There is no temporary here, so a failure
    // halfway leaves the bytes already sent with the device.
    Handle h(CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!h.ok()) return Failed(shown, LastErrno());
    return WriteAll(h.h, bytes) ? WriteResult{} : Failed(shown, LastErrno());
}

// The longest name a folder entry may have.
constexpr std::size_t kNameMax = 255;

// Writes `bytes` to a new temporary beside `final` with write-through, then
// puts it in the place of `final` in one step: ReplaceFileW for a file that
// is there (it keeps that file's attributes and rights), MoveFileExW with
// write-through for a new one. A failure leaves the old file as it was.
WriteResult Replace(const std::string& shown, const std::wstring& final, std::string_view bytes) {
    // Finds where the last name begins. A colon ends the folder too, so "C:a.txt" splits into "C:"
    // and "a.txt", and "C:\work\a.txt" into "C:\work\" and "a.txt". A bare name has an empty
    // folder and the temporary lands in the current one.
    std::size_t slash = final.size();
    while (slash > 0 && !IsSeparator(final[slash - 1]) && final[slash - 1] != L':') --slash;
    const std::wstring folder = final.substr(0, slash);
    const std::wstring name = final.substr(slash);
    // The temporary's name adds 10 characters: two dots and eight hex digits. Cutting the name to
    // 245 keeps the whole within 255. It stays in the target's own folder, so the later step is a
    // rename on one volume and not a copy.
    const std::wstring stem = folder + L"." + name.substr(0, std::min(name.size(), kNameMax - 10)) + L".";

    std::wstring temp;
    HANDLE created = INVALID_HANDLE_VALUE;
    std::random_device entropy;
    // CREATE_NEW fails when the name is taken, so two writers never share a temporary. Only that
    // failure is worth another random suffix; any other error, such as a missing folder, ends the
    // write at once.
    for (int attempt = 0; created == INVALID_HANDLE_VALUE && attempt < 100; ++attempt) {
        wchar_t suffix[16];
        std::swprintf(suffix, 16, L"%08x", static_cast<unsigned>(entropy()));
        temp = stem + suffix;
        // Sharing mode 0 keeps every other opener out until the bytes are complete and the handle
        // is closed.
        created = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
        if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return Failed(shown, LastErrno());
    }
    if (created == INVALID_HANDLE_VALUE) return Failed(shown, EEXIST);

    int error = 0;
    {
        // The inner scope closes the handle before the replacement, which could not open the
        // temporary while it is held without sharing. The error is fetched inside, before
        // CloseHandle runs. The flush comes before the rename, so the target's name does not come
        // to stand for bytes that have not reached the disk.
        Handle h(created);
        if (!WriteAll(h.h, bytes) || !FlushFileBuffers(h.h)) error = LastErrno();
    }
    if (error == 0) {
        // ReplaceFileW needs a file to replace, so this look chooses between it and the plain
        // move.
        const DWORD existing = GetFileAttributesW(final.c_str());
        bool moved = false;
        if (existing != INVALID_FILE_ATTRIBUTES) {
            // No backup name is given, so the old content is not kept.
            // REPLACEFILE_IGNORE_MERGE_ERRORS lets the replacement go on when the old file's
            // attributes or access list cannot be carried over.
            moved = ReplaceFileW(final.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
            // Gone since the look: then it is a new file after all.
            if (!moved && GetLastError() != ERROR_FILE_NOT_FOUND) error = LastErrno();
        }
        // Reached for a new file and for one that vanished after the look.
        // MOVEFILE_REPLACE_EXISTING covers the opposite case, a file that another process has put
        // there in the meantime.
        if (!moved && error == 0 &&
            !MoveFileExW(temp.c_str(), final.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            error = LastErrno();
    }
    if (error != 0) {
        // `error` already holds the reason, so this call may change the last error freely. No
        // temporary is meant to stay behind after a failure.
        DeleteFileW(temp.c_str());
        return Failed(shown, error);
    }
    return {};
}

// ---- Clock texts ---------------------------------------------------------------------

std::string LocaleText(LCTYPE what) {
    // The count includes the terminator: 0 is a failure and 1 an empty text, and both come back as
    // an empty string.
    wchar_t buffer[128];
    const int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, what, buffer, 128);
    return n > 1 ? Narrow(std::wstring_view(buffer, static_cast<std::size_t>(n - 1))) : std::string();
}

}  // namespace

// ---- Reading files and following links ---------------------------------------------

PathTarget FollowLinks(const std::string& path) {
    // Decides what a write to this name would touch. The path is made absolute and opened, and
    // what the handle turns out to be gives the kind: Missing, Special, Folder or Regular, with
    // Refused for names that cannot be used.
    if (path.empty()) return Refused(ENOENT, PlainReason(ENOENT));
    const std::optional<std::wstring> wide = Widen(path);
    if (!wide) return Refused(EINVAL, kNotUtf8);
    const std::wstring full = FullPath(*wide);
    PathTarget t;
    t.path = Narrow(full);
    Handle h(OpenToLook(full));
    if (!h.ok()) {
        const DWORD error = GetLastError();
        // Only a missing last name counts as Missing, a file that may be created. A missing folder
        // gives ERROR_PATH_NOT_FOUND and is refused as ENOENT.
        if (error != ERROR_FILE_NOT_FOUND) return Refused(ErrnoOf(error), PlainReason(ErrnoOf(error)));
        t.kind = PathTarget::Kind::Missing;
        return t;
    }
    if (GetFileType(h.h) != FILE_TYPE_DISK) {
        t.kind = PathTarget::Kind::Special;
        t.path = path;  // a device goes by its own name (NUL, CON)
        return t;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(h.h, &info)) return Refused(LastErrno(), PlainReason(LastErrno()));
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        t.kind = PathTarget::Kind::Folder;
        return t;
    }
    // A link (or junction on the way) leads to the file it names.
    t.kind = PathTarget::Kind::Regular;
    // The path is taken from the open handle, so it names the link's target. Replace then puts the
    // new file in the target's place, and the link itself stays.
    t.path = Narrow(FinalPath(h.h, full));
    return t;
}

// Reads a regular file whole or returns no text at all. The last parameter has no effect here:
// anything that is not a disk file comes back as notRegular.
FileRead ReadFileBounded(const std::string& path, std::size_t limit, std::string& text, bool /*pipes*/) {
    text.clear();
    FileRead result;
    const std::optional<std::wstring> wide = Widen(path);
    if (!wide) {
        result.error = ENOENT;
        return result;
    }
    // Looked at first because CreateFileW without backup semantics answers ERROR_ACCESS_DENIED for
    // a folder, which would hide EISDIR behind EACCES.
    const DWORD attributes = GetFileAttributesW(wide->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        result.error = LastErrno();
        return result;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        result.error = EISDIR;
        return result;
    }
    // Shared for deleting too: a writer may replace the file meanwhile.
    Handle h(CreateFileW(wide->c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.ok()) {
        result.error = LastErrno();
        return result;
    }
    if (GetFileType(h.h) != FILE_TYPE_DISK) {
        result.notRegular = true;
        return result;
    }
    result.error = ReadBounded(h.h, limit, text);
    // ReadBounded stops one byte past the limit, so a file of exactly `limit` bytes passes and a
    // longer one is EFBIG. On any error the part already read is dropped.
    if (result.error == 0 && text.size() > limit) result.error = EFBIG;
    if (result.error != 0) text.clear();
    return result;
}

// FollowLinks settles the target first, then the kind picks the way: devices are written in place,
// missing and regular files go through Replace. Messages carry `path` as the caller gave it, not
// the resolved one.
WriteResult WriteFileSafely(const std::string& path, std::string_view bytes) {
    const PathTarget target = FollowLinks(path);
    switch (target.kind) {
        case PathTarget::Kind::Refused:
            // ENOENT and ENOTDIR get the usual wording for their errno. Other refusals use the
            // reason FollowLinks gave, such as the one for a name that is not UTF-8.
            return target.error == ENOENT || target.error == ENOTDIR ? Failed(path, target.error)
                                                                    : RefusedWrite(path, target.reason);
        case PathTarget::Kind::Folder: return Failed(path, EISDIR);
        case PathTarget::Kind::Descriptor:
        // Widen cannot come back empty here: FollowLinks has already widened `path` itself, and
        // its other paths come out of Narrow.
        case PathTarget::Kind::Special: return WriteInPlace(path, *Widen(target.path), bytes);
        case PathTarget::Kind::Missing:
        case PathTarget::Kind::Regular: break;
    }
    return Replace(path, *Widen(target.path), bytes);
}

WriteResult WriteOwnFile(const std::string& path, std::string_view bytes) {
    const std::optional<std::wstring> wide = Widen(path);
    if (!wide) return RefusedWrite(path, kNotUtf8);
    // GetFileAttributesW describes a link itself and not what it leads to, so the reparse-point
    // test below sees the link. A name with nothing behind it passes on to Replace, which makes
    // the file.
    const DWORD attributes = GetFileAttributesW(wide->c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Failed(path, EISDIR);
        if (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
            return RefusedWrite(path, "not a regular file");
    }
    return Replace(path, *wide, bytes);
}

// ---- Clock texts ---------------------------------------------------------------------

std::string TimePatternFromPicture(std::string_view picture) {
    // Walks the picture in runs of one repeated letter. "H:mm 'o''clock'" goes H to "%-H", the
    // colon as it is, mm to "%M", then the quoted part with its doubled quote, giving "%-H:%M
    // o'clock".
    std::string pattern;
    for (std::size_t i = 0; i < picture.size();) {
        const char c = picture[i];
        if (c == '\'') {  // quoted text stands as it is; '' is one quote
            std::size_t j = i + 1;
            for (; j < picture.size(); ++j) {
                if (picture[j] != '\'') {
                    // A percent sign is doubled, as strftime would otherwise take it for the start
                    // of a conversion.
                    pattern += picture[j] == '%' ? std::string("%%") : std::string(1, picture[j]);
                } else if (j + 1 < picture.size() && picture[j + 1] == '\'') {
                    pattern += '\'';
                    ++j;
                } else {
                    break;
                }
            }
            // Steps past the closing quote. With no closing quote the rest of the picture was
            // taken as text, and i ends beyond the size, which ends the loop.
            i = j + 1;
            continue;
        }
        // The length of the run matters for hours: two letters ask for a leading zero and one for
        // none. Minutes and seconds get two digits either way, and t and tt both become the am/pm
        // text.
        std::size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c) ++run;
        switch (c) {
            case 'H': pattern += run >= 2 ? "%H" : "%-H"; break;
            case 'h': pattern += run >= 2 ? "%I" : "%-I"; break;
            case 'm': pattern += "%M"; break;
            case 's': pattern += "%S"; break;
            case 't': pattern += "%p"; break;
            case '%': pattern += std::string(run * 2, '%'); break;
            default: pattern += std::string(run, c);
        }
        i += run;
    }
    return pattern;
}

ClockTexts CurrentClockTexts() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    std::tm local{};
    // tm counts years from 1900 and months from 0, while SYSTEMTIME has the full year and months
    // from 1. The weekday needs no change, as both count from Sunday as 0.
    local.tm_year = now.wYear - 1900;
    local.tm_mon = now.wMonth - 1;
    local.tm_mday = now.wDay;
    local.tm_hour = now.wHour;
    local.tm_min = now.wMinute;
    local.tm_sec = now.wSecond;
    local.tm_wday = now.wDayOfWeek;
    ClockFormats formats;
    formats.time = TimePatternFromPicture(LocaleText(LOCALE_STIMEFORMAT));
    formats.am = LocaleText(LOCALE_S1159);
    formats.pm = LocaleText(LOCALE_S2359);
    formats.date = LocaleText(LOCALE_SSHORTDATE);
    formats.codeset = "UTF-8";
    // Windows writes the date itself, from the same SYSTEMTIME as the clock fields, so time and
    // date cannot come from different moments. If that fails, `date` stays empty and
    // ClockTextsWith is told there is none.
    std::optional<std::string> date;
    wchar_t buffer[256];
    if (const int n = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, buffer, 256, nullptr);
        n > 1)
        date = Narrow(std::wstring_view(buffer, static_cast<std::size_t>(n - 1)));
    return ClockTextsWith(local, formats, date);
}

}  // namespace padwright

namespace padwright::platform {

// ---- The process ---------------------------------------------------------------

void PrepareProcess() {
    // Bytes as they are: in text mode "\r\n" would leave as "\r\r\n".
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

// argv arrives in the process's code page, where characters outside it are already lost, so the
// arguments are split anew from the wide command line. Only if that split fails is argv used as it
// is.
std::vector<std::string> ArgumentsAsUtf8(int argc, char** argv) {
    int n = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &n);
    if (wide == nullptr) return {argv, argv + argc};
    std::vector<std::string> arguments;
    for (int i = 0; i < n; ++i) arguments.push_back(Narrow(wide[i]));
    // CommandLineToArgvW returns the pointers and the strings as one block, freed with a single
    // LocalFree.
    LocalFree(wide);
    return arguments;
}

std::string ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A path that does not fit is cut and the buffer's full size returned, so only a smaller
        // count is a whole path. Otherwise the buffer doubles: 260, 520, 1040 and on.
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return ".";
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::size_t slash = path.size();
    while (slash > 0 && !IsSeparator(path[slash - 1])) --slash;
    // Drops the separator too: "C:\pad\run.exe" gives "C:\pad".
    return slash == 0 ? "." : Narrow(std::wstring_view(path).substr(0, slash - 1));
}

const char* const kWindowLibraryName = "padwright_window.dll";

// Tries the candidates in order and returns the entry of the first that loads and has it. Files
// that are not there are passed over silently; those that fail are added to `errors`, one line
// each. The library stays loaded, since the returned function lives in it.
RunWindowEntry LoadWindowLibrary(const std::vector<std::string>& candidates, std::string& errors) {
    for (const std::string& file : candidates) {
        const std::optional<std::wstring> wide = Widen(file);
        if (!wide || GetFileAttributesW(wide->c_str()) == INVALID_FILE_ATTRIBUTES) continue;
        // Its own folder first for the libraries it needs (Qt's, beside it).
        HMODULE library = LoadLibraryExW(wide->c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (library == nullptr) {
            errors += "\n  " + file + ": cannot be loaded (error " + std::to_string(GetLastError()) + ")";
            continue;
        }
        if (auto run = reinterpret_cast<RunWindowEntry>(
                reinterpret_cast<void*>(GetProcAddress(library, "padwright_run_window")))) {
            // Started from Explorer, the console is the program's alone: it
            // goes, and the window stays. A console of a shell stays.
            DWORD processes[2];
            // A count of 1 means this process is the only one on the console. Two slots are
            // enough, as only one or more than one matters; with no console the count is 0 and
            // nothing is freed.
            if (GetConsoleProcessList(processes, 2) == 1) FreeConsole();
            return run;
        }
        errors += "\n  " + file + ": no padwright_run_window";
    }
    return nullptr;
}

bool DisplayAvailable() { return true; }

// ---- Paths -----------------------------------------------------------------------

std::string_view FileNameOf(std::string_view path) {
    // The colon counts as a separator, so "C:a.txt" gives "a.txt". A path ending in a separator
    // gives an empty name.
    const std::size_t slash = path.find_last_of("/\\:");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool PathExists(const std::string& path) {
    const std::optional<std::wstring> wide = Widen(path);
    return wide && GetFileAttributesW(wide->c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool SameFile(const std::string& a, const std::string& b) {
    // Every file has inode 0 here: the volume and the file index say which.
    BY_HANDLE_FILE_INFORMATION ia{}, ib{};
    // Opening follows links, so a link and its target compare as the same file, and so do two hard
    // links. The handle is closed again before the comparison.
    const auto look = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
        const std::optional<std::wstring> wide = Widen(path);
        if (!wide) return false;
        Handle h(OpenToLook(*wide));
        return h.ok() && GetFileInformationByHandle(h.h, &info) != 0;
    };
    // A name that cannot be opened makes the answer false, even when both names are the same text.
    return look(a, ia) && look(b, ib) && ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
           ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

bool UserFoldersKnown(bool /*cache*/) {
    // Both live under %LOCALAPPDATA%, which the shell names.
    wchar_t* folder = nullptr;
    const bool known = SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder) == S_OK;
    // The buffer is freed on both outcomes; CoTaskMemFree accepts null.
    CoTaskMemFree(folder);
    return known;
}

// ---- Reading input -----------------------------------------------------------

InputRead ReadNamedInput(const std::string& path, std::size_t limit, std::string& text) {
    // Each failure is sorted into could not open, could not read or not a regular file. A text
    // over the limit is no failure here: `text` then holds limit + 1 bytes, and its size tells the
    // caller.
    const std::optional<std::wstring> wide = Widen(path);
    if (!wide) return {InputRead::Outcome::CannotOpen, ENOENT};
    const DWORD attributes = GetFileAttributesW(wide->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return {InputRead::Outcome::CannotOpen, LastErrno()};
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {InputRead::Outcome::CannotRead, EISDIR};
    Handle h(CreateFileW(wide->c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.ok()) return {InputRead::Outcome::CannotOpen, LastErrno()};
    if (GetFileType(h.h) != FILE_TYPE_DISK) return {InputRead::Outcome::NotRegular, 0};
    if (const int error = ReadBounded(h.h, limit, text)) return {InputRead::Outcome::CannotRead, error};
    return {};
}

int ReadStandardInput(std::size_t limit, std::string& text) {
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    if (in == nullptr || in == INVALID_HANDLE_VALUE) return 0;  // no standard input: nothing to read
    return ReadBounded(in, limit, text);
}

// No errno of the C library stands for it: the system's own number.
const int kQuotaExceeded = static_cast<int>(kDiskQuotaExceeded);

std::optional<std::string> LocaleTextToUtf8(const std::string&, const std::string&) {
    return std::nullopt;  // the formats are read as UTF-8 already
}

// ---- The window's lock -----------------------------------------------------------

// A file opened without sharing: nobody else opens it until the handle is
// closed, which the system does when the process ends.
ProcessLock::~ProcessLock() {
    // -1 is INVALID_HANDLE_VALUE as a number and stands for a lock that holds nothing.
    if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

int ProcessLock::take(const std::string& path) {
    const std::optional<std::wstring> wide = Widen(path);
    if (!wide) return ENOENT;
    // CREATE_NEW makes creating the file the claim itself, so of two processes only one succeeds.
    // A file already there gives EEXIST whether or not somebody holds it; HeldElsewhere tells the
    // two apart.
    const HANDLE h = CreateFileW(wide->c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return LastErrno();
    handle_ = reinterpret_cast<std::intptr_t>(h);
    return 0;
}

bool ProcessLock::HeldElsewhere(const std::string& path) {
    const std::optional<std::wstring> wide = Widen(path);
    if (!wide) return false;
    // Probes by asking for the whole file without sharing. Success means nobody has it open, and
    // the handle is given back at once. Only a sharing violation means held; a missing file or
    // refused rights does not.
    const HANDLE h =
        CreateFileW(wide->c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

TurnLock::~TurnLock() {
    if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

// A file opened with no sharing is held: another opener waits its turn.
int TurnLock::take(const std::string& path, int waitMs) {
    const std::optional<std::wstring> wide = Widen(path);
    if (!wide) return ENOENT;
    for (int waited = 0;; waited += 10) {
        // OPEN_ALWAYS creates the file when needed, and being there means nothing: only the open
        // handle is the turn.
        const HANDLE h = CreateFileW(wide->c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            handle_ = reinterpret_cast<std::intptr_t>(h);
            return 0;
        }
        // Only a sharing violation is worth waiting for. With waitMs 25 the tries come at 0, 10,
        // 20 and 30 of the counted milliseconds, and the fourth failure returns EACCES; with 0
        // there is a single try.
        if (GetLastError() != ERROR_SHARING_VIOLATION || waited >= waitMs) return LastErrno();
        Sleep(10);
    }
}

// ---- Running programs (the tests) ------------------------------------------------

const char* const kNullDevice = "NUL";

// RunProgram already returns the plain exit code, so there is nothing to unpack.
int SystemStatus(int raw) { return raw; }

long ProcessId() { return static_cast<long>(GetCurrentProcessId()); }

namespace {

// One argument as the C runtime's parser reads it back.
std::wstring Quoted(const std::wstring& arg) {
    // Text without blanks or quotes needs no quoting. An empty argument does, or it would vanish
    // from the command line.
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
    std::wstring out = L"\"";
    for (std::size_t i = 0;; ++i) {
        // Backslashes are special to the parser only in front of a quote, so each run is counted
        // before deciding. Ahead of another character it is copied as it is: "a\b c" keeps its one
        // backslash.
        std::size_t slashes = 0;
        while (i < arg.size() && arg[i] == L'\\') {
            ++i;
            ++slashes;
        }
        if (i == arg.size()) {
            // The closing quote follows, so a final run is doubled: "C:\my dir\" ends in two
            // backslashes and then the quote. Undoubled, the last one would escape that quote and
            // the argument would run on into the next.
            out.append(slashes * 2, L'\\');
            break;
        }
        // A quote inside needs its preceding backslashes doubled and one more for itself.
        if (arg[i] == L'"') out.append(slashes * 2 + 1, L'\\');
        else out.append(slashes, L'\\');
        out += arg[i];
    }
    return out + L"\"";
}

HANDLE Inherited(const std::string& path, bool write) {
    // The TRUE makes the handle inheritable; without it the child would get a handle number that
    // means nothing in its own process. For writing, CREATE_ALWAYS empties a file that is already
    // there.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const std::wstring wide = Widen(path).value_or(L"");
    return CreateFileW(wide.c_str(), write ? GENERIC_WRITE : GENERIC_READ, kShareAll, &inherit,
                       write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

int RunProgram(const std::vector<std::string>& args, const std::string& in, const std::string& out,
               const std::string& err) {
    std::wstring line;
    // Each argument is quoted on its own, so the child's runtime splits the line back into the
    // same list.
    for (const std::string& a : args) line += (line.empty() ? L"" : L" ") + Quoted(Widen(a).value_or(L""));
    Handle input(Inherited(in, false)), output(Inherited(out, true)), errors(Inherited(err, true));
    if (!input.ok() || !output.ok() || !errors.ok()) return -1;
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = input.h;
    start.hStdOutput = output.h;
    start.hStdError = errors.h;
    PROCESS_INFORMATION process{};
    const std::wstring program = Widen(args.at(0)).value_or(L"");
    // CreateProcessW may write into the command line, so it gets the string's own buffer. The
    // program is named separately, so it is not guessed from the line's first word. Passing TRUE
    // for inheritance is needed for the three standard handles.
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process))
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    // The thread and process handles are both ours to close, and the exit code has to be fetched
    // before that.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

}  // namespace padwright::platform
