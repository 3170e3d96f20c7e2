#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/platform.h"

#ifdef PADWRIGHT_WITH_UI
namespace {

// Loads the window library, beside the program in the build tree or where the
// package installs it, and runs the window; it opens `profile` when not "".
int OpenWindow(char* program, const char* profile) {
    const std::string folder = padwright::platform::ProgramFolder();
    const std::vector<std::string> candidates = {folder + "/" + padwright::platform::kWindowLibraryName,
                                                 folder + "/" PADWRIGHT_WINDOW_FROM_PROGRAM};
    std::string errors;
    if (const auto run = padwright::platform::LoadWindowLibrary(candidates, errors)) {
        // Qt sees the program's name only: the profile is no option of Qt's.
        char* arguments[] = {program, nullptr};
        return run(1, arguments, profile);
    }
    std::fprintf(stderr, "padwright: cannot load the window (%s)%s\n", candidates[1].c_str(), errors.c_str());
    return 2;
}

}  // namespace
#endif

int main(int argc, char** argv) {
    padwright::platform::PrepareProcess();
    // The arguments in UTF-8, whatever the system handed over.
    std::vector<std::string> arguments = padwright::platform::ArgumentsAsUtf8(argc, argv);
    std::vector<char*> args;
    for (std::string& a : arguments) args.push_back(a.data());
    args.push_back(nullptr);
    argc = static_cast<int>(arguments.size());
    argv = args.data();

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
