#include "generator/emitters.h"

namespace padwright {

void EmitComboAssists(const Settings& s, Script& out) {
    (void)s;
    (void)out;
}

}  // namespace padwright
