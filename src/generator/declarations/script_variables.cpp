#include "generator/emitters.h"

namespace padwright {

void EmitScriptVariables(const Settings& s, Script& out) {
    (void)s;
    (void)out;
}

}  // namespace padwright
