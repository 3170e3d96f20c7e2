// The Mod Values/Times section: one variable per present value row.
#include "generator/declarations/mod_lists.h"
#include "generator/emitters.h"

namespace padwright {

// One variable per present value row, in the order of the menu's value arrays.
void EmitModValues(const Settings& s, const PresentRows& present, Script& out) {
    Banner(out, Section::ModValues);
    out.add("int ModDigit;");
    for (int row : present.valueRows) {
        const ModValueRow& r = ModValueRowAt(row);
        const Script::Row from(out, r.where);
        out.add(r.prefix, (s.*r.number).value, ";");
    }
    out.blank();
}

}  // namespace padwright
