// The global mods, anti-recoil and closing steps as the main section runs
// them: the lines where one step hands over to the next, with and without
// their guards, and the Xbox keyboard positions of their bindings.
#include <functional>
#include <string>
#include <vector>

#include "generator/emitters.h"
#include "support/test_support.h"

namespace padwright {
namespace {

using testing::ContainsBlock;
using testing::FindLine;
using Lines = std::vector<std::string>;
using Change = std::function<void(Settings&)>;

// Runs the whole main section, since the lines where steps meet cannot be seen from one emitter
// alone. The output includes all the other steps, so the tests search for blocks in it instead of
// comparing everything.
Lines LastThreeSteps(const Settings& s) { return EmittedLines(EmitMainSection, s); }

// The two controller switches are set as a pair, so PlayStation has to be turned off as Xbox is
// turned on. Keys are enabled too; otherwise positions from 25 up would still give controller
// reads.
void Xbox(Settings& s) {
    s.ledPS = false;
    s.ledXbox = true;
    s.ledKey = true;
}

// First line of the closing step when no kill switch is on. Ending a block with it proves that no
// extra line stands between anti-recoil and the closing. It is indented with a tab, not spaces.
const std::string kMenuOpen =
    "\tif (!MainMenu && get_ival(MenuEnterHold) && event_press(MenuEnterPress)) {";
// Last statement inside the on-the-fly tuning. It is the same for every method, so a block can
// start here whichever one is on.
const std::string kTuningEnd = "                set_val(RecoilUpPress,0); set_val(RecoilDownPress,0);";

TEST(LastThreeSteps, HandOverLines) {
    struct Case {
        const char* name;
        Change change;
        Lines block;
    };
    // Each block takes the last lines of one step and the first of the next, so it fails if a
    // brace or blank line is lost, added or moved at the joint. The remaining rows check binding
    // reads.
    const std::vector<Case> cases = {
        {"unguarded recoil, then the build-mode guard closes",
         [](Settings& s) {
             s.ledARLegacy = true;
             s.ledBuildTrack = true;
         },
         {kTuningEnd, "            }", "    }", "", kMenuOpen}},
        {"guarded recoil, no build tracking",
         [](Settings& s) {
             // The recoil guard ends without a blank line, so the menu condition follows its brace
             // directly. In the case above, the build-mode guard supplies a blank line of its own.
             s.ledARSmart = true;
             s.ledRecoilToggle = true;
         },
         {kTuningEnd, "            }", "", "        } ", kMenuOpen}},
        {"guarded recoil, edit shot, kill switch",
         [](Settings& s) {
             // With these switches the edit shot block comes after the recoil guard and one
             // further closing brace, and before another; the kill switch opens only after that.
             s.ledARPolar = true;
             s.ledRecoilToggle = true;
             s.ledBuildTrack = true;
             s.ledEditShot = true;
             s.ledKillswitchToggle = true;
         },
         {"            }", "", "        } ", "    }", "",
          "          if(EditShot && event_press(EditShotHold) && get_ival(EditShotPress)) {    ",
          "            Shunt = EditShotPress;", "            combo_run(EditShot);", "          }", "",
          "    }", "", "    if (get_ival(KillSwitchHold) && event_press(KillSwitchPress)) {"}},
        {"global guard, guarded pump SMG, then recoil",
         [](Settings& s) {
             // The two guards stand side by side: the global one is closed before the pump SMG one
             // opens, so neither toggle affects the other's block.
             s.ledGlobalmodToggle = true;
             s.ledGhostPeek = true;
             s.ledPumpSMG = true;
             s.cyAdvLed1 = true;
             s.ledARProgression = true;
         },
         {"            combo_run(GhostPeek);", "        }", "", "    }", "", "    if (!PumpSmgMod) {",
          "        "}},
        {"pump SMG closing, then recoil",
         [](Settings& s) {
             s.ledPumpSMG = true;
             s.cyAdvLed1 = true;
             s.ledARProgression = true;
         },
         {"                }", "        }", "    }", "", "            if (ProgressionAR){        "}},
        {"Xbox keys start at 25: auto ping triggers",
         [](Settings& s) {
             Xbox(s);
             s.ledAutoPing = true;
             s.cyAdvLed3 = true;
             // Both sides of the Xbox boundary in one line: hold position 24 is still a button and
             // gives get_ival, while press position 25 is a key and gives key_press.
             s.ComboBox54.index = 24;
             s.ComboBox55.index = 25;
         },
         {"", "                else if (get_ival(FastPingHold) && key_press(FastPingPress)) {"}},
        {"Xbox keys start at 25: kill switch toggle",
         [](Settings& s) {
             Xbox(s);
             s.ledKillswitchToggle = true;
             s.ComboBox63.index = 25;
             s.ComboBox61.index = 24;
         },
         {"    }", "", "    if (get_keyboard(KillSwitchHold) && event_press(KillSwitchPress)) {"}},
        {"Xbox keys start at 25: ghost peek and wall take",
         [](Settings& s) {
             Xbox(s);
             s.ledWallTake = true;
             s.ledGhostPeek = true;
             s.ComboBox50.index = 25;
             s.ComboBox51.index = 66;
             s.ComboBox43.index = 24;
             s.ComboBox48.index = 30;
         },
         {"        if (WallTake) {",
          "            if (get_keyboard(WallTakeHold) && key_press(WallTakePress)) {"}},
    };
    for (const Case& c : cases) {
        Settings s;
        c.change(s);
        EXPECT_TRUE(ContainsBlock(LastThreeSteps(s), c.block)) << c.name;
    }
}

// Ghost peek reads a press button with get_ival instead of event_press, and this must hold under
// Xbox too. Moving only the press binding from 24 to 25 switches it to key_press and leaves the
// hold read as it was.
TEST(LastThreeSteps, GhostPeekUnderXboxKeepsItsOwnPressForms) {
    Settings s;
    Xbox(s);
    s.ledGhostPeek = true;
    s.ComboBox43.index = 24;
    s.ComboBox48.index = 24;
    EXPECT_GE(FindLine(LastThreeSteps(s),
                       "        if (GhostPeek && get_ival(GhostPeekHold) && get_ival(GhostPeekPress)) {"),
              0);
    s.ComboBox48.index = 25;
    EXPECT_GE(FindLine(LastThreeSteps(s),
                       "        if (GhostPeek && get_ival(GhostPeekHold) && key_press(GhostPeekPress)) {"),
              0);
}

}  // namespace
}  // namespace padwright
