#include "generator/emitters.h"

namespace padwright {

void EmitCoreFunctions(const Settings& s, Script& out) {
    (void)s;
    (void)out;
}

}  // namespace padwright
