#include "generator/emitters.h"

namespace padwright {

void EmitPolarAssists(const Settings& s, Script& out) {
    (void)s;
    (void)out;
}

}  // namespace padwright
