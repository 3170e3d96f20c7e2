#include "generator/emitters.h"

namespace padwright {

void EmitEditAndSystemCombos(const Settings& s, Script& out) {
    (void)s;
    (void)out;
}

}  // namespace padwright
