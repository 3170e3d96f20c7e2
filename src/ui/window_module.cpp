// The window as a shared library of its own: the program loads it only when it
// opens the window, so the command line runs without Qt's libraries.
#include "ui/window_main.h"

// PADWRIGHT_ENTRY (from the build) exports the one entry point: a visible
// symbol on Linux, a DLL export on Windows.
extern "C" PADWRIGHT_ENTRY int padwright_run_window(int argc, char** argv, const char* profile) {
    return padwright::RunWindow(argc, argv, profile);
}
