#include "generator/emitters.h"

namespace padwright {

void EmitAbuseShotFireMods(const Settings& s, Script& out) {
    (void)s;
    (void)out;
}

}  // namespace padwright
