#include "generator/emitters.h"
#include "generator/main/groups.h"

namespace padwright {
namespace {

// Switching a shot group also switches on the other included shot mods.
struct ExtraLine {
    Group group;
    bool Settings::*when;
    std::string_view line;
};

constexpr ExtraLine kExtraLines[] = {
    {Group::DropShot, &Settings::ledJumpShot, "        JumpShot = On;"},
    {Group::DropShot, &Settings::ledSmartShot, "        SmartShot = On;"},
    {Group::JumpShot, &Settings::ledDropShot, "        DropShot = On;"},
    {Group::JumpShot, &Settings::ledSmartShot, "        SmartShot = On;"},
    {Group::StrafeShot, &Settings::ledSmartShot, "        SmartShot = On;"},
    {Group::SmartShot, &Settings::ledDropShot, "        DropShot   = On;"},
    {Group::SmartShot, &Settings::ledStrafeShot, "        StrafeShot = On;"},
    {Group::SmartShot, &Settings::ledJumpShot, "        JumpShot   = On;"},
};

}  // namespace

// Hold + press flips the group's switch, shows its name and keeps the press
// from the game.
void EmitQuickToggle(const Settings& s, const GroupRow& row, Script& out) {
    out.add("    if (", row.prefix, HoldFunction(s, s.*row.hold), "(", row.holdName, ") && ",
            PressFunction(s, s.*row.press), "(", row.pressName, ")) {");
    out.add("        Shunt = ", row.pressName, ";");
    out.add("        ", row.runtimeSwitch, " = !", row.runtimeSwitch, ";");
    out.line("        ToggleName = On;");
    out.add("        Toggle(", row.runtimeSwitch, ",", row.labelArray, "[0]);");
    for (const ExtraLine& extra : kExtraLines)
        if (extra.group == row.group && s.*extra.when) out.line(extra.line);
    out.line("    }");
    out.blank();
}

void EmitQuickToggles(const Settings& s, Script& out) {
    for (const GroupRow& row : QuickToggleGroups()) {
        if (row.group == Group::KillSwitch) continue;  // written by the closing step
        if (QuickToggleIncluded(s, row.group)) EmitQuickToggle(s, row, out);
    }
}

}  // namespace padwright
