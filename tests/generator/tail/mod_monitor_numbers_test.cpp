// Whole-script checks of the mod monitor: the numbers it compares against are
// the positions of the mods' switch variables in the same script's Mod Toggles
// section, whatever other rows stand before them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "generator/frame.h"
#include "support/test_support.h"

namespace padwright {
namespace {

using testing::FindLine;
using testing::LinesEqual;
using Lines = std::vector<std::string>;

// Generates complete scripts from chosen settings and compares two stretches of the same output,
// the monitor function and the list of switch variables. One test pins the monitor's whole text
// for two states worked out by hand. The other draws 60 repeatable states and derives the expected
// headers from the toggle list found in each script. The helpers that cut out the stretches give
// an empty list when a marker line is missing, which then fails a comparison wherever lines were
// expected. The clock texts are fixed, so they do not vary from run to run.
const ClockTexts kClock{"12:00:00", "01/02/2024"};

Lines WholeScript(const Settings& s) { return testing::GeneratedLines(s, kClock); }

// The ModMonitor function as written, from its opening line to its last.
Lines MonitorOf(const Lines& all) {
    const int start = FindLine(all, "function ModMonitor (Mon) {");
    const int grid = FindLine(all, "function Grid () { ");
    // A missing Grid line gives -1, which is below any valid start, so this one test covers both
    // markers being absent and being out of order.
    if (start < 0 || grid < start) return {};
    return Lines(all.begin() + start, all.begin() + grid);
}

// The switch variables of the always-written Mod Toggles section, in order.
Lines ToggleLinesOf(const Lines& all) {
    const int title = FindLine(all, "(                   Mod Toggles                      ) ");
    // The search starts at the section title. When the declaration is not found, -1 + 1 gives 0
    // and the loop's i > 0 leaves the list empty. ModSwitch itself is skipped, so element 0 of the
    // result is the mod with number 1.
    const int first = FindLine(all, "int ModSwitch;", title) + 1;
    Lines toggles;
    for (int i = first; i > 0 && i < static_cast<int>(all.size()) && !all[i].empty(); ++i)
        toggles.push_back(all[i]);
    return toggles;
}

TEST(ModMonitorNumbers, MonitorNumbersFollowTheRowsBeforeThem) {
    struct Case {
        const char* what;
        std::vector<bool Settings::*> on;
        Lines monitor;
    };
    // Each block turns off the rival mod. In the first state number 1 is ZibPolarAssist and clears
    // ProgressionAA, while number 4 clears ZibPolarAssist. In the second state drop shot and jump
    // shot take 3 and 4, so rapid fire is 5 and burst fire 6; the first two blocks stay empty.
    const std::vector<Case> cases = {
        {"Zib polar without the polar assist: number 1; the boosts take 2 and 3, so progression is 4",
         {&Settings::ledZIBPolar, &Settings::ledProgAssist},
         {
             "function ModMonitor (Mon) {",
             "    ",
             "        if (Mon == ModToggle[1]) { ",
             "            ProgressionAA   = Off;",
             "        }",
             "    if (Mon == ModToggle[4]) { ",
             "        ZibPolarAssist  = Off;",
             "    }",
             "} ",
             "   ",
         }},
        {"shot rows stand between anti-recoil and fire; the default edit rows come after",
         {&Settings::ledLegacyAA, &Settings::ledARSmart, &Settings::ledDropShot, &Settings::ledJumpShot,
          &Settings::ledRapidFire, &Settings::ledBurstFire},
         {
             "function ModMonitor (Mon) {",
             "    ",
             "        if (Mon == ModToggle[1]) {",
             "        }",
             "    if (Mon == ModToggle[2]) {",
             "    }",
             "        if (Mon == ModToggle[5]) {",
             "            BurstFire       = Off;",
             "        }",
             "    if (Mon == ModToggle[6]) {",
             "        RapidFire       = Off;",
             "    }",
             "} ",
             "   ",
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings s;
        for (bool Settings::*m : c.on) s.*m = true;
        EXPECT_TRUE(LinesEqual(MonitorOf(WholeScript(s)), c.monitor));
    }
}

// The 23 mods the monitor covers, in its order, with their switch variables.
struct MonitoredMod {
    bool Settings::*on;
    const char* variable;
};
// The order is part of the expectation: the second test derives a header's indent and trailing
// space from the index in this table, so a mod must be inserted where the monitor writes it.
const MonitoredMod kMonitored[] = {
    {&Settings::ledPolarAssist, "PolarAimAssist"},     {&Settings::ledZIBPolar, "ZibPolarAssist"},
    {&Settings::ledPolarProgAssist, "PolarProgAssist"}, {&Settings::ledDynamicPolarAssist, "DynaPolarProgAA"},
    {&Settings::ledElippsePolarAssist, "EllipsePolarAim"}, {&Settings::ledPolarDynamicAssist, "DynamicPolarAim"},
    {&Settings::ledProgAssist, "ProgressionAA"},       {&Settings::ledVurnAssist, "VurnAimAssist"},
    {&Settings::ledFalloffAssist, "FallOffAA"},         {&Settings::ledVelkoAssist, "VelkoStickyAA"},
    {&Settings::ledLegacyAssist, "LegacyAssist"},       {&Settings::ledDynamicAA, "DynamicAimAbuse"},
    {&Settings::ledAdaptiveAA, "AdaptiveAbuse"},        {&Settings::ledLegacyAA, "LegacyAimAbuse"},
    {&Settings::ledVurnAA, "VurnAimAbuse"},             {&Settings::ledARLegacy, "LegacyARecoil"},
    {&Settings::ledARSmart, "SmartAntiRecoil"},         {&Settings::ledARProgression, "ProgressionAR"},
    {&Settings::ledARPolar, "VurnPolarRecoil"},         {&Settings::ledRapidFire, "RapidFire"},
    {&Settings::ledDynamicFire, "DynaRapidFire"},       {&Settings::ledSmartFire, "SmartRapidFire"},
    {&Settings::ledBurstFire, "BurstFire"},
};

// Switches of other rows of the switchable list, which shift the numbers.
bool Settings::* const kOtherRows[] = {
    &Settings::ledDropShot,  &Settings::ledJumpShot,  &Settings::ledStrafeShot, &Settings::ledSmartShot,
    &Settings::ledPumpWall,  &Settings::ledEditReset, &Settings::ledEditAssist, &Settings::ledFastReset,
    &Settings::ledLEDFlow,   &Settings::ledBuildTrack,
};

TEST(ModMonitorNumbers, EachHeaderCarriesThePositionOfItsModsSwitchVariable) {
    // A fixed seed and unsigned wraparound make the same states on every platform. The first draw
    // gives 87628868, which shifted right by 8 is 342300, and modulo 100 is 0, so the first mod is
    // on in run 0. Adding a row to either table shifts all later draws.
    std::uint32_t seed = 12345;
    auto coin = [&seed](std::uint32_t percent) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % 100 < percent;
    };
    for (int run = 0; run < 60; ++run) {
        // Densities lie between 10 and 89 percent: runs 0, 1, 2 and 3 use 10, 47, 84 and 41. Both
        // sparse and crowded lists are met.
        const std::uint32_t density = 10 + (run * 37) % 80;
        Settings s;
        for (const MonitoredMod& m : kMonitored) s.*m.on = coin(density);
        for (bool Settings::*other : kOtherRows) s.*other = coin(50);
        s.ledScreenSaver = coin(50);
        SCOPED_TRACE("run " + std::to_string(run));

        const Lines all = WholeScript(s);
        const Lines toggles = ToggleLinesOf(all);
        Lines expectedHeaders;
        for (std::size_t k = 0; k < std::size(kMonitored); ++k) {
            if (!(s.*kMonitored[k].on)) continue;
            // Zero means not found, because the script's numbers start at 1. The space after the
            // name in the search text demands the whole name rather than a mere beginning of it.
            int position = 0;
            for (std::size_t i = 0; i < toggles.size() && position == 0; ++i)
                if (toggles[i].rfind(std::string("int ") + kMonitored[k].variable + " ", 0) == 0)
                    position = static_cast<int>(i) + 1;
            ASSERT_GT(position, 0) << kMonitored[k].variable;
            // The indent follows the index in the full table, so mods that are off still count:
            // index 6 gets four spaces even as the first header written. Only the first 11 entries
            // have a space after the brace.
            expectedHeaders.push_back(std::string(k % 2 == 0 ? "    " : "        ") + "if (Mon == ModToggle[" +
                                      std::to_string(position) + (k < 11 ? "]) { " : "]) {"));
        }
        // Only the headers are gathered here, in script order; the bodies of the blocks are left
        // to the test above.
        Lines headers;
        for (const std::string& line : MonitorOf(all))
            if (line.find("if (Mon == ModToggle[") != std::string::npos) headers.push_back(line);
        EXPECT_TRUE(LinesEqual(headers, expectedHeaders));
        // The limits call the monitor exactly when it is written.
        const bool monitored = !expectedHeaders.empty();
        // The two limit lines exclude each other: with at least one monitored mod on the call must
        // be present and the plain return absent, and with none on the reverse.
        EXPECT_EQ(FindLine(all, "                ModMonitor(ModValLbl);") >= 0, monitored);
        EXPECT_EQ(FindLine(all, "\t\t\tif (ModVal >= ModValMax) return ModValMax;") >= 0, !monitored);
    }
}

}  // namespace
}  // namespace padwright
