#include "generator/emitters.h"
#include "generator/main/groups.h"

namespace padwright {

void EmitQuickToggle(const Settings& s, const GroupRow& row, Script& out) {
    (void)s;
    (void)row;
    (void)out;
}

void EmitQuickToggles(const Settings& s, Script& out) {
    (void)s;
    (void)out;
}

}  // namespace padwright
