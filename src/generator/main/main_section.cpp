#include "generator/emitters.h"
#include "settings/mod_groups.h"

namespace padwright {

// The main block, step by step. The guards that span steps open and close
// here: the kill switch holds every mod, build mode holds the combat mods,
// the aim-assist toggle holds the aim assists.
void EmitMainSection(const Settings& s, Script& out) {
    EmitMainOpening(s, out);
    {
        Guard killSwitch(out, QuickToggleIncluded(s, ModGroup::KillSwitch), {"    if (!KillSwitch) {"},
                         {"    }", ""});
        EmitBuildMods(s, out);
        EmitQuickToggles(s, out);
        {
            Guard outsideBuildMode(out, s.ledBuildTrack, {"    if (!BuildTrack) { ", ""}, {"    }", ""});
            EmitInstantPickaxe(s, out);
            {
                Guard aimAssists(out, QuickToggleIncluded(s, ModGroup::AimAssist), {"    if (!AimAssistMod) {", ""},
                                 {"    }", ""});
                EmitPolarAssists(s, out);
                EmitComboAssists(s, out);
            }
            EmitAbuseShotFireMods(s, out);
            EmitGlobalMods(s, out);
            EmitAntiRecoil(s, out);
        }
        EmitEditShotMod(s, out);
    }
    EmitMainClosing(s, out);
}

}  // namespace padwright
