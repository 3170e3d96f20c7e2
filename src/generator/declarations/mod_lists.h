// The mods the run-time menu can switch and the values it can adjust. Their
// present rows drive the menu arrays, the counts and the order of the switch
// and value variables, so every section reads them from here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "generator/script.h"
#include "settings/settings.h"

namespace padwright {

// Holds when any of the listed switches is on and, if given, `alsoRequired`
// is on too; or, for a question other sections ask too, when `named` holds.
struct SwitchCondition {
    std::array<bool Settings::*, 5> anyOf{};  // unused slots are null
    bool Settings::*alsoRequired = nullptr;
    bool (*named)(const Settings&) = nullptr;

    bool holds(const Settings& s) const {
        if (named) return named(s);
        for (bool Settings::*m : anyOf) {
            if (!m) break;  // the listed switches fill the first slots
            if (s.*m) return !alsoRequired || s.*alsoRequired;
        }
        return false;
    }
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
    CodePlace where = CodePlace::Here();  // the row's own line (rows name their type)
};

// One row of the list of adjustable values.
struct ModValueRow {
    int row;  // 1 to 78
    SwitchCondition when;
    std::string_view label;
    MenuLead lead;
    Number Settings::*number;  // gives the bounds and the current value
    std::string_view prefix;   // the value variable's line up to its value
    CodePlace where = CodePlace::Here();  // the row's own line (rows name their type)
};

std::span<const ModToggleRow> ModToggleList();
// The lists themselves, in row order.
extern const ModToggleRow kModToggleList[51];
extern const ModValueRow kModValueList[78];

[[noreturn]] void ThrowRowOutOfRange(const char* list);

inline const ModToggleRow& ModToggleRowAt(int row) {
    if (row < 1 || row > 51) ThrowRowOutOfRange("switchable mod row");
    return kModToggleList[row - 1];
}

inline const ModValueRow& ModValueRowAt(int row) {
    if (row < 1 || row > 78) ThrowRowOutOfRange("adjustable value row");
    return kModValueList[row - 1];
}

// Row numbers in list order, held without allocating.
class RowList {
public:
    void push_back(int row) { rows_[count_++] = static_cast<std::uint8_t>(row); }
    std::size_t size() const { return count_; }
    int operator[](std::size_t k) const { return rows_[k]; }

    const std::uint8_t* begin() const { return rows_.data(); }
    const std::uint8_t* end() const { return rows_.data() + count_; }

private:
    std::array<std::uint8_t, 80> rows_{};
    std::size_t count_ = 0;
};

struct PresentRows {
    RowList toggleRows;  // present rows of the switchable mods (1 to 51), in list order
    RowList valueRows;   // present rows of the adjustable values (1 to 78), in list order
};

PresentRows ComputePresentRows(const Settings& s);

}  // namespace padwright
