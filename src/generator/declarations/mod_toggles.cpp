#include "generator/emitters.h"

namespace padwright {

ToggleNumbers EmitModToggles(const Settings& s, Script& out) {
    (void)s;
    (void)out;
    return {};
}

}  // namespace padwright
