// The second half of generation: combos, functions and tables, in order.
#include "generator/emitters.h"

namespace padwright {

// The second half of generation: combos, functions and tables.
void GenerateScriptTail(const Settings& s, const ToggleNumbers& toggles, Script& out) {
    EmitAimCombos(s, out);
    EmitActionCombos(s, out);
    EmitEditAndSystemCombos(s, out);
    EmitCoreFunctions(s, out);
    EmitToggleFunctions(s, out);
    EmitSaverFunctions(s, out);
    EmitMenuFunctions(s, toggles, out);
    EmitTables(s, out);
}

}  // namespace padwright
