#include <span>

#include "generator/declarations/mod_lists.h"
#include "generator/emitters.h"

namespace padwright {
namespace {

using S = Settings;

struct ToggleString {
    bool Settings::*toggle;
    std::string_view line;
};

const ToggleString kToggleStrings[] = {
    {&S::ledAssistToggle, "const string AimAssistL  = \"Master Aim Assist\";"},
    {&S::ledAbuseToggle, "const string AimAbuseL   = \"Master Aim Abuse\";"},
    {&S::ledRecoilToggle, "const string AntiRecoilL = \"Master AntiRecoil\";"},
    {&S::ledDropshotToggle, "const string DropShotL   = \"  Drop Shot Mod\";"},
    {&S::ledJumpshotToggle, "const string JumpShotL   = \"  Jump Shot Mod\";"},
    {&S::ledStrafeshotToggle, "const string StrafeShotL = \" Strafe Shot Mod\";"},
    {&S::ledSmartshotToggle, "const string SmartShotL  = \" Smart Shot Mod\";"},
    {&S::ledFiremodToggle, "const string FireModL    = \" Master Fire Mod\";"},
    {&S::cyAdvLed1, "const string PumpSMGL    = \"  Pump SMG Mod\";"},
    {&S::ledGlobalmodToggle, "const string GlobalModL  = \"Master Global Mod\";"},
    {&S::ledKillswitchToggle, "const string KillSwitchL = \"Master KillSwitch\";"},
};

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

const OptionalDefine kModToggleButtons[] = {
    {{{&S::ledAssistToggle}}, "define AssistHold      = ", &S::ComboBox10},
    {{{&S::ledAssistToggle}}, "define AssistPress     = ", &S::ComboBox19},
    {{{&S::ledAbuseToggle}}, "define AbuseHold       = ", &S::ComboBox11},
    {{{&S::ledAbuseToggle}}, "define AbusePress      = ", &S::ComboBox21},
    {{{&S::ledRecoilToggle}}, "define RecoilHold      = ", &S::ComboBox12},
    {{{&S::ledRecoilToggle}}, "define RecoilPress     = ", &S::ComboBox34},
    {{{&S::ledDropshotToggle}}, "define DropShotHold    = ", &S::ComboBox28},
    {{{&S::ledDropshotToggle}}, "define DropShotPress   = ", &S::ComboBox35},
    {{{&S::ledJumpshotToggle}}, "define JumpShotHold    = ", &S::ComboBox29},
    {{{&S::ledJumpshotToggle}}, "define JumpShotPress   = ", &S::ComboBox36},
    {{{&S::ledStrafeshotToggle}}, "define StrafeShotHold  = ", &S::ComboBox37},
    {{{&S::ledStrafeshotToggle}}, "define StrafeShotPress = ", &S::ComboBox31},
    {{{&S::ledSmartshotToggle}}, "define SmartShotHold   = ", &S::ComboBox38},
    {{{&S::ledSmartshotToggle}}, "define SmartShotPress  = ", &S::ComboBox32},
    {{{&S::ledFiremodToggle}}, "define FireModHold     = ", &S::ComboBox30},
    {{{&S::ledFiremodToggle}}, "define FireModPress    = ", &S::ComboBox42},
    {{{&S::cyAdvLed1}}, "define PumpSMGHold     = ", &S::ComboBox100},
    {{{&S::cyAdvLed1}}, "define PumpSMGPress    = ", &S::ComboBox103},
    {{{&S::ledGlobalmodToggle}}, "define GlobalModHold   = ", &S::ComboBox62},
    {{{&S::ledGlobalmodToggle}}, "define GlobalModPress  = ", &S::ComboBox41},
    {{{&S::ledKillswitchToggle}}, "define KillSwitchHold  = ", &S::ComboBox63},
    {{{&S::ledKillswitchToggle}}, "define KillSwitchPress = ", &S::ComboBox61},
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

void Defines(const Settings& s, std::span<const DefineRow> rows, Script& out) {
    for (const DefineRow& r : rows) out.define(r.prefix, s, r.binding);
}

void Defines(const Settings& s, std::span<const OptionalDefine> rows, Script& out) {
    for (const OptionalDefine& r : rows)
        if (r.when.holds(s)) out.define(r.prefix, s, r.binding);
}

}  // namespace

void EmitButtonDefines(const Settings& s, Script& out) {
    if (SectionWritten(s, Section::ToggleStrings)) {
        Banner(out, Section::ToggleStrings);
        out.blank();
        for (const ToggleString& t : kToggleStrings)
            if (s.*t.toggle) out.line(t.line);
    }
    out.blank();

    Banner(out, Section::InGameButtons);
    Defines(s, kInGameButtons, out);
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
    Defines(s, kModButtons, out);

    if (SectionWritten(s, Section::ModTriggers)) Banner(out, Section::ModTriggers);
    Defines(s, kModTriggers, out);

    if (SectionWritten(s, Section::ModToggleButtons)) Banner(out, Section::ModToggleButtons);
    Defines(s, kModToggleButtons, out);

    if (SectionWritten(s, Section::RecoilOnTheFly)) {
        Banner(out, Section::RecoilOnTheFly);
        Defines(s, kRecoilOnTheFly, out);
    }

    if (SectionWritten(s, Section::MenuButtons)) {
        Banner(out, Section::MenuButtons);
        Defines(s, kMenuButtons, out);
        out.blank();
    }
    out.blank();
}

}  // namespace padwright
