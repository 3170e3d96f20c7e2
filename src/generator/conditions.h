// Conditions that several sections of a script test, so that a name is
// declared, written and used under exactly the same settings.
#pragma once

#include <string_view>

#include "settings/settings.h"

namespace padwright {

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

// The drop-shot combo also serves the smart shot, and waits on DropShotWait.
bool WritesDropShotCombo(const Settings& s);

// The pickaxe combo also serves the wall take, and waits on PickaxeHold.
bool WritesPickaxeCombo(const Settings& s);

// Build tracking resynchronises its count (BuildCount, BuildSyncTime).
bool SyncsBuildTracking(const Settings& s);

// The screen saver is included and of this type.
bool SaverChosen(const Settings& s, std::string_view type);

}  // namespace padwright
