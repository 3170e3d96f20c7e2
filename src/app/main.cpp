#include <cstdio>
#include <cstring>

#include "app/command_line.h"

#ifdef PADWRIGHT_WITH_UI
#include "ui/window_main.h"
#endif

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-V") == 0)) {
        std::printf("padwright %s\n", PADWRIGHT_VERSION);
        return 0;
    }
    if (argc > 1) return padwright::RunCommandLine(argc, argv);
#ifdef PADWRIGHT_WITH_UI
    return padwright::RunWindow(argc, argv);
#else
    std::fprintf(stderr, "padwright: built without the window; use 'padwright generate'\n");
    return 2;
#endif
}
