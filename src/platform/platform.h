// The one door to the operating system: what differs between Linux and
// Windows, as named operations. posix.cpp and win32.cpp each hold one side
// whole; the build takes the one of its system. Paths and texts are UTF-8 on
// both sides (the Win32 side turns them into wide strings at its edge).
// The file reader and writer (file_read.h, safe_write.h) belong to this layer
// too: each side has its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace padwright::platform {

// ---- The process ---------------------------------------------------------------

// Set once at the start: standard streams carry bytes as they are (no CR LF
// translation), and a write past the file size limit fails instead of
// killing the process.
void PrepareProcess();

// The program's arguments in UTF-8, the program's own name first (on Windows
// read again from the wide command line, so that any name survives).
std::vector<std::string> ArgumentsAsUtf8(int argc, char** argv);

// The folder of the running program, links resolved; "." when unknown.
std::string ProgramFolder();

// The window's entry point in the window library.
using RunWindowEntry = int (*)(int argc, char** argv, const char* profile);
// Loads the first of `candidates` that exists and finds its entry point;
// nothing, with each failure added to `errors` as "\n  why", otherwise.
RunWindowEntry LoadWindowLibrary(const std::vector<std::string>& candidates, std::string& errors);

// The window library's file name beside the program.
extern const char* const kWindowLibraryName;

// Whether the window can open at all (on Linux an X or Wayland display, or a
// Qt platform named).
bool DisplayAvailable();

// ---- Paths -----------------------------------------------------------------------

// The last name of a path ("b.json" of "a/b.json"; on Windows '\' separates too).
std::string_view FileNameOf(std::string_view path);
// Whether something exists at `path` (a broken link counts as nothing).
bool PathExists(const std::string& path);
// Both paths name one existing file (the same path, a link, another spelling).
bool SameFile(const std::string& a, const std::string& b);

// Whether the system names the user's folders for the window's own files
// (`cache`: the cache folder, otherwise the state folder): on Linux
// $XDG_CACHE_HOME / $XDG_DATA_HOME or $HOME, on Windows %LOCALAPPDATA%.
bool UserFoldersKnown(bool cache);

// ---- Reading input -----------------------------------------------------------

// How reading a named script file went.
struct InputRead {
    enum class Outcome { Read, CannotOpen, NotRegular, CannotRead };
    Outcome outcome = Outcome::Read;
    int error = 0;  // errno for CannotOpen and CannotRead
};
// Reads the file at `path` (opened without blocking; a folder is EISDIR), at
// most `limit` + 1 bytes: one past the limit tells it is passed.
InputRead ReadNamedInput(const std::string& path, std::size_t limit, std::string& text);
// Reads standard input in the same way; 0 or the errno of the failed read.
int ReadStandardInput(std::size_t limit, std::string& text);

// The errno value for "disk quota exceeded" on this system.
extern const int kQuotaExceeded;

// ---- Texts of the locale ---------------------------------------------------------

// The locale's text in `codeset` as UTF-8; nothing when it cannot be
// converted.
std::optional<std::string> LocaleTextToUtf8(const std::string& text, const std::string& codeset);

// ---- The window's lock -----------------------------------------------------------

// A lock file held while this process runs; the system lets it go when the
// process ends, however it ends.
class ProcessLock {
public:
    ProcessLock() = default;
    ProcessLock(const ProcessLock&) = delete;
    ProcessLock& operator=(const ProcessLock&) = delete;
    ~ProcessLock();
    // Makes the file (never an existing one) and takes it; 0 or an errno.
    int take(const std::string& path);
    // Whether a running process holds the lock at `path`.
    static bool HeldElsewhere(const std::string& path);

private:
    std::intptr_t handle_ = -1;
};

// A lock on a file that several processes take in turn (the file made when
// missing): take() waits up to `waitMs` for another holder; 0 or an errno.
// Released when the object goes.
class TurnLock {
public:
    TurnLock() = default;
    TurnLock(const TurnLock&) = delete;
    TurnLock& operator=(const TurnLock&) = delete;
    ~TurnLock();
    int take(const std::string& path, int waitMs);

private:
    std::intptr_t handle_ = -1;
};

// ---- Running programs (the tests) ------------------------------------------------

// Runs `args` (no shell) with standard input from `in`, output and errors
// into the files `out` and `err`; its exit status, -1 when it cannot start.
int RunProgram(const std::vector<std::string>& args, const std::string& in, const std::string& out,
               const std::string& err);
// What std::system returned, as an exit status (128 + signal when killed).
int SystemStatus(int raw);
// This process's id.
long ProcessId();
// The file that reads as empty: /dev/null, NUL.
extern const char* const kNullDevice;

}  // namespace padwright::platform
