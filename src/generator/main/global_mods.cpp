#include "generator/emitters.h"

namespace padwright {

void EmitGlobalMods(const Settings& s, Script& out) {
    (void)s;
    (void)out;
}

}  // namespace padwright
