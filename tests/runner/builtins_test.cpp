// The runner on small scripts of its own: each built-in, the language's
// statements, combos and their waits, and the index rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/runner.h"
#include "runner_support.h"

namespace padwright::runner {
namespace {

using testing::FaultList;
using testing::Loaded;

// A script, the cycles it runs, and the values its variables end with.
struct Case {
    const char* what;
    const char* script;
    // How often Step is called before any variable is read. A cycle is 10 ms by default, so
    // get_rtime adds up to 30 over three cycles. The count decides how far a combo gets: with a
    // wait(20) and six cycles, the combo starts in the first and the fourth, and n ends at 2. A
    // seventh cycle would make it 3.
    int cycles;
    // Only the variables named here are compared; a script may use others as helpers.
    std::vector<std::pair<const char*, int>> expected;
};

// The values can be traced by hand. In the first script 7 / 2 is 3 and 7 % 3 * 10 is 10, so r is
// 13; 1 << 4 is 16 and 3 & 1 is 1, so u is 17. In the index case Menu[2] is Second, two places
// after Menu, so 9 becomes 10, and Menu[1] is First, 7 times 10. Where Step moves the index,
// Digit[Index] has already settled on One while Index was 1, so One receives 11 and Two keeps its
// 2.
const Case kCases[] = {
    {"arithmetic in C's order, truncating division",
     "int r, s, t, u;\nmain { r = 7 / 2 + 7 % 3 * 10; s = -7 / 2; t = -7 % 3; u = 1 << 4 | 3 & 1; }", 1,
     {{"r", 13}, {"s", -3}, {"t", -1}, {"u", 17}}},
    {"comparisons and logic, short-circuit",
     "int a, b, c;\nfunction Bump() { c = c + 1; return 1; }\nmain { a = (3 <= 3) + (2 != 2) * 10 + !0 * 100; b = 0 && Bump(); b = 1 || Bump(); }",
     1, {{"a", 101}, {"b", 1}, {"c", 0}}},
    {"assignments and steps", "int a = 5, b, c;\nmain { a += 3; a *= 2; a -= 1; a /= 3; a %= 4; b = a++; c = ++a; }", 1,
     {{"a", 3}, {"b", 1}, {"c", 3}}},
    {"32-bit wrapping", "int a = 2147483647, b;\nmain { a = a + 1; b = 65536 * 65536; }", 1,
     {{"a", -2147483647 - 1}, {"b", 0}}},
    {"abs, clamp, isqrt and pow",
     "int a, b, c, d, e, f;\nmain { a = abs(-5); b = clamp(150, -100, 100); c = clamp(-150, -100, 100);\n d = isqrt(99); e = pow(3, 4); f = isqrt(-4) + pow(2, -1); }",
     1, {{"a", 5}, {"b", 100}, {"c", -100}, {"d", 9}, {"e", 81}, {"f", 0}}},
    {"defines, const arrays, tables and sizeof",
     "define Two = 2, Six = Two * 3;\nconst int8 List [] = {4, -5, Six};\nconst uint8 Table [][] = {{1, 2, 3},{4, 5, 6}};\nint a, b, c, d;\n"
     "main { a = List[1] + List[Two]; b = Table[1][2]; c = sizeof(List) * 10 + sizeof(Table); d = List; }",
     1, {{"a", 1}, {"b", 6}, {"c", 36}, {"d", 4}}},
    {"const strings compare by which they are", "const string Names [] = {\"A\", \"B\"};\nconst string One = \"A\";\nint a, b;\n"
     "main { a = Names[0] == Names[0]; b = One[0] == Names[0]; }", 1, {{"a", 1}, {"b", 0}}},
    {"an index on a plain variable reaches the variables after it",
     "int Menu, First = 7, Second = 9, Index = 2;\nmain { Menu[Index] = Menu[Index] + 1; Menu[1] = Menu[1] * 10; }", 1,
     {{"First", 70}, {"Second", 10}}},
    {"an array's name alone is its first entry", "int Colour[3], a;\nmain { Colour = 150; a = Colour[0] + Colour; }", 1,
     {{"a", 300}}},
    {"the place is taken before the value: a call that moves the index",
     "int Digit, One = 1, Two = 2, Index = 1;\nfunction Step(v) { Index = 2; return v + 10; }\nmain { if (Index == 1) Digit[Index] = Step(Digit[Index]); }", 1,
     {{"One", 11}, {"Two", 2}}},
    {"functions: parameters, returns, nested calls", "int r, s;\nfunction Mul(a, b) { return a * b; }\nfunction Nothing() { return; }\n"
     "main { r = Mul(2, 3) + Mul(Mul(1, 2), 4); s = Nothing(); }", 1, {{"r", 14}, {"s", 0}}},
    {"a function called inside its own call keeps the outer values",
     "int r;\nfunction Sum(n) { if (n <= 0) return 0; return n + Sum(n - 1); }\nmain { r = Sum(4); }", 1, {{"r", 10}}},
    {"locals of a function", "int r;\nfunction F() { int a = 4, b; b = a * 2; return b; }\nmain { r = F(); }", 1, {{"r", 8}}},
    {"loops: for, while, do and break", "int a, b, c, i;\nmain { a = 0; for (i = 1; i <= 4; i++) a += i;\n"
     " b = 0; while (1) { b++; if (b == 3) break; }\n c = 0; do { c += 2; } while (c < 5); }", 1,
     {{"a", 10}, {"b", 3}, {"c", 6}}},
    {"missing semicolons are read as the adapter's compiler reads them", "int a, b\nmain { a = 1\n b = a + 1\n}", 1,
     {{"a", 1}, {"b", 2}}},
    {"init runs once, main every cycle", "int a, b;\ninit { a = 10; }\nmain { a = a + 1; b = b + 1; }", 5,
     {{"a", 15}, {"b", 5}}},
    {"get_rtime is the cycle's length", "int t;\nmain { t += get_rtime(); }", 3, {{"t", 30}}},
    {"get_slot", "int s;\nmain { s = get_slot(); }", 1, {{"s", 1}}},
    {"TRUE, FALSE and a define over them", "define On = TRUE;\nint a;\nmain { a = On * 10 + FALSE; }", 1, {{"a", 10}}},
    {"character literals", "int a;\nmain { a = 'A'; }", 1, {{"a", 65}}},
    {"combo_running while a combo waits",
     "int a, b;\ncombo C { wait(50); }\nmain { if (!b) combo_run(C); b = 1; a = combo_running(C); }", 3, {{"a", 1}}},
    {"a combo's step runs once, then its wait holds it",
     "int n, m;\ncombo C { n = n + 1; wait(30); m = m + 1; wait(30); }\nmain { combo_run(C); }", 4, {{"n", 1}, {"m", 1}}},
    {"a combo ends after its last wait and runs again when asked",
     "int n;\ncombo C { n = n + 1; wait(20); }\nmain { combo_run(C); }", 6, {{"n", 2}}},
    {"combo_stop ends a combo at once", "int n;\ncombo C { wait(10); n = 5; wait(10); }\nmain { combo_run(C); combo_stop(C); }", 4,
     {{"n", 0}}},
    {"a wait inside an if and a loop of a combo",
     "int n, k;\ncombo C { for (k = 0; k < 3; k++) { n = n + 1; if (k < 2) wait(10); } n = n + 100; }\nmain { combo_run(C); }", 2,
     {{"n", 2}}},
    {"random stays between its bounds, both included",
     "int i, r, low = 100, high = -100;\nmain { for (i = 0; i < 2000; i++) { r = random(-3, 3); if (r < low) low = r; if (r > high) high = r; } }",
     1, {{"low", -3}, {"high", 3}}},
};

TEST(RunnerBuiltins, SmallScriptsEndWithTheirValues) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // A new runner for each case, so no variable, combo or fault carries over from the one
        // before.
        Runner runner;
        // A script that does not load ends the whole test here, and the cases after it are not
        // run.
        ASSERT_TRUE(Loaded(runner, c.script));
        for (int i = 0; i < c.cycles; ++i) runner.Step();
        for (const auto& [name, value] : c.expected) EXPECT_EQ(runner.Variable(name), value) << name;
        // Right values are not enough: a script that recorded a fault on the way fails as well.
        EXPECT_TRUE(runner.faults().empty()) << FaultList(runner);
    }
}

// The lookup's result is dereferenced unchecked, so the name has to be one that ControllerConstant
// knows.
int FireButton() { return *ControllerConstant("PS4_R2"); }

TEST(RunnerBuiltins, InputsAndOutputsOfACycle) {
    Runner runner;
    // set_val changes what get_val reads later in the same cycle, while get_ival still gives the
    // player's own input. That is why out is 50 and in stays 100. The values -150 and -20 lie
    // outside the ranges of a stick and a button, to show the clamping of each.
    ASSERT_TRUE(Loaded(runner, "int out, in, later;\nmain { set_val(PS4_R2, 50); out = get_val(PS4_R2); in = get_ival(PS4_R2);\n"
                               " set_val(PS4_RX, -150); set_val(PS4_CROSS, -20); later = get_val(XB1_RT); }"));
    runner.SetInput(FireButton(), 100);
    runner.Step();
    EXPECT_EQ(runner.Variable("out"), 50);
    EXPECT_EQ(runner.Variable("in"), 100);
    EXPECT_EQ(runner.Variable("later"), 50) << "XB1_RT is the same input as PS4_R2";
    EXPECT_EQ(runner.Output(FireButton()), 50);
    EXPECT_EQ(runner.Output(kRightX), -100) << "a stick's output is clamped to -100";
    EXPECT_EQ(runner.Output(*ControllerConstant("PS4_CROSS")), 0) << "a button's output is clamped to 0";
    EXPECT_EQ(runner.Input(FireButton()), 100);
}

TEST(RunnerBuiltins, PressReleaseAndHeldTimes) {
    Runner runner;
    ASSERT_TRUE(Loaded(runner, "int presses, releases, held;\nmain { presses += event_press(PS4_CROSS); releases += event_release(PS4_CROSS);"
                               " held = get_ptime(PS4_CROSS); }"));
    const int cross = *ControllerConstant("PS4_CROSS");
    // One cycle with the button up comes first, so that the next one is a change from released to
    // pressed.
    runner.Step();
    runner.SetInput(cross, 100);
    runner.Step();
    EXPECT_EQ(runner.Variable("presses"), 1);
    EXPECT_EQ(runner.Variable("held"), 0) << "0 on the cycle of the press";
    for (int i = 0; i < 5; ++i) runner.Step();
    EXPECT_EQ(runner.Variable("presses"), 1);
    // The press cycle counts as 0 and five more cycles of 10 ms follow, which makes 50.
    EXPECT_EQ(runner.Variable("held"), 50);
    runner.SetInput(cross, 0);
    runner.Step();
    // A second cycle after the release shows that event_release fires once and not for as long as
    // the button is up.
    runner.Step();
    EXPECT_EQ(runner.Variable("releases"), 1);
    EXPECT_EQ(runner.Variable("held"), 0);
}

TEST(RunnerBuiltins, KeyboardKeysAreReadAndShuntedLikeButtons) {
    Runner runner;
    ASSERT_TRUE(Loaded(runner, "int held, pressed;\nmain { held = get_keyboard(KEY_W); pressed += event_press(KEY_W); set_val(KEY_W, 0); }"));
    const int w = *ControllerConstant("KEY_W");
    EXPECT_TRUE(IsKey(w));
    runner.SetInput(w, 100);
    runner.Step();
    // The key is fed in as 100 like a button, but get_keyboard answers 1 for held.
    EXPECT_EQ(runner.Variable("held"), 1);
    EXPECT_EQ(runner.Variable("pressed"), 1);
    EXPECT_EQ(runner.Output(w), 0) << "set_val on a key keeps it from the game";
}

TEST(RunnerBuiltins, ComboHoldsItsStepsOutputsThroughTheWait) {
    Runner runner;
    ASSERT_TRUE(Loaded(runner, "combo Tap { set_val(PS4_CROSS, 100); wait(30); set_val(PS4_CROSS, 0); wait(20); }\n"
                               "main { if (event_press(PS4_R1)) combo_run(Tap); }"));
    const int cross = *ControllerConstant("PS4_CROSS");
    // R1 stays down for all seven cycles. event_press is true only in the first of them, so the
    // combo is started once and not again when it ends.
    runner.SetInput(*ControllerConstant("PS4_R1"), 100);
    std::vector<int> outputs;
    for (int i = 0; i < 7; ++i) {
        runner.Step();
        outputs.push_back(runner.Output(cross));
    }
    // The first step's 100 lasts three cycles for its wait of 30 ms. The second step's 0 holds for
    // two cycles, and after that the combo is over and the output falls back to the untouched
    // input, which is 0 too.
    EXPECT_EQ(outputs, (std::vector<int>{100, 100, 100, 0, 0, 0, 0}));
    EXPECT_FALSE(runner.ComboRunning("Tap"));
    EXPECT_TRUE(runner.HasCombo("Tap"));
}

TEST(RunnerBuiltins, SetPolarPointsTheStick) {
    Runner runner;
    // The radius runs to 32767, which is a full 100 on the output, so 16384 gives 50. Angle 0
    // points right and 180 left, hence the -50 on the left stick. get_ival on POLAR_RX reads the
    // input on the same fine scale: 50 of 100 is 16383.5, cut to 16383.
    ASSERT_TRUE(Loaded(runner, "int a, fine;\nmain { set_polar(POLAR_RS, a, 32767); set_polar(POLAR_LS, 180, 16384); fine = get_ival(POLAR_RX); }"));
    runner.SetInput(kRightX, 50);
    runner.Step();
    EXPECT_EQ(runner.Output(kRightX), 100);
    EXPECT_EQ(runner.Output(kRightY), 0);
    EXPECT_EQ(runner.Output(kLeftX), -50);
    EXPECT_EQ(runner.Variable("fine"), 16383);
    // The script never assigns a itself, so the angle set from outside holds for the next cycle.
    runner.SetVariable("a", 90);
    runner.Step();
    EXPECT_EQ(runner.Output(kRightX), 0);
    EXPECT_EQ(runner.Output(kRightY), 100) << "90 degrees is down, as the anti-recoil pulls";
}

TEST(RunnerBuiltins, RumbleAndLightAreRecorded) {
    Runner runner;
    // n is raised before anything else, so each if picks out one cycle by its number, counted from
    // 1.
    ASSERT_TRUE(Loaded(runner, "int n, felt;\nmain { n++; felt = get_rumble(RUMBLE_B); if (n == 2) { set_rumble(RUMBLE_A, 35); set_rgb(255, 0, 10); }\n"
                               " if (n == 3) { reset_rumble(); reset_leds(); } if (n == 4) block_rumble(); }"));
    // Motor 1 is the script's RUMBLE_B and motor 0 its RUMBLE_A. The game's rumble is set once and
    // stays on through the later cycles.
    runner.SetGameRumble(1, 60);
    runner.Step();
    EXPECT_EQ(runner.Variable("felt"), 60);
    EXPECT_EQ(runner.Rumble(1), 60) << "the game's rumble reaches the motor";
    runner.Step();
    EXPECT_EQ(runner.Rumble(0), 35);
    EXPECT_EQ(runner.Light(), (std::array<int, 3>{255, 0, 10}));
    runner.Step();
    EXPECT_EQ(runner.Rumble(0), 0);
    EXPECT_FALSE(runner.Light());
    runner.Step();
    EXPECT_EQ(runner.Rumble(1), 0) << "block_rumble keeps the game's rumble from the motors";
    // Two calls from the second cycle and two resets from the third. block_rumble in the fourth is
    // not recorded.
    ASSERT_EQ(runner.calls().size(), 4u);
    EXPECT_EQ(runner.calls()[0].kind, RecordedCall::Kind::SetRumble);
    // The second cycle begins at 10 ms, and a call is stamped with the start of its cycle.
    EXPECT_EQ(runner.calls()[0].ms, 10);
    EXPECT_EQ(runner.calls()[1].kind, RecordedCall::Kind::SetRgb);
    EXPECT_EQ(runner.calls()[3].kind, RecordedCall::Kind::ResetLeds);
}

TEST(RunnerBuiltins, ScreenDrawingAndItsTexts) {
    Runner runner;
    ASSERT_TRUE(Loaded(runner, "const string Words [] = {\"Hi\", \"Go\"};\nmain { cls_oled(0); pixel_oled(0, 0, 1); rect_oled(10, 10, 5, 4, 0, 1);"
                               " rect_oled(20, 10, 3, 3, 1, 1); line_oled(40, 5, 44, 5, 2, 1);\n printf(50, 30, 0, 1, Words[1]);"
                               " putc_oled(1, 65); putc_oled(2, 66); puts_oled(90, 40, 1, 2, 1); }"));
    runner.Step();
    const Screen& s = runner.screen();
    EXPECT_TRUE(s.Lit(0, 0));
    // The outline starts at 10, 10 and is 5 wide and 4 high, so its last pixel is at 14, 13, while
    // 12, 11 lies inside and stays dark.
    EXPECT_TRUE(s.Lit(10, 10) && s.Lit(14, 13) && !s.Lit(12, 11)) << "an outline";
    EXPECT_TRUE(s.Lit(21, 11) && s.Lit(22, 12) && !s.Lit(23, 12)) << "a filled rectangle";
    // The line ends at 44, 5; the thickness of two adds one pixel to the right and one below, so
    // 45, 6 is lit and 46 and row 7 are not.
    EXPECT_TRUE(s.Lit(40, 5) && s.Lit(45, 6) && !s.Lit(46, 5) && !s.Lit(40, 7)) << "a line two thick";
    // putc_oled only fills a buffer whose places count from 1. The text is recorded when puts_oled
    // draws it, so the two characters make one entry beside the printf.
    ASSERT_EQ(runner.texts().size(), 2u);
    EXPECT_EQ(runner.texts()[0].text, "Go");
    EXPECT_EQ(runner.texts()[1].text, "AB");
    EXPECT_EQ(runner.texts()[1].font, 1);
}

TEST(RunnerBuiltins, FontCellsComeFromTheScriptsTable) {
    Runner wide, plain;
    ASSERT_TRUE(Loaded(wide, "const uint8 FontSize [][] = {{ 12, 10, 1 },{ 11, 18, 11 },{ 16, 26, 7 }};\nmain { printf(0, 0, 0, 1, \"ab\"); }"));
    ASSERT_TRUE(Loaded(plain, "main { printf(0, 0, 0, 1, \"ab\"); }"));
    wide.Step();
    plain.Step();
    // The second character starts at its cell: 12 across in the script's font, 7 without a table.
    auto firstLitColumn = [](const Screen& s, int from) {
        // Columns are the outer loop, so the result is the leftmost lit one, whichever row it is
        // lit in.
        for (int x = from; x < kScreenWidth; ++x)
            for (int y = 0; y < 10; ++y)
                if (s.Lit(x, y)) return x;
        // No column has this number, so an empty screen fails the comparison and cannot pass for a
        // match.
        return -1;
    };
    // The search begins at column 6, past the pixels of the first character, so that what it finds
    // belongs to the second.
    EXPECT_EQ(firstLitColumn(wide.screen(), 6), 12);
    EXPECT_EQ(firstLitColumn(plain.screen(), 6), 7);
}

TEST(RunnerBuiltins, TheSameSeedPlaysTheSameNumbers) {
    const char* script = "int a, b;\nmain { a = random(0, 1000000); b = random(0, 1000000); }";
    Runner one, two, other;
    for (Runner* r : {&one, &two, &other}) ASSERT_TRUE(Loaded(*r, script));
    // Seeds are set after loading and before the first Step, which is where the scripts draw their
    // numbers.
    one.SetSeed(7), two.SetSeed(7), other.SetSeed(8);
    one.Step(), two.Step(), other.Step();
    EXPECT_EQ(one.Variable("a"), two.Variable("a"));
    EXPECT_EQ(one.Variable("b"), two.Variable("b"));
    // The seeds are fixed, so this result is the same in every run and does not hang on luck.
    EXPECT_NE(one.Variable("a"), other.Variable("a"));
    EXPECT_NE(one.Variable("a"), one.Variable("b"));
}

TEST(RunnerBuiltins, TheCycleLengthIsSettable) {
    Runner runner;
    ASSERT_TRUE(Loaded(runner, "int t;\ncombo C { wait(10); t = 1; }\nmain { combo_run(C); }"));
    runner.SetCycleMs(4);
    // 8 ms are two cycles of 4 ms. The wait starts at 0 and still holds at 4 and at 8; the cycle
    // that starts at 12 is the first past 10 ms, so t is set in the fourth. Two more steps reach
    // it, and the clock then stands at 4 times 4, which is 16.
    runner.RunFor(8);
    EXPECT_EQ(runner.Variable("t"), 0) << "a 10 ms wait lasts three 4 ms cycles";
    runner.Step();
    runner.Step();
    EXPECT_EQ(runner.Variable("t"), 1);
    EXPECT_EQ(runner.timeMs(), 16);
}

}  // namespace
}  // namespace padwright::runner
