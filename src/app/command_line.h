// The command line: `padwright generate …` and `padwright settings …`.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace padwright {

// The profile `padwright FILE` opens in the window, as a file manager starts
// it: FILE when it is the only argument, neither a command nor an option, and
// names something that exists or ends in ".json". Nothing otherwise: the
// arguments are a command (or are refused as one).
std::optional<std::string> ProfileToOpen(int argc, char** argv);

// Runs a command; returns the exit status (0 done, 2 bad input or refused).
int RunCommandLine(int argc, char** argv);

// The same with the script or settings going to `out` and messages to `err`.
int RunCommandLine(int argc, char** argv, std::FILE* out, std::FILE* err);

}  // namespace padwright
