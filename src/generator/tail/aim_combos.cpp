#include "generator/emitters.h"

namespace padwright {

void EmitAimCombos(const Settings& s, Script& out) {
    (void)s;
    (void)out;
}

}  // namespace padwright
