// What the Try it views show of a trial, in every front end: their words,
// the sentences made of the trial's state, and where the drawn controller's
// parts stand. The window and the page draw from these; neither writes them
// again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/trial.h"

namespace padwright {

// The view, and the button and key that open it.
inline constexpr std::string_view kTryItTitle = "Try It";
inline constexpr std::string_view kTryItButton = "\u25b6 Try it";
inline constexpr std::string_view kTryItTooltip =
    "Runs the script on a virtual controller: its OLED menu, what the game receives, its faults (F6)";

// Its headings.
inline constexpr std::string_view kOledHeading = "OLED screen";
inline constexpr std::string_view kFaultsHeading = "Faults";
inline constexpr std::string_view kModsHeading = "Mods: switches and values as the script holds them";
inline constexpr std::string_view kInputsHeading = "Controller: what it gives";
inline constexpr std::string_view kOutputsHeading = "Game: what the script sends";
inline constexpr std::string_view kStripHeading =
    "The last four seconds: shaded what the controller gave, the line what the game got";
inline constexpr std::string_view kKeysHeading = "Keys";
inline constexpr std::string_view kBoundHeading = "Your buttons";
inline constexpr std::string_view kQuickTogglesHeading = "Quick toggles";
inline constexpr std::string_view kMenuSwitchesHeading = "The menu's switches";
inline constexpr std::string_view kMenuValuesHeading = "The menu's values";
inline constexpr std::string_view kNoModsHeading = "This script has no mods to switch";

// Its other words.
inline constexpr std::string_view kNoFaults = "None so far.";
inline constexpr std::string_view kStripEmpty = "Press a button: the last four seconds show here";
inline constexpr std::string_view kPauseButton = "Pause";
inline constexpr std::string_view kGoOnButton = "Go on";
inline constexpr std::string_view kPauseTooltip = "Stops the run where it is; the inputs stay as they are";
inline constexpr std::string_view kRestartButton = "Restart";
inline constexpr std::string_view kRestartTooltip = "Runs the script again from its start (init first)";
inline constexpr std::string_view kCloseTryIt = "Close Try it";
// How the drawn controller takes the mouse (the window) and the pointer or
// touch (the page).
inline constexpr std::string_view kPadHint =
    "Click a button to press it, right-click to keep it held; drag a trigger or a stick. "
    "Yellow on the game's side: the script changed what the controller gave.";
inline constexpr std::string_view kPadHintTouch =
    "Press a button with the mouse or a finger to hold it (several fingers at once), right-click to keep it "
    "held; drag a trigger or a stick. Yellow on the game's side: the script changed what the controller gave.";
// Why a browser offers the page no controller.
inline constexpr std::string_view kNoGamepadInterface = "this browser gives the page no controllers";

// At most this many cycles at once: after a stall (a hidden window, a busy
// machine) the run goes on from now instead of rushing to catch up.
inline constexpr long kMostCyclesAtOnce = 20;

// "12.3 s": the run's time.
std::string TrialTimeText(long ms);
// Where the OLED menu stands, in words.
std::string MenuStateText(const Trial& trial);
// A switch's state as its row shows it: a group's "enabled" or "disabled",
// as its toggle says on the screen, a mod's "on" or "off".
std::string SwitchStateText(const ModSwitchState& s);
// "131  (100 to 200)".
std::string ValueStateText(const ModValueState& v);
// "Fire: PS4_R2   (key C)".
std::string BoundButtonLine(const BoundButton& b);
// "W A S D  →  left stick (PS4_LX, PS4_LY)".
std::string KeyMapLineText(const KeyMapLine& line);
// A lamp's caption: the button's name without its family's prefix ("R2").
std::string LampCaption(std::string_view inputName);

// Whether a script generated again runs as the one a trial runs: the same
// lines but for the creation line's time stamp. A front end's trial then
// goes on.
bool RunsTheSame(std::string_view running, std::string_view generated);

// The inputs that moved (given or sent a value other than 0) in the
// trial's last seconds, in input order.
std::vector<int> MovedInputs(const Trial& trial);

// The drawn controller, in a drawing of kPadDrawingWidth by kPadDrawingHeight
// units: triggers as bars, sticks as circles (by their X and Y, and their
// click), buttons as lamps; the family's own buttons (the Xbox's paddles, the
// PlayStation's touch pad).
enum class DrawnKind { Button, Trigger, Stick };
struct DrawnPart {
    DrawnKind kind;
    int input;   // a stick's X
    int second;  // a stick's Y; -1 for the others
    int click;   // a stick's click; -1 for the others
    double x, y, width, height;
};
inline constexpr double kPadDrawingWidth = 360;
inline constexpr double kPadDrawingHeight = 244;
std::vector<DrawnPart> DrawnParts(runner::Family family);

}  // namespace padwright
