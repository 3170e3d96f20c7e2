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
using testing::ContainsBlock;
using testing::FindLine;
using testing::LinesEqual;
using Lines = std::vector<std::string>;
using Switch = bool Settings::*;

Lines Core(const Settings& s) { return EmittedLines(EmitCoreFunctions, s); }

Lines Toggles(const Settings& s) { return EmittedLines(EmitToggleFunctions, s); }

// The names of the script functions defined in `lines`, in order.
Lines FunctionNames(const Lines& lines) {
    Lines names;
    for (const std::string& l : lines) {
        if (l.rfind("function ", 0) != 0) continue;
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

TEST(CoreFunctions, EachFunctionFollowsTheModsThatUseIt) {
    struct Case {
        const char* what;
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
        EXPECT_EQ(lines.back(), "") << c.what;
    }
}

TEST(CoreFunctions, SmartRecoilAloneWritesSetValOnly) {
    Lines expected = kBanner;
    expected.insert(expected.end(), {
        "function Set_Val(Input,Output) {",
        "",
        "      set_val(Input,clamp(Output * (100 - abs(get_ival(Input))) / 100 + get_ival(Input),-100,100));",
        "        return; ",
        "}",
        "",
    });
    EXPECT_TRUE(LinesEqual(Core(With({&Settings::ledARSmart})), expected));
}

TEST(CoreFunctions, DoubleTapKeepsItsIndentation) {
    EXPECT_TRUE(ContainsBlock(Core(With({&Settings::ledBHop90})), {
        "function DoubleTap () {",
        " ",
        "     do {",
        "        TapButtons[ButtonId] = (TapButtons[ButtonId] + get_rtime()) * !(event_release(ButtonId));",
        "    ",
        "        if (TapButtons[ButtonId] < 0) ",
        "            TapButtons[ButtonId] = 32767;",
        "          } ",
        "      while(ButtonId = (ButtonId + 1) % 37);",
        "  }",
        "",
        "function get_released (InputOutput) { ",
    }));
}

TEST(CoreFunctions, CosineMixesBlanksAndTabs) {
    const Lines lines = Core(With({&Settings::ledPolarDynamicAssist}));
    const int cos = FindLine(lines, "function Cos(AngleO) {");
    ASSERT_GE(cos, 0);
    EXPECT_TRUE(ContainsBlock(lines, {
        "function Cos(AngleO) {",
        "  \t",
        "  \tif (AngleO < 0) ",
        "  \t\tAngleO = (AngleO % 360) + 360;",
        "  \t\t",
        "  \t\tAngleO = (AngleO % 360);",
        "\t\tPX_Out = 100;",
    }));
    EXPECT_TRUE(ContainsBlock(lines, {
        "  \t\t\telse { ",
        "  \t\t\t\tPY_Out = ( 100 * (45 - PAngle_Out)) / 45; ",
        "  \t\t\t}",
        "\t\t",
        "\t\t\tPAngle_Out = abs(PY_Out);",
    }));
    EXPECT_TRUE(ContainsBlock(lines, {
        "function SetPolar (Stick,AngleO,Width,Height) {",
        "  \t\t",
        "  \tSetPolarValue(Stick,AngleO,Width);",
        "  \tPX[Stick/4] = get_val(Stick + 7);",
        "  \tSetPolarValue(Stick, AngleO,Height);",
        "  \tPY[Stick/4] = get_val(Stick + 8);",
        "  \tset_val(Stick + 7,SetPolarVal(Stick + 7,PX[Stick/4]));",
        "  \tset_val(Stick + 8,SetPolarVal(Stick + 8,PY[Stick/4]));",
        "}",
        "",
    }));
    EXPECT_EQ(lines.size(), kBanner.size() + 68);
}

TEST(CoreFunctions, PolarFlowAndVurnBlocksAreWhole) {
    const Lines lines = Core(With({&Settings::ledPolarProgAssist, &Settings::ledVurnAssist}));
    EXPECT_TRUE(ContainsBlock(lines, {
        "            if(Pfb < Psv) {",
        "                Pvid[Pid] = On; ",
        "        ",
        "                return Pfb + Pv;",
        "            }",
        "    } ",
        "           return Off;    ",
        "}",
        "",
        "function Set_Val(Input,Output) {",
    }));
    EXPECT_TRUE(ContainsBlock(lines, {
        "        if (TimeVurn < 50)",
        "            Set_Val(RX,VurnVal);",
        "            ",
        "            if (TimeVurn > 50)",
        "                Set_Val(RY,VurnVal);",
        "        ",
        "        if (TimeVurn == 100) TimeVurn = 0;",
        "    }",
        "}",
        "",
    }));
    // banner, PolarFlow, Set_Val, VurnVersion2
    EXPECT_EQ(lines.size(), 6u + 30 + 6 + 28);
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
    const Lines lines = Toggles(With({&Settings::cyAdvLed1, &Settings::ledScreenSaver}));
    EXPECT_EQ(lines.size(), 38u);
    EXPECT_TRUE(ContainsBlock(lines, {
        "    combo_run(VibrateBlink);",
        "    ",
        "    if (ToggleName) {",
        "        Saver = 0;",
        "        cls_oled(0);",
        "        printf(5,2,0,1,MiscString[8]);",
        "        rect_oled(0,11,128,20,0,1);    ",
    }));
}

TEST(ToggleFunctions, ToggleAndTimeToggleAreWhole) {
    EXPECT_TRUE(LinesEqual(Toggles(With({&Settings::ledFiremodToggle})), {
        "function Toggle(ModT,ModP) {",
        "    ",
        "    Modled = ModT;",
        "    ToggleT = 0;",
        "    ToggleTime = On;",
        "    combo_run(VibrateBlink);",
        "    ",
        "    if (ToggleName) {",
        "        cls_oled(0);",
        "        printf(5,2,0,1,MiscString[8]);",
        "        rect_oled(0,11,128,20,0,1);    ",
        "        rect_oled(2,13,124,16,0,1);",
        "        rect_oled(0,32,128,20,0,1);",
        "        rect_oled(2,34,124,16,0,1);",
        "        printf(5,17,0,1,ModP);",
        "",
        "        if (ModT) {",
        "            printf(36,38,0,1,MiscString[7]);    ",
        "        }",
        "            else {",
        "                printf(41,38,0,1,MiscString[6]);",
        "            }",
        "                ToggleName = Off;",
        "    }",
        "}",
        "",
        "function TimeToggle() {",
        "        ",
        "    ToggleT += get_rtime();",
        "    ",
        "        if (ToggleT >= 3500) {",
        "            cls_oled(0);",
        "            ToggleTime = Off;",
        "            ToggleT = 0;",
        "    }",
        "}",
        "",
    }));
}

TEST(ToggleFunctions, KeyPressFollowsKeyboardKeys) {
    const Lines keyPress = {
        "function key_press(Key) {",
        "    ",
        "    if(get_keyboard(Key) && !KeyPress) {",
        "        KeyPress = On;",
        "            return On;",
        "    }",
        "    ",
        "        if(!get_keyboard(Key)) {",
        "            KeyPress = Off;",
        "        }",
        "    ",
        "    return Off;",
        "}",
        "",
    };
    EXPECT_TRUE(LinesEqual(Toggles(With({&Settings::ledKey})), keyPress));
    // With an Xbox controller too: the choice rests on the keys being offered.
    Settings xbox = With({&Settings::ledKey, &Settings::ledXbox});
    xbox.ledPS = false;
    EXPECT_TRUE(LinesEqual(Toggles(xbox), keyPress));
    EXPECT_EQ(FindLine(Toggles(With({&Settings::cyAdvLed1, &Settings::ledLEDFlow})),
                       "function key_press(Key) {"),
              -1);
}

TEST(ToggleFunctions, LedFlowFollowsItsSwitch) {
    EXPECT_TRUE(LinesEqual(Toggles(With({&Settings::ledLEDFlow})), {
        "function LedFlow () {",
        "",
        "    Rgb += get_rtime();",
        "        ",
        "    if (Rgb == 120) {",
        "        set_rgb(Colour / LedBrightness,Colour[1] / LedBrightness,Colour[2] / LedBrightness);",
        "        Colour[LedDec] -= 2; ",
        "        Colour[LedInc] += 2;",
        "",
        "        if (!Colour[LedDec]) { ",
        "            LedInc = (LedInc + 1) % 3; ",
        "            LedDec = (LedDec + 1) % 3; ",
        "        }",
        "            Rgb = 0;    ",
        "    }",
        "}",
        "",
    }));
    EXPECT_EQ(FindLine(Toggles(With({&Settings::cyAdvLed1, &Settings::ledKey})), "function LedFlow () {"),
              -1);
}

TEST(ToggleFunctions, AllFourInOrder) {
    const Lines lines =
        Toggles(With({&Settings::ledKillswitchToggle, &Settings::ledKey, &Settings::ledLEDFlow,
                      &Settings::ledScreenSaver}));
    EXPECT_TRUE(LinesEqual(FunctionNames(lines), {"Toggle", "TimeToggle", "key_press", "LedFlow"}));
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

std::set<std::string> CalledFunctions(const Lines& lines) {
    std::set<std::string> called;
    for (const std::string& l : lines) {
        if (l.rfind("function ", 0) == 0) continue;
        for (const std::string name : kScriptFunctions) {
            for (std::size_t at = l.find(name); at != std::string::npos; at = l.find(name, at + 1)) {
                if (at > 0 && NameChar(l[at - 1])) continue;
                std::size_t after = at + name.size();
                while (after < l.size() && l[after] == ' ') ++after;
                if (after < l.size() && l[after] == '(') called.insert(name);
            }
        }
    }
    return called;
}

TEST(ScriptFunctions, EveryCalledFunctionIsDefinedOnce) {
    std::mt19937 random(20240611);
    std::vector<std::string_view> switches;
    for (const SettingDescriptor& d : SettingDescriptors())
        if (d.kind == Kind::Switch) switches.push_back(d.name);
    for (int run = 0; run < 100; ++run) {
        Settings s;
        for (std::string_view name : switches)
            if (random() % 3 == 0) ClickSwitch(s, name);
        SetChoice(s, "cboSaverType", kSaverTypes[random() % kSaverTypes.size()]);
        for (const BindingDescriptor& b : BindingDescriptors())
            if (IsReadByGenerator(b)) PickBinding(s, b.name, random() % EntryCount(s, b.family));
        const Lines lines = testing::GeneratedLines(s, {"12:00:00", "01/01/2024"});

        std::map<std::string, int> defined;
        for (const std::string& name : FunctionNames(lines)) ++defined[name];
        for (const auto& [name, count] : defined) EXPECT_EQ(count, 1) << name << " in run " << run;
        for (const std::string& name : CalledFunctions(lines))
            EXPECT_EQ(defined.count(name), 1u) << name << " called but not defined in run " << run;
    }
}

}  // namespace
}  // namespace padwright
