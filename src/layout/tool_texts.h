// The words of the tools around the pages, which the window and the page
// both show: the resets, the profile strip, Recent, the preview, find, the
// share codes, the questions' buttons; and the keys of the window's actions.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "settings/model.h"

namespace padwright {

// The reset button, its menu and its tooltip.
inline constexpr std::string_view kResetButton = "Reset \u25be";
inline constexpr std::string_view kResetTooltip = "Reset this page or everything to the defaults";
inline constexpr std::string_view kResetPage = "Reset page to defaults";
inline constexpr std::string_view kResetAll = "Reset everything to defaults";

// The profile strip and its Recent menu.
inline constexpr std::string_view kSaveProfileAsCaption = "Save Profile As";
inline constexpr std::string_view kNoRecentProfiles = "No Recent Profiles";
inline constexpr std::string_view kClearRecentList = "Clear Recent List";

// The share codes' actions.
inline constexpr std::string_view kCopyShareCode = "Copy Share Code";
inline constexpr std::string_view kPasteShareCode = "Paste Share Code";

// The strip as a screen reader names it, and on a narrow screen the menu
// button that holds the profile's actions.
inline constexpr std::string_view kToolsStrip = "Profile and tools";
inline constexpr std::string_view kProfileMenu = "Profile \u25be";

// Find a setting.
inline constexpr std::string_view kFindSetting = "Find a setting";

// The preview.
inline constexpr std::string_view kPreviewTitle = "Script Preview";
inline constexpr std::string_view kPreviousChange = "Previous Change";
inline constexpr std::string_view kNextChange = "Next Change";
inline constexpr std::string_view kNoScript = "No script";

// The versions view: its button, heading, list, comparison and actions.
inline constexpr std::string_view kVersionsButton = "Versions";
inline constexpr std::string_view kVersionsTooltip = "Every setup you generated or saved, to compare and bring back";
inline constexpr std::string_view kVersionsTitle = "Versions";
inline constexpr std::string_view kNoVersionsYet =
    "No versions yet. A version is kept at each Generate and Save, and before Open, Paste, Reset, Restore and Take.";
inline constexpr std::array<std::string_view, 5> kVersionColumns = {
    "When", "Name", "Profile", "Why kept", "Changes from the version before"};
inline constexpr std::string_view kChooseVersion = "Choose a version.";
inline constexpr std::string_view kChooseOneOrTwo = "Choose one version, or two to compare them.";
inline constexpr std::string_view kOldestVersion = "the oldest version kept.";
inline constexpr std::string_view kVersionSettingsTab = "Settings";
inline constexpr std::string_view kVersionLinesTab = "Script lines";
inline constexpr std::string_view kNameVersion = "Name...";
inline constexpr std::string_view kNameVersionTooltip = "Give the chosen version a name; named versions are always kept";
inline constexpr std::string_view kNameVersionCaption = "Name This Version";
inline constexpr std::string_view kKeepVersion = "Keep Now...";
inline constexpr std::string_view kKeepVersionTooltip = "Keep the work as it stands as a version, under a name";
inline constexpr std::string_view kKeepVersionCaption = "Keep a Version";
inline constexpr std::string_view kVersionNamePrompt = "Name (empty takes the name off):";
inline constexpr std::string_view kBringBack = "Bring Back";
inline constexpr std::string_view kBringBackTooltip =
    "Make the chosen version the work again, with its profile (Undo takes it back)";
inline constexpr std::string_view kExportVersion = "Export \u25be";
inline constexpr std::string_view kExportProfile = "Save as Profile...";
inline constexpr std::string_view kExportScript = "Save as Script...";
inline constexpr std::string_view kExportShareCode = "Copy Share Code";
inline constexpr std::string_view kCloseVersions = "Close";
// "12 versions, kept at each Generate and Save ...", or kNoVersionsYet.
std::string VersionsHeading(std::size_t count);
// A row of the script lines compared that stands for lines left out:
// "\u22ef 12 lines the same \u22ef".
std::string SameLinesLeftOut(int count);
// "(+3 more)" after a version's first change in the list.
std::string MoreChanges(std::size_t more);

// The buttons of the question asked before work not saved is replaced, and
// of the yes/no questions.
inline constexpr std::string_view kAnswerSave = "Save";
inline constexpr std::string_view kAnswerDiscard = "Discard";
inline constexpr std::string_view kAnswerCancel = "Cancel";
inline constexpr std::string_view kAnswerYes = "Yes";

// The window's actions and their keys, in Qt's portable key text; an action
// may have more than one row (redo).
struct KeyAction {
    std::string_view action;
    std::string_view keys;
};
inline constexpr std::array<KeyAction, 15> kKeyActions = {{
    {"undo", "Ctrl+Z"},
    {"redo", "Ctrl+Y"},
    {"redo", "Ctrl+Shift+Z"},
    {"find", "Ctrl+F"},
    {"nextPage", "Ctrl+PgDown"},
    {"previousPage", "Ctrl+PgUp"},
    {"open", "Ctrl+O"},
    {"save", "Ctrl+S"},
    {"saveAs", "Ctrl+Shift+S"},
    {"saveScript", "Ctrl+Alt+S"},
    {"preview", "F5"},
    {"tryIt", "F6"},
    {"copyShareCode", "Ctrl+Shift+C"},
    {"pasteShareCode", "Ctrl+Shift+V"},
    {"versions", "Ctrl+H"},
}};

// The first keys of `action` ("" for none).
std::string_view KeysOf(std::string_view action);
// "Undo: Controller (Ctrl+Z)": a tooltip with the action's keys after it.
std::string WithKeys(std::string_view text, std::string_view action);

// What a number box shows: "25 ms", or the number alone; the unit's suffix
// (" ms", or "").
std::string UnitSuffix(std::string_view unit);
std::string NumberText(int value, std::string_view unit);

// The profile's name as the strip shows it (a mark before it while changes
// are unsaved), and its tooltip (its file, and whether changes are unsaved;
// nothing for work never saved).
std::string ShownProfileName(std::string_view name, bool unsaved);
std::string ProfileTooltip(std::string_view path, bool unsaved);

// The find count of the preview: "no matches", "1 match", "12 matches", or
// "3 of 12" while the match at `index` (from 0) is the one shown.
std::string FindCountText(int index, int total);

// A controller logo's picture name and its spoken name.
struct LogoLook {
    Logo logo;
    std::string_view picture;
    std::string_view spoken;
};
inline constexpr std::array<LogoLook, kLogoCount> kLogoLooks = {{
#define LOGO(name, sw, object, picture, spoken, ...) {Logo::name, picture, spoken},
#include "settings/logos.def"
}};
const LogoLook& LookOf(Logo logo);

// The steps PageUp and PageDown (and Ctrl with the wheel) take on a number,
// as the window's number boxes take them.
inline constexpr int kPageSteps = 10;

}  // namespace padwright
