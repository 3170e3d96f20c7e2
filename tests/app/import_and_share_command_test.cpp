// `padwright import` and share codes on the command line: exit statuses,
// what goes to standard output and error, and the round trip through files.
#include <gtest/gtest.h>

#include <string>

#include "settings/model.h"
#include "support/test_support.h"

namespace padwright {
namespace {

namespace fs = std::filesystem;
using testing::Outcome;
using testing::ShellPath;

// These tests run the program in a temporary folder and feed what one command prints into the
// next, so that import, share, settings and generate are checked against each other. An import
// prints settings on standard output and the clock options on standard error, and together they
// must generate the first script again. A share code must act like the --set options it was made
// from. Exit status 1 marks a script read with leftovers, and 2 a refusal.
class ImportCommand : public testing::TempFolderTest {
protected:
    Outcome Padwright(const std::string& args, const std::string& input = "/dev/null") {
        return testing::RunShell(ShellPath(PADWRIGHT_BINARY) + " " + args + " <" + ShellPath(input), dir);
    }
};

TEST_F(ImportCommand, AScriptComesBackAsSettingsAndClockThatGenerateItAgain) {
    Settings s;
    // The values are chosen to differ from plain text and to be hard to quote: the apostrophes in
    // the title line and in the date must survive the script, the JSON and the shell.
    SetSwitch(s, "ledRapidFire", true);
    SetNumber(s, "sedtRapidHold", 250);
    SetText(s, "edtLine1", "It's mine");
    const std::string script = testing::GeneratedText(s, {"11:04:09 PM", "it's 31/12"});
    const fs::path file = Write("old.gpc", script);

    // The same script is read once by name and once from standard input, with the same results
    // expected from both.
    for (const bool fromStdin : {false, true}) {
        SCOPED_TRACE(fromStdin ? "standard input" : "file");
        const Outcome r = fromStdin ? Padwright("import", file.string()) : Padwright("import " + ShellPath(file));
        ASSERT_EQ(r.status, 0) << r.err;
        // The clock texts as the shell takes them back.
        EXPECT_EQ(r.err, "padwright: generate it with --time '11:04:09 PM' --date 'it'\\''s 31/12'\n");
        const fs::path back = Write("back.json", r.out);
        // The program's own advice is pasted into the next command. The piece starts at "--time",
        // and its length is one less than what remains, which drops the closing line feed that
        // would end the shell command early.
        const Outcome again = testing::RunShell(ShellPath(PADWRIGHT_BINARY) + " generate --settings " + ShellPath(back) + " " +
                                                    r.err.substr(r.err.find("--time"), r.err.size() - r.err.find("--time") - 1),
                                                dir);
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.out, script);
    }
}

TEST_F(ImportCommand, EditedScriptsNameTheirLinesAndOtherFilesAreRefused) {
    std::string script = testing::GeneratedText(Settings{}, {"10:11:12", "2026-12-14"});
    const std::size_t fire = script.find("define Fire");
    ASSERT_NE(fire, std::string::npos);
    // The line number is one more than the line feeds before the place. The inserted line takes
    // over that number and pushes the define down by one, so the message must name exactly this
    // line.
    const int fireLine = 1 + static_cast<int>(std::count(script.begin(), script.begin() + fire, '\n'));
    script.insert(fire, "int Extra;\r\n");
    const fs::path edited = Write("edited.gpc", script);
    const Outcome r = Padwright("import " + ShellPath(edited));
    // A script that is recognised but has a line left over gives 1, and the settings are still
    // printed.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(edited.string() + ":" + std::to_string(fireLine) + ": not accounted for: int Extra;\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("\"ledPS\": true"), std::string::npos) << "the closest state is still printed";

    const Outcome foreign = Padwright("import " + ShellPath(Write("notes.txt", "shopping list\nmilk\n")));
    EXPECT_EQ(foreign.status, 2);
    EXPECT_TRUE(foreign.out.empty());
    // Exactly one line feed means that the refusal is a single line, although the file had two.
    EXPECT_EQ(std::count(foreign.err.begin(), foreign.err.end(), '\n'), 1) << foreign.err;
    EXPECT_NE(foreign.err.find("not a script that Padwright wrote"), std::string::npos) << foreign.err;

    EXPECT_EQ(Padwright("import a b").status, 2);
    EXPECT_EQ(Padwright("import " + ShellPath(dir / "missing.gpc")).status, 2);
}

TEST_F(ImportCommand, ShareCodesStandForTheirSettingsWhereverSettingsAreGiven) {
    const Outcome share = Padwright("share --set ledDropShot=true --set sedtDropShotWait=300");
    ASSERT_EQ(share.status, 0) << share.err;
    ASSERT_TRUE(share.out.ends_with("\n"));
    // The code is everything before the line feed, which would otherwise break the commands it is
    // pasted into.
    const std::string code = share.out.substr(0, share.out.size() - 1);

    // The same options without a code give the reference output for the code.
    const Outcome bySettings = Padwright("settings --set ledDropShot=true --set sedtDropShotWait=300");
    const Outcome byCode = Padwright("settings --code " + code);
    ASSERT_EQ(byCode.status, 0) << byCode.err;
    EXPECT_EQ(byCode.out, bySettings.out);
    // --set applies after the code, as after a settings file.
    EXPECT_EQ(Padwright("share --code " + code + " --set sedtDropShotWait=50").out,
              Padwright("share --set ledDropShot=true").out);
    const Outcome generated = Padwright("generate --time 1 --date 2 --code " + code);
    EXPECT_EQ(generated.status, 0) << generated.err;
    EXPECT_EQ(generated.out, Padwright("generate --time 1 --date 2 --set ledDropShot=true --set sedtDropShotWait=300").out);

    std::string damaged = code;
    // The fourth character becomes A, or B if it was A already, so the code is sure to differ from
    // the valid one.
    damaged[3] = damaged[3] == 'A' ? 'B' : 'A';
    const Outcome refused = Padwright("generate --code " + damaged);
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.out.empty());
    EXPECT_NE(refused.err.find("the share code fails its check"), std::string::npos) << refused.err;

    // No x.json is written in this test, but the message must be about the two options given
    // together.
    const Outcome both = Padwright("share --code " + code + " --settings x.json");
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("--settings and --code both give the settings"), std::string::npos) << both.err;
}

}  // namespace
}  // namespace padwright
