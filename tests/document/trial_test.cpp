// The trial of the work's script: the menu opened with the buttons the
// player bound, through the trial's own inputs; a value changed and the
// mod's variable following; the faults with their lines; the inputs of keys,
// the screen and a controller taken together.
#include <gtest/gtest.h>

#include <filesystem>

#include "document/document.h"
#include "document/trial.h"
#include "support/test_support.h"

namespace padwright {
namespace {

const ClockTexts kClock{"12:00:00", "01/01/2026"};

Trial TrialOf(const Settings& s) { return Trial(s, Generate(s, kClock)); }

Settings GoldenSettings(const char* name) {
    Settings s;
    const auto errors = ApplySettingsFile(s, (std::filesystem::path(PADWRIGHT_GOLDEN_DIR) / name).string());
    EXPECT_TRUE(errors.empty()) << name;
    return s;
}

void Idle(Trial& t, int cycles) {
    for (int i = 0; i < cycles; ++i) t.Step();
}

// A key pressed for a few cycles and let go, as a player taps it.
void Tap(Trial& t, std::string_view key) {
    ASSERT_TRUE(t.KeyDown(key)) << key;
    Idle(t, 3);
    ASSERT_TRUE(t.KeyUp(key)) << key;
    Idle(t, 3);
}

const BoundButton* Bound(const Trial& t, std::string_view label) {
    for (const BoundButton& b : t.boundButtons())
        if (b.label == label) return &b;
    return nullptr;
}

std::optional<ModValueState> Value(const Trial& t, std::string_view label) {
    for (const ModValueState& v : t.values())
        if (v.label == label) return v;
    return std::nullopt;
}

std::optional<ModSwitchState> Switch(const Trial& t, std::string_view label) {
    for (const ModSwitchState& v : t.switches())
        if (v.label == label) return v;
    return std::nullopt;
}

TEST(Trial, TheMenuOpensWithTheBoundButtonsAndAValueChangesItsMod) {
    Document doc;
    Trial t = doc.trial();
    ASSERT_TRUE(t.running()) << t.problem();
    // The player's bindings, and the keys that reach them.
    const BoundButton* hold = Bound(t, "Enter Menu Hold");
    const BoundButton* press = Bound(t, "Enter Menu Press");
    ASSERT_TRUE(hold && press);
    EXPECT_EQ(Describe(*hold), "Enter Menu Hold: PS4_L2");
    EXPECT_EQ(Describe(*press), "Enter Menu Press: PS4_OPTIONS");
    EXPECT_EQ(hold->key, "Z");
    EXPECT_EQ(press->key, "Enter");
    ASSERT_TRUE(Bound(t, "Fire"));
    EXPECT_EQ(Describe(*Bound(t, "Fire")), "Fire: PS4_R2");

    Idle(t, 10);
    ASSERT_FALSE(t.menuOpen());
    ASSERT_TRUE(t.KeyDown("Z"));
    Idle(t, 2);
    Tap(t, "ENTER");
    ASSERT_TRUE(t.KeyUp("Z"));
    Idle(t, 3);
    ASSERT_TRUE(t.menuOpen()) << "the bound buttons do not open the menu";

    const std::optional<ModValueState> before = Value(t, "Edit Hold Time");
    ASSERT_TRUE(before);
    EXPECT_EQ(before->variable, "EditHoldTime");
    EXPECT_EQ(before->value, doc.settings().sedtEditHoldTime.value);
    Tap(t, "UP");
    EXPECT_EQ(Value(t, "Edit Hold Time")->value, before->value + 1);
    EXPECT_EQ(t.Variable("EditHoldTime"), before->value + 1);
    EXPECT_TRUE(t.menuPlace() && t.menuPlace()->onValues && t.menuPlace()->row == 0);
    // The next entry, stepped down.
    Tap(t, "RIGHT");
    EXPECT_TRUE(t.menuPlace() && t.menuPlace()->row == 1);
    const int delay = Value(t, "Edit Assist Delay")->value;
    Tap(t, "DOWN");
    EXPECT_EQ(Value(t, "Edit Assist Delay")->value, delay - 1);

    // The switches' page: Down switches the first mod off.
    ASSERT_TRUE(Switch(t, "Instant EditReset")->on);
    Tap(t, "K");  // Change Menu: PS4_CROSS
    ASSERT_TRUE(t.menuPlace() && !t.menuPlace()->onValues);
    EXPECT_EQ(t.switches()[t.menuPlace()->row].label, "Instant EditReset");
    Tap(t, "DOWN");
    EXPECT_FALSE(Switch(t, "Instant EditReset")->on);
    EXPECT_EQ(t.Variable("InstaEditReset"), 0);
    Tap(t, "I");  // Exit Menu Press: PS4_TRIANGLE
    EXPECT_FALSE(t.menuOpen());
    EXPECT_TRUE(t.faults().empty()) << t.faults().front().text;
}

TEST(Trial, ButtonsOnTheScreenOpenTheMenuToo) {
    Trial t = TrialOf(Settings{});
    ASSERT_TRUE(t.running());
    const int hold = Bound(t, "Enter Menu Hold")->input;
    const int press = Bound(t, "Enter Menu Press")->input;
    t.SetInput(InputSource::Screen, hold, 100);
    Idle(t, 2);
    t.SetInput(InputSource::Screen, press, 100);
    Idle(t, 2);
    EXPECT_TRUE(t.menuOpen());
    EXPECT_EQ(t.Input(hold), 100);
    t.ReleaseAll(InputSource::Screen);
    Idle(t, 1);
    EXPECT_EQ(t.Input(hold), 0);
    EXPECT_EQ(t.Input(press), 0);
}

TEST(Trial, QuickTogglesFlipTheGroupsSwitches) {
    const Settings s = GoldenSettings("01-all-on-ps.json");
    Trial t = TrialOf(s);
    ASSERT_TRUE(t.running()) << t.problem();
    const std::optional<ModSwitchState> assist = Switch(t, "Aim Assist");
    ASSERT_TRUE(assist);
    EXPECT_TRUE(assist->quickToggle);
    EXPECT_EQ(assist->variable, "AimAssistMod");
    EXPECT_TRUE(assist->on) << "the group's mods run until its quick toggle";
    EXPECT_EQ(t.Variable("AimAssistMod"), 0);
    ASSERT_TRUE(Switch(t, "Drop Shot"));
    // The menu's own rows follow the groups'.
    const std::optional<ModSwitchState> polar = Switch(t, "Polar Aim Assist");
    ASSERT_TRUE(polar);
    EXPECT_FALSE(polar->quickToggle);
    const bool was = assist->on;
    const BoundButton* hold = Bound(t, "Aim Assist hold");
    const BoundButton* press = Bound(t, "Aim Assist press");
    ASSERT_TRUE(hold && press);
    EXPECT_EQ(Describe(*hold), "Aim Assist hold: PS4_SHARE");
    Idle(t, 5);
    t.SetInput(InputSource::Controller, hold->input, 100);
    Idle(t, 2);
    t.SetInput(InputSource::Controller, press->input, 100);
    Idle(t, 3);
    t.ReleaseAll(InputSource::Controller);
    Idle(t, 3);
    EXPECT_EQ(Switch(t, "Aim Assist")->on, !was);
    EXPECT_EQ(t.Variable("AimAssistMod"), 1);
}

TEST(Trial, FaultsAreListedWithTheirLines) {
    // Every switch off leaves the menu no rows; opening it reads past them.
    Trial t = TrialOf(GoldenSettings("05-all-off-ps.json"));
    ASSERT_TRUE(t.running()) << t.problem();
    t.SetPart(PadPart::LeftTrigger, 100);                   // Enter Menu Hold: PS4_L2
    Idle(t, 2);
    t.SetPart(PadPart::Start, 100);                         // Enter Menu Press: PS4_OPTIONS
    Idle(t, 2);
    const std::vector<TrialFault> faults = t.faults();
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults[0].line, 185);
    EXPECT_EQ(faults[0].text.rfind("185: ModDigitMin[1]", 0), 0u) << faults[0].text;
    EXPECT_NE(faults[0].lineText.find("ModDigit[ModIndex] = PrintMod("), std::string::npos) << faults[0].lineText;
    EXPECT_NE(faults[0].lineText.front(), ' ');
}

TEST(Trial, AKeyTheScriptBindsReachesItAsThatKeyOnly) {
    Settings s = GoldenSettings("02-all-on-ps-keys.json");
    ASSERT_TRUE(PickBindingEntry(s, "ComboBox28", "KEY_W"));  // Drop Shot hold
    Trial t = TrialOf(s);
    ASSERT_TRUE(t.running()) << t.problem();
    const BoundButton* hold = Bound(t, "Drop Shot hold");
    ASSERT_TRUE(hold);
    EXPECT_EQ(Describe(*hold), "Drop Shot hold: KEY_W");
    EXPECT_EQ(hold->key, "W");
    const int keyW = *runner::ControllerConstant("KEY_W");
    ASSERT_TRUE(t.KeyDown("W"));
    t.Step();
    EXPECT_EQ(t.Input(keyW), 100);
    EXPECT_EQ(t.Input(runner::kLeftY), 0) << "W still pushes the stick";
    // The key map no longer offers W for the stick; S still pushes it.
    EXPECT_EQ(t.KeyFor(runner::kLeftY), "S");
    ASSERT_TRUE(t.KeyDown("S"));
    t.Step();
    EXPECT_EQ(t.Input(runner::kLeftY), 100);
}

TEST(Trial, SourcesAreTakenTogether) {
    Trial t = TrialOf(Settings{});
    ASSERT_TRUE(t.running());
    const struct {
        const char* what;
        std::vector<std::string_view> keys;
        int screenLx, controllerLx, screenR2, controllerR2;
        int lx, r2;
    } cases[] = {
        {"a key", {"D"}, 0, 0, 0, 0, 100, 0},
        {"opposite keys cancel", {"A", "D"}, 0, 0, 0, 0, 0, 0},
        {"a key and the stick add, to the edge", {"A"}, 0, 40, 0, 0, -60, 0},
        {"sticks add past the edge", {"D"}, 50, 30, 0, 0, 100, 0},
        {"a trigger: the largest", {}, 0, 0, 30, 70, 0, 70},
        {"a key holds the trigger down", {"C"}, 0, 0, 0, 20, 0, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (InputSource source : {InputSource::Keys, InputSource::Screen, InputSource::Controller}) t.ReleaseAll(source);
        for (std::string_view key : c.keys) ASSERT_TRUE(t.KeyDown(key));
        t.SetInput(InputSource::Screen, runner::kLeftX, c.screenLx);
        t.SetPart(PadPart::LeftX, c.controllerLx);
        t.SetInput(InputSource::Screen, runner::kRightTrigger, c.screenR2);
        t.SetPart(PadPart::RightTrigger, c.controllerR2);
        t.Step();
        EXPECT_EQ(t.Input(runner::kLeftX), c.lx);
        EXPECT_EQ(t.Input(runner::kRightTrigger), c.r2);
    }
    EXPECT_FALSE(t.KeyDown("F12")) << "a key of no use is refused";
    EXPECT_FALSE(t.KeyUp("D") && t.KeyUp("D")) << "a key let go twice";
}

TEST(Trial, ATapShorterThanACycleLastsOne) {
    Trial t = TrialOf(Settings{});
    ASSERT_TRUE(t.running());
    const int cross = InputOfPart(PadPart::South);
    // Pressed and let go between two cycles, as a fast key or click can be.
    ASSERT_TRUE(t.KeyDown("K"));
    ASSERT_TRUE(t.KeyUp("K"));
    t.Step();
    EXPECT_EQ(t.Input(cross), 100);
    t.Step();
    EXPECT_EQ(t.Input(cross), 0);
    t.SetInput(InputSource::Screen, runner::kLeftTrigger, 70);
    t.SetInput(InputSource::Screen, runner::kLeftTrigger, 0);
    t.Step();
    EXPECT_EQ(t.Input(runner::kLeftTrigger), 70);
    t.Step();
    EXPECT_EQ(t.Input(runner::kLeftTrigger), 0);
    // A button held stays held; let go after a cycle it is let go at once.
    t.SetInput(InputSource::Controller, cross, 100);
    t.Step();
    t.SetInput(InputSource::Controller, cross, 0);
    t.Step();
    EXPECT_EQ(t.Input(cross), 0);
}

TEST(Trial, TheStripKeepsTheLastSeconds) {
    Trial t = TrialOf(Settings{});
    ASSERT_TRUE(t.running());
    t.SetInput(InputSource::Screen, runner::kRightTrigger, 55);
    Idle(t, 500);
    EXPECT_EQ(t.history().size(), static_cast<std::size_t>(Trial::kHistoryMs / t.cycleMs()));
    EXPECT_EQ(t.history().back().inputs[runner::kRightTrigger], 55);
    EXPECT_EQ(t.history().back().outputs[runner::kRightTrigger], t.Output(runner::kRightTrigger));
}

TEST(Trial, AScriptThatCannotBeMadeSaysWhy) {
    Settings s;
    s.BComboBox65.index = kNoSelection;  // Enter Menu Press: no button
    const GenerationResult refused = Generate(s, kClock);
    ASSERT_FALSE(refused.ok());
    Trial t(s, refused);
    EXPECT_FALSE(t.running());
    EXPECT_NE(t.problem().find("Enter Menu Press"), std::string::npos) << t.problem();
    t.Step();
    EXPECT_EQ(t.Output(runner::kRightTrigger), 0);
    EXPECT_FALSE(t.menuOpen());
    EXPECT_TRUE(t.faults().empty());
    EXPECT_TRUE(t.switches().empty() || !t.switches().front().on);
}

TEST(Trial, PartsOfARealControllerReachTheirInputs) {
    const struct {
        PadPart part;
        const char* ps;
        const char* xbox;
    } cases[] = {
        {PadPart::South, "PS4_CROSS", "XB1_A"},          {PadPart::East, "PS4_CIRCLE", "XB1_B"},
        {PadPart::West, "PS4_SQUARE", "XB1_X"},          {PadPart::North, "PS4_TRIANGLE", "XB1_Y"},
        {PadPart::Back, "PS4_SHARE", "XB1_VIEW"},        {PadPart::Start, "PS4_OPTIONS", "XB1_MENU"},
        {PadPart::Guide, "PS4_PS", "XB1_XBOX"},          {PadPart::LeftShoulder, "PS4_L1", "XB1_LB"},
        {PadPart::RightTrigger, "PS4_R2", "XB1_RT"},     {PadPart::LeftStickClick, "PS4_L3", "XB1_LS"},
        {PadPart::DpadLeft, "PS4_LEFT", "XB1_LEFT"},     {PadPart::RightY, "PS4_RY", "XB1_RY"},
        {PadPart::UpperRightPaddle, "PS4_TOUCH", "XB1_PR1"}, {PadPart::LowerLeftPaddle, nullptr, "XB1_PL2"},
        {PadPart::UpperLeftPaddle, nullptr, "XB1_PL1"},  {PadPart::LowerRightPaddle, nullptr, "XB1_PR2"},
    };
    for (const auto& c : cases) {
        if (c.ps) {
            EXPECT_EQ(runner::InputName(InputOfPart(c.part), runner::Family::PlayStation), c.ps);
        }
        EXPECT_EQ(runner::InputName(InputOfPart(c.part), runner::Family::Xbox), c.xbox);
    }
}

TEST(Trial, TheKeyMapNamesTheScriptsOwnButtons) {
    Settings xbox;
    ClickLogo(xbox, Logo::Xbox);
    const struct {
        const char* what;
        Settings s;
        std::vector<std::pair<std::string, std::string>> shown;  // some lines, in order
        const char* absent;
    } cases[] = {
        {"PlayStation", Settings{},
         {{"W A S D", "left stick (PS4_LX, PS4_LY)"}, {"T F G H", "right stick (PS4_RX, PS4_RY)"},
          {"Up", "PS4_UP"}, {"K", "PS4_CROSS"}, {"Enter", "PS4_OPTIONS"}},
         "8"},
        {"Xbox", xbox, {{"W A S D", "left stick (XB1_LX, XB1_LY)"}, {"K", "XB1_A"}, {"8", "XB1_PR2"}, {"0", "XB1_PL2"}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Trial t = TrialOf(c.s);
        ASSERT_TRUE(t.running()) << t.problem();
        const std::vector<KeyMapLine> lines = t.KeyMapLines();
        std::size_t at = 0;
        for (const auto& [keys, what] : c.shown) {
            while (at < lines.size() && lines[at].keys != keys) ++at;
            ASSERT_LT(at, lines.size()) << keys << " is not shown, or out of order";
            EXPECT_EQ(lines[at].what, what);
        }
        if (c.absent) {
            for (const KeyMapLine& line : lines) EXPECT_NE(line.keys, c.absent) << line.what;
        }
    }
}

}  // namespace
}  // namespace padwright
