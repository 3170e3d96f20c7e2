// The Script Variables section: limits, working variables, mod declarations
// and on/off options.
#include <string>
#include <vector>

#include "generator/emitters.h"
#include "support/test_support.h"

namespace padwright {
namespace {

using testing::WithoutRows;
using testing::FindLine;
using testing::LinesEqual;

// Returns the whole section, banner included. Tests of the fixed start index into it directly, and
// the others go through Tail.
std::vector<std::string> Variables(const Settings& s) {
    Script out;
    EmitScriptVariables(s, ComputePresentRows(s), out);
    return out.all();
}

// The lines after the fixed scroll block: LED flow, quick toggles, keyboard,
// mod declarations, an empty line, the options and two empty lines.
std::vector<std::string> Tail(const Settings& s) {
    const std::vector<std::string> lines = Variables(s);
    // Adding 2 passes the ScrollY line and the one line after it. The search needs the exact text,
    // blanks included, so a change to that declaration must be repeated here.
    return {lines.begin() + FindLine(lines, "int ScrollY     =  50;") + 2, lines.end()};
}

// Both lists are taken by value, so the function can extend its own copy. With nothing in either
// list the result is three empty lines: one between declarations and options, two at the end.
std::vector<std::string> WithEnd(std::vector<std::string> declarations, std::vector<std::string> options = {}) {
    declarations.push_back("");
    declarations.insert(declarations.end(), options.begin(), options.end());
    declarations.insert(declarations.end(), {"", ""});
    return declarations;
}

// The defaults' values (the golden corpus pins the fixed text around them):
// the saver timeout, the three edit mods' rows, and their variables and option.
TEST(ScriptVariables, Defaults) {
    const std::vector<std::string> lines = Variables(Settings{});
    // The checks below read up to index 10, so a shorter section has to stop the test here.
    ASSERT_GE(lines.size(), 11u);
    EXPECT_EQ(lines[2], "(                 Script Variables                   )");
    // Indexes 0 to 4 are the banner, and the six limits follow at 5 to 10. The maximum counts are
    // the numbers of present rows: three switches and two values for the default edit mods.
    EXPECT_TRUE(LinesEqual({lines.begin() + 5, lines.begin() + 11}, {
        "define TimeoutLimit  = 2;", "define TimeoutLimitM = 20000;", "define IndexMinSwitches = 1;",
        "define IndexMaxSwitches = 3;", "define IndexMinValues   = 1;", "define IndexMaxValues   = 2;"}));
    EXPECT_TRUE(LinesEqual(Tail(Settings{}),
                           WithEnd({"int Edit1,Edit2;", "int EditT;"}, {"define EditHold     =  On;"})));
}

TEST(ScriptVariables, CountsAreZeroWithoutTheMenu) {
    Settings s;
    // Drop shot and the default edit mods would give rows to count, yet both maximums must be 0
    // with the menu off. The minimums stay at 1, so each range is empty.
    s.ledOledMenu = false;
    s.ledDropShot = true;
    // The timeout goes into TimeoutLimit alone; TimeoutLimitM stays at 20000.
    s.sedtTimeout.value = 3;
    const std::vector<std::string> lines = Variables(s);
    EXPECT_TRUE(LinesEqual({lines.begin() + 5, lines.begin() + 11}, {
        "define TimeoutLimit  = 3;", "define TimeoutLimitM = 20000;", "define IndexMinSwitches = 1;",
        "define IndexMaxSwitches = 0;", "define IndexMinValues   = 1;", "define IndexMaxValues   = 0;"}));
}

// The tail is compared as a whole, so a line written without being expected fails a case just as a
// lost one does.
struct TailCase {
    const char* what;
    void (*change)(Settings&);
    std::vector<std::string> tail;
};

TEST(ScriptVariables, QuickToggleLine) {
    // Any quick-toggle switch writes the line with its four fixed names, and each toggle then adds
    // its own name if a mod it serves is on. The fire mod toggle alone therefore leaves just the
    // four, while the kill switch needs no mod. For GlobalMod either the fall-off assist or pump
    // SMG is enough.
    const TailCase cases[] = {
        {"no quick-toggle switch", [](Settings& s) { s.ledDropShot = true; s.OnByDefault10 = true; },
         WithEnd({})},
        {"kill switch alone", [](Settings& s) { s.ledKillswitchToggle = true; },
         WithEnd({"int ToggleT,ToggleTime,ToggleName,Modled,KillSwitch;"})},
        {"assist toggle with polar assist",
         [](Settings& s) { s.ledAssistToggle = s.ledPolarAssist = s.ledKillswitchToggle = true; },
         WithEnd({"int ToggleT,ToggleTime,ToggleName,Modled,AimAssistMod,KillSwitch;", "int Radius,Angle,Speed;"})},
        {"a toggle whose mods are off still writes the line", [](Settings& s) { s.ledFiremodToggle = true; },
         WithEnd({"int ToggleT,ToggleTime,ToggleName,Modled;"})},
        {"global mod with only the fall-off assist",
         [](Settings& s) { s.ledGlobalmodToggle = s.ledFalloffAssist = true; },
         WithEnd({"int ToggleT,ToggleTime,ToggleName,Modled,GlobalMod;"}, {"define StandardAHip = Off;"})},
        {"global mod with only pump SMG", [](Settings& s) { s.ledGlobalmodToggle = s.ledPumpSMG = true; },
         WithEnd({"int ToggleT,ToggleTime,ToggleName,Modled,GlobalMod;", "int PumpSwap,Bumper;"})},
        {"every group in order",
         [](Settings& s) {
             // These three lines turn on eleven toggle switches, which match the eleven names
             // after the four fixed ones. The expected line also fixes their order.
             s.ledAssistToggle = s.ledAbuseToggle = s.ledRecoilToggle = s.ledDropshotToggle = true;
             s.ledJumpshotToggle = s.ledStrafeshotToggle = s.ledSmartshotToggle = true;
             s.ledFiremodToggle = s.cyAdvLed1 = s.ledGlobalmodToggle = s.ledKillswitchToggle = true;
             // The mods served by those toggles. They bring declarations and options of their own,
             // which is why the expected tail has two more int lines and five defines.
             s.ledLegacyAssist = s.ledVurnAA = s.ledARPolar = s.ledDropShot = s.ledJumpShot = true;
             s.ledStrafeShot = s.ledSmartShot = s.ledBurstFire = s.ledPumpSMG = true;
         },
         WithEnd({"int ToggleT,ToggleTime,ToggleName,Modled,AimAssistMod,AimAbuseMod,AntiRecoilMod,DropShotMod,"
                  "JumpShotMod,StrafeShotMod,SmartShotMod,FireMod,PumpSmgMod,GlobalMod,KillSwitch;",
                  "int PumpSwap,Bumper;", "int AxisX,AxisY;"},
                 {"define StandardAHip = Off;", "define VurnAbuseHip = Off;", "define VurnARInvert = Off;",
                  "define VurnARHip    = Off;", "define BurstFireHip = Off;"})},
    };
    for (const TailCase& c : cases) {
        // Every case gets fresh settings, so no switch carries over from the case before.
        Settings s = WithoutRows();
        c.change(s);
        EXPECT_TRUE(LinesEqual(Tail(s), c.tail)) << c.what;
    }
}

TEST(ScriptVariables, AlternativeDeclarations) {
    // Left without its ending because the last name varies: Speed joins this line when the polar
    // assist is on as well, and otherwise the line closes after Angle.
    const std::string longPolar =
        "int angle,cos_angle,sin_angle,actual_X,actual_Y,actual_Magnitude,max_Magnitude,Radius,Angle";
    // Covers declarations whose form depends on a second setting. Axe shows why: wall take
    // declares it in its own line, but with instant pickaxe on it has a line already, so wall take
    // must leave it out or it would be declared twice. A screen saver writes its common line and
    // option for any type, then the variables of a type it knows; an unknown type adds nothing.
    const TailCase cases[] = {
        {"both polar assists", [](Settings& s) { s.ledZIBPolar = s.ledPolarAssist = true; },
         WithEnd({longPolar + ",Speed;"})},
        {"polar assist only", [](Settings& s) { s.ledPolarAssist = true; }, WithEnd({"int Radius,Angle,Speed;"})},
        {"zib polar only", [](Settings& s) { s.ledZIBPolar = true; }, WithEnd({longPolar + ";"})},
        {"build tracker with re-sync", [](Settings& s) { s.ledBuildTrack = s.cyAdvLed49 = true; },
         WithEnd({"int BuildTrack,BuildCount;"})},
        {"build tracker without re-sync", [](Settings& s) { s.ledBuildTrack = true; s.cyAdvLed49 = false; },
         WithEnd({"int BuildTrack;"})},
        {"wall take without instant pickaxe", [](Settings& s) { s.ledWallTake = true; },
         WithEnd({"int WallReplace,Axe;"})},
        {"wall take with instant pickaxe", [](Settings& s) { s.ledWallTake = s.LedInstantPickaxe = true; },
         WithEnd({"int Axe;", "int WallReplace;"})},
        {"text scroll saver", [](Settings& s) { s.ledScreenSaver = true; s.cboSaverType = "Text Scroll"; },
         WithEnd({"int Saver,Ms,Sec,Min,ScreenTime;", "int LineA,LineB,LineC,ii,jj,ll,oo,xx,TimeS;"},
                 {"define ScreenSaver  =  On;"})},
        {"symbol bouncer saver, lines ending in semicolons",
         [](Settings& s) { s.ledScreenSaver = true; s.cboSaverType = "Symbol Bouncer"; },
         WithEnd({"int Saver,Ms,Sec,Min,ScreenTime;",
                  "int A1T,A2T,B1T,B2T,X1T,X2T,Y1T,Y2T,U1T,U2T,D1T,D2T,L1T,L2T,R1T,R2T,M1T,M2T,Symbol;",
                  "int A1 = 4,A2 = 30,B1 = 60,B2 = 15,X1 = 36,X2 = 1,Y1 = 50,Y2 = 5,U1 = 40,U2 = 9;",
                  "int D1 = 49,D2 = 7,L1 = 33,L2 = 63,R1 = 18,R2 = 22,M1 = 45,M2 = 55;"},
                 {"define ScreenSaver  =  On;"})},
        {"pipe flow saver", [](Settings& s) { s.ledScreenSaver = true; s.cboSaverType = "Pipe Flow"; },
         WithEnd({"int Saver,Ms,Sec,Min,ScreenTime;",
                  "int TimeL,TimerP,TimerE,Length,X_POS1,Y_POS1,X_POS2,Y_POS2,Steps1,Steps2,XorY1,XorY2,Dir1,Dir2;"},
                 {"define ScreenSaver  =  On;"})},
        {"snow effect saver", [](Settings& s) { s.ledScreenSaver = true; s.cboSaverType = "Snow Effect"; },
         WithEnd({"int Saver,Ms,Sec,Min,ScreenTime;", "int Snow_x,Snow_y,Snow_t,Snow_c = 1;"},
                 {"define ScreenSaver  =  On;"})},
        {"an unknown saver type", [](Settings& s) { s.ledScreenSaver = true; s.cboSaverType = "Fireworks"; },
         WithEnd({"int Saver,Ms,Sec,Min,ScreenTime;"}, {"define ScreenSaver  =  On;"})},
        {"saver type without the saver", [](Settings& s) { s.cboSaverType = "Snow Effect"; }, WithEnd({})},
    };
    for (const TailCase& c : cases) {
        Settings s = WithoutRows();
        // Fixes the re-sync switch before the case runs, so a case that needs it can still turn it
        // on. After the change it would undo that choice.
        s.cyAdvLed49 = false;
        c.change(s);
        EXPECT_TRUE(LinesEqual(Tail(s), c.tail)) << c.what;
    }
}

TEST(ScriptVariables, ModDeclarationsAndOptions) {
    // The block from Prf to AngFlow, with its empty line, is the same for progression assist and
    // for the dynamic polar case, which puts its own line in front. The ButtonId line likewise
    // appears for the tap mods and for floor roof.
    const TailCase cases[] = {
        {"LED flow and keyboard keys", [](Settings& s) { s.ledLEDFlow = s.ledKey = true; },
         WithEnd({"int LedDec,Rgb,LedInc,Colour[3];", "int KeyPress;"}, {"define KeyboardKeys =  On;"})},
        {"progression assist",
         [](Settings& s) { s.ledProgAssist = s.ledStandardAssistHipFire = true; },
         WithEnd({"define Prf = Off;", "define Paf = Off;", "", "int RadiusFlow = Prf;", "int AngleFlow  = Paf;",
                  "int Pvid;", "int RadFlow = On;", "int AngFlow = On;"},
                 {"define StandardAHip =  On;"})},
        {"dynamic polar progression and ellipse",
         [](Settings& s) { s.ledDynamicPolarAssist = s.ledElippsePolarAssist = true; },
         WithEnd({"int ProgDynaRadius,ProgDynaAngle,ProgRY,ProgRX;", "define Prf = Off;", "define Paf = Off;", "",
                  "int RadiusFlow = Prf;", "int AngleFlow  = Paf;", "int Pvid;", "int RadFlow = On;",
                  "int AngFlow = On;", "int PX_Out,PY_Out,PAngle_Out,PolAngle,PX[2],PY[2];",
                  "define EllipseInverTime = 2000;", "int AngleInvert,EllipseInvert,EllipseAngle,TimeEP;"},
                 {"define PolarProgHip = Off;"})},
        {"edit, build, tap and fire mods",
         [](Settings& s) {
             s.ledEditReset = true;
             // With an edit mod on, turning the hold off keeps the EditHold option and writes it
             // as Off; it does not remove the line.
             s.ledEditHold = false;
             // Many mods are turned on together to fix the order of their declarations, which
             // follows the emitter and not the order of these assignments.
             s.ledVurnAssist = s.ledDynamicAA = s.ledAdaptiveAA = s.ledBuiderPro = s.ledBHop90 = true;
             s.ledInstantTrap = s.ledDynamicFire = s.ledARLegacy = s.ledARSmart = s.ledARProgression = true;
             // Four of the twelve options are set to on: AdaptiAAHip, LegacyInvert, SmartARHip and
             // DynaFireHip. The rest stay Off, so an option that reads its neighbour's setting
             // changes the result.
             s.ledAdaptiveAAHip = s.sedtARLegacyInvert = s.sedtARSmartHip = s.ledDynamicHip = true;
         },
         WithEnd({"int VurnVal,VurnVersion2,TimeVurn,VurnPos = 1;", "int Edit1,Edit2;", "int DynamicAbuse;",
                  "int AdaptAbuse;", "int BuildPro;", "int ButtonId,TapButtons[37];", "int Trap;",
                  "int DynamicWait;", "int AR_Value;", "int Strength,VibroA,VibroB,VibroT;",
                  "int VurnARVal,VurnProgressionV2,VurnARPos = 1;"},
                 {"define EditHold     = Off;", "define StandardAHip = Off;", "define DynamicAAHip = Off;",
                  "define AdaptiAAHip  =  On;", "define LegacyRumble = Off;", "define LegacyInvert =  On;",
                  "define LegacyARHip  = Off;", "define SmartARInv   = Off;", "define SmartARHip   =  On;",
                  "define ProgARInvert = Off;", "define ProgARHip    = Off;", "define DynaFireHip  =  On;"})},
        {"floor roof and instant pickaxe", [](Settings& s) { s.ledFlrRf = s.LedInstantPickaxe = true; },
         WithEnd({"int ButtonId,TapButtons[37];", "int FlrRoof;", "int Axe;"})},
    };
    for (const TailCase& c : cases) {
        // The re-sync switch is left as WithoutRows gives it, since no case here turns on the
        // build tracker.
        Settings s = WithoutRows();
        c.change(s);
        EXPECT_TRUE(LinesEqual(Tail(s), c.tail)) << c.what;
    }
}

}  // namespace
}  // namespace padwright
