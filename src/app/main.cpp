#include <cstdio>

#include "app/command_line.h"

#ifdef PADWRIGHT_WITH_UI
#include "ui/window_main.h"
#endif

int main(int argc, char** argv) {
    if (argc > 1) return padwright::RunCommandLine(argc, argv);
#ifdef PADWRIGHT_WITH_UI
    return padwright::RunWindow(argc, argv);
#else
    std::fprintf(stderr, "padwright: built without the window; use 'padwright generate'\n");
    return 2;
#endif
}
