// The command line: `padwright generate …` and `padwright settings …`.
#pragma once

#include <cstdio>

namespace padwright {

// Runs a command; returns the exit status (0 done, 2 bad input or refused).
int RunCommandLine(int argc, char** argv);

// The same with the script or settings going to `out` and messages to `err`.
int RunCommandLine(int argc, char** argv, std::FILE* out, std::FILE* err);

}  // namespace padwright
