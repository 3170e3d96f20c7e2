// `padwright import` and share codes on the command line: exit statuses,
// what goes to standard output and error, and the round trip through files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "settings/model.h"
#include "support/test_support.h"

namespace padwright {
namespace {

namespace fs = std::filesystem;
using testing::Outcome;
using testing::ShellPath;

// Runs the built program through a shell inside a temporary folder and checks its exit status,
// standard output and standard error. Scripts come from testing::GeneratedText, from the golden
// folder or from the program itself, and Write saves them so that their paths can go on a command
// line. The output of one command is often the input of the next: what `import` prints is read
// back as a settings file, and what `share` prints is passed as a code. Status 0 means nothing to
// report, 1 means a result that comes with differences or notes, and 2 means the request was
// refused.
class ImportCommand : public testing::TempFolderTest {
protected:
    // `args` goes into the command line as it stands, so a caller must quote paths with ShellPath
    // first. `input` is quoted here and must be passed raw, as in file.string(). The default,
    // /dev/null, gives a command that reads standard input an immediate end of file instead of a
    // wait.
    Outcome Padwright(const std::string& args, const std::string& input = "/dev/null") {
        return testing::RunShell(ShellPath(PADWRIGHT_BINARY) + " " + args + " <" + ShellPath(input), dir);
    }
};

TEST_F(ImportCommand, AScriptComesBackAsSettingsAndClockThatGenerateItAgain) {
    Settings s;
    SetSwitch(s, "ledRapidFire", true);
    SetNumber(s, "sedtRapidHold", 250);
    // This apostrophe and the one in the date below make both the script's own text and the
    // suggested command line deal with a quote character.
    SetText(s, "edtLine1", "It's mine");
    const std::string script = testing::GeneratedText(s, {"11:04:09 PM", "it's 31/12"});
    const fs::path file = Write("old.gpc", script);

    // `import` without a file name reads standard input. Both ways must give the same settings and
    // the same one line on standard error, which names no file.
    for (const bool fromStdin : {false, true}) {
        SCOPED_TRACE(fromStdin ? "standard input" : "file");
        const Outcome r = fromStdin ? Padwright("import", file.string()) : Padwright("import " + ShellPath(file));
        ASSERT_EQ(r.status, 0) << r.err;
        // The clock texts as the shell takes them back.
        EXPECT_EQ(r.err, "padwright: generate it with --time '11:04:09 PM' --date 'it'\\''s 31/12'\n");
        const fs::path back = Write("back.json", r.out);
        // The suggestion is passed on exactly as printed: the text from "--time" up to, but
        // without, the final line feed (hence the - 1). The shell then turns 'it'\''s 31/12' back
        // into it's 31/12, so this fails if the program quotes its own hint wrongly.
        const Outcome again = testing::RunShell(ShellPath(PADWRIGHT_BINARY) + " generate --settings " + ShellPath(back) + " " +
                                                    r.err.substr(r.err.find("--time"), r.err.size() - r.err.find("--time") - 1),
                                                dir);
        ASSERT_EQ(again.status, 0) << again.err;
        // Equal byte for byte, so a setting or clock text lost on the way through import shows up
        // here.
        EXPECT_EQ(again.out, script);
    }
}

TEST_F(ImportCommand, EditedScriptsNameTheirLinesAndOtherFilesAreRefused) {
    std::string script = testing::GeneratedText(Settings{}, {"10:11:12", "2026-12-14"});
    const std::size_t fire = script.find("define Fire");
    ASSERT_NE(fire, std::string::npos);
    const int fireLine = 1 + static_cast<int>(std::count(script.begin(), script.begin() + fire, '\n'));
    script.insert(fire, "int Extra;\r\n");
    const fs::path edited = Write("edited.gpc", script);
    const Outcome r = Padwright("import " + ShellPath(edited));
    // Status 1, not 2: the script was recognised and its settings printed, but one line could not
    // be explained.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(edited.string() + ":" + std::to_string(fireLine) + ": not accounted for: int Extra;\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("\"ledPS\": true"), std::string::npos) << "the closest state is still printed";

    const Outcome foreign = Padwright("import " + ShellPath(Write("notes.txt", "shopping list\nmilk\n")));
    EXPECT_EQ(foreign.status, 2);
    EXPECT_TRUE(foreign.out.empty());
    // A refusal is a single line, however many lines the refused file has.
    EXPECT_EQ(std::count(foreign.err.begin(), foreign.err.end(), '\n'), 1) << foreign.err;
    EXPECT_NE(foreign.err.find("not a script that Padwright wrote"), std::string::npos) << foreign.err;

    // Two operands and a missing file end with the same status as a foreign file, as no settings
    // can be read in these cases.
    EXPECT_EQ(Padwright("import a b").status, 2);
    EXPECT_EQ(Padwright("import " + ShellPath(dir / "missing.gpc")).status, 2);
}

// However many lines are foreign, the report names the first 1,000 in the
// order of the file and counts the rest.
TEST_F(ImportCommand, TheReportOfLinesNotAccountedForIsBounded) {
    const std::string script = testing::GeneratedText(Settings{}, {"10:11:12", "2026-12-14"});
    // The cut falls just behind the creation line; + 2 steps over its "\r\n", so the foreign lines
    // start on a line of their own and the creation line stays whole.
    const std::size_t cut = script.find("\r\n", script.find("You Created This Script At")) + 2;
    std::string foreign;
    for (int i = 1; i <= 5000; ++i) foreign += "int Mine" + std::to_string(i) + ";\r\n";
    const fs::path file = Write("long.gpc", script.substr(0, cut) + foreign + script.substr(cut));
    const Outcome r = Padwright("import " + ShellPath(file));
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> lines = testing::Split(r.err, "\n");
    // An ASSERT, because the checks below index up to lines[1001] and would read past the end of a
    // shorter report.
    ASSERT_EQ(lines.size(), 1000u + 3u) << r.err.substr(0, 2000);  // and the count, the clock, the empty piece
    const int first = 1 + static_cast<int>(std::count(script.begin(), script.begin() + cut, '\n'));
    EXPECT_EQ(lines[0], file.string() + ":" + std::to_string(first) + ": not accounted for: int Mine1;");
    EXPECT_EQ(lines[999], file.string() + ":" + std::to_string(first + 999) + ": not accounted for: int Mine1000;");
    // 5000 foreign lines less the 1000 named leave 4000.
    EXPECT_EQ(lines[1000], file.string() + ": and 4000 more lines not accounted for");
    EXPECT_TRUE(lines[1001].starts_with("padwright: generate it with --time '10:11:12'")) << lines[1001];
}

// What an editor did is set aside in one line; clock texts no typed one
// could be are named escaped, and no --time or --date is suggested.
TEST_F(ImportCommand, EditorEditsAreOneLineAndForeignClockTextsAreNamedNotSuggested) {
    Settings s;
    // A switch set by hand lets the checks on standard output show that the settings were read in
    // spite of the edits.
    SetSwitch(s, "ledDynamicAA", true);
    std::string script = testing::GeneratedText(s, {"10:11:12", "2026-12-14"});
    std::string tabs;
    // Each line gets a tab in front and a bare line feed behind, so the whole script differs in
    // blanks and line ends but in no other text.
    for (std::string_view line : testing::Split(script)) tabs += "\t" + std::string(line) + "\n";
    const Outcome edited = Padwright("import " + ShellPath(Write("tabs.gpc", tabs)));
    // Edits to blanks alone still give status 1, although every setting was read and the clock is
    // suggested as usual.
    EXPECT_EQ(edited.status, 1);
    EXPECT_EQ(edited.err, (dir / "tabs.gpc").string() +
                              ": the blanks and the line ends differ from Padwright's; the settings were read\n"
                              "padwright: generate it with --time '10:11:12' --date '2026-12-14'\n");
    EXPECT_NE(edited.out.find("\"ledDynamicAA\": true"), std::string::npos);

    // The time holds an escape sequence that sets a terminal's title, and the date starts with
    // U+202E, which reverses the direction of text. The date literal is split in two because a hex
    // escape takes in as many hex digits as follow, so "\xae2026" would be read as one character.
    const std::string raw = testing::GeneratedText(s, {"\x1b]0;pwned\x07", "\xe2\x80\xae" "2026"});
    const Outcome hostile = Padwright("import " + ShellPath(Write("shared.gpc", raw)));
    EXPECT_EQ(hostile.status, 1);
    // The whole of standard error is compared: one line, with the control bytes written out as
    // \x1b and \x07, so that printing the message cannot drive the terminal.
    EXPECT_EQ(hostile.err, (dir / "shared.gpc").string() +
                               ": the creation line's time \"\\x1b]0;pwned\\x07\" holds a control character; no "
                               "--time or --date is suggested\n");
    EXPECT_NE(hostile.out.find("\"ledDynamicAA\": true"), std::string::npos);

    // A lone CR cuts the creation line: no clock is read, and none is made up.
    const std::string cut = testing::GeneratedText(s, {"10:11:12", "31/12\r2026"});
    const Outcome headless = Padwright("import " + ShellPath(Write("cut.gpc", cut)));
    EXPECT_EQ(headless.status, 1);
    EXPECT_NE(headless.err.find("cut.gpc: the script has no creation line; no --time or --date is suggested\n"),
              std::string::npos)
        << headless.err;
    EXPECT_EQ(headless.err.find("generate it with"), std::string::npos) << headless.err;
}

// The settings file printed is the one reading it leaves as it stands.
TEST_F(ImportCommand, ThePrintedSettingsFileReadsBackAsItStands) {
    for (const fs::directory_entry& e : fs::directory_iterator(PADWRIGHT_GOLDEN_DIR)) {
        if (e.path().extension() != ".gpc") continue;
        SCOPED_TRACE(e.path().filename().string());
        const Outcome r = Padwright("import " + ShellPath(e.path()));
        ASSERT_EQ(r.status, 0) << r.err;
        // Import's output goes through `settings` once more. Equal text shows that import already
        // writes each value in the form in which the program itself would print it.
        const Outcome reread = Padwright("settings --settings " + ShellPath(Write("read.json", r.out)));
        EXPECT_EQ(reread.out, r.out);
    }
}

TEST_F(ImportCommand, HelpIsPrinted) {
    for (const char* help : {"import --help", "import -h"}) {
        const Outcome r = Padwright(help);
        EXPECT_EQ(r.status, 0) << help << ": " << r.err;
        EXPECT_NE(r.out.find("usage: padwright"), std::string::npos) << help;
    }
}

// The comparison with 50 below relies on that being the value sedtDropShotWait has when it is not
// set: putting it back after the code must give the same share code as never having touched it.
TEST_F(ImportCommand, ShareCodesStandForTheirSettingsWhereverSettingsAreGiven) {
    const Outcome share = Padwright("share --set ledDropShot=true --set sedtDropShotWait=300");
    ASSERT_EQ(share.status, 0) << share.err;
    ASSERT_TRUE(share.out.ends_with("\n"));
    // `share` prints the code and a line feed; the line feed must go, or it would end the command
    // line that the code is put into.
    const std::string code = share.out.substr(0, share.out.size() - 1);

    const Outcome bySettings = Padwright("settings --set ledDropShot=true --set sedtDropShotWait=300");
    const Outcome byCode = Padwright("settings --code " + code);
    ASSERT_EQ(byCode.status, 0) << byCode.err;
    EXPECT_EQ(byCode.out, bySettings.out);
    // --set applies after the code, as after a settings file.
    EXPECT_EQ(Padwright("share --code " + code + " --set sedtDropShotWait=50").out,
              Padwright("share --set ledDropShot=true").out);
    // Time and date are fixed on both command lines, so the two scripts can differ only through
    // their settings.
    const Outcome generated = Padwright("generate --time 1 --date 2 --code " + code);
    EXPECT_EQ(generated.status, 0) << generated.err;
    EXPECT_EQ(generated.out, Padwright("generate --time 1 --date 2 --set ledDropShot=true --set sedtDropShotWait=300").out);

    std::string damaged = code;
    // Swaps one character for another that is sure to differ: 'A' becomes 'B' and anything else
    // becomes 'A'. Writing a fixed letter would leave a code that already had it there undamaged.
    damaged[3] = damaged[3] == 'A' ? 'B' : 'A';
    const Outcome refused = Padwright("generate --code " + damaged);
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.out.empty());
    EXPECT_NE(refused.err.find("the share code fails its check"), std::string::npos) << refused.err;

    // x.json is never written here, so the message must come from the clash of the two options and
    // not from a file that cannot be read.
    const Outcome both = Padwright("share --code " + code + " --settings x.json");
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("--settings and --code both give the settings"), std::string::npos) << both.err;
}

TEST_F(ImportCommand, TakeCopiesChosenPagesOfAnotherSetup) {
    const fs::path mine = Write("mine.json", Padwright("settings --set sedtPolarRadius=30 --set ledDropShot=true").out);
    // One setting for each outcome: rapid fire is on a page that is not taken, polar assist and
    // the first button are on pages that are.
    std::string code = Padwright("share --set ledRapidFire=true --set ledPolarAssist=true --set BComboBox1=PS4_L1").out;
    code.pop_back();
    const fs::path friendFile = Write("friend.json", Padwright("settings --code " + code).out);
    const fs::path script = Write("friend.gpc", Padwright("generate --time 1 --date 2 --code " + code).out);

    // The same pages of the same setup as a code, a settings file and a script.
    const std::string expected =
        Padwright("settings --settings " + ShellPath(mine) + " --set ledPolarAssist=true --set sedtPolarRadius=15 "
                  "--set BComboBox1=PS4_L1").out;
    // The code needs no quoting, the two paths do; all three go into the command line as they
    // stand.
    for (const std::string& setup : {code, ShellPath(friendFile), ShellPath(script)}) {
        SCOPED_TRACE(setup);
        // The page names are quoted for the blank in "aim assist", which is written in lower case
        // here and in capitals by `diff`: case does not matter.
        const Outcome taken = Padwright("settings --settings " + ShellPath(mine) + " --take " + setup +
                                        " --pages 'BUTTONS,aim assist'");
        ASSERT_EQ(taken.status, 0) << taken.err;
        EXPECT_EQ(taken.out, expected);
        EXPECT_EQ(taken.err, "");
    }
    // Every page without --pages; --set still comes last.
    EXPECT_EQ(Padwright("settings --settings " + ShellPath(mine) + " --take " + ShellPath(friendFile) +
                        " --set ledDropShot=true").out,
              Padwright("settings --code " + code + " --set ledDropShot=true").out);

    // A button the work's controller has not is left, and said so.
    const std::string xbox = Padwright("share --set ledXbox=true --set BComboBox2=XB1_PR2 --set BComboBox1=XB1_LB").out;
    // There is no --settings, so the work is the defaults, with a PlayStation controller. XB1_LB
    // becomes PS4_L1, XB1_PR2 has no counterpart and leaves PS4_L2 in place, and ledPS stays on
    // because only BUTTONS is taken.
    const Outcome paddle = Padwright("settings --take " + xbox.substr(0, xbox.size() - 1) + " --pages BUTTONS");
    ASSERT_EQ(paddle.status, 0) << paddle.err;
    EXPECT_NE(paddle.out.find("\"BComboBox1\": \"PS4_L1\""), std::string::npos);
    EXPECT_NE(paddle.out.find("\"BComboBox2\": \"PS4_L2\""), std::string::npos);
    EXPECT_NE(paddle.out.find("\"ledPS\": true"), std::string::npos);
    EXPECT_EQ(paddle.err, "padwright: not taken: ADS (BUTTONS): XB1_PR2 has no PlayStation button at its place; left as it was\n");

    // The last two rows show both readings of a setup: gone.json is looked for as a file, while
    // 2AAAAAA is read as a code and fails its check.
    for (const auto& [args, message] : std::vector<std::pair<std::string, std::string>>{
             {"settings --take " + ShellPath(friendFile) + " --pages BUTTONS,NOPE", "--pages: \"NOPE\" is no page"},
             {"settings --pages BUTTONS", "--pages chooses pages of --take SETUP"},
             {"settings --take " + ShellPath(dir / "gone.json"), "gone.json: no such file"},
             {"settings --take 2AAAAAA", "the share code fails its check"}}) {
        const Outcome refused = Padwright(args);
        EXPECT_EQ(refused.status, 2) << args;
        EXPECT_TRUE(refused.out.empty()) << args;
        EXPECT_NE(refused.err.find(message), std::string::npos) << args << ": " << refused.err;
    }
}

TEST_F(ImportCommand, DiffSaysWhatTheSecondSetupChangesPageByPage) {
    const fs::path mine = Write("mine.json", Padwright("settings --set sedtPolarRadius=12").out);
    std::string code = Padwright("share --set ledPolarAssist=true --set sedtPolarRadius=20 --set ledXbox=true").out;
    code.pop_back();
    const fs::path script = Write("theirs.gpc", Padwright("generate --time 1 --date 2 --code " + code).out);
    // One line for each page that differs, with the differences on it parted by semicolons. A
    // switch says only "on", a number gives the old value, an arrow (the UTF-8 bytes e2 86 92) and
    // the new one.
    const std::string expected =
        "MENU SYSTEM: Controller PlayStation \xe2\x86\x92 Xbox\n"
        "AIM ASSIST: 1.Polar Aim Assist on; ADS RADIUS 12 \xe2\x86\x92 20\n";
    for (const std::string& theirs : {code, ShellPath(script)}) {
        const Outcome diff = Padwright("diff " + ShellPath(mine) + " " + theirs);
        // The statuses are those of the Unix diff: 0 for no difference, 1 for differences, 2 for
        // trouble.
        EXPECT_EQ(diff.status, 1) << diff.err;
        EXPECT_EQ(diff.out, expected);
    }
    const Outcome same = Padwright("diff " + ShellPath(mine) + " " + ShellPath(mine));
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, "");
    const Outcome wrong = Padwright("diff " + ShellPath(mine));
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("diff takes two setups"), std::string::npos);
    // A file that is no setup must give 2 and not 1, or a caller would take it for a difference.
    const Outcome notes = Padwright("diff " + ShellPath(mine) + " " + ShellPath(Write("notes.txt", "milk\n")));
    EXPECT_EQ(notes.status, 2);
    EXPECT_TRUE(notes.out.empty());
}

}  // namespace
}  // namespace padwright
