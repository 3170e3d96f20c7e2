#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "app/command_line.h"

#ifdef PADWRIGHT_WITH_UI
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace {

// The folder of the running program, from /proc/self/exe (links resolved).
std::string ProgramFolder() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path);
    // A result that fills the buffer may have been cut short.
    if (n <= 0 || static_cast<size_t>(n) >= sizeof path) return ".";
    const std::string program(path, static_cast<size_t>(n));
    const size_t slash = program.rfind('/');
    return slash == std::string::npos ? "." : program.substr(0, slash);
}

// Loads the window library, beside the program in the build tree or where the
// package installs it, and runs the window; it opens `profile` when not "".
int OpenWindow(char* program, const char* profile) {
    const std::string folder = ProgramFolder();
    const std::string candidates[] = {folder + "/" PADWRIGHT_WINDOW_LIBRARY,
                                      folder + "/" PADWRIGHT_WINDOW_FROM_PROGRAM};
    std::string errors;
    for (const std::string& file : candidates) {
        if (::access(file.c_str(), F_OK) != 0) continue;
        void* library = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            errors += std::string("\n  ") + ::dlerror();
            continue;
        }
        using RunWindow = int (*)(int, char**, const char*);
        auto run = reinterpret_cast<RunWindow>(::dlsym(library, "padwright_run_window"));
        if (run == nullptr) {
            errors += "\n  " + file + ": no padwright_run_window";
            continue;
        }
        // Qt sees the program's name only: the profile is no option of Qt's.
        char* arguments[] = {program, nullptr};
        return run(1, arguments, profile);
    }
    std::fprintf(stderr, "padwright: cannot load the window (%s)%s\n", candidates[1].c_str(),
                 errors.c_str());
    return 2;
}

}  // namespace
#endif

int main(int argc, char** argv) {
    // Past the file size limit (ulimit -f) a write fails with "file too
    // large" and the writer cleans up, instead of the process being killed.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc > 1 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-V") == 0)) {
        std::printf("padwright %s\n", PADWRIGHT_VERSION);
        return 0;
    }
    const std::optional<std::string> profile = padwright::ProfileToOpen(argc, argv);
    if (argc > 1 && !profile) return padwright::RunCommandLine(argc, argv);
#ifdef PADWRIGHT_WITH_UI
    return OpenWindow(argv[0], profile ? profile->c_str() : "");
#else
    std::fprintf(stderr, "padwright: built without the window; use 'padwright generate'\n");
    return 2;
#endif
}
