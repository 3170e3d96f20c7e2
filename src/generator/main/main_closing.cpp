#include "generator/emitters.h"

namespace padwright {

void EmitMainClosing(const Settings& s, Script& out) {
    (void)s;
    (void)out;
}

}  // namespace padwright
