#pragma once

namespace padwright {

// Opens the main window and runs until it closes.
int RunWindow(int argc, char** argv);

}  // namespace padwright
