// The clock texts after Windows' regional settings: what the Win32 side of
// the platform layer reads the formats with, named here for its tests.
#pragma once

#include <string>
#include <string_view>

namespace padwright {

// A Windows time picture ("h:mm:ss tt", "HH'h'mm") as the strftime pattern
// the clock-text rules read ("%-I:%M:%S %p", "%Hh%M").
std::string TimePatternFromPicture(std::string_view picture);

}  // namespace padwright
