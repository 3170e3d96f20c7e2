#include "generator/emitters.h"

namespace padwright {

void EmitInit(const Settings& s, Script& out) {
    (void)s;
    (void)out;
}

}  // namespace padwright
