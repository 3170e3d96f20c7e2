// The script check: its reading of the language on small scripts, every
// generated script passing it, and mutated scripts reported at the right line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "check/script_check.h"
#include "generator/frame.h"
#include "support/test_support.h"
#include "settings/model.h"

namespace padwright {
namespace {

// Calls the script checker directly, without running the program. Small scripts written by hand
// come first, each with the exact problems expected, followed by the limits on reports and the
// places of tokens. Then scripts made by Generate from many settings, and the golden scripts, must
// give no problem at all. Last, generated scripts are broken in one known way at a time, and the
// checker must name the right thing on the right line. The clock texts are fixed, so a generated
// script depends on its settings alone.
const ClockTexts kClock{"23:59:59", "31/12/2026"};

std::string Problems(const std::vector<CheckProblem>& problems) {
    std::string out;
    for (const CheckProblem& p : problems) out += "  " + FormatProblem(p) + "\n";
    return out;
}

// ---- The language, on small scripts ------------------------------------------

struct Case {
    const char* what;
    const char* script;
    // The list is compared whole, so a problem too many, one missing or a different order fails
    // the case; an empty list means the script must pass.
    std::vector<std::string> expected;  // formatted problems, in order
};

const Case kCases[] = {
    {"declared names, built-ins and missing semicolons pass",
     "define Fire = PS4_R2\nint a, b = 3, c[4]\nconst uint8 T[] = {1, 2, 3}\n"
     "main {\n    if (get_ival(Fire) && a) combo_run(Shoot)\n    b = T[1] + c[0]\n}\n"
     "combo Shoot {\n    set_val(Fire, 100);\n    wait(b)\n}\n",
     {}},
    {"comments and strings hide names and brackets",
     "// Missing ( {\n/* Unknown ] \n still inside */ const string S[] = {\"a // b\", \"c /* d\", \"}\"};\n"
     "int x = 'A';\nint y = '\\'';\n",
     {}},
    {"a string may end in a backslash",
     "const string Name[] = {\"Abc\\\", \"def\"};\n",
     {}},
    {"unknown name, with its line and column",
     "int a;\nmain {\n\ta = bee + 1;\n}\n",
     {"3:6: 'bee' is not declared"}},
    {"a call of a name that is no function",
     "define Fire = PS4_R2;\nmain {\n    Fire(1);\n    Missing();\n    wait(1);\n}\n",
     {"3:5: 'Fire' is called but is not a function",
      "4:5: call of 'Missing', which is neither a function written in the script nor a built-in"}},
    {"combo_run, combo_stop and combo_running name a written combo",
     "define Boot = 1;\nmain {\n    combo_run(Boot);\n    combo_stop(Gone);\n    if (combo_running(Boot)) {}\n}\n",
     {"3:15: combo_run names 'Boot', which is not a combo written in the script",
      "4:16: combo_stop names 'Gone', which is not a combo written in the script",
      "5:23: combo_running names 'Boot', which is not a combo written in the script"}},
    {"a button and a combo, a variable and a function may share a name",
     "define Confirm = PS4_CIRCLE;\nint Saver;\nmain { combo_run(Confirm); Saver = Saver(); }\n"
     "combo Confirm { set_val(Confirm, 100); }\nfunction Saver() { return Saver; }\n",
     {}},
    {"two definitions of one kind",
     "define A = 1;\ndefine A = 2;\nint v;\nconst uint8 v[] = {1};\ncombo C {}\ncombo C {}\n"
     "function F(x, x) {}\nfunction F() {}\n",
     {"2:8: 'A' is defined twice as a define (first at line 1)",
      "4:13: 'v' is defined twice as a variable (first at line 3)",
      "6:7: 'C' is defined twice as a combo (first at line 5)",
      "7:15: parameter 'x' is named twice",
      "8:10: 'F' is defined twice as a function (first at line 7)"}},
    {"empty defines, with or without a semicolon",
     "define A = ;\ndefine B =\ndefine C = 1, D = , E = 2;\ndefine F\n",
     {"1:8: define 'A' has no value", "2:8: define 'B' has no value", "3:15: define 'D' has no value",
      "4:8: define 'F' has no value"}},
    {"a define list declares every name in it",
     "define _0 = 48,  A = 65, z = 122; /* x */ define B = 66\nint n = _0 + A + z + B;\n",
     {}},
    {"parameters belong to their own function",
     "function F(a) { return a; }\nfunction G() { return a; }\n",
     {"2:23: 'a' is not declared"}},
    {"each unmatched bracket where it opens",
     "main {\n    if (a(1) {\n    }\n}\nint t[3;\nfunction F() {\n    return 1;\n",
     {"2:8: '(' is never closed",
      "2:9: call of 'a', which is neither a function written in the script nor a built-in",
      "5:6: '[' is never closed",
      "6:14: '{' is never closed"}},
    {"a closing bracket without an opening one",
     "main {\n    x = 1);\n}\n}\nint x;\n",
     {"2:10: ')' closes nothing", "4:1: '}' closes nothing"}},
    {"a block left open before the next function",
     "combo A {\n    wait(1);\n\nfunction F() {\n}\n",
     {"1:9: '{' is never closed"}},
    {"a string or comment left open",
     "const string S[] = {\"abc};\nint x;\n/* never closed\n",
     {"1:20: '{' is never closed", "1:21: string is not closed on its line", "3:1: comment '/*' is never closed"}},
    {"columns count characters, also after a broken bar",
     "/*\xC2\xA6\xC2\xA6*/ define A = q;\n/*\xA6\xA6*/ define B = r;\n",
     {"1:19: 'q' is not declared", "2:19: 'r' is not declared"}},
    {"a high byte outside strings and comments is a character of its own",
     "\xC3\xA9 = q;\nint x\xE2\x82\xAC = \"\xC3\xA9\" + r;\n/* \xC3\n\xA9 */ s; \xC3\xA9\t\"open\n\xC3 /* left",
     {"1:6: 'q' is not declared", "2:18: 'r' is not declared", "4:6: 's' is not declared",
      "4:12: string is not closed on its line", "5:3: comment '/*' is never closed"}},
    {"a line ends at a line feed, a carriage return and line feed, or a carriage return alone",
     "int a;\r// note\rint a;\r\nmain {\n\ta = b;\r}\r\r\"open\rc;",
     {"3:5: 'a' is defined twice as a variable (first at line 1)", "5:6: 'b' is not declared",
      "8:1: string is not closed on its line", "9:1: 'c' is not declared"}},
    {"brackets closed across many others, in any order of kinds",
     "main {\n    a[(1)] = ((b[2]));\n    ]) (\n}\nint a, b[3];\n",
     {"3:5: ']' closes nothing", "3:6: ')' closes nothing", "3:8: '(' is never closed"}},
    {"keyboard keys, both controllers, polar and rumble names are built-ins",
     "main {\n    if (get_keyboard(KEY_SPACE) || get_ival(XB1_PL2) || get_ival(PS4_TOUCH)) block_rumble();\n"
     "    set_polar(POLAR_RS, 0, 0); stickize(POLAR_RX, POLAR_RY, 1);\n"
     "    if (get_rumble(RUMBLE_A) == TRUE) set_val(PS4_R2, On);\n}\n",
     {}},
};

TEST(ScriptCheck, ReadsTheLanguage) {
    for (const Case& c : kCases) {
        std::vector<std::string> got;
        for (const CheckProblem& p : CheckScript(c.script)) got.push_back(FormatProblem(p));
        EXPECT_EQ(got, c.expected) << c.what << "\n" << c.script;
    }
}

// A broken input costs little for each problem: the first kListedProblems in
// the script are listed, whichever pass found them, and the rest counted.
TEST(ScriptCheck, ListsTheFirstProblemsAndCountsTheRest) {
    // More opening brackets than the list can hold, so it is full before the first ']' is reached.
    const std::size_t n = kListedProblems + 500;
    const std::string text = "x;\n" + std::string(n, '(') + std::string(n, ']');
    const CheckReport report = CheckScriptReport(text);
    ASSERT_EQ(report.problems.size(), kListedProblems);
    EXPECT_EQ(FormatProblem(report.problems.front()), "1:1: 'x' is not declared");
    EXPECT_EQ(FormatProblem(report.problems[1]), "2:1: '(' is never closed");
    // The undeclared x takes the first slot, so the last slot holds bracket number kListedProblems
    // - 1, which is also its column. With a limit of 1,000 that would be 2:999.
    EXPECT_EQ(FormatProblem(report.problems.back()), "2:" + std::to_string(kListedProblems - 1) + ": '(' is never closed");
    // In all there is 1 undeclared name, n brackets never closed and n that close nothing, 2n + 1
    // problems. With a limit of 1,000, n would be 1,500, the total 3,001 and the unlisted rest
    // 2,001.
    EXPECT_EQ(report.unlisted, 2 * n + 1 - kListedProblems);
    EXPECT_EQ(CheckScript(text).size(), kListedProblems);
}

// A name is quoted to 60 characters, as every other message quotes input.
TEST(ScriptCheck, LongNamesAreCut) {
    const std::string name(100000, 'n');
    // One problem only: the length of the name must not bring further ones.
    const std::vector<CheckProblem> problems = CheckScript("main { " + name + " = 1; }");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].message, "'" + std::string(60, 'n') + "...' is not declared");
}

TEST(ScriptCheck, TokensKeepLinesAndColumns) {
    const std::string text = "int a; // note\r\n/* one\r\n two */ x = \"s\" + 'c' + 0x1F;\r\n";
    const Tokens t = Tokenize(text, /*keepComments=*/true);
    // Tokens carry offsets and not places; TokenPlaces turns an offset into a line and column. It
    // needs the text that was tokenized, as does k.in(text).
    TokenPlaces places(text, t.tokens);
    std::vector<std::string> got;
    for (const Token& k : t.tokens) {
        const Place p = places.At(k.offset);
        got.push_back(std::to_string(p.line) + ":" + std::to_string(p.column) + ":" + std::string(k.in(text)));
    }
    const std::vector<std::string> expected = {"1:1:int",    "1:5:a",     "1:6:;",    "1:8:// note", "2:1:/* one",
                                               "3:1: two */", "3:9:x",    "3:11:=",   "3:13:\"s\"",  "3:17:+",
                                               "3:19:'c'",    "3:23:+",   "3:25:0x1F", "3:29:;"};
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(t.problems.empty());
    EXPECT_FALSE(t.endsInComment);
    // Colouring one line at a time: a line that starts inside a comment.
    const std::string line = "still */ int b;";
    const Tokens inside = Tokenize(line, true, /*insideComment=*/true);
    ASSERT_EQ(inside.tokens.size(), 4u);
    EXPECT_EQ(inside.tokens[0].kind, TokenKind::Comment);
    EXPECT_EQ(TokenPlaces(line, inside.tokens).At(inside.tokens[1].offset).column, 10);
    // The other half of going line by line: this flag tells the caller that the next line starts
    // inside a comment.
    EXPECT_TRUE(Tokenize("/* open", true).endsInComment);
    // A high byte outside comments and strings is a character of its own.
    const std::string high = "\xC3\xA9 /* \xC3\xA9 */ x \"\xC3\xA9\" y";
    const Tokens highTokens = Tokenize(high, true);
    TokenPlaces highPlaces(high, highTokens.tokens);
    std::vector<int> columns;
    for (const Token& k : highTokens.tokens) columns.push_back(highPlaces.At(k.offset).column);
    // The two bytes outside are columns 1 and 2. In the comment the same character is one column,
    // so the comment runs from 4 to 10 and x stands at 12; the string runs from 14 to 16, which
    // puts y at 18.
    EXPECT_EQ(columns, (std::vector<int>{1, 2, 4, 12, 14, 18}));
}

// ---- Every generated script passes -------------------------------------------

::testing::AssertionResult Passes(const Settings& s, const std::string& what) {
    const GenerationResult r = Generate(s, kClock);
    if (!r.ok()) return ::testing::AssertionFailure() << what << ": no script: " << testing::DescribeMissing(r.missing);
    const std::vector<CheckProblem> problems = CheckScript(r.delivered());
    if (!problems.empty()) return ::testing::AssertionFailure() << what << ":\n" << Problems(problems);
    return ::testing::AssertionSuccess();
}

// The pointers lead into the list that SettingDescriptors() returns and are good only as long as
// that list is.
std::vector<const SettingDescriptor*> Switches() {
    std::vector<const SettingDescriptor*> out;
    for (const SettingDescriptor& d : SettingDescriptors())
        if (d.kind == Kind::Switch) out.push_back(&d);
    return out;
}

// Every switch set to `on`, with the controller and keys chosen.
Settings AllSwitches(bool on, bool xbox, bool keys) {
    Settings s;
    // The two controller switches and ledKey are left out of the loop, since `on` would otherwise
    // set both controllers alike and override `keys`. They are set afterwards from their own
    // parameters.
    for (const SettingDescriptor* d : Switches())
        if (d->name != "ledPS" && d->name != "ledXbox" && d->name != "ledKey") SetSwitch(s, d->name, on);
    SetSwitch(s, xbox ? "ledXbox" : "ledPS", true);
    SetSwitch(s, "ledKey", keys);
    return s;
}

TEST(ScriptCheck, DefaultsAndBothControllersPass) {
    EXPECT_TRUE(Passes(Settings{}, "defaults"));
    // Eight states: two controllers, keys on or off, and the other switches all on or all off. A
    // part of the script that is written for only one controller or only with keys is checked at
    // both ends.
    for (bool xbox : {false, true})
        for (bool keys : {false, true})
            for (bool on : {false, true}) {
                const std::string what = std::string(on ? "all on" : "all off") + (xbox ? ", Xbox" : ", PS") +
                                         (keys ? ", keys" : "");
                EXPECT_TRUE(Passes(AllSwitches(on, xbox, keys), what));
            }
}

TEST(ScriptCheck, EachSwitchAlonePasses) {
    for (const SettingDescriptor* d : Switches()) {
        // Starts from everything off, so a part that leans on a name declared only along with
        // another switch shows up as an undeclared name. Switches() lists the controllers and
        // ledKey too, so they also get their turn here.
        Settings alone = AllSwitches(false, false, false);
        SetSwitch(alone, d->name, true);
        EXPECT_TRUE(Passes(alone, std::string(d->name) + " alone"));
        // The second state goes through ClickSwitch from the defaults, where other switches may be
        // on, and so reaches combinations that the first does not.
        Settings flipped;
        ClickSwitch(flipped, d->name);
        EXPECT_TRUE(Passes(flipped, std::string(d->name) + " clicked from the defaults"));
    }
}

TEST(ScriptCheck, RandomStatesPass) {
    // The seed is fixed and the output of mt19937 is laid down by the standard, so the number in a
    // failure message leads to the same draws on the next run.
    std::mt19937 rng(18);
    for (int n = 0; n < 300; ++n) {
        const Settings s = testing::RandomState(rng);
        // Stops at the first state that fails; the others would mostly repeat the same problem.
        ASSERT_TRUE(Passes(s, "random state " + std::to_string(n)));
    }
}

using testing::Slurp;

TEST(ScriptCheck, GoldenCorpusPasses) {
    int scripts = 0;
    for (const auto& e : std::filesystem::directory_iterator(PADWRIGHT_GOLDEN_DIR)) {
        if (e.path().extension() != ".gpc") continue;
        ++scripts;
        const std::vector<CheckProblem> problems = CheckScript(Slurp(e.path()));
        EXPECT_TRUE(problems.empty()) << e.path().filename() << ":\n" << Problems(problems);
    }
    // Without this count, a folder that holds no .gpc file would let the test pass with nothing
    // checked.
    EXPECT_GT(scripts, 0);
}

TEST(ScriptCheck, EmptyBindingIsAnEmptyDefine) {
    Settings s;
    // The order matters: the paddle can be picked only while the Xbox list is in force, and going
    // back to PlayStation afterwards is what empties the binding.
    ClickSwitch(s, "ledXbox");
    ASSERT_TRUE(PickBindingEntry(s, "BComboBox1", "XB1_PL2"));
    ClickSwitch(s, "ledPS");  // the paddle has no place in the PS4 list
    const GenerationResult r = Generate(s, kClock);
    // Generate reports the gap itself, yet delivered() still holds text. That text is checked here
    // on purpose, whereas Passes turns back at this point.
    ASSERT_FALSE(r.ok());
    const std::vector<CheckProblem> problems = CheckScript(r.delivered());
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.front().message.find("has no value"), std::string::npos) << Problems(problems);
}

// ---- Mutations are reported at the right line ----------------------------------

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\r\n" : "") + lines[i];
    return out;
}

// Index of the first line holding `text` (from `from`); lines.size() if none.
std::size_t Find(const std::vector<std::string>& lines, std::string_view text, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos) return i;
    return lines.size();
}

// The line of the "}" that closes the block opened on line `open`.
std::size_t BlockEnd(const std::vector<std::string>& lines, std::size_t open) {
    for (std::size_t i = open + 1; i < lines.size(); ++i)
        if (lines[i].starts_with("}")) return i;
    return lines.size();
}

struct Mutation {
    const char* what;
    const char* anchor;    // the line the mutation starts from
    // DropBlock removes the anchor line up to and including its closing brace, DropLine the anchor
    // line alone, DropClosingBrace only the brace that ends the block, and Rename changes text on
    // the anchor line.
    enum { DropBlock, DropLine, DropClosingBrace, Rename } how;
    const char* from;      // for Rename: the text replaced on the anchor line
    const char* to;
    // A piece of that line, looked up after the change, because a mutation may shift the lines
    // behind it.
    const char* reported;  // the line expected to carry the problem
    const char* name;      // the name the problem mentions
};

// Each row must fit every script it is run on, as an anchor that is not found fails the test. Some
// anchors end in a blank or comma, as "define Ads " does, so that a longer name with the same
// start is not taken instead. Dropping a definition should be reported where the name is used;
// dropping a brace, where the block opens.
const Mutation kMutations[] = {
    {"drop the combo Boot", "combo Boot {", Mutation::DropBlock, "", "", "combo_run(Boot);", "'Boot'"},
    {"drop the combo Confirm", "combo Confirm {", Mutation::DropBlock, "", "", "combo_run(Confirm);", "'Confirm'"},
    {"drop the declaration of EditT", "int EditT;", Mutation::DropLine, "", "", "EditT", "'EditT'"},
    {"drop the define of Ads", "define Ads ", Mutation::DropLine, "", "", "get_ival(Ads)", "'Ads'"},
    {"drop the declaration of Position", "int Position,", Mutation::DropLine, "", "", "Position", "'Position'"},
    {"drop the closing brace of combo Boot", "combo Boot {", Mutation::DropClosingBrace, "", "", "combo Boot {",
     "'{'"},
    {"drop the closing brace of function Press", "function Press ", Mutation::DropClosingBrace, "", "",
     "function Press ", "'{'"},
    {"drop the closing brace of main", "main {", Mutation::DropClosingBrace, "", "", "main {", "'{'"},
    {"rename the function Press", "function Press ", Mutation::Rename, "Press", "Presses", "Press(", "'Press'"},
    {"rename a call of CenterMod", "CenterMod(", Mutation::Rename, "CenterMod(", "CentreMod(", "CentreMod(",
     "'CentreMod'"},
};

void ExpectMutationsReported(const Settings& s, const std::string& which) {
    const GenerationResult r = Generate(s, kClock);
    ASSERT_TRUE(r.ok());
    const std::vector<std::string> original = testing::Split(r.delivered());
    for (const Mutation& m : kMutations) {
        // Each mutation works on a fresh copy, so the problems of one never mix with those of
        // another.
        std::vector<std::string> lines = original;
        const std::size_t at = Find(lines, m.anchor);
        ASSERT_LT(at, lines.size()) << which << ": no line holds " << m.anchor;
        switch (m.how) {
            case Mutation::DropBlock:
                // The + 1 takes the closing brace along, as erase stops before its end: a block
                // from index 10 to 14 loses five lines.
                lines.erase(lines.begin() + at, lines.begin() + BlockEnd(lines, at) + 1);
                break;
            case Mutation::DropLine:
                lines.erase(lines.begin() + at);
                break;
            case Mutation::DropClosingBrace:
                lines.erase(lines.begin() + BlockEnd(lines, at));
                break;
            case Mutation::Rename:
                // Only the first match on the line is replaced, so other uses of the old name stay
                // and can clash with the new one.
                lines[at].replace(lines[at].find(m.from), std::string_view(m.from).size(), m.to);
                break;
        }
        // The first line that should carry the problem, searched after the
        // change (a renamed definition's calls are searched elsewhere).
        std::size_t expected = Find(lines, m.reported, m.how == Mutation::DropClosingBrace ? at : 0);
        // A renamed definition is not the line to report, so a match on it moves the search on to
        // the next one. The row for CentreMod is the exception: its reported text equals `to`, and
        // the renamed call is itself the problem. The string_view makes this a comparison of
        // characters and not of pointers.
        if (m.how == Mutation::Rename && expected == at && m.reported != std::string_view(m.to))
            expected = Find(lines, m.reported, at + 1);
        // After the erase, index `at` is the line that followed the dropped one, so an earlier
        // line that merely holds the same text is passed over.
        if (m.how == Mutation::DropLine) expected = Find(lines, m.reported, at);  // the first use after it
        ASSERT_LT(expected, lines.size()) << which << ", " << m.what;
        const std::vector<CheckProblem> problems = CheckScript(Join(lines));
        // One mutation can cause several problems, so it is enough that one of them has both the
        // line and the name. Indexes start at 0 and reported lines at 1, hence the + 1.
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const CheckProblem& p) {
            return p.line == static_cast<int>(expected) + 1 && p.message.find(m.name) != std::string::npos;
        });
        EXPECT_TRUE(found) << which << ", " << m.what << ": expected a problem naming " << m.name << " at line "
                           << expected + 1 << " (" << lines[expected] << "), got:\n"
                           << Problems(problems);
    }
}

TEST(ScriptCheck, MutationsAreReportedAtTheirLine) {
    ExpectMutationsReported(Settings{}, "defaults");
    // The same mutations on a script with the other controller and every optional part: the
    // anchors stand at other lines here, and the reports must follow them.
    ExpectMutationsReported(AllSwitches(true, true, true), "all on, Xbox, keys");
}

}  // namespace
}  // namespace padwright
