// The mods the run-time menu can switch and the values it can adjust. Their
// present rows drive the menu arrays, the counts and the order of the switch
// and value variables, so every section reads them from here.
#pragma once

#include <vector>

#include "settings/settings.h"

namespace padwright {

struct PresentRows {
    std::vector<int> toggleRows;  // present rows of the switchable mods (1 to 51), in list order
    std::vector<int> valueRows;   // present rows of the adjustable values (1 to 78), in list order
};

PresentRows ComputePresentRows(const Settings& s);

}  // namespace padwright
