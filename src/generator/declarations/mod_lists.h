// The mods the run-time menu can switch and the values it can adjust. Their
// present rows drive the menu arrays, the counts and the order of the switch
// and value variables, so every section reads them from here.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "settings/settings.h"

namespace padwright {

// Holds when any of the listed switches is on and, if given, `alsoRequired`
// is on too.
struct SwitchCondition {
    std::array<bool Settings::*, 5> anyOf{};  // unused slots are null
    bool Settings::*alsoRequired = nullptr;

    bool holds(const Settings& s) const;
};

// Whether a menu entry starts with ", " instead of " , ".
enum class MenuLead { Normal, Short };

// One row of the list of switchable mods.
struct ModToggleRow {
    int row;  // 1 to 51
    SwitchCondition when;
    std::string_view label;
    MenuLead lead;
    std::string_view prefix;        // the switch variable's line up to its value
    bool Settings::*defaultSwitch;  // null: always " On;"
    bool recorded;                  // its toggle number goes to the menu functions
};

// One row of the list of adjustable values.
struct ModValueRow {
    int row;  // 1 to 78
    SwitchCondition when;
    std::string_view label;
    MenuLead lead;
    Number Settings::*number;  // gives the bounds and the current value
    std::string_view prefix;   // the value variable's line up to its value
};

std::span<const ModToggleRow> ModToggleList();
std::span<const ModValueRow> ModValueList();
const ModToggleRow& ModToggleRowAt(int row);
const ModValueRow& ModValueRowAt(int row);

struct PresentRows {
    std::vector<int> toggleRows;  // present rows of the switchable mods (1 to 51), in list order
    std::vector<int> valueRows;   // present rows of the adjustable values (1 to 78), in list order
};

PresentRows ComputePresentRows(const Settings& s);

}  // namespace padwright
