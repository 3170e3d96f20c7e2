// Main block, step six: aim abuse, the shot mods and the fire mods, each
// group inside the guard of its quick toggle when that toggle is included.
#include <string_view>

#include "generator/emitters.h"
#include "generator/main/button_reads.h"

namespace padwright {
namespace {

// Aim pressure sets the hold time of the abuse combo.
void EmitDynamicAbuse(Script& out) {
    out.lines<Block{
        "            if (DynamicAimAbuse) {",
        "        ",
        "                if (get_ival(Ads)) {",
        "                    DynamicAbuse = DynamicAAHold * 10 - (get_ival(Ads) * 3);",
        "                    combo_run(DynamicAbuse);",
        "                    }",
        "                    ",
        "                    else if (!get_ival(Ads) && get_ival(Fire) && DynamicAAHip) {",
        "                        DynamicAbuse = DynamicAAHold * 10 - (get_ival(Fire) * 3);",
        "                        combo_run(DynamicAbuse);",
        "                    }",
        "                    ",
        "                        else {",
        "                            combo_stop(DynamicAbuse);",
        "                        }",
        "            }",
        "",
    }>();
}

// Right-stick travel sets the hold time; the statement spans two lines.
void EmitAdaptiveAbuse(Script& out) {
    out.lines<Block{
        "            if (AdaptiveAbuse) {",
        "",
        "                if ((get_ival(Ads) >= 90) || (get_ival(Fire) && AdaptiAAHip)) {",
        "                    AdaptAbuse =  AdaptiveHold * 5 - ",
        "                    isqrt((abs(get_ival(RX))) * (abs(get_ival(RX))) + (abs(get_ival(RY))) * (abs(get_ival(RY))) * 5);",
        "                    combo_run(AdaptiveAbuse);",
        "                    }",
        "                    ",
        "                    else {",
        "                        combo_stop(AdaptiveAbuse);",
        "                    }",
        "            }",
        "",
    }>();
}

// Abuses that only run or stop their combo.
struct StandardAbuse {
    bool Settings::*on;
    std::string_view runtimeSwitch;
    std::string_view hip;
    std::string_view combo;
};
constexpr StandardAbuse kStandardAbuses[] = {
    {&Settings::ledVurnAA, "VurnAimAbuse", "VurnAbuseHip", "VurnAbuse"},
    {&Settings::ledLegacyAA, "LegacyAimAbuse", "LegacyAAHip", "LegacyAbuse"},
};

void EmitStandardAbuse(const StandardAbuse& a, Script& out) {
    out.add("            if (", a.runtimeSwitch, ") {");
    out.add("        ");
    out.add("                if ((get_ival(Ads) >= 90) || (get_ival(Fire) && ", a.hip, ")) {");
    out.add("                    combo_run(", a.combo, ");");
    out.lines<Block{
        "                }",
        "                    else {",
    }>();
    out.add("                        combo_stop(", a.combo, ");");
    out.lines<Block{
        "                    }",
        "            ",
        "            }",
        "",
    }>();
}

// Shot mods: their combo runs while firing; the strafe and smart kinds only
// with the left stick near its centre. Smart shot also drives the drop-shot
// combo.
struct ShotMod {
    bool Settings::*on;
    ModGroup group;
    std::string_view name;  // mod switch and combo
    bool stickNearCentre;
    std::string_view alsoCombo;  // empty: none
};
constexpr ShotMod kShotMods[] = {
    {&Settings::ledDropShot, ModGroup::DropShot, "DropShot", false, ""},
    {&Settings::ledJumpShot, ModGroup::JumpShot, "JumpShot", false, ""},
    {&Settings::ledStrafeShot, ModGroup::StrafeShot, "StrafeShot", true, ""},
    {&Settings::ledSmartShot, ModGroup::SmartShot, "SmartShot", true, "DropShot"},
};

// The shot mod inside its group's guard; the caller writes the blank line
// after the guard.
void EmitShotMod(const Settings& s, const ShotMod& m, Script& out) {
    Guard guard = GroupGuard(out, s, m.group, "    ", {"    "}, {"    }"});
    out.add("        if (", m.name, " && get_ival(Fire)",
            m.stickNearCentre ? " && abs(get_ival(LX)) <= 35 && abs(get_ival(LY)) <= 35" : "",
            ") {");
    out.add("            combo_run(", m.name, ");");
    if (!m.alsoCombo.empty()) out.add("            combo_run(", m.alsoCombo, ");");
    out.lines<Block{
        "        }    ",
        "            else {",
    }>();
    out.add("                combo_stop(", m.name, ");");
    if (!m.alsoCombo.empty()) out.add("                combo_stop(", m.alsoCombo, ");");
    out.lines<Block{
        "            }",
        "    ",
    }>();
}

// Fire mods: with the hip option set they need aim as well as fire.
struct FireMod {
    bool Settings::*on;
    std::string_view runtimeSwitch;
    std::string_view hip;
    std::string_view combo;
    std::string_view extraLine;  // written before the combo starts; empty: none
    CodePlace where = CodePlace::Here();  // the row's own line (rows name their type)
};
constexpr FireMod kFireMods[] = {
    FireMod{&Settings::ledRapidFire, "RapidFire", "RapidFireHip", "RapidFire", ""},
    FireMod{&Settings::ledDynamicFire, "DynaRapidFire", "DynaFireHip", "DynaFire",
     "            DynamicWait = DynaFireWait * 10 - (get_ival(Fire) * 3);"},
    FireMod{&Settings::ledSmartFire, "SmartRapidFire", "SmartFireHip", "SmartFire", ""},
    FireMod{&Settings::ledBurstFire, "BurstFire", "BurstFireHip", "BurstFire", ""},
};

void EmitFireMod(const FireMod& f, Script& out) {
    out.add("        if ((", f.runtimeSwitch, " && ", f.hip, " && get_ival(Ads) && get_ival(Fire)) || (",
            f.runtimeSwitch, " && !", f.hip, " && get_ival(Fire))) {");
    if (!f.extraLine.empty()) {
        const Script::Row from(out, f.where);
        out.add(f.extraLine);
    }
    out.add("            combo_run(", f.combo, ");");
    out.lines<Block{
        "        }    ",
        "            else {",
    }>();
    out.add("                combo_stop(", f.combo, ");");
    out.lines<Block{
        "            }",
        "",
    }>();
}

}  // namespace

void EmitAbuseShotFireMods(const Settings& s, Script& out) {
    {
        Guard abuse = GroupGuard(out, s, ModGroup::AimAbuse, "    ", {""}, {"    }", ""});
        if (s.ledDynamicAA) EmitDynamicAbuse(out);
        if (s.ledAdaptiveAA) EmitAdaptiveAbuse(out);
        for (const StandardAbuse& a : kStandardAbuses)
            if (s.*a.on) EmitStandardAbuse(a, out);
    }

    for (const ShotMod& m : kShotMods) {
        if (!(s.*m.on)) continue;
        EmitShotMod(s, m, out);
        out.blank();
    }

    Guard fire = GroupGuard(out, s, ModGroup::FireMod, "    ", {"    "}, {"    }", "    "});
    for (const FireMod& f : kFireMods)
        if (s.*f.on) EmitFireMod(f, out);
}

}  // namespace padwright
