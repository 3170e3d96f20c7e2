// The first functions of the Functions section, the toggle feedback, the
// keyboard press test and the LED flow; and, over whole scripts, that every
// script function called is also defined.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <random>
#include <set>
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
using testing::BracesBalance;
using testing::FindLine;
using testing::LinesEqual;
using Lines = std::vector<std::string>;
using Switch = bool Settings::*;

Lines Core(const Settings& s) { return EmittedLines(EmitCoreFunctions, s); }

Lines Toggles(const Settings& s) { return EmittedLines(EmitToggleFunctions, s); }

// The names of the script functions defined in `lines`, in order.
Lines FunctionNames(const Lines& lines) {
    // A header counts only where "function " opens the line, so indented lines are passed over.
    // Repeated names are kept, which the whole-script test needs in order to see a function
    // defined twice.
    Lines names;
    for (const std::string& l : lines) {
        if (l.rfind("function ", 0) != 0) continue;
        // The prefix "function " is nine characters long, so the name starts at index 9. For
        // "function Sin (x)" end stops at 12, on the blank, and substr(9, 3) gives "Sin".
        std::size_t end = 9;
        while (end < l.size() && (std::isalnum(static_cast<unsigned char>(l[end])) || l[end] == '_'))
            ++end;
        names.push_back(l.substr(9, end - 9));
    }
    return names;
}

const Lines kBanner = {
    "/* ",
    " .~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~. ",
    "(                   Functions                        ) ",
    " `-~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~-* ",
    "*/ ",
    "",
};

const Lines kPolarTrig = {"SetPolarVal", "Sin", "Cos", "SetPolarValue", "SetPolar"};

// ---- Core functions ---------------------------------------------------------

TEST(CoreFunctions, NothingIncludedWritesTheBannerOnly) {
    EXPECT_TRUE(LinesEqual(Core(EverySwitchOff()), kBanner));
}

// Each row fixes the functions and their order. A helper wanted by several mods appears once: four
// mods of the "everything" row need Set_Val. The order is not that of the switches: PolarFlow,
// from progression assist, stands before VurnProgressionV2, whose switch is named earlier.
TEST(CoreFunctions, EachFunctionFollowsTheModsThatUseIt) {
    struct Case {
        const char* what;
        // The list refers to an array that lives as long as this table, because the rows are
        // initialised in place. A Case copied to outlive the table would be left with a dangling
        // list.
        std::initializer_list<Switch> on;
        Lines functions;
    };
    const Case cases[] = {
        {"floor roof", {&Settings::ledFlrRf}, {"DoubleTap", "get_released"}},
        {"bunny hop", {&Settings::ledBHop90}, {"DoubleTap", "get_released"}},
        {"instant trap", {&Settings::ledInstantTrap}, {"DoubleTap", "get_released"}},
        {"three tap mods",
         {&Settings::ledFlrRf, &Settings::ledBHop90, &Settings::ledInstantTrap},
         {"DoubleTap", "get_released"}},
        {"edit assist", {&Settings::ledEditAssist}, {"EditAssist", "Press"}},
        {"legacy recoil", {&Settings::ledARLegacy}, {"LegacyAR", "Set_Val"}},
        {"smart recoil", {&Settings::ledARSmart}, {"Set_Val"}},
        {"progression recoil", {&Settings::ledARProgression}, {"Set_Val", "VurnProgressionV2"}},
        {"polar recoil", {&Settings::ledARPolar}, {}},
        {"polar progression", {&Settings::ledPolarProgAssist}, {"PolarFlow"}},
        {"dynamic polar progression", {&Settings::ledDynamicPolarAssist}, {"PolarFlow"}},
        {"progression assist", {&Settings::ledProgAssist}, {"PolarFlow", "Set_Val"}},
        {"vurn assist", {&Settings::ledVurnAssist}, {"Set_Val", "VurnVersion2"}},
        {"fall off", {&Settings::ledFalloffAssist}, {"Set_Val"}},
        {"velko sticky", {&Settings::ledVelkoAssist}, {"Set_Val"}},
        {"legacy assist", {&Settings::ledLegacyAssist}, {}},
        {"polar and zib", {&Settings::ledPolarAssist, &Settings::ledZIBPolar}, {}},
        {"ellipse polar", {&Settings::ledElippsePolarAssist}, kPolarTrig},
        {"dynamic polar", {&Settings::ledPolarDynamicAssist}, kPolarTrig},
        {"both ellipse and dynamic", {&Settings::ledElippsePolarAssist, &Settings::ledPolarDynamicAssist},
         kPolarTrig},
        {"everything",
         {&Settings::ledFlrRf, &Settings::ledEditAssist, &Settings::ledARLegacy,
          &Settings::ledARProgression, &Settings::ledProgAssist, &Settings::ledVurnAssist,
          &Settings::ledElippsePolarAssist},
         {"DoubleTap", "get_released", "EditAssist", "Press", "LegacyAR", "PolarFlow", "Set_Val",
          "VurnProgressionV2", "VurnVersion2", "SetPolarVal", "Sin", "Cos", "SetPolarValue",
          "SetPolar"}},
    };
    for (const Case& c : cases) {
        const Lines lines = Core(With(c.on));
        EXPECT_TRUE(LinesEqual(Lines(lines.begin(), lines.begin() + 6), kBanner)) << c.what;
        EXPECT_TRUE(LinesEqual(FunctionNames(lines), c.functions)) << c.what;
        EXPECT_TRUE(BracesBalance(lines)) << c.what;
        // For a case without functions this is the banner's own empty line; otherwise it ends the
        // last function.
        EXPECT_EQ(lines.back(), "") << c.what;
    }
}

// Each function whole: its lines end with one empty line straight before the
// next function (the golden corpus pins the texts).
TEST(CoreFunctions, FunctionsFollowEachOtherWhole) {
    const Lines lines = Core(With({&Settings::ledFlrRf, &Settings::ledEditAssist, &Settings::ledARLegacy,
                                   &Settings::ledARProgression, &Settings::ledProgAssist,
                                   &Settings::ledVurnAssist, &Settings::ledPolarDynamicAssist}));
    // True when the first character that is not a blank is a closing brace: "    }" gives 4 for
    // both searches, "x }" gives 0 and 2. Without the check for an empty line both searches would
    // return npos there and compare equal.
    const auto closes = [](const std::string& l) { return !l.empty() && l.find_first_not_of(' ') == l.find('}'); };
    int functions = 0;
    for (std::size_t i = kBanner.size(); i < lines.size(); ++i) {
        if (lines[i].rfind("function ", 0) != 0) continue;
        ++functions;
        if (i == kBanner.size()) continue;
        EXPECT_EQ(lines[i - 1], "") << lines[i];
        EXPECT_TRUE(closes(lines[i - 2])) << lines[i];
    }
    EXPECT_EQ(functions, 14);
    // The loop looks back from a header, so the end of the last function needs its own check. The
    // final line is the empty one, which puts the brace second to last.
    EXPECT_TRUE(closes(lines[lines.size() - 2]));
}

// ---- Toggle feedback, keyboard press, LED flow ------------------------------

const Switch kQuickToggleSwitches[] = {
    &Settings::ledAssistToggle,     &Settings::ledAbuseToggle,     &Settings::ledRecoilToggle,
    &Settings::ledDropshotToggle,   &Settings::ledJumpshotToggle,  &Settings::ledStrafeshotToggle,
    &Settings::ledSmartshotToggle,  &Settings::ledFiremodToggle,   &Settings::cyAdvLed1,
    &Settings::ledGlobalmodToggle,  &Settings::ledKillswitchToggle,
};

TEST(ToggleFunctions, NothingIncludedWritesNothing) {
    EXPECT_TRUE(Toggles(EverySwitchOff()).empty());
    // The saver only adds a line inside the toggle feedback, so its switch alone brings in no
    // function here.
    EXPECT_TRUE(Toggles(With({&Settings::ledScreenSaver})).empty());
}

TEST(ToggleFunctions, AnyQuickToggleSwitchWritesToggleAndTimeToggle) {
    for (Switch m : kQuickToggleSwitches) {
        const Lines lines = Toggles(With({m}));
        EXPECT_TRUE(LinesEqual(FunctionNames(lines), {"Toggle", "TimeToggle"}));
        EXPECT_EQ(lines.size(), 37u);
        EXPECT_EQ(FindLine(lines, "        Saver = 0;"), -1);
        EXPECT_TRUE(BracesBalance(lines));
    }
    // However many are on, the functions are written once.
    Settings all = EverySwitchOff();
    for (Switch m : kQuickToggleSwitches) all.*m = true;
    EXPECT_TRUE(LinesEqual(FunctionNames(Toggles(all)), {"Toggle", "TimeToggle"}));
}

TEST(ToggleFunctions, SaverIsStoppedOnlyWhenIncluded) {
    // The one line more stops the saver as the toggle's name is shown.
    const Lines without = Toggles(With({&Settings::cyAdvLed1}));
    const Lines with = Toggles(With({&Settings::cyAdvLed1, &Settings::ledScreenSaver}));
    const int name = FindLine(without, "    if (ToggleName) {");
    ASSERT_GE(name, 0);
    // Building the expected text from the output without the saver shows that the switch adds this
    // one line and changes nothing else. Had the search given -1, the line would go in at index 0,
    // hence the assertion above.
    Lines expected = without;
    expected.insert(expected.begin() + name + 1, "        Saver = 0;");
    EXPECT_TRUE(LinesEqual(with, expected));
}

TEST(ToggleFunctions, KeyPressAndLedFlowFollowTheirSwitches) {
    EXPECT_TRUE(LinesEqual(FunctionNames(Toggles(With({&Settings::ledKey}))), {"key_press"}));
    // With an Xbox controller too: the choice rests on the keys being offered.
    Settings xbox = With({&Settings::ledKey, &Settings::ledXbox});
    xbox.ledPS = false;
    EXPECT_TRUE(LinesEqual(Toggles(xbox), Toggles(With({&Settings::ledKey}))));
    EXPECT_TRUE(LinesEqual(FunctionNames(Toggles(With({&Settings::ledLEDFlow}))), {"LedFlow"}));
    // In spite of the Led in its name, cyAdvLed1 is one of the quick toggles and brings in the
    // toggle pair, not LedFlow.
    EXPECT_TRUE(LinesEqual(FunctionNames(Toggles(With({&Settings::cyAdvLed1}))), {"Toggle", "TimeToggle"}));
    for (Switch on : {&Settings::ledKey, &Settings::ledLEDFlow}) {
        const Lines lines = Toggles(With({on}));
        EXPECT_TRUE(BracesBalance(lines));
        EXPECT_EQ(lines.back(), "");
    }
}

TEST(ToggleFunctions, AllFourInOrder) {
    const Lines lines =
        Toggles(With({&Settings::ledKillswitchToggle, &Settings::ledKey, &Settings::ledLEDFlow,
                      &Settings::ledScreenSaver}));
    EXPECT_TRUE(LinesEqual(FunctionNames(lines), {"Toggle", "TimeToggle", "key_press", "LedFlow"}));
    // The toggle pair takes 37 lines and the saver's line makes 38; key_press and LedFlow share
    // the other 31, which gives 69.
    EXPECT_EQ(lines.size(), 38u + 14 + 17);
    EXPECT_TRUE(BracesBalance(lines));
}

// ---- Whole scripts: every called function is defined ------------------------

// The functions a script may define; a call is the name, optional blanks and
// "(", not preceded by a name character.
const char* const kScriptFunctions[] = {
    "DoubleTap", "get_released", "EditAssist", "Press", "LegacyAR", "PolarFlow", "Set_Val",
    "VurnProgressionV2", "VurnVersion2", "SetPolarVal", "Sin", "Cos", "SetPolarValue", "SetPolar",
    "Toggle", "TimeToggle", "key_press", "LedFlow", "Saver", "ScreenTime", "BlockButton",
    "MenuToggle", "PrintMod", "ModMonitor", "Grid", "Scroll", "FindDigit", "DigitValue",
    "CenterMod",
};

bool NameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Works from the names in kScriptFunctions, so a new script function is checked only once it has
// been added there.
std::set<std::string> CalledFunctions(const Lines& lines) {
    std::set<std::string> called;
    for (const std::string& l : lines) {
        // A header also holds a name followed by "(", and would make each defined function count
        // as called.
        if (l.rfind("function ", 0) == 0) continue;
        for (const std::string name : kScriptFunctions) {
            // Moving on by one character after a hit lets a line with several calls, or with a
            // rejected hit ahead of a real call, be searched to its end. The continue below still
            // runs this step.
            for (std::size_t at = l.find(name); at != std::string::npos; at = l.find(name, at + 1)) {
                // Rejects a name that is the tail of a longer one: "Toggle" is found at index 4 of
                // "TimeToggle (", right after an "e".
                if (at > 0 && NameChar(l[at - 1])) continue;
                // What follows the name rules out longer names and plain variables. In
                // "SetPolarVal (" the search for "SetPolar" stops on "V"; in "Saver = 0;" the
                // blanks lead to "=" and not to "(".
                std::size_t after = at + name.size();
                while (after < l.size() && l[after] == ' ') ++after;
                if (after < l.size() && l[after] == '(') called.insert(name);
            }
        }
    }
    return called;
}

TEST(ScriptFunctions, EveryCalledFunctionIsDefinedOnce) {
    // The fixed seed repeats the same draws each time, so the run number in a failure message
    // leads back to the same settings. The draws share one stream: adding a switch or a binding
    // changes the settings of later runs too.
    std::mt19937 random(20240611);
    std::vector<std::string_view> switches;
    for (const SettingDescriptor& d : SettingDescriptors())
        if (d.kind == Kind::Switch) switches.push_back(d.name);
    for (int run = 0; run < 100; ++run) {
        Settings s;
        for (std::string_view name : switches)
            if (random() % 3 == 0) ClickSwitch(s, name);
        SetChoice(s, "cboSaverType", testing::SaverTypes()[random() % testing::SaverTypes().size()]);
        // The remainder keeps the entry index below EntryCount, which must not be zero.
        for (const BindingDescriptor& b : BindingDescriptors())
            if (IsReadByGenerator(b)) PickBinding(s, b.name, random() % EntryCount(s, b.family));
        const Lines lines = testing::GeneratedLines(s, {"12:00:00", "01/01/2024"});

        std::map<std::string, int> defined;
        for (const std::string& name : FunctionNames(lines)) ++defined[name];
        for (const auto& [name, count] : defined) EXPECT_EQ(count, 1) << name << " in run " << run;
        // A map holds a name at most once, so this finds missing functions, while doubles are
        // caught by the loop above. A function that is defined but not called is no failure.
        for (const std::string& name : CalledFunctions(lines))
            EXPECT_EQ(defined.count(name), 1u) << name << " called but not defined in run " << run;
    }
}

}  // namespace
}  // namespace padwright
