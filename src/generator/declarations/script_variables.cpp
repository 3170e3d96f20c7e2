// The Script Variables section: the menu limits, the shared variables and
// each included mod's own, then the on/off options of the included mods.
#include <string>
#include <vector>

#include "generator/declarations/mod_lists.h"
#include "generator/conditions.h"
#include "generator/emitters.h"
#include "generator/main/button_reads.h"

namespace padwright {
namespace {

using S = Settings;

// The declarations of one mod, written when `when` holds.
struct ModDeclaration {
    // A plain function pointer, so a row can give either a lambda without captures or a named
    // predicate such as UsesDoubleTap. It looks only at the settings and cannot tell which other
    // rows hold, so rows that share a variable name must exclude each other in their own
    // conditions.
    bool (*when)(const Settings&);
    // Views of string literals, which live as long as the program. Each element becomes one script
    // line, and an empty element stands for an empty line, as between the defines and the
    // variables of the UsesPolarFlow row.
    std::vector<std::string_view> lines;
    CodePlace where = CodePlace::Here();  // the row's own line (rows name their type)
};

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid and later scripts reuse it. EmitScriptVariables writes the rows that hold in this
// order.
const std::vector<ModDeclaration>& ModDeclarations() {
    // Rows with overlapping names are split by combination so that a name is declared once. With
    // ledZIBPolar and ledPolarAssist both on, only the first row holds and declares Radius, Angle
    // and Speed; with one of them on, only that switch's own row holds. Axe works the same way:
    // the ledWallTake row that declares it requires LedInstantPickaxe to be off, because the
    // pickaxe row declares it otherwise.
    static const std::vector<ModDeclaration> rows = {
        ModDeclaration{[](const S& s) { return s.ledZIBPolar && s.ledPolarAssist; },
         {"int angle,cos_angle,sin_angle,actual_X,actual_Y,actual_Magnitude,max_Magnitude,Radius,Angle,Speed;"}},
        ModDeclaration{[](const S& s) { return s.ledPolarAssist && !s.ledZIBPolar; }, {"int Radius,Angle,Speed;"}},
        ModDeclaration{[](const S& s) { return s.ledZIBPolar && !s.ledPolarAssist; },
         {"int angle,cos_angle,sin_angle,actual_X,actual_Y,actual_Magnitude,max_Magnitude,Radius,Angle;"}},
        ModDeclaration{[](const S& s) { return s.ledVurnAssist; }, {"int VurnVal,VurnVersion2,TimeVurn,VurnPos = 1;"}},
        ModDeclaration{TracksEditState, {"int Edit1,Edit2;"}},
        ModDeclaration{[](const S& s) { return s.ledEditAssist; }, {"int EditT;"}},
        ModDeclaration{[](const S& s) { return s.ledDynamicAA; }, {"int DynamicAbuse;"}},
        ModDeclaration{[](const S& s) { return s.ledAdaptiveAA; }, {"int AdaptAbuse;"}},
        ModDeclaration{SyncsBuildTracking, {"int BuildTrack,BuildCount;"}},
        ModDeclaration{[](const S& s) { return s.ledBuildTrack && !s.cyAdvLed49; }, {"int BuildTrack;"}},
        ModDeclaration{[](const S& s) { return s.ledBuiderPro; }, {"int BuildPro;"}},
        ModDeclaration{UsesDoubleTap,
         {"int ButtonId,TapButtons[37];"}},
        ModDeclaration{[](const S& s) { return s.ledFlrRf; }, {"int FlrRoof;"}},
        ModDeclaration{[](const S& s) { return s.ledInstantTrap; }, {"int Trap;"}},
        ModDeclaration{[](const S& s) { return s.LedInstantPickaxe; }, {"int Axe;"}},
        ModDeclaration{[](const S& s) { return s.ledPumpSMG; }, {"int PumpSwap,Bumper;"}},
        ModDeclaration{[](const S& s) { return s.ledWallTake && !s.LedInstantPickaxe; }, {"int WallReplace,Axe;"}},
        ModDeclaration{[](const S& s) { return s.ledWallTake && s.LedInstantPickaxe; }, {"int WallReplace;"}},
        ModDeclaration{[](const S& s) { return s.ledDynamicFire; }, {"int DynamicWait;"}},
        ModDeclaration{[](const S& s) { return s.ledARLegacy; }, {"int AR_Value;"}},
        ModDeclaration{[](const S& s) { return s.ledARSmart; }, {"int Strength,VibroA,VibroB,VibroT;"}},
        ModDeclaration{[](const S& s) { return s.ledARProgression; }, {"int VurnARVal,VurnProgressionV2,VurnARPos = 1;"}},
        ModDeclaration{[](const S& s) { return s.ledARPolar; }, {"int AxisX,AxisY;"}},
        ModDeclaration{[](const S& s) { return s.ledDynamicPolarAssist; }, {"int ProgDynaRadius,ProgDynaAngle,ProgRY,ProgRX;"}},
        ModDeclaration{UsesPolarFlow,
         {
             "define Prf = Off;",
             "define Paf = Off;",
             "",
             "int RadiusFlow = Prf;",
             "int AngleFlow  = Paf;",
             "int Pvid;",
             "int RadFlow = On;",
             "int AngFlow = On;",
         }},
        ModDeclaration{UsesPolarTrig,
         {"int PX_Out,PY_Out,PAngle_Out,PolAngle,PX[2],PY[2];"}},
        ModDeclaration{[](const S& s) { return s.ledElippsePolarAssist; },
         {
             "define EllipseInverTime = 2000;",
             "int AngleInvert,EllipseInvert,EllipseAngle,TimeEP;",
         }},
        ModDeclaration{[](const S& s) { return s.ledScreenSaver; }, {"int Saver,Ms,Sec,Min,ScreenTime;"}},
        ModDeclaration{[](const S& s) { return SaverChosen(s, "Text Scroll"); }, {"int LineA,LineB,LineC,ii,jj,ll,oo,xx,TimeS;"}},
        ModDeclaration{[](const S& s) { return SaverChosen(s, "Symbol Bouncer"); },
         {
             "int A1T,A2T,B1T,B2T,X1T,X2T,Y1T,Y2T,U1T,U2T,D1T,D2T,L1T,L2T,R1T,R2T,M1T,M2T,Symbol;",
             "int A1 = 4,A2 = 30,B1 = 60,B2 = 15,X1 = 36,X2 = 1,Y1 = 50,Y2 = 5,U1 = 40,U2 = 9;",
             "int D1 = 49,D2 = 7,L1 = 33,L2 = 63,R1 = 18,R2 = 22,M1 = 45,M2 = 55;",
         }},
        ModDeclaration{[](const S& s) { return SaverChosen(s, "Pipe Flow"); },
         {"int TimeL,TimerP,TimerE,Length,X_POS1,Y_POS1,X_POS2,Y_POS2,Steps1,Steps2,XorY1,XorY2,Dir1,Dir2;"}},
        ModDeclaration{[](const S& s) { return SaverChosen(s, "Snow Effect"); }, {"int Snow_x,Snow_y,Snow_t,Snow_c = 1;"}},
    };
    return rows;
}

// An on/off option of an included mod. The screen-saver and keyboard options
// stand only while their own switch is on, so they are always " On;".
struct OnOffOption {
    // Decides whether the line is written at all. It can list up to five switches, and one that is
    // on is enough.
    SwitchCondition mod;
    std::string_view prefix;
    // Decides only the value, and is read after `mod` holds. Where both point to the same switch,
    // as for ScreenSaver, the value can therefore not be Off.
    bool Settings::*option;
};

// The prefixes are padded so that the equals signs line up, and both values are four characters
// long. With ledEditReset on and ledEditHold off, the first row gives "define EditHold     =
// Off;". A row that lists several switches still gives one line when more than one of them is on,
// so its name is defined once.
const OnOffOption kOnOffOptions[] = {
    {{{&S::ledEditReset}}, "define EditHold     = ", &S::ledEditHold},
    {{{&S::ledScreenSaver}}, "define ScreenSaver  = ", &S::ledScreenSaver},
    {{{&S::ledKey}}, "define KeyboardKeys = ", &S::ledKey},
    {{{&S::ledPolarProgAssist, &S::ledDynamicPolarAssist, &S::ledElippsePolarAssist, &S::ledPolarDynamicAssist}},
     "define PolarProgHip = ", &S::ledHipPolar},
    {{{&S::ledProgAssist, &S::ledVurnAssist, &S::ledFalloffAssist, &S::ledVelkoAssist, &S::ledLegacyAssist}},
     "define StandardAHip = ", &S::ledStandardAssistHipFire},
    {{{&S::ledDynamicAA}}, "define DynamicAAHip = ", &S::ledDynamicAAHip},
    {{{&S::ledAdaptiveAA}}, "define AdaptiAAHip  = ", &S::ledAdaptiveAAHip},
    {{{&S::ledLegacyAA}}, "define LegacyAAHip  = ", &S::leLegacyAAHip},
    {{{&S::ledVurnAA}}, "define VurnAbuseHip = ", &S::ledVurnAAHip},
    {{{&S::ledARLegacy}}, "define LegacyRumble = ", &S::sedtARLegacyRumble},
    {{{&S::ledARLegacy}}, "define LegacyInvert = ", &S::sedtARLegacyInvert},
    {{{&S::ledARLegacy}}, "define LegacyARHip  = ", &S::sedtARLegacyHip},
    {{{&S::ledARSmart}}, "define SmartARInv   = ", &S::sedtARSmartInvert},
    {{{&S::ledARSmart}}, "define SmartARHip   = ", &S::sedtARSmartHip},
    {{{&S::ledARProgression}}, "define ProgARInvert = ", &S::sedtARProgInvert},
    {{{&S::ledARProgression}}, "define ProgARHip    = ", &S::sedtARProgHip},
    {{{&S::ledARPolar}}, "define VurnARInvert = ", &S::sedtARPolarInvert},
    {{{&S::ledARPolar}}, "define VurnARHip    = ", &S::sedtARPolarHip},
    {{{&S::ledRapidFire}}, "define RapidFireHip = ", &S::ledRapidHip},
    {{{&S::ledDynamicFire}}, "define DynaFireHip  = ", &S::ledDynamicHip},
    {{{&S::ledSmartFire}}, "define SmartFireHip = ", &S::ledSmartHip},
    {{{&S::ledBurstFire}}, "define BurstFireHip = ", &S::ledBurstHip},
};

}  // namespace

// `present` must be the same object that the menu arrays, the mod values and the mod toggles are
// written from. The limits below are taken from its sizes, and a different set of rows would make
// them disagree with those sections.
void EmitScriptVariables(const Settings& s, const PresentRows& present, Script& out) {
    // The menu limits count the entries of the menu arrays: none without the menu.
    const bool menu = SectionWritten(s, Section::MenuArrays);
    // EmitModToggles numbers its rows from 1, so the count is also the highest toggle number: with
    // 12 present rows the switches run from 1 to 12, matching IndexMinSwitches and
    // IndexMaxSwitches. Without the menu the maximum is 0, below the minimum of 1, which leaves an
    // empty range.
    const std::size_t switches = menu ? present.toggleRows.size() : 0;
    const std::size_t values = menu ? present.valueRows.size() : 0;

    Banner(out, Section::ScriptVariables);
    // This limit comes from the settings, while TimeoutLimitM and the two minimums are the same in
    // every script.
    out.add("define TimeoutLimit  = ", s.sedtTimeout.value, ";");
    out.add("define TimeoutLimitM = 20000;");
    out.add("define IndexMinSwitches = 1;");
    out.add("define IndexMaxSwitches = ", switches, ";");
    out.add("define IndexMinValues   = 1;");
    out.add("define IndexMaxValues   = ", values, ";");
    out.blank();

    // These variables depend on no switch, so they are declared in every script. The empty last
    // element separates them from the conditional declarations that follow.
    out.lines<Block{
        "int Position,Update,MenuTimeout,Count,MainMenu,ModIndex,MenuValues,MenuSwitch,NumX,NumY,NumS,Clear,Shunt;",
        "int Number = 1,Slot = 20000;",
        "",
        "int ScrollTime,ScrollWait,ScrollLine,ScrollIndex,ScrollChar;",
        "int ScrollSpeed =  70;",
        "int ScrollDelay = 950;",
        "int ScrollX     =   8;",
        "int ScrollY     =  50;",
        "",
    }>();

    if (s.ledLEDFlow) out.add("int LedDec,Rgb,LedInc,Colour[3];");

    // One condition covers the whole statement, so the four shared names are left out together
    // when no quick toggle needs them.
    if (AnyQuickToggleSwitch(s)) {
        // The line is left without its semicolon because the loop below extends it.
        out.add("int ToggleT,ToggleTime,ToggleName,Modled");
        // Each declared group adds a comma and its switch name to the same line. Two groups with
        // the switches A and B would give "int ToggleT,ToggleTime,ToggleName,Modled,A,B;". The
        // comma comes before the name, so the statement is also well formed if no group adds one.
        for (const QuickToggleGroup& g : QuickToggleGroups())
            if (ToggleSwitchDeclared(s, g)) out.append(",", g.runtimeSwitch);
        // Ends the statement, and must stay after the loop and inside the same condition as its
        // start.
        out.append(";");
    }

    if (s.ledKey) out.add("int KeyPress;");

    for (const ModDeclaration& d : ModDeclarations())
        if (d.when(s)) {
            // Ties the lines written in this scope to the table row they come from, for a traced
            // script. It needs a name: an unnamed temporary would end before the loop writes its
            // first line.
            const Script::Row from(out, d.where);
            for (std::string_view l : d.lines) out.add(l);
        }
    out.blank();

    for (const OnOffOption& o : kOnOffOptions) {
        // The member access binds tighter than the pointer to member, so this reads the setting
        // that `o.option` points to.
        if (o.mod.holds(s)) out.add(o.prefix, s.*o.option ? " On;" : "Off;");
    }
    out.blank(2);
}

}  // namespace padwright
