#include "generator/emitters.h"

namespace padwright {

void EmitMenuArrays(const Settings& s, Script& out) {
    (void)s;
    (void)out;
}

}  // namespace padwright
