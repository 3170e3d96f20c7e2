#include "generator/conditions.h"

namespace padwright {

bool UsesDoubleTap(const Settings& s) { return s.ledFlrRf || s.ledBHop90 || s.ledInstantTrap; }

bool UsesPolarFlow(const Settings& s) {
    return s.ledPolarProgAssist || s.ledDynamicPolarAssist || s.ledProgAssist;
}

bool UsesSetVal(const Settings& s) {
    return s.ledProgAssist || s.ledVurnAssist || s.ledFalloffAssist || s.ledVelkoAssist ||
           s.ledARLegacy || s.ledARSmart || s.ledARProgression;
}

bool UsesPolarTrig(const Settings& s) { return s.ledElippsePolarAssist || s.ledPolarDynamicAssist; }

bool TracksEditState(const Settings& s) { return s.ledEditReset || s.ledEditAssist; }

bool WritesDropShotCombo(const Settings& s) { return s.ledDropShot || s.ledSmartShot; }

bool WritesPickaxeCombo(const Settings& s) { return s.LedInstantPickaxe || s.ledWallTake; }

bool SyncsBuildTracking(const Settings& s) { return s.ledBuildTrack && s.cyAdvLed49; }

bool SaverChosen(const Settings& s, std::string_view type) {
    return s.ledScreenSaver && s.cboSaverType == type;
}

}  // namespace padwright
