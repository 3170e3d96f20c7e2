// The order of the Functions section inside whole scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/emitters.h"
#include "generator/frame.h"
#include "support/test_support.h"
#include "settings/model.h"
#include "settings/settings.h"

namespace padwright {
namespace {

using testing::EverySwitchOff;
using testing::With;
using testing::LinesEqual;
using Lines = std::vector<std::string>;
using Switch = bool Settings::*;

const Lines kBanner = {
    "/* ",
    " .~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~. ",
    "(                   Functions                        ) ",
    " `-~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~-* ",
    "*/ ",
    "",
};

// The names of the functions these lines define, in order.
Lines FunctionNames(const Lines& lines) {
    Lines names;
    for (const std::string& l : lines) {
        if (l.rfind("function ", 0) != 0) continue;
        // The name ends at the first blank or "(". In "function BlockButton (Button) { " that is
        // the blank at index 20, so eleven characters are taken.
        std::size_t end = 9;
        while (end < l.size() && l[end] != ' ' && l[end] != '(') ++end;
        names.push_back(l.substr(9, end - 9));
    }
    return names;
}

// The names of the functions from the Functions banner up to the menu
// functions, which open with BlockButton.
Lines FunctionsBeforeMenu(const Lines& script) {
    // The banner is found by its title, so this index lies two lines below the banner's first
    // line.
    const int banner = testing::FindLine(script, kBanner[2]);
    const int menu = testing::FindLine(script, "function BlockButton (Button) { ");
    // A missing menu gives -1, which is below any banner found, so the second condition covers it.
    // The empty list returned looks like a section without functions; the test therefore checks
    // both positions itself.
    if (banner < 0 || menu < banner) return {};
    return FunctionNames(Lines(script.begin() + banner, script.begin() + menu));
}

TEST(FunctionsSection, OrderAndPlaceInWholeScripts) {
    struct Case {
        const char* what;
        std::initializer_list<Switch> on;
        const char* saverType;
        Lines functions;
    };
    // The first two rows expect no functions: a saver type has no effect on this section until the
    // screen saver itself is on.
    const Case cases[] = {
        {"nothing", {}, "Pipe Flow", {}},
        {"saver type without the saver", {}, "Snow Effect", {}},
        {"one of each emitter",
         {&Settings::ledInstantTrap, &Settings::ledKillswitchToggle, &Settings::ledScreenSaver},
         "Snow Effect",
         {"DoubleTap", "get_released", "Toggle", "TimeToggle", "Saver", "ScreenTime"}},
        {"everything",
         {&Settings::ledBHop90, &Settings::ledEditAssist, &Settings::ledARLegacy, &Settings::ledARSmart,
          &Settings::ledARProgression, &Settings::ledProgAssist, &Settings::ledVurnAssist,
          &Settings::ledElippsePolarAssist, &Settings::cyAdvLed1, &Settings::ledKey, &Settings::ledLEDFlow,
          &Settings::ledScreenSaver},
         "Symbol Bouncer",
         {"DoubleTap", "get_released", "EditAssist", "Press", "LegacyAR", "PolarFlow", "Set_Val",
          "VurnProgressionV2", "VurnVersion2", "SetPolarVal", "Sin", "Cos", "SetPolarValue", "SetPolar",
          "Toggle", "TimeToggle", "key_press", "LedFlow", "Saver", "ScreenTime"}},
    };
    for (const Case& c : cases) {
        Settings s = With(c.on);
        s.cboSaverType = c.saverType;
        const Lines script = testing::GeneratedLines(s, {"12:00:00", "01/01/2024"});
        const int banner = testing::FindLine(script, kBanner[2]);
        // At least 3 keeps banner - 3 inside the script, and a missing banner, -1, stops the case
        // here.
        ASSERT_GE(banner, 3) << c.what;
        // An empty line ends the combos; the banner and its empty line follow.
        EXPECT_EQ(script[banner - 3], "") << c.what;
        // The title is entry 2 of the six, so the range runs from two lines above it up to, but
        // not including, the fourth line below it.
        EXPECT_TRUE(LinesEqual(Lines(script.begin() + banner - 2, script.begin() + banner + 4), kBanner))
            << c.what;
        EXPECT_TRUE(LinesEqual(FunctionsBeforeMenu(script), c.functions)) << c.what;
        // Every function ends with one empty line, straight before the next.
        const int menu = testing::FindLine(script, "function BlockButton (Button) { ");
        // Stops before a missing menu, -1, is used to index the lines above it.
        ASSERT_GT(menu, banner) << c.what;
        EXPECT_EQ(script[menu - 1], "") << c.what;
        EXPECT_NE(script[menu - 2], "") << c.what;
    }
}

}  // namespace
}  // namespace padwright
