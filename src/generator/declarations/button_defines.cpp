#include <span>
#include <utility>

#include "generator/declarations/mod_lists.h"
#include "generator/emitters.h"

namespace padwright {
namespace {

using S = Settings;

struct DefineRow {
    std::string_view prefix;
    Binding Settings::*binding;
};

// A define line written only when its condition holds.
struct OptionalDefine {
    SwitchCondition when;
    std::string_view prefix;
    Binding Settings::*binding;
};

const DefineRow kInGameButtons[] = {
    {"define Fire     = ", &S::BComboBox1},
    {"define Ads      = ", &S::BComboBox2},
    {"define N_Weapon = ", &S::BComboBox3},
    {"define P_Weapon = ", &S::BComboBox4},
    {"define Pickaxe  = ", &S::BComboBox5},
    {"define Reload   = ", &S::BComboBox6},
    {"define Jump     = ", &S::BComboBox7},
    {"define Crouch   = ", &S::BComboBox8},
    {"define Ping     = ", &S::BComboBox9},
    {"define Edit     = ", &S::BComboBox13},
    {"define Select   = ", &S::BComboBox14},
    {"define Confirm  = ", &S::BComboBox15},
    {"define Reset    = ", &S::BComboBox16},
    {"define Build    = ", &S::BComboBox22},
    {"define Switch   = ", &S::BComboBox23},
    {"define Wall     = ", &S::BComboBox24},
    {"define Floor    = ", &S::BComboBox25},
    {"define Ramp     = ", &S::BComboBox26},
    {"define Roof     = ", &S::BComboBox27},
};

// Edit shot uses the edit-assist button but does not open the Mod Buttons
// section.
const OptionalDefine kModButtons[] = {
    {{{&S::ledEditAssist, &S::ledFastReset, &S::ledDoubleEdit, &S::ledEditShot}},
     "define EditAssist    = ", &S::BComboBox17},
    {{{&S::ledFastReset}}, "define FastReset     = ", &S::ComboBox18},
    {{{&S::ledDoubleEdit}}, "define DoubleEdit    = ", &S::ComboBox20},
    {{{&S::ledRFW}}, "define RampFloorWall = ", &S::ComboBox56},
    {{{&S::ledBHop90}}, "define BunnyHop90    = ", &S::BComboBox57},
    {{{&S::ledFlrRf}}, "define FloorRoof     = ", &S::BComboBox58},
    {{{&S::ledInstantTrap}}, "define InstaTrap     = ", &S::BComboBox59},
};

const OptionalDefine kModTriggers[] = {
    {{{&S::ledPumpWall}}, "define PumpWallHold   = ", &S::ComboBox33},
    {{{&S::ledPumpWall}}, "define PumpWallPress  = ", &S::ComboBox45},
    {{{&S::ledPumpFloor}}, "define PumpFloorHold  = ", &S::ComboBox39},
    {{{&S::ledPumpFloor}}, "define PumpFloorPress = ", &S::ComboBox46},
    {{{&S::ledPumpRamp}}, "define PumpRampHold   = ", &S::ComboBox40},
    {{{&S::ledPumpRamp}}, "define PumpRampPress  = ", &S::ComboBox47},
    {{{&S::ledGhostPeek}}, "define GhostPeekHold  = ", &S::ComboBox43},
    {{{&S::ledGhostPeek}}, "define GhostPeekPress = ", &S::ComboBox48},
    {{{&S::ledAutoPing}, &S::cyAdvLed3}, "define FastPingHold   = ", &S::ComboBox54},
    {{{&S::ledAutoPing}, &S::cyAdvLed3}, "define FastPingPress  = ", &S::ComboBox55},
    {{{&S::ledEditShot}}, "define EditShotHold   = ", &S::ComboBox44},
    {{{&S::ledEditShot}}, "define EditShotPress  = ", &S::ComboBox49},
    {{{&S::ledWallTake}}, "define WallTakeHold   = ", &S::ComboBox50},
    {{{&S::ledWallTake}}, "define WallTakePress  = ", &S::ComboBox51},
};

const DefineRow kRecoilOnTheFly[] = {
    {"define RecoilHoldOnFly = ", &S::BComboBox52},
    {"define RecoilUpPress   = ", &S::BComboBox53},
    {"define RecoilDownPress = ", &S::BComboBox60},
};

const DefineRow kMenuButtons[] = {
    {"define MenuEnterHold   = ", &S::BComboBox64},
    {"define MenuEnterPress  = ", &S::BComboBox65},
    {"define MenuExitPress   = ", &S::BComboBox66},
    {"define ChangeMenuPress = ", &S::BComboBox67},
    {"define FindSlotHold    = ", &S::BComboBox30},
    {"define FindSlotPress   = ", &S::BComboBox31},
};

// Writes define lines, noting the bindings that have no entry: such a line
// cannot compile, so the script is refused.
class DefineWriter {
public:
    DefineWriter(const Settings& s, Script& out) : s_(s), out_(out) {}

    void define(std::string_view prefix, Binding Settings::*binding) {
        const std::string_view entry = BindingText(s_, s_.*binding);
        if (entry.empty()) empty_.push_back(&DescribeBinding(binding));
        out_.add(prefix, entry, ";");
    }
    void define(std::span<const DefineRow> rows) {
        for (const DefineRow& r : rows) define(r.prefix, r.binding);
    }
    void define(std::span<const OptionalDefine> rows) {
        for (const OptionalDefine& r : rows)
            if (r.when.holds(s_)) define(r.prefix, r.binding);
    }
    EmptyBindings empty() && { return std::move(empty_); }

private:
    const Settings& s_;
    Script& out_;
    EmptyBindings empty_;
};

}  // namespace

EmptyBindings EmitButtonDefines(const Settings& s, Script& out) {
    DefineWriter defines(s, out);
    if (SectionWritten(s, Section::ToggleStrings)) {
        Banner(out, Section::ToggleStrings);
        out.blank();
        for (const QuickToggleGroup& g : QuickToggleGroups())
            if (s.*g.toggle) out.add(g.toggleString);
    }
    out.blank();

    Banner(out, Section::InGameButtons);
    defines.define(kInGameButtons);
    out.lines<Block{
        "define Up       = PS4_UP;",
        "define Down     = PS4_DOWN;",
        "define Left     = PS4_LEFT;",
        "define Right    = PS4_RIGHT;",
        "define RX       = PS4_RX;",
        "define RY       = PS4_RY;",
        "define LX       = PS4_LX;",
        "define LY       = PS4_LY;",
        "define On       = TRUE;",
        "define Off      = FALSE;",
    }>();

    if (SectionWritten(s, Section::ModButtons)) Banner(out, Section::ModButtons);
    defines.define(kModButtons);

    if (SectionWritten(s, Section::ModTriggers)) Banner(out, Section::ModTriggers);
    defines.define(kModTriggers);

    if (SectionWritten(s, Section::ModToggleButtons)) Banner(out, Section::ModToggleButtons);
    for (const QuickToggleGroup& g : QuickToggleGroups()) {
        if (!(s.*g.toggle)) continue;
        defines.define(g.holdDefine, g.hold);
        defines.define(g.pressDefine, g.press);
    }

    if (SectionWritten(s, Section::RecoilOnTheFly)) {
        Banner(out, Section::RecoilOnTheFly);
        defines.define(kRecoilOnTheFly);
    }

    if (SectionWritten(s, Section::MenuButtons)) {
        Banner(out, Section::MenuButtons);
        defines.define(kMenuButtons);
        out.blank();
    }
    out.blank();
    return std::move(defines).empty();
}

}  // namespace padwright
