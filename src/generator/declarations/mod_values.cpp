#include "generator/emitters.h"

namespace padwright {

void EmitModValues(const Settings& s, Script& out) {
    (void)s;
    (void)out;
}

}  // namespace padwright
