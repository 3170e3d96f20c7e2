#include "generator/emitters.h"

namespace padwright {

// The main block, step by step, with nothing between the steps.
void EmitMainSection(const Settings& s, Script& out) {
    EmitMainOpening(s, out);
    EmitBuildMods(s, out);
    EmitQuickToggles(s, out);
    EmitPolarAssists(s, out);
    EmitComboAssists(s, out);
    EmitAbuseShotFireMods(s, out);
    EmitGlobalMods(s, out);
    EmitAntiRecoil(s, out);
    EmitMainClosing(s, out);
}

}  // namespace padwright
