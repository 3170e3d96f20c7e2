// Every question of the form "is this written?" that more than one place
// asks: the sections, the quick-toggle groups and the names several sections
// declare, write and use. Each is answered here once, so a name is declared,
// written and used under exactly the same settings.
#pragma once

#include <string_view>

#include "settings/mod_groups.h"
#include "settings/settings.h"

namespace padwright {

// ---- Sections ---------------------------------------------------------------

// The sections of a script, in script order.
enum class Section {
    MenuArrays,
    ToggleStrings,
    InGameButtons,
    ModButtons,
    ModTriggers,
    ModToggleButtons,  // the optional "Mod Toggles" of the quick-toggle defines
    RecoilOnTheFly,
    MenuButtons,
    ScriptVariables,
    ModValues,
    ModToggles,  // the switch variables, always written
    Init,
    Main,
    Combos,
    Functions,
    AsciiTable,
    ScrollArray,
};

// Whether the section (and so its banner) is written for these settings.
bool SectionWritten(const Settings& s, Section section);

// ---- Quick-toggle groups ----------------------------------------------------

// Any of the eleven quick-toggle switches is on.
bool AnyQuickToggleSwitch(const Settings& s);

// The group's toggle is included in the script: its switch is on and at
// least one member switch is on (the kill switch needs no member).
bool QuickToggleIncluded(const Settings& s, ModGroup group);

// At least one member switch of the group is on.
bool AnyMemberOn(const Settings& s, ModGroup group);

// The group's run-time switch is declared: its toggle is included; the
// global-mod switch also for pump SMG and the fall-off assist, which its
// toggle does not count.
bool ToggleSwitchDeclared(const Settings& s, const QuickToggleGroup& g);

// ---- Names several sections share ---------------------------------------------

// Floor Roof, Bunny Hop 90 and Instant Trap read the time since a release,
// which the double-tap timer keeps.
bool UsesDoubleTap(const Settings& s);

// The progressive aims step their radius and angle through PolarFlow.
bool UsesPolarFlow(const Settings& s);

// Every mod whose combo or function offsets a stick through Set_Val.
bool UsesSetVal(const Settings& s);

// Ellipse Polar and Dynamic Polar draw their points with SetPolar.
bool UsesPolarTrig(const Settings& s);

// Instant Edit + Reset or Edit Assist track the edit state (Edit1, Edit2).
bool TracksEditState(const Settings& s);

// The Confirm combo is run on leaving edit mode and by the FastReset combo.
bool WritesConfirmCombo(const Settings& s);

// The drop-shot combo also serves the smart shot, and waits on DropShotWait.
bool WritesDropShotCombo(const Settings& s);

// The jump-shot combo belongs to the jump shot alone.
bool WritesJumpShotCombo(const Settings& s);

// The pickaxe combo also serves the wall take, and waits on PickaxeHold.
bool WritesPickaxeCombo(const Settings& s);

// Build tracking resynchronises its count (BuildCount, BuildSyncTime).
bool SyncsBuildTracking(const Settings& s);

// The screen saver is included and of this type.
bool SaverChosen(const Settings& s, std::string_view type);

}  // namespace padwright
