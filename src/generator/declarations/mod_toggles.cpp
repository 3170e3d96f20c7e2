// The Mod Toggles section: one switch variable per present toggle row.
#include "generator/declarations/mod_lists.h"
#include "generator/emitters.h"

namespace padwright {

// One switch variable per present toggle row, in the order of the menu's
// switch names; a row's position is its toggle number.
ToggleNumbers EmitModToggles(const Settings& s, const PresentRows& present, Script& out) {
    ToggleNumbers numbers;
    Banner(out, Section::ModToggles);
    out.add("int ModSwitch;");
    int position = 0;
    for (int row : present.toggleRows) {
        const ModToggleRow& r = ModToggleRowAt(row);
        ++position;
        const bool on = !r.defaultSwitch || s.*r.defaultSwitch;
        const Script::Row from(out, r.where);
        out.add(r.prefix, on ? " On;" : "Off;");
        if (r.recorded) numbers.byRow[row] = position;
    }
    out.blank(2);
    return numbers;
}

}  // namespace padwright
