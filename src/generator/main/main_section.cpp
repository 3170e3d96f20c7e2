// The Main section: its steps in order, and the guards that span them.
#include "generator/emitters.h"
#include "generator/main/button_reads.h"

namespace padwright {

// The main block, step by step. The guards that span steps open and close
// here: the kill switch holds every mod, build mode holds the combat mods,
// the aim-assist toggle holds the aim assists.
void EmitMainSection(const Settings& s, Script& out) {
    EmitMainOpening(s, out);
    {
        Guard killSwitch = GroupGuard(out, s, ModGroup::KillSwitch, "    ", {}, {"    }", ""});
        EmitBuildMods(s, out);
        EmitQuickToggles(s, out);
        {
            Guard outsideBuildMode(out, s.ledBuildTrack, {"    if (!BuildTrack) { ", ""}, {"    }", ""});
            EmitInstantPickaxe(s, out);
            {
                Guard aimAssists = GroupGuard(out, s, ModGroup::AimAssist, "    ", {""}, {"    }", ""});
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
