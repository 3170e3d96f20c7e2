#include "generator/emitters.h"

namespace padwright {

void EmitButtonDefines(const Settings& s, Script& out) {
    (void)s;
    (void)out;
}

}  // namespace padwright
