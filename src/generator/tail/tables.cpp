#include "generator/emitters.h"

namespace padwright {

void EmitTables(const Settings& s, Script& out) {
    (void)s;
    (void)out;
}

}  // namespace padwright
