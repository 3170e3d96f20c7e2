#include "app/command_line.h"

namespace padwright {

int RunCommandLine(int, char**) { return 2; }

}  // namespace padwright
