#pragma once

namespace padwright {

// Names the program, its version and its desktop entry to Qt.
void DescribeApplication();

// Opens the main window and runs until it closes.
int RunWindow(int argc, char** argv);

}  // namespace padwright
