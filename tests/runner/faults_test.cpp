// Faults found at run time, each named with its line, and scripts the
// runner refuses to read.
#include <gtest/gtest.h>

#include "runner/runner.h"
#include "runner_support.h"

namespace padwright::runner {
namespace {

using testing::FaultList;
using testing::Loaded;

// One row of the table below. The script loads into a Runner of its own and must raise exactly one
// fault, of this kind, on its third line, in each of two cycles. A script that raises a second
// fault fails the size check before its kind is looked at.
struct FaultCase {
    const char* what;
    const char* script;  // the faulty line is the third
    FaultKind kind;
    // Matched as a substring, so it need hold only the part that tells this fault from its
    // neighbours.
    const char* words;   // in the message
};

// The index rows follow the order of declaration: with A, B and r declared, A[2] is r and A[3] is
// past the end, while X[3] is refused although Y follows the array. The printf rows follow the
// cell sizes: 16 characters of 7 pixels from x 20 need 132 of the 128 columns, and an 18 pixel
// cell at y 50 reaches row 67 of a screen that ends at 63.
const FaultCase kFaults[] = {
    {"an index past the last variable", "int A, B;\nint r;\nmain { A[3] = 1; }", FaultKind::IndexOutOfRange, "past the last variable"},
    {"an index outside an array", "int X[3], Y;\nint r;\nmain { r = X[3]; }", FaultKind::IndexOutOfRange, "outside the array of 3"},
    {"a negative index", "int A, B;\nint r;\nmain { r = B[-1]; }", FaultKind::IndexOutOfRange, "B[-1]"},
    {"an index outside a const table", "const uint8 T [] = {1, 2};\nint r;\nmain { r = T[2]; }", FaultKind::IndexOutOfRange, "T[2]"},
    {"a row outside a table", "const uint8 T [][] = {{1, 2},{3, 4}};\nint r;\nmain { r = T[0][2]; }", FaultKind::IndexOutOfRange, "T[0][2]"},
    {"division by zero", "int a, b;\nint r;\nmain { r = a / b; }", FaultKind::DivisionByZero, "division by zero"},
    {"a remainder by zero", "int a, b;\nint r;\nmain { r = 5 % a; }", FaultKind::DivisionByZero, "remainder by zero"},
    {"an assigned division by zero", "int a, b;\nint r;\nmain { r /= b; }", FaultKind::DivisionByZero, "division by zero"},
    {"printf past the right edge", "const string Long = \"A label too long\";\nint r;\nmain { printf(20, 0, 0, 1, Long[0]); }",
     FaultKind::OffScreen, "past the screen"},
    {"printf past the bottom", "int a;\nint r;\nmain { printf(0, 50, 1, 1, \"x\"); }", FaultKind::OffScreen, "y 50 to 67"},
    {"printf left of the screen", "int a;\nint r;\nmain { printf(-1, 0, 0, 1, \"x\"); }", FaultKind::OffScreen, "x -1"},
    {"putc_oled before the line", "int a;\nint r;\nmain { putc_oled(0, 65); }", FaultKind::OffScreen, "place 0"},
    {"putc_oled past the line", "int a;\nint r;\nmain { putc_oled(19, 65); }", FaultKind::OffScreen, "1 to 18"},
    {"a loop that never ends", "int a;\nint r;\nmain { while (1) { r = r + 1; } }", FaultKind::NeverYields, "does not end"},
    {"a combo's loop that never ends", "int r;\ncombo C {\n while (1) r++; }\nmain { combo_run(C); }",
     FaultKind::NeverYields, "does not end"},
    {"a name never declared", "int a;\nint r;\nmain { r = Missing + 1; }", FaultKind::Undeclared, "'Missing' is not declared"},
    {"a name never declared, assigned", "int a;\nint r;\nmain { Missing = 1; }", FaultKind::Undeclared, "'Missing'"},
    {"a function never written", "int a;\nint r;\nmain { Missing(1); }", FaultKind::Undeclared, "function 'Missing'"},
    {"a combo never written", "int a;\nint r;\nmain { combo_run(Missing); }", FaultKind::Undeclared, "combo 'Missing'"},
    {"an input the controller lacks", "int a;\nint r;\nmain { set_val(99, 1); }", FaultKind::NoSuchInput, "99"},
    {"wait outside a combo", "int a;\nint r;\nmain { wait(10); }", FaultKind::WaitOutsideCombo, "outside a combo"},
    {"calls without end", "int a;\nfunction F() {\n return F(); }\nmain { F(); }", FaultKind::TooDeep, "nested"},
};

TEST(RunnerFaults, EachFaultIsNamedWithItsLine) {
    for (const FaultCase& c : kFaults) {
        SCOPED_TRACE(c.what);
        Runner runner;
        ASSERT_TRUE(Loaded(runner, c.script));
        // Two cycles are needed to tell a repeat from a new fault: the second must raise the count
        // of the same entry and leave its first time at 0.
        runner.Step();
        runner.Step();
        ASSERT_EQ(runner.faults().size(), 1u) << FaultList(runner);
        const Fault& f = runner.faults()[0];
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_EQ(f.line, 3);
        EXPECT_NE(f.message.find(c.words), std::string::npos) << f.message;
        EXPECT_EQ(f.count, 2) << "reported once, counted on each cycle";
        EXPECT_EQ(f.firstMs, 0);
    }
}

// RunFor(30) at 10 ms a cycle makes three turns. The faulty division yields 0, so `after` is 0 +
// 5, and `turns++` behind it in the same block still runs each time.
TEST(RunnerFaults, AFaultDoesNotStopTheRun) {
    Runner runner;
    ASSERT_TRUE(Loaded(runner, "int zero, after, turns;\nmain { after = 10 / zero + 5; turns++; }"));
    runner.RunFor(30);
    EXPECT_EQ(runner.Variable("after"), 5) << "a division by zero gives 0 and the line goes on";
    EXPECT_EQ(runner.Variable("turns"), 3);
}

// The cycles start at 0, 10, 20, 30 and 40 ms. The second enters the loop and is cut off, which
// gives the first time of 10. `cycles++` stands before the loop, so the cut cycle is counted too,
// and the next one finds 3 and passes the loop by.
TEST(RunnerFaults, ALoopWithoutEndStopsOnlyItsCycle) {
    Runner runner;
    ASSERT_TRUE(Loaded(runner, "int n, cycles;\ncombo C { wait(10); }\nmain { cycles++; if (cycles == 2) while (1) n++; combo_run(C); }"));
    runner.RunFor(50);
    EXPECT_EQ(runner.Variable("cycles"), 5);
    ASSERT_EQ(runner.faults().size(), 1u);
    EXPECT_EQ(runner.faults()[0].firstMs, 10);
}

TEST(RunnerFaults, TheIndexRuleStopsAtTheLastVariable) {
    // ModDigit[ModIndex] of the menu reaches the variables after it, and no further.
    Runner runner;
    // Base[1] is A and Base[2] is B, so the read gives 2 without a fault. The write to Base[3] has
    // no variable left to reach and makes the single fault.
    ASSERT_TRUE(Loaded(runner, "int r, Base, A = 1, B = 2;\nmain { r = Base[2]; Base[3] = 7; }"));
    runner.Step();
    EXPECT_EQ(runner.Variable("r"), 2);
    ASSERT_EQ(runner.faults().size(), 1u) << FaultList(runner);
    EXPECT_NE(runner.faults()[0].message.find("2 follow Base"), std::string::npos) << runner.faults()[0].message;
}

TEST(RunnerFaults, TextsThatFitAreNoFault) {
    Runner runner;
    // 17 characters of font 0 from x 5 end at 123; the largest number of the menu fits.
    ASSERT_TRUE(Loaded(runner, "main { printf(5, 8, 0, 1, \"Master Aim Assist\"); printf(0, 38, 2, 1, \"12345678\");"
                               " puts_oled(-30, 60, 0, 18, 1); }"));
    // The puts_oled call starts at x -30 and must still raise nothing, whereas printf at x -1 is a
    // fault in the table above.
    runner.Step();
    EXPECT_TRUE(runner.faults().empty()) << FaultList(runner);
}

// A script that must fail in Load, with the line of its first problem, counted from 1, and a part
// of that problem's message.
struct Unreadable {
    const char* script;
    int line;
    const char* words;
};

TEST(RunnerFaults, ScriptsTheRunnerCannotReadAreRefusedWithTheirLine) {
    const Unreadable kCases[] = {
        {"int a;\nmain {\n a = (1 + ; }", 3, "cannot start an expression"},
        {"int a;\nmain { a = 1; }\nmain { }", 3, "second main"},
        {"int a;\nint a;\nmain { }", 2, "declared twice"},
        {"int a;\n\nmain { a = F(1, 2); }\nfunction F(x) { return x; }", 3, "takes 1 arguments"},
        {"int a;\nmain { abs(1, 2); }", 2, "abs takes 1"},
        {"int a;\nmain { combo_run(1); }", 2, "the name of a combo"},
        {"define A = B;\ndefine B = A;\nmain { }", 1, "not defined as a number"},
        {"int a;", 1, "no main block"},
        {"int a;\nmain { 5 = a; }", 2, "only a variable"},
        {"int a;\nmain { a = 1;", 2, "ends inside a block"},
    };
    for (const Unreadable& c : kCases) {
        SCOPED_TRACE(c.script);
        Runner runner;
        const std::vector<LoadProblem> problems = runner.Load(c.script);
        // Stops here on an empty list, since the checks below read the first problem. Later
        // problems are not compared.
        ASSERT_FALSE(problems.empty());
        EXPECT_FALSE(runner.loaded());
        EXPECT_EQ(problems[0].line, c.line);
        EXPECT_NE(problems[0].message.find(c.words), std::string::npos) << problems[0].message;
    }
}

}  // namespace
}  // namespace padwright::runner
