// The OLED menu's functions: button blocking, page switching, value editing
// with the direction buttons, the mod monitor that keeps each mod group
// exclusive, the menu grid, the help-line scroll and centred number printing.
#include <stdexcept>
#include <string_view>
#include <vector>

#include "generator/emitters.h"
#include "settings/mod_groups.h"

namespace padwright {
namespace {

// A mod the menu can switch on a group's behalf: a row of the switchable
// mods whose toggle number is recorded, with the quick-toggle group its
// switch belongs to.
struct AdjustableMod {
    // A pointer to member, so one table serves any Settings object; IsOn applies it to the object
    // at hand.
    bool Settings::*on;
    // The key for looking up the mod's toggle number. It is not the index in this table, because
    // unrecorded rows are left out here.
    int listRow;
    ModGroup group;
    // Ends in the equals sign and a blank, so adding "Off;" completes the statement. The view owns
    // no text, so what it points at has to live as long as the static table.
    std::string_view variable;  // the switch variable up to its value: "PolarAimAssist  = "
};

// In mod-number order: index 0 is mod 1.
const std::vector<AdjustableMod>& AdjustableMods() {
    // Built once, on the first call, and shared from then on. The order of ModToggleList decides
    // each mod's index, and with it the block order and indentation in ModMonitor.
    static const std::vector<AdjustableMod> kMods = [] {
        std::vector<AdjustableMod> mods;
        for (const ModToggleRow& r : ModToggleList()) {
            if (!r.recorded) continue;
            // Only the first switch of the row's condition identifies the mod, so a recorded row
            // must have at least one.
            const QuickToggleGroup* group = GroupWithMember(r.when.anyOf[0]);
            // Throwing here leaves the static unset, so a later call builds the table again and
            // meets the same error.
            if (!group) throw std::logic_error("a recorded mod outside every group");
            // Cuts the prefix after its first blank, dropping the leading word. With no blank at
            // all, find gives npos, npos + 1 wraps to 0, and the whole prefix is kept.
            mods.push_back({r.when.anyOf[0], r.row, group->group, r.prefix.substr(r.prefix.find(' ') + 1)});
        }
        return mods;
    }();
    return kMods;
}

// Takes the zero-based table index, not the mod number, and does not check its range.
bool IsOn(const Settings& s, int index) { return s.*AdjustableMods()[index].on; }

// Any of the menu-adjustable mods is included: the mod monitor is written and
// the value limits call it.
bool AnyAdjustableModOn(const Settings& s) {
    // Stops at the first mod that is on; an empty table gives false.
    for (int i = 0; i < static_cast<int>(AdjustableMods().size()); ++i)
        if (IsOn(s, i)) return true;
    return false;
}

// The other members of mod `k`'s group, in the order its block lists them.
// The aim-assist group starts from its members after the first and puts the
// first in the place of mod `k`; the other groups keep table order.
std::vector<int> ComputeOthersOf(int k) {
    const auto& mods = AdjustableMods();
    const ModGroup group = mods[k].group;
    std::vector<int> members;
    for (int i = 0; i < static_cast<int>(mods.size()); ++i)
        if (mods[i].group == group) members.push_back(i);
    std::vector<int> others;
    if (group == ModGroup::AimAssist) {
        // With members 0, 1, 2 this gives 1, 2 for mod 0, then 0, 2 for mod 1, and 1, 0 for mod 2,
        // where table order would give 0, 1. Mod k itself is left out each time.
        for (std::size_t j = 1; j < members.size(); ++j)
            others.push_back(members[j] == k ? members[0] : members[j]);
    } else {
        for (int m : members)
            if (m != k) others.push_back(m);
    }
    return others;
}

// The same, worked out once for every mod.
const std::vector<int>& OthersOf(int k) {
    // The lists depend on the table alone, not on Settings, so they can be kept for the whole run.
    // The returned reference stays valid, and k must be a valid table index.
    static const auto kOthers = [] {
        std::vector<std::vector<int>> all;
        for (int i = 0; i < static_cast<int>(AdjustableMods().size()); ++i) all.push_back(ComputeOthersOf(i));
        return all;
    }();
    return kOthers[k];
}

// MenuToggle sets the whole page state in one call, so a page change cannot leave an old index or
// switch flag behind. Its body stays open after the first block to take the optional saver lines.
void EmitBlockAndMenuToggle(const Settings& s, Script& out) {
    out.lines<Block{
        "function BlockButton (Button) { ",
        "",
        "\tif (!get_ival(Button))",
        "\t\treturn; ",
        "\t\tset_val(Button,Off);",
        "} ",
        "  ",
        "function MenuToggle (Main,Vals,Indx,Print,Toggle) { ",
        "",
        "\tcls_oled(0); ",
        "\tMainMenu    = Main; ",
        "\tMenuValues  = Vals;",
        "\tModIndex    = Indx;",
        "\tUpdate      = Print;",
        "\tMenuSwitch  = Toggle;",
        "\tMenuTimeout = Off;",
    }>();
    // ScreenTime = 1 is needed because the time-out sets it to 0, and Clear = On makes the next
    // count start from zero.
    if (s.ledScreenSaver) {
        // Leaving the main page restarts the screen saver.
        out.lines<Block{
            "",
            "        if (!MainMenu) { ",
            "            ScreenTime = 1; ",
            "            Saver = 1; ",
            "            Clear = On;",
            "        } ",
        }>();
    }
    // Closes MenuToggle, with or without the saver lines.
    out.lines<Block{
        "}",
        "  ",
    }>();
}

// The written function redraws only while Update is set, then reads the buttons and hands the new
// value back as its result. A button press sets Update after the drawing part, so the change shows
// on the next call.
void EmitPrintMod(const Settings& s, Script& out) {
    // Asked once for both limits. EmitModMonitor uses the same test, so a call to ModMonitor is
    // written only when the function is too.
    const bool monitored = AnyAdjustableModOn(s);
    // The offsets place two numbers through FindDigit: NumY = 10 and NumS = -1 draw the page index
    // at row 35 in font 0, and zeros draw the value at row 25 in font 1. Up and Down repeat once
    // held for 450 ms.
    out.lines<Block{
        "function PrintMod (ModVal,ModValMin,ModValMax,ModValInc,IndexMin,IndexMax,ModValLbl) { ",
        "",
        "\tif (Update) { ",
        " ",
        "\t\trect_oled(2,2,127,46,1,0); ",
        "\t\tGrid  (); ",
        "\t\tprintf(6,25,0,1,MiscString[0]);",
        "\t\tNumX = -43; NumY = 10; NumS = -1; ",
        "\t\tFindDigit(ModIndex,DigitValue(ModIndex));",
        "\t\tprintf(5,8,0,1,ModValLbl); ",
        "",
        "\t\tif (MenuValues) {",
        "",
        "\t\t\tNumX = 0; NumY = 0; NumS = 0;",
        "\t\t\tFindDigit(ModVal,DigitValue(ModVal));",
        "\t\t} ",
        "\t\t\tif (MenuSwitch) { ",
        " ",
        "\t\t\t\tif (ModVal) {",
        " ",
        "\t\t\t\t\tprintf(51,24,1,1,MiscString[1]); ",
        "\t\t\t\t}  ",
        "    \t\t\telse { ",
        "\t\t\t\t\tprintf(46,24,1,1,MiscString[2]); ",
        "\t\t\t\t} ",
        "\t\t\t} ",
        "\t\tUpdate = Off; ",
        "\t} ",
        "",
        "\tif (event_press(Up) || get_ival (Up) && get_ptime (Up) >= 450) {",
        " ",
        "\t\tUpdate = On;",
        "\t\tModVal += ModValInc;",
        "",
    }>();
    // A value of 98 with step 5 and maximum 100 becomes 103 and returns 100. Reaching the limit
    // exactly counts too, so a 0 to 1 switch calls the monitor when turned on. The return skips
    // the remaining button checks for that call.
    if (monitored) {
        out.lines<Block{
            "            if (ModVal >= ModValMax){ ",
            "                ModMonitor(ModValLbl);",
            "                    return ModValMax;",
            "            }",
        }>();
    } else {
        out.add("\t\t\tif (ModVal >= ModValMax) return ModValMax;");
    }
    out.lines<Block{
        "\t} ",
        " ",
        "\t\tif (event_press(Down) || get_ival (Down) && get_ptime (Down) >= 450) { ",
        "",
        "\t\t\tUpdate = On;",
        "\t\t\tModVal -= ModValInc;",
        "",
    }>();
    // The mirror of the upper limit: 3 with step 5 and minimum 0 becomes -2 and returns 0.
    if (monitored) {
        out.lines<Block{
            "\t\t\t\tif (ModVal <= ModValMin){",
            "\t\t\t\t\tModMonitor(ModValLbl);",
            "\t\t\t\t\t\treturn ModValMin;",
            "\t\t\t\t}",
        }>();
    } else {
        out.add("\t\t\t\tif (ModVal <= ModValMin) return ModValMin;");
    }
    // Right and Left wrap round: one step past IndexMax lands on IndexMin, and the other way
    // about. This part is reached only if neither limit has returned.
    out.lines<Block{
        "\t\t}",
        "",
        "\tif (event_press(Right)) {",
        "",
        "\t\tUpdate = On;",
        "\t\tModIndex += 1;",
        " ",
        "\t\t\tif (ModIndex > IndexMax) ModIndex = IndexMin;",
        "\t}",
        "  ",
        "\t\tif (event_press(Left)) {",
        "\t\t\tUpdate = On;",
        "\t\t\tModIndex -= 1; ",
        " ",
        "\t\t\t\tif (ModIndex < IndexMin) ModIndex = IndexMax;",
        "\t\t} ",
        "\treturn ModVal;",
        "} ",
        " ",
    }>();
}

// One block per included mod: when the menu reaches a limit on that mod's
// page, the other included mods of its group are switched off.
void EmitModMonitor(const Settings& s, const ToggleNumbers& toggles, Script& out) {
    // With no adjustable mod included, nothing is written, and PrintMod then holds no call to it.
    if (!AnyAdjustableModOn(s)) return;
    out.lines<Block{
        "function ModMonitor (Mon) {",
        "    ",
    }>();
    const auto& mods = AdjustableMods();
    for (int k = 0; k < static_cast<int>(mods.size()); ++k) {
        if (!IsOn(s, k)) continue;
        const AdjustableMod& mod = mods[k];
        // Mod numbers count from 1: odd ones take four blanks, even ones eight.
        const std::string_view indent = k % 2 == 0 ? "    " : "        ";
        const std::string_view headerEnd = mod.group == ModGroup::AimAssist ? "]) { " : "]) {";
        // The label PrintMod passes on is compared with the mod's ModToggle entry, found through
        // its list row.
        out.add(indent, "if (Mon == ModToggle[", toggles.at(mod.listRow), headerEnd);
        // If mods 0, 1, 2 share a group and 1 is not included, the block of mod 0 switches off
        // only mod 2. A mod with no included partner gets an empty block.
        for (int other : OthersOf(k))
            if (IsOn(s, other)) out.add(indent, "    ", mods[other].variable, "Off;");
        out.add(indent, "}");
    }
    out.lines<Block{
        "} ",
        "   ",
    }>();
}

// Scroll shows 17 characters from ScrollLine on and wraps at the end of the text: with size 40 and
// ScrollLine 30, index 9 reads entry 39 and index 10 reads entry 0. After 17 steps ScrollDelay
// replaces ScrollSpeed for one longer pause.
void EmitDisplayFunctions(Script& out) {
    // FindDigit fills the text buffer from Number, which must be 1 on entry and is set back at the
    // end. For -123 with Digits 3 it stores the minus sign, 1, 2 and 3, leaving Number at 4 as the
    // length. Digits has to come from DigitValue for the same number, since a smaller count would
    // index past the ten digits. CenterMod halves what the text leaves of 127: four characters 7
    // wide take 28, so x is 49.
    out.lines<Block{
        "function Grid () { ",
        "  ",
        "\tline_oled(126,20,2,20,2,1);",
        "\trect_oled(1,1,127,63,0,1); ",
        "\tline_oled(126,46,2,46,2,1);",
        "\tline_oled(28,20,28,46,2,1);",
        "}",
        " ",
        "function Scroll () {",
        "",
        "\t\tScrollTime += get_rtime();",
        "",
        "\tif (ScrollTime >= ScrollWait) {",
        "\t\tScrollWait = ScrollSpeed;",
        " ",
        "\t\tfor(ScrollIndex = 1; ScrollIndex <= 17; ScrollIndex++) { ",
        " ",
        "\t\t\tif(ScrollIndex + ScrollLine >= sizeof(Scroll)) {",
        "\t\t\t\tputc_oled(ScrollIndex,Scroll[ScrollIndex + (ScrollLine - sizeof(Scroll))]); ",
        "\t\t\t} ",
        "\t\t\t\telse {  ",
        "\t\t\t\t\tputc_oled(ScrollIndex,Scroll[ScrollIndex + ScrollLine]);",
        "\t\t\t\t} ",
        "\t\t} ",
        "\t\t\tputs_oled(ScrollX,ScrollY,0,ScrollIndex,1);",
        "\t\t\tScrollLine++; ",
        " ",
        "\tif(ScrollLine >= sizeof(Scroll)) {",
        "\t\tScrollLine = 0;",
        "\t} ",
        "\t\tScrollChar--; ",
        " ",
        "\t\tif(ScrollChar < 1) {",
        "\t\t\tScrollChar = 17; ",
        "\t\t\tScrollWait = ScrollDelay;",
        "\t\t}",
        "\t\tScrollTime = 0; ",
        "\t} ",
        "}  ",
        "    ",
        "function FindDigit (Digit,Digits) { ",
        " ",
        "\tif (Digit < 0) {  ",
        "\t\tputc_oled(Number,45);",
        "\t\tNumber += 1;",
        "\t\tDigit = abs(Digit);",
        "\t\tCount = 1;",
        "\t} ",
        "\telse  ",
        "\t\tCount = 0;",
        "    ",
        "\tif (Digits == 5) {  ",
        "\t\tputc_oled(Number,FontDigits[Digit / 10000]);",
        "\t\tDigit = Digit % 10000;",
        "\t\tNumber +=  1;",
        "\t} ",
        "\tif (Digits >= 4) {",
        "\t\tputc_oled(Number,FontDigits[Digit / 1000]);",
        "\t\tDigit = Digit % 1000; ",
        "\t\tNumber += 1;",
        "\t}  ",
        "\tif (Digits >= 3) { ",
        "\t\tputc_oled(Number,FontDigits[Digit / 100]); ",
        "\t\tDigit = Digit % 100; ",
        "\t\tNumber +=  1; ",
        "\t}  ",
        "\tif (Digits >= 2) { ",
        "\t\tputc_oled(Number,FontDigits[Digit / 10]); ",
        "\t\tDigit = Digit % 10;",
        "\t\tNumber += 1; ",
        "\t} ",
        "\t\tputc_oled(Number,FontDigits[Digit]); ",
        "\t\tputs_oled(CenterMod(Digits + Count,1) + NumX,25 + NumY,1 + NumS,Number,1);",
        "\t\tNumber = 1; ",
        "}   ",
        "    ",
        "function DigitValue (Number) { ",
        "   ",
        "    \tNumber = abs(Number);",
        "\tif (Number / 10000 > 0) return 5;",
        "\tif (Number /  1000 > 0) return 4; ",
        "\tif (Number /   100 > 0) return 3; ",
        "\tif (Number /    10 > 0) return 2; ",
        "\t\treturn 1;",
        "} ",
        "   ",
        "function CenterMod (Character,Font) { ",
        "    Position = Character * FontSize[Font][0];",
        "    Position = (127 - Position) / 2;",
        "\t\treturn Position;",
        "} ",
        "   ",
    }>();
}

}  // namespace

void EmitMenuFunctions(const Settings& s, const ToggleNumbers& toggles, Script& out) {
    // Nothing is written when the menu is off, whatever mods are included.
    if (!s.ledOledMenu) return;
    EmitBlockAndMenuToggle(s, out);
    EmitPrintMod(s, out);
    EmitModMonitor(s, toggles, out);
    EmitDisplayFunctions(out);
}

}  // namespace padwright
