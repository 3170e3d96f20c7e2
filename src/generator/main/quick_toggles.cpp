// The quick-toggle step of the main block: hold + press flips a group's
// switch.
#include "generator/emitters.h"
#include "generator/main/button_reads.h"

namespace padwright {
namespace {

// Switching a shot group also switches on the other included shot mods.
struct ExtraLine {
    ModGroup group;
    bool Settings::*when;
    std::string_view line;
    CodePlace where = CodePlace::Here();  // the row's own line (rows name their type)
};

constexpr ExtraLine kExtraLines[] = {
    ExtraLine{ModGroup::DropShot, &Settings::ledJumpShot, "        JumpShot = On;"},
    ExtraLine{ModGroup::DropShot, &Settings::ledSmartShot, "        SmartShot = On;"},
    ExtraLine{ModGroup::JumpShot, &Settings::ledDropShot, "        DropShot = On;"},
    ExtraLine{ModGroup::JumpShot, &Settings::ledSmartShot, "        SmartShot = On;"},
    ExtraLine{ModGroup::StrafeShot, &Settings::ledSmartShot, "        SmartShot = On;"},
    ExtraLine{ModGroup::SmartShot, &Settings::ledDropShot, "        DropShot   = On;"},
    ExtraLine{ModGroup::SmartShot, &Settings::ledStrafeShot, "        StrafeShot = On;"},
    ExtraLine{ModGroup::SmartShot, &Settings::ledJumpShot, "        JumpShot   = On;"},
};

}  // namespace

// Hold + press flips the group's switch, shows its name and keeps the press
// from the game.
void EmitQuickToggle(const Settings& s, const QuickToggleGroup& row, Script& out) {
    const std::string_view pressName = DescribeBinding(row.press).scriptName;
    AddHoldPressTest(s, row.hold, row.press, out, "    if (", row.prefix);
    out.add("        Shunt = ", pressName, ";");
    out.add("        ", row.runtimeSwitch, " = !", row.runtimeSwitch, ";");
    out.add("        ToggleName = On;");
    out.add("        Toggle(", row.runtimeSwitch, ",", row.labelArray, "[0]);");
    for (const ExtraLine& extra : kExtraLines)
        if (extra.group == row.group && s.*extra.when) {
            const Script::Row from(out, extra.where);
            out.add(extra.line);
        }
    out.add("    }");
    out.blank();
}

void EmitQuickToggles(const Settings& s, Script& out) {
    for (const QuickToggleGroup& row : QuickToggleGroups()) {
        if (row.group == ModGroup::KillSwitch) continue;  // written after the kill-switch guard
        if (QuickToggleIncluded(s, row.group)) EmitQuickToggle(s, row, out);
    }
}

}  // namespace padwright
