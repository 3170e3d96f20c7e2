#include "generator/emitters.h"

namespace padwright {

void EmitAntiRecoil(const Settings& s, Script& out) {
    (void)s;
    (void)out;
}

}  // namespace padwright
