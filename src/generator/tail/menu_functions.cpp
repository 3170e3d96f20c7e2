#include "generator/emitters.h"

namespace padwright {

void EmitMenuFunctions(const Settings& s, const ToggleNumbers& toggles, Script& out) {
    (void)s;
    (void)out;
    (void)toggles;
}

}  // namespace padwright
