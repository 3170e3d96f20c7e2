// Main block, step five: the aim assists that drive the right stick through
// combos or a script function, then the end of the aim-assist group guard.
#include <string_view>

#include "generator/emitters.h"
#include "generator/main/button_reads.h"

namespace padwright {
namespace {

void EmitProgression(Script& out) {
    out.lines<Block{
        "    if (ProgressionAA) {        ",
        "        ",
        "        if (get_ival(Ads) && abs(get_ival(RX)) <= ProgRelease && abs(get_ival(RY)) <= ProgRelease) {",
        "            ",
        "            RadiusFlow = PolarFlow(RadiusFlow,ProgPowerMin,ProgPowerMax,ProgPowerInc,RadFlow,1);",
        "            AngleFlow = PolarFlow(AngleFlow,ProgWaitMin,ProgWaitMax,ProgWaitInc,AngFlow,2);",
        "                ",
        "            combo_run(Progression);",
        "        }",
        "            else {",
        "                ",
        "                combo_stop(Progression);",
        "            }",
        "    }",
        "",
    }>();
}

// The assignment to VurnVal has no closing semicolon; the adapter's
// compiler takes it as written.
void EmitVurnAssist(Script& out) {
    out.lines<Block{
        "    if (VurnAimAssist){        ",
        "        ",
        "        if ((get_ival(Ads)) || (get_ival(Fire) && StandardAHip)) {",
        "            if (abs(get_ival(RX)) <= VurnFallReleae && abs(get_ival(RY)) <= VurnFallReleae) {",
        "                ",
        "                VurnVersion2 = On;",
        "                VurnVersion2();",
        "            }",
        "        }",
        "        ",
        "        if (event_release(Ads) || event_release(Fire)) {",
        "            VurnVal = VurnAAMin",
        "            VurnVersion2 = Off;",
        "            VurnPos = On;",
        "        }",
        "    }",
        "",
    }>();
}

// The standard assists: one combo each, run while aiming (or hip-firing)
// with the right stick within the release limit.
struct StandardAssist {
    bool Settings::*on;
    std::string_view runtimeSwitch;
    std::string_view release;
    std::string_view combo;
};
constexpr StandardAssist kStandardAssists[] = {
    {&Settings::ledFalloffAssist, "FallOffAA", "VurnFallReleae", "FallOff"},
    {&Settings::ledVelkoAssist, "VelkoStickyAA", "LegacyVelkoRel", "Sticky"},
    {&Settings::ledLegacyAssist, "LegacyAssist", "LegacyVelkoRel", "Legacy"},
};

void EmitStandardAssist(const StandardAssist& a, Script& out) {
    out.add("        if (", a.runtimeSwitch, "){        ");
    out.lines<Block{
        "        ",
        "            if ((get_ival(Ads)) || (get_ival(Fire) && StandardAHip)) {",
    }>();
    out.add("                if (abs(get_ival(RX)) <= ", a.release, " && abs(get_ival(RY)) <= ",
            a.release, ") {");
    out.add("                ");
    out.add("                    combo_run(", a.combo, ");");
    out.lines<Block{
        "                }",
        "            }",
        "                    else {",
    }>();
    out.add("                        combo_stop(", a.combo, ");");
    out.lines<Block{
        "                    }",
        "        }",
        "",
    }>();
}

}  // namespace

void EmitComboAssists(const Settings& s, Script& out) {
    if (s.ledProgAssist) EmitProgression(out);
    if (s.ledVurnAssist) EmitVurnAssist(out);
    for (const StandardAssist& a : kStandardAssists)
        if (s.*a.on) EmitStandardAssist(a, out);
}

}  // namespace padwright
