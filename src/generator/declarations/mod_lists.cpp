#include "generator/declarations/mod_lists.h"

namespace padwright {

PresentRows ComputePresentRows(const Settings& s) {
    (void)s;
    return {};
}

}  // namespace padwright
