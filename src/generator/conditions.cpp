/*
 * Decides from the settings alone which parts of the script are written, so that the emitters and
 * the menu rows ask one predicate instead of repeating the switches. The functions only read the
 * settings and keep no state, so they can be called in any order. The section test rests on the
 * quick-toggle tests, and the test for a declared run-time switch widens the one for an included
 * toggle. Some combo predicates also serve as conditions of value rows in the menu list.
 */
#include "generator/conditions.h"

namespace padwright {

bool SectionWritten(const Settings& s, Section section) {
    switch (section) {
        case Section::MenuArrays:
        case Section::MenuButtons:
        case Section::AsciiTable:
        case Section::ScrollArray:
            return s.ledOledMenu;
        case Section::ToggleStrings:
        case Section::ModToggleButtons:
            return AnyQuickToggleSwitch(s);
        // The banners open on the mods, not on the define lines below them:
        // edit shot writes the edit-assist define without the Mod Buttons
        // banner, and auto ping opens Mod Triggers even without its fast ping.
        case Section::ModButtons:
            return s.ledEditAssist || s.ledFastReset || s.ledDoubleEdit || s.ledRFW || s.ledBHop90 ||
                   s.ledFlrRf || s.ledInstantTrap;
        case Section::ModTriggers:
            return s.ledPumpWall || s.ledPumpFloor || s.ledPumpRamp || s.ledGhostPeek ||
                   s.ledAutoPing || s.ledEditShot || s.ledWallTake;
        case Section::RecoilOnTheFly:
            return AnyMemberOn(s, ModGroup::AntiRecoil);
        // Sections without a case, such as Init or ModToggles, are written for all settings; a new
        // section that depends on a switch needs its own case.
        default:
            return true;
    }
}

bool AnyQuickToggleSwitch(const Settings& s) {
    for (const QuickToggleGroup& g : QuickToggleGroups())
        if (s.*g.toggle) return true;
    return false;
}

bool AnyMemberOn(const Settings& s, ModGroup group) {
    for (bool Settings::*m : QuickToggleGroupOf(group).members)
        if (s.*m) return true;
    return false;
}

bool QuickToggleIncluded(const Settings& s, ModGroup group) {
    const QuickToggleGroup& g = QuickToggleGroupOf(group);
    // A group without members is included on its switch alone; without the empty test AnyMemberOn
    // would loop over nothing and return false.
    return s.*g.toggle && (g.members.empty() || AnyMemberOn(s, group));
}

bool ToggleSwitchDeclared(const Settings& s, const QuickToggleGroup& g) {
    if (QuickToggleIncluded(s, g.group)) return true;
    // With the global-mod switch and ledPumpSMG on but no member of the group on, the test above
    // fails and this one still declares the variable.
    return g.group == ModGroup::GlobalMod && s.*g.toggle && (s.ledPumpSMG || s.ledFalloffAssist);
}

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

bool WritesConfirmCombo(const Settings& s) { return TracksEditState(s) || s.ledFastReset; }

bool WritesDropShotCombo(const Settings& s) { return s.ledDropShot || s.ledSmartShot; }

bool WritesJumpShotCombo(const Settings& s) { return s.ledJumpShot; }

bool WritesPickaxeCombo(const Settings& s) { return s.LedInstantPickaxe || s.ledWallTake; }

bool SyncsBuildTracking(const Settings& s) { return s.ledBuildTrack && s.cyAdvLed49; }

bool SaverChosen(const Settings& s, std::string_view type) {
    return s.ledScreenSaver && s.cboSaverType == type;
}

}  // namespace padwright
