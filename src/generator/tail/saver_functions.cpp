#include "generator/emitters.h"

namespace padwright {

void EmitSaverFunctions(const Settings& s, Script& out) {
    (void)s;
    (void)out;
}

}  // namespace padwright
