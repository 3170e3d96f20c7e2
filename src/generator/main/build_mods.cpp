#include "generator/emitters.h"

namespace padwright {

void EmitBuildMods(const Settings& s, Script& out) {
    (void)s;
    (void)out;
}

}  // namespace padwright
