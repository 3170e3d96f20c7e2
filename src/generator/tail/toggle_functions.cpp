#include "generator/emitters.h"

namespace padwright {

void EmitToggleFunctions(const Settings& s, Script& out) {
    (void)s;
    (void)out;
}

}  // namespace padwright
