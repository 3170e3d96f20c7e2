#pragma once

class QString;

namespace padwright {

class MainWindow;

// Names the program, its version and its desktop entry to Qt.
void DescribeApplication();

// Opens the main window and runs until it closes; the window opens the
// profile `profile` first when it is not "".
int RunWindow(int argc, char** argv, const char* profile);

// Opens a profile in a window just shown, once the event loop runs: a file
// that cannot be opened leaves the defaults and says why, over the window.
void OpenWhenShown(MainWindow& window, const QString& profile);

}  // namespace padwright
