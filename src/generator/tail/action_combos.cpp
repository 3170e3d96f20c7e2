#include "generator/emitters.h"

namespace padwright {

void EmitActionCombos(const Settings& s, Script& out) {
    (void)s;
    (void)out;
}

}  // namespace padwright
