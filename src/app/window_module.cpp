// The window as a shared library of its own: the program loads it only when it
// opens the window, so the command line runs without Qt's libraries.
#include "ui/window_main.h"

extern "C" __attribute__((visibility("default"))) int padwright_run_window(int argc, char** argv,
                                                                         const char* profile) {
    return padwright::RunWindow(argc, argv, profile);
}
