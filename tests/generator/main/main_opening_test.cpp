// The main block's opening: banner, "main {", double-tap timer, rumble
// blocking and the edit-mode mods.
#include <functional>
#include <string>
#include <vector>

#include "generator/emitters.h"
#include "support/test_support.h"

namespace padwright {
namespace {

using testing::BracesBalance;
using testing::LinesEqual;
using Lines = std::vector<std::string>;

const Lines kOpening = {
    "/*",
    " .~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~. ",
    "(                       Main                         ) ",
    " `-~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~-* ",
    "*/ ",
    "",
    "main {",
    "",
};

// Every switch that this step reads, off.
Settings AllOff() {
    Settings s;
    for (bool Settings::*sw :
         {&Settings::ledFlrRf, &Settings::ledBHop90, &Settings::ledInstantTrap,
          &Settings::ledBlockRumble, &Settings::ledEditAssist, &Settings::ledFastReset,
          &Settings::ledEditReset, &Settings::ledDoubleEdit, &Settings::ledEditSense})
        s.*sw = false;
    return s;
}

Settings Xbox(Settings s) {
    s.ledPS = false;
    s.ledXbox = true;
    return s;
}

Lines Opening(const Settings& s) { return EmittedLines(EmitMainOpening, s); }

const Lines kEditAssist = {
    "\tif (QuickEditAssist) {",
    "\t \tif (!get_ival(Ads) && get_ival(EditAssist)) {",
    "\t\t\tEditAssist();",
    "\t\t\tEdit1 = On;",
    "\t\t}",
    "",
    "\t\t\tif (event_release(EditAssist)) {",
    "\t\t\t\tcombo_run(Confirm);",
    "\t\t\t\tEditT = Off;",
    "\t\t\t\tEdit1 = Off;",
    "\t\t\t}",
    "\t}",
    "",
};
const Lines kFastResetKey = {
    "    if (InstaFastReset && key_press(FastReset)) { ",
    "        combo_run(FastReset);",
    "    }",
};
const Lines kFastResetPad = {
    "    if (InstaFastReset && !get_ival(Ads) && event_press(FastReset)) { ",
    "        Shunt = FastReset;",
    "        combo_run(FastReset);",
    "    }",
    "",
};
const Lines kEditResetOpen = {
    "    if (InstaEditReset) {",
    "        if (EditHold && get_ival(Edit) && get_ptime(Edit) > EditHoldTime || !EditHold && event_press(Edit)) {",
    "                Edit1 = On;",
    "                Edit2 = On;",
    "        }",
    "",
    "        if (Edit2) {",
    "            if (event_release(Select)) {  ",
    "                combo_run (Confirm);",
    "    \t\t\t       Edit1 = Off;",
    "                Edit2 = Off;",
    "    \t\t}",
    "",
};
const Lines kDoubleEditKey = {
    "                if (DoubleEdits && key_press(DoubleEdit)) {",
    "                    combo_run(DoubleEdit);",
    "                    Edit1 = Off;",
    "                    Edit2 = Off;",
    "                }",
    "",
};
const Lines kDoubleEditPad = {
    "                if (DoubleEdits && event_press(DoubleEdit)) {",
    "                    Shunt = DoubleEdit;",
    "                    combo_run(DoubleEdit);",
    "                    Edit1 = Off;",
    "                    Edit2 = Off;",
    "                }    ",
    "",
};
const Lines kEditResetClose = {"        }", "    }", ""};
const Lines kEditExitOpen = {"    if (Edit1 || Edit2) {"};
const Lines kEditSense = {
    "        if (EditSensitivity) {    ",
    "            stickize (RX,RY,EditSense);",
    "        }",
};
const Lines kEditExitRest = {
    "",
    "            if (event_press(Reset)) {  ",
    "                combo_run (InstantReset);",
    "                Edit1 = Off;",
    "                Edit2 = Off; ",
    "            }",
    "",
    "                if (event_press(Pickaxe) || event_press(Build) || event_press(Ads)) {",
    "                    Edit1 = Off;",
    "                    Edit2 = Off;",
    "                }",
    "    }",
    "",
};
const Lines kDoubleTap = {"    DoubleTap();", ""};
const Lines kBlockRumble = {"    if (BlockRumble) {", "        block_rumble();", "    }"};

struct Case {
    const char* name;
    std::function<void(Settings&)> change;
    Lines afterOpening;  // everything after "main {" and its empty line
};

TEST(MainOpening, WholeOutputPerSettings) {
    const std::vector<Case> cases = {
        {"all off", [](Settings&) {}, {""}},
        {"floor roof", [](Settings& s) { s.ledFlrRf = true; }, Joined({kDoubleTap, {""}})},
        {"bunny hop", [](Settings& s) { s.ledBHop90 = true; }, Joined({kDoubleTap, {""}})},
        {"trap", [](Settings& s) { s.ledInstantTrap = true; }, Joined({kDoubleTap, {""}})},
        {"three tap mods, one timer",
         [](Settings& s) { s.ledFlrRf = s.ledBHop90 = s.ledInstantTrap = true; },
         Joined({kDoubleTap, {""}})},
        {"block rumble", [](Settings& s) { s.ledBlockRumble = true; }, Joined({kBlockRumble, {""}})},
        {"double tap and rumble",
         [](Settings& s) { s.ledBHop90 = s.ledBlockRumble = true; },
         Joined({kDoubleTap, kBlockRumble, {""}})},
        {"edit assist alone still exits edit mode", [](Settings& s) { s.ledEditAssist = true; },
         Joined({{""}, kEditAssist, kEditExitOpen, kEditExitRest})},
        {"edit reset without double edit", [](Settings& s) { s.ledEditReset = true; },
         Joined({{""}, kEditResetOpen, kEditResetClose, kEditExitOpen, kEditExitRest})},
        {"double edit without edit reset", [](Settings& s) { s.ledDoubleEdit = true; }, {""}},
        {"double edit, controller button",
         [](Settings& s) { s.ledEditReset = s.ledDoubleEdit = true; },
         Joined({{""}, kEditResetOpen, kDoubleEditPad, kEditResetClose, kEditExitOpen, kEditExitRest})},
        {"double edit, key",
         [](Settings& s) {
             s.ledEditReset = s.ledDoubleEdit = s.ledKey = true;
             s.ComboBox20.index = 40;
         },
         Joined({{""}, kEditResetOpen, kDoubleEditKey, kEditResetClose, kEditExitOpen, kEditExitRest})},
        {"edit sensitivity",
         [](Settings& s) { s.ledEditReset = s.ledEditSense = true; },
         Joined({{""}, kEditResetOpen, kEditResetClose, kEditExitOpen, kEditSense, kEditExitRest})},
        {"edit sensitivity without an edit mod", [](Settings& s) { s.ledEditSense = true; }, {""}},
        {"fast reset alone", [](Settings& s) { s.ledFastReset = true; },
         Joined({{""}, kFastResetPad})},
        {"defaults",
         [](Settings& s) { s = Settings{}; },
         Joined({{""}, kEditAssist, kFastResetPad, kEditResetOpen, kEditResetClose, kEditExitOpen,
               kEditExitRest})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s = AllOff();
        c.change(s);
        EXPECT_TRUE(LinesEqual(Opening(s), Joined({kOpening, c.afterOpening})));
    }
}

// The keyboard variant has no empty line after it; the controller one does.
TEST(MainOpening, FastResetAtTheEndOfTheControllerButtons) {
    struct Boundary {
        const char* name;
        Settings s;
        int index;
        const Lines& expected;
    };
    Settings ps = AllOff();
    ps.ledFastReset = ps.ledKey = true;
    Settings noKeys = ps;
    noKeys.ledKey = false;
    const Settings xb = Xbox(ps);
    const std::vector<Boundary> cases = {
        {"PlayStation, last button (default entry)", ps, 21, kFastResetPad},
        {"PlayStation, first key", ps, 22, kFastResetKey},
        {"Xbox, last button", xb, 24, kFastResetPad},
        {"Xbox, first key", xb, 25, kFastResetKey},
        {"keys not offered", noKeys, 30, kFastResetPad},
    };
    for (const Boundary& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s = c.s;
        s.ComboBox18.index = c.index;
        EXPECT_TRUE(LinesEqual(Opening(s), Joined({kOpening, {""}, c.expected})));
    }
    EXPECT_EQ(Settings{}.ComboBox18.index, 21);
}

// Each step closes what it opens, so the opening leaves only "main {" open.
TEST(MainOpening, StepsBalanceTheirBraces) {
    EXPECT_TRUE(BracesBalance(Joined({kEditResetOpen, kDoubleEditPad, kEditResetClose})));
    EXPECT_TRUE(BracesBalance(Joined({kEditResetOpen, kDoubleEditKey, kEditResetClose})));
    for (bool key : {false, true}) {
        Settings s = AllOff();
        s.ledFlrRf = s.ledBlockRumble = s.ledEditAssist = s.ledFastReset = s.ledEditReset =
            s.ledDoubleEdit = s.ledEditSense = true;
        s.ledKey = key;
        s.ComboBox18.index = s.ComboBox20.index = key ? 30 : 3;
        Lines lines = Opening(s);
        lines.push_back("}");
        EXPECT_TRUE(BracesBalance(lines)) << "keys " << key;
    }
}

}  // namespace
}  // namespace padwright
