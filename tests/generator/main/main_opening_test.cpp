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

// Each block known by its opening line (the golden corpus pins the whole
// texts), in the order the step writes them.
const std::string kDoubleTap = "    DoubleTap();";
const std::string kBlockRumble = "    if (BlockRumble) {";
const std::string kEditAssist = "\tif (QuickEditAssist) {";
const std::string kFastResetPad = "    if (InstaFastReset && !get_ival(Ads) && event_press(FastReset)) { ";
const std::string kFastResetKey = "    if (InstaFastReset && key_press(FastReset)) { ";
const std::string kEditReset = "    if (InstaEditReset) {";
const std::string kDoubleEditPad = "                if (DoubleEdits && event_press(DoubleEdit)) {";
const std::string kDoubleEditKey = "                if (DoubleEdits && key_press(DoubleEdit)) {";
const std::string kEditExit = "    if (Edit1 || Edit2) {";
const std::string kEditSense = "        if (EditSensitivity) {    ";
const Lines kHeads = {kDoubleTap, kBlockRumble,   kEditAssist,    kFastResetPad, kFastResetKey,
                      kEditReset, kDoubleEditPad, kDoubleEditKey, kEditExit,     kEditSense};

// The blocks these lines hold, by their opening lines.
Lines Outline(const Lines& lines) { return testing::Present(lines, kHeads); }

struct Case {
    const char* name;
    std::function<void(Settings&)> change;
    Lines blocks;  // after "main {" and its empty line
};

TEST(MainOpening, BlocksPerSettings) {
    const std::vector<Case> cases = {
        {"all off", [](Settings&) {}, {}},
        {"floor roof", [](Settings& s) { s.ledFlrRf = true; }, {kDoubleTap}},
        {"bunny hop", [](Settings& s) { s.ledBHop90 = true; }, {kDoubleTap}},
        {"trap", [](Settings& s) { s.ledInstantTrap = true; }, {kDoubleTap}},
        {"three tap mods, one timer",
         [](Settings& s) { s.ledFlrRf = s.ledBHop90 = s.ledInstantTrap = true; }, {kDoubleTap}},
        {"block rumble", [](Settings& s) { s.ledBlockRumble = true; }, {kBlockRumble}},
        {"double tap and rumble",
         [](Settings& s) { s.ledBHop90 = s.ledBlockRumble = true; }, {kDoubleTap, kBlockRumble}},
        {"edit assist alone still exits edit mode", [](Settings& s) { s.ledEditAssist = true; },
         {kEditAssist, kEditExit}},
        {"edit reset without double edit", [](Settings& s) { s.ledEditReset = true; }, {kEditReset, kEditExit}},
        {"double edit without edit reset", [](Settings& s) { s.ledDoubleEdit = true; }, {}},
        {"double edit, controller button",
         [](Settings& s) { s.ledEditReset = s.ledDoubleEdit = true; }, {kEditReset, kDoubleEditPad, kEditExit}},
        {"double edit, key",
         [](Settings& s) {
             s.ledEditReset = s.ledDoubleEdit = s.ledKey = true;
             s.ComboBox20.index = 40;
         },
         {kEditReset, kDoubleEditKey, kEditExit}},
        {"edit sensitivity",
         [](Settings& s) { s.ledEditReset = s.ledEditSense = true; }, {kEditReset, kEditExit, kEditSense}},
        {"edit sensitivity without an edit mod", [](Settings& s) { s.ledEditSense = true; }, {}},
        {"fast reset alone", [](Settings& s) { s.ledFastReset = true; }, {kFastResetPad}},
        {"defaults",
         [](Settings& s) { s = Settings{}; }, {kEditAssist, kFastResetPad, kEditReset, kEditExit}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s = AllOff();
        c.change(s);
        const Lines lines = Opening(s);
        ASSERT_GT(lines.size(), kOpening.size());
        EXPECT_TRUE(LinesEqual(Lines(lines.begin(), lines.begin() + kOpening.size()), kOpening));
        EXPECT_TRUE(LinesEqual(Outline(lines), c.blocks));
        EXPECT_EQ(lines.back(), c.blocks.empty() || c.blocks.back() != kFastResetKey ? "" : "    }");
    }
}

// The keyboard variant has no empty line after it; the controller one does.
TEST(MainOpening, FastResetAtTheEndOfTheControllerButtons) {
    struct Boundary {
        const char* name;
        Settings s;
        int index;
        std::string head;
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
        const Lines lines = Opening(s);
        ASSERT_GT(lines.size(), kOpening.size() + 1);
        EXPECT_EQ(lines[kOpening.size()], "");
        EXPECT_EQ(lines[kOpening.size() + 1], c.head);
        EXPECT_TRUE(LinesEqual(Outline(lines), {c.head}));
        EXPECT_EQ(lines.back(), c.head == kFastResetKey ? "    }" : "");
    }
    EXPECT_EQ(Settings{}.ComboBox18.index, 21);
}

// Each step closes what it opens, so the opening leaves only "main {" open.
TEST(MainOpening, StepsBalanceTheirBraces) {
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
