// The Combos section inside whole scripts: where it starts after the main
// block, where it hands over to the Functions section, and the combos whose
// lines run into their neighbours.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "generator/frame.h"
#include "support/test_support.h"

namespace padwright {
namespace {

using testing::EverySwitchOff;
using testing::ContainsBlock;
using testing::FindLine;
using Lines = std::vector<std::string>;
using Switch = bool Settings::*;

Lines WholeScript(const Settings& s) { return testing::GeneratedLines(s, {"12:00:00", "01/01/2024"}); }

const std::string kCombosTitle = "(                   Combos                           ) ";
const std::string kFunctionsTitle = "(                   Functions                        ) ";

// The main block's end, the whole Combos banner and its empty line.
const Lines kOpening = {
    "}",
    "",
    "/* ",
    " .~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~. ",
    kCombosTitle,
    " `-~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~-* ",
    "*/ ",
    "",
};

const Lines kBootEnd = {"        wait(20000);", "        cls_oled(0);", "        Clear = On;"};
const Lines kVibrateBlinkEnd = {"    reset_rumble();", "    reset_leds();", "}", ""};

// The lines from the Combos title to just before the Functions banner; none,
// with a failure, when either banner is missing or out of order.
Lines CombosSection(const Lines& script) {
    const int title = FindLine(script, kCombosTitle);
    const int next = FindLine(script, kFunctionsTitle);
    if (title < 1 || next < title + 1) {
        ADD_FAILURE() << "no Combos banner before a Functions banner (titles at " << title << ", " << next << ")";
        return {};
    }
    return Lines(script.begin() + title - 1, script.begin() + next - 2);
}

struct Case {
    const char* what;
    std::initializer_list<Switch> on;
    const char* saver;
    Lines ending;  // the last lines of the section
};

TEST(CombosSectionInScript, OpensAfterTheMainBlockAndEndsBeforeFunctions) {
    const Case cases[] = {
        {"nothing on", {}, "Pipe Flow", Lines{"        Clear = On;", "}", ""}},
        {"screen saver", {&Settings::ledScreenSaver}, "Text Scroll",
         Lines{"        Clear = On;", "        Saver = On;", "        ScreenTime = On;", "}", ""}},
        {"a quick toggle", {&Settings::ledKillswitchToggle}, "Pipe Flow", kVibrateBlinkEnd},
        {"everything", {&Settings::ledScreenSaver, &Settings::cyAdvLed1, &Settings::ledPumpSMG,
                        &Settings::ledAutoPing, &Settings::ledEditShot},
         "Snow Effect", kVibrateBlinkEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings s = EverySwitchOff();
        for (Switch m : c.on) s.*m = true;
        s.cboSaverType = c.saver;
        const Lines script = WholeScript(s);
        const int title = FindLine(script, kCombosTitle);
        ASSERT_GE(title, 4);
        EXPECT_EQ(Lines(script.begin() + title - 4, script.begin() + title + 4), kOpening);

        const Lines section = CombosSection(script);
        ASSERT_GE(section.size(), c.ending.size());
        EXPECT_EQ(Lines(section.end() - c.ending.size(), section.end()), c.ending);
        // The Functions banner follows at once.
        const int functions = FindLine(script, kFunctionsTitle);
        EXPECT_EQ(script[functions - 2], "/* ");
        EXPECT_TRUE(testing::BracesBalance(section));
    }
}

TEST(CombosSectionInScript, SnowLeadsIntoBootWithABlankLine) {
    Settings s = EverySwitchOff();
    s.ledScreenSaver = true;
    s.cboSaverType = "Snow Effect";
    s.ledARPolar = true;
    const Lines section = CombosSection(WholeScript(s));
    EXPECT_TRUE(ContainsBlock(section, {"    reset_rumble();", "}", "", "combo Snow { "}));
    EXPECT_TRUE(ContainsBlock(section, {"} ", " ", "combo Boot {"}));
}

TEST(CombosSectionInScript, PumpSmgPairThenTheEditCombos) {
    // The bumper pair ends with two empty lines, the auto-ping combo with none.
    Settings s = EverySwitchOff();
    s.ledPumpSMG = true;
    s.ledAutoPing = true;
    s.ledEditAssist = true;
    const Lines section = CombosSection(WholeScript(s));
    EXPECT_TRUE(ContainsBlock(section, {"    wait(3000);", "}", "combo LeftBumper {"}));
    EXPECT_TRUE(ContainsBlock(section, {"    PumpSwap = Off;", "}    ", "", "", "combo Confirm {"}));
    EXPECT_TRUE(ContainsBlock(section, {"    combo_run(Confirm);", "}", "", "combo Boot {"}));
}

}  // namespace
}  // namespace padwright
