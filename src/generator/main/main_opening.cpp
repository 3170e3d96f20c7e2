#include "generator/emitters.h"

namespace padwright {

void EmitMainOpening(const Settings& s, Script& out) {
    (void)s;
    (void)out;
}

}  // namespace padwright
