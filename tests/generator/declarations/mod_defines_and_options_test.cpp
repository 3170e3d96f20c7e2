// Mod button and trigger sections switch by switch, and every on/off option
// of the Script Variables section in both of its forms.
#include <string>
#include <vector>

#include "generator/emitters.h"
#include "support/test_support.h"

namespace padwright {
namespace {

using testing::WithoutRows;
using testing::FindLine;
using testing::LinesEqual;

// Builds the five-line comment box the generator prints above a section. None of its lines ends in
// a blank, and the comparison is against literal text, so a trailing blank added here or in the
// emitter makes every case with a banner differ.
std::vector<std::string> BannerA(const std::string& title) {
    return {"/*", " .~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~.", title,
            " `-~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~-*", "*/"};
}

// The blanks inside the brackets belong to the expected line, so both titles have to keep their
// padding.
const std::string kButtons = "(                    Mod Buttons                     )";
const std::string kTriggers = "(                    Mod Triggers                    )";

// The lines between the In Game Buttons and the Menu Buttons sections.
std::vector<std::string> BetweenFixedAndMenu(const Settings& s) {
    // The slice comes from the real output of EmitButtonDefines, so these cases stay independent
    // of how many fixed buttons precede the mod sections.
    Script out;
    EmitButtonDefines(s, out);
    const std::vector<std::string>& lines = out.all();
    // One is added so that the Off line itself stays out of the slice.
    const int from = FindLine(lines, "define Off      = FALSE;") + 1;
    const int to = FindLine(lines, "(                    Menu Buttons                    )") - 2;
    return {lines.begin() + from, lines.begin() + to};
}

// One row of the switch table. The change member is a plain function pointer, which works only
// because the lambdas in the table capture nothing.
struct DefineCase {
    const char* what;
    void (*change)(Settings&);
    std::vector<std::string> lines;
};

// Shows which lines each switch brings in and when a banner opens. Fast reset, double edit and
// edit shot each add the EditAssist button although ledEditAssist stays off, while ramp floor wall
// does not.
TEST(ModDefinesAndOptions, ModButtonAndTriggerSectionsBySwitch) {
    // Two cases fix less obvious rules. cyAdvLed3 alone prints nothing, and the FastPing pair is
    // expected once ledAutoPing is on as well. Edit shot without a mod button prints its
    // EditAssist line with no Mod Buttons banner above it, but with ledRFW on the same line moves
    // under that banner.
    const DefineCase cases[] = {
        {"nothing", [](Settings&) {}, {}},
        {"edit assist", [](Settings& s) { s.ledEditAssist = true; },
         Joined({BannerA(kButtons), {"define EditAssist    = PS4_L3;"}})},
        {"fast reset", [](Settings& s) { s.ledFastReset = true; },
         Joined({BannerA(kButtons), {"define EditAssist    = PS4_L3;", "define FastReset     = PS4_TOUCH;"}})},
        {"double edit", [](Settings& s) { s.ledDoubleEdit = true; },
         Joined({BannerA(kButtons), {"define EditAssist    = PS4_L3;", "define DoubleEdit    = PS4_R1;"}})},
        {"ramp floor wall opens the section without the edit-assist button", [](Settings& s) { s.ledRFW = true; },
         Joined({BannerA(kButtons), {"define RampFloorWall = PS4_RIGHT;"}})},
        {"tap mods", [](Settings& s) { s.ledBHop90 = s.ledFlrRf = s.ledInstantTrap = true; },
         Joined({BannerA(kButtons), {"define BunnyHop90    = PS4_CROSS;", "define FloorRoof     = PS4_R1;",
                                   "define InstaTrap     = PS4_SQUARE;"}})},
        {"pump wall, floor and ramp", [](Settings& s) { s.ledPumpWall = s.ledPumpFloor = s.ledPumpRamp = true; },
         Joined({BannerA(kTriggers),
               {"define PumpWallHold   = PS4_L2;", "define PumpWallPress  = PS4_R1;", "define PumpFloorHold  = PS4_L2;",
                "define PumpFloorPress = PS4_TOUCH;", "define PumpRampHold   = PS4_L2;",
                "define PumpRampPress  = PS4_L1;"}})},
        {"ghost peek and wall take", [](Settings& s) { s.ledGhostPeek = s.ledWallTake = true; },
         Joined({BannerA(kTriggers), {"define GhostPeekHold  = PS4_L2;", "define GhostPeekPress = PS4_DOWN;",
                                    "define WallTakeHold   = PS4_R2;", "define WallTakePress  = PS4_L1;"}})},
        {"extra ping triggers without auto ping", [](Settings& s) { s.cyAdvLed3 = true; }, {}},
        {"fast ping between ghost peek and edit shot",
         [](Settings& s) { s.ledGhostPeek = s.ledAutoPing = s.cyAdvLed3 = s.ledEditShot = true; },
         Joined({{"define EditAssist    = PS4_L3;"}, BannerA(kTriggers),
               {"define GhostPeekHold  = PS4_L2;", "define GhostPeekPress = PS4_DOWN;",
                "define FastPingHold   = PS4_L2;", "define FastPingPress  = PS4_L3;",
                "define EditShotHold   = PS4_L2;", "define EditShotPress  = PS4_SQUARE;"}})},
        {"edit shot with a mod button", [](Settings& s) { s.ledEditShot = s.ledRFW = true; },
         Joined({BannerA(kButtons), {"define EditAssist    = PS4_L3;", "define RampFloorWall = PS4_RIGHT;"},
               BannerA(kTriggers), {"define EditShotHold   = PS4_L2;", "define EditShotPress  = PS4_SQUARE;"}})},
    };
    // Each case starts from a new WithoutRows() value, so a switch set by one case cannot carry
    // over into the next. A failed expectation does not end the loop, and the case text in the
    // message tells which one it was.
    for (const DefineCase& c : cases) {
        Settings s = WithoutRows();
        c.change(s);
        EXPECT_TRUE(LinesEqual(BetweenFixedAndMenu(s), c.lines)) << c.what;
    }
}

// The options block: the lines between the empty line that ends the mod
// declarations and the two closing empty lines.
std::vector<std::string> Options(const Settings& s) {
    Script out;
    EmitScriptVariables(s, ComputePresentRows(s), out);
    const std::vector<std::string>& lines = out.all();
    int blank = static_cast<int>(lines.size()) - 3;
    while (!lines[blank].empty()) --blank;
    return {lines.begin() + blank + 1, lines.end() - 2};
}

// Ties an option to a mod that makes its line appear. The mod decides whether the line is printed
// and the option only picks On or Off; the prefix is the line up to that value.
struct OptionCase {
    bool Settings::*mod;
    bool Settings::*option;
    std::string prefix;
};

TEST(ModDefinesAndOptions, EveryOptionInBothForms) {
    using S = Settings;
    // Four polar mods share ledHipPolar and five assists share ledStandardAssistHipFire. Each gets
    // its own row, so the test proves that any one of them is enough to print the shared line.
    const OptionCase cases[] = {
        {&S::ledEditReset, &S::ledEditHold, "define EditHold     = "},
        {&S::ledPolarProgAssist, &S::ledHipPolar, "define PolarProgHip = "},
        {&S::ledDynamicPolarAssist, &S::ledHipPolar, "define PolarProgHip = "},
        {&S::ledElippsePolarAssist, &S::ledHipPolar, "define PolarProgHip = "},
        {&S::ledPolarDynamicAssist, &S::ledHipPolar, "define PolarProgHip = "},
        {&S::ledProgAssist, &S::ledStandardAssistHipFire, "define StandardAHip = "},
        {&S::ledVurnAssist, &S::ledStandardAssistHipFire, "define StandardAHip = "},
        {&S::ledFalloffAssist, &S::ledStandardAssistHipFire, "define StandardAHip = "},
        {&S::ledVelkoAssist, &S::ledStandardAssistHipFire, "define StandardAHip = "},
        {&S::ledLegacyAssist, &S::ledStandardAssistHipFire, "define StandardAHip = "},
        {&S::ledDynamicAA, &S::ledDynamicAAHip, "define DynamicAAHip = "},
        {&S::ledAdaptiveAA, &S::ledAdaptiveAAHip, "define AdaptiAAHip  = "},
        {&S::ledLegacyAA, &S::leLegacyAAHip, "define LegacyAAHip  = "},
        {&S::ledVurnAA, &S::ledVurnAAHip, "define VurnAbuseHip = "},
        {&S::ledRapidFire, &S::ledRapidHip, "define RapidFireHip = "},
        {&S::ledDynamicFire, &S::ledDynamicHip, "define DynaFireHip  = "},
        {&S::ledSmartFire, &S::ledSmartHip, "define SmartFireHip = "},
        {&S::ledBurstFire, &S::ledBurstHip, "define BurstFireHip = "},
    };
    for (const OptionCase& c : cases) {
        // The off pass matters as much as the on pass: with the mod on and its option off, the
        // line must still be there and say Off.
        for (bool on : {true, false}) {
            Settings s = WithoutRows();
            s.*c.mod = true;
            s.*c.option = on;
            // " On;" carries a leading blank so that both values are four characters wide and end
            // in the same column. The list has one element, so a second option line would also
            // fail the check.
            EXPECT_TRUE(LinesEqual(Options(s), {c.prefix + (on ? " On;" : "Off;")})) << c.prefix << on;
        }
    }
}

// Each recoil mod has exactly one of its options on, so two options of the same mod wired the
// wrong way round would show up. The ledARPolar options are printed under the VurnAR names.
TEST(ModDefinesAndOptions, RecoilOptionsFollowTheirSwitches) {
    Settings s = WithoutRows();
    s.ledARLegacy = s.ledARSmart = s.ledARProgression = s.ledARPolar = true;
    s.sedtARLegacyRumble = s.sedtARSmartInvert = s.sedtARProgHip = s.sedtARPolarInvert = true;
    EXPECT_TRUE(LinesEqual(Options(s), {
        "define LegacyRumble =  On;", "define LegacyInvert = Off;", "define LegacyARHip  = Off;",
        "define SmartARInv   =  On;", "define SmartARHip   = Off;", "define ProgARInvert = Off;",
        "define ProgARHip    =  On;", "define VurnARInvert =  On;", "define VurnARHip    = Off;",
    }));
}

// Checks the order between option groups, which does not depend on the order of the assignments
// below. ledHipPolar, ledStandardAssistHipFire and ledBurstHip are left alone, so those three
// lines read Off, while the saver and keys lines follow their own switches.
TEST(ModDefinesAndOptions, OptionsInTableOrderWithSaverAndKeys) {
    Settings s = WithoutRows();
    s.ledEditReset = s.ledScreenSaver = s.ledKey = s.ledPolarDynamicAssist = s.ledLegacyAssist = true;
    s.ledBurstFire = s.ledEditHold = true;
    EXPECT_TRUE(LinesEqual(Options(s), {
        "define EditHold     =  On;", "define ScreenSaver  =  On;", "define KeyboardKeys =  On;",
        "define PolarProgHip = Off;", "define StandardAHip = Off;", "define BurstFireHip = Off;",
    }));
}

// ledEditHold is on but ledEditReset is not, so no EditHold line may appear, while ledEditAssist
// still has to declare the edit state variables.
TEST(ModDefinesAndOptions, EditAssistAloneTracksTheEditStateWithoutTheHoldOption) {
    Settings s = WithoutRows();
    s.ledEditAssist = true;
    s.ledEditHold = true;
    Script out;
    EmitScriptVariables(s, ComputePresentRows(s), out);
    const std::vector<std::string>& lines = out.all();
    // The raw tail is compared because Options() would cut the declarations away. An unwanted
    // option line would sit just before the two closing empty lines and shift this window of six.
    EXPECT_TRUE(LinesEqual({lines.end() - 6, lines.end()}, {"", "int Edit1,Edit2;", "int EditT;", "", "", ""}));
}

}  // namespace
}  // namespace padwright
