// The command line: `padwright generate …` and `padwright settings …`.
#pragma once

namespace padwright {

// Runs a command; returns the exit status (0 done, 2 bad input or refused).
int RunCommandLine(int argc, char** argv);

}  // namespace padwright
