// Every section emitter, in the order generation calls them. Each reads the
// settings and appends whole lines to the script.
#pragma once

#include <array>
#include <vector>

#include "generator/declarations/mod_lists.h"
#include "generator/frame.h"
#include "generator/script.h"
#include "settings/settings.h"

namespace padwright {

// Toggle numbers of the menu-adjustable mods, by their row in the list of
// switchable mods (1 to 51); 0 where none is recorded. Recorded while the
// Mod Toggles section is written, read by the menu functions.
struct ToggleNumbers {
    std::array<int, 52> byRow{};
    int at(int row) const { return byRow[row]; }
};


// First half: declarations. Four of them read the present rows of the mod
// lists, which generation works out once and hands to each.
void EmitMenuArrays(const Settings& s, const PresentRows& present, Script& out);
// Returns the bindings whose define line was written without an entry.
using EmptyBindings = std::vector<const BindingDescriptor*>;
EmptyBindings EmitButtonDefines(const Settings& s, Script& out);
void EmitScriptVariables(const Settings& s, const PresentRows& present, Script& out);
void EmitModValues(const Settings& s, const PresentRows& present, Script& out);
ToggleNumbers EmitModToggles(const Settings& s, const PresentRows& present, Script& out);
void EmitInit(const Settings& s, Script& out);

// First half: the main block, as nine steps. The guards that span steps
// (kill switch, build mode, aim-assist toggle) are written by
// EmitMainSection around the steps they hold.
void EmitMainSection(const Settings& s, Script& out);
void EmitMainOpening(const Settings& s, Script& out);
void EmitBuildMods(const Settings& s, Script& out);
void EmitQuickToggles(const Settings& s, Script& out);
// The quick-toggle block of one group (the ten groups are written in order by
// EmitQuickToggles; the kill switch's comes after the kill-switch guard).
void EmitQuickToggle(const Settings& s, const QuickToggleGroup& group, Script& out);
void EmitInstantPickaxe(const Settings& s, Script& out);
void EmitPolarAssists(const Settings& s, Script& out);
void EmitComboAssists(const Settings& s, Script& out);
void EmitAbuseShotFireMods(const Settings& s, Script& out);
void EmitGlobalMods(const Settings& s, Script& out);
void EmitAntiRecoil(const Settings& s, Script& out);
void EmitEditShotMod(const Settings& s, Script& out);
void EmitMainClosing(const Settings& s, Script& out);

// Second half: combos, functions and tables.
void GenerateScriptTail(const Settings& s, const ToggleNumbers& toggles, Script& out);
void EmitAimCombos(const Settings& s, Script& out);
void EmitActionCombos(const Settings& s, Script& out);
void EmitEditAndSystemCombos(const Settings& s, Script& out);
void EmitCoreFunctions(const Settings& s, Script& out);
void EmitToggleFunctions(const Settings& s, Script& out);
void EmitSaverFunctions(const Settings& s, Script& out);
void EmitMenuFunctions(const Settings& s, const ToggleNumbers& toggles, Script& out);
void EmitTables(const Settings& s, Script& out);

}  // namespace padwright
