// The command line, run as a program: output bytes, exit status, messages.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "document/messages.h"
#include "generator/frame.h"
#include "settings/model.h"
#include "support/test_support.h"
#include "settings/settings_file.h"

namespace padwright {
namespace {

namespace fs = std::filesystem;

using testing::Outcome;
using testing::Slurp;

// Runs the built program through a shell and compares its output, messages and exit status with
// what the same settings give inside the test process. Scripts are checked against GeneratedText
// for a Settings object changed in the same way, with kFixedClock fixing the time and date so that
// they can match byte for byte. Later tests cover how a lone argument becomes a profile to open
// and what happens when Qt's window library or a display is missing. The SettingsFile tests at the
// end start no process and call the settings reader directly.
class CommandLine : public testing::TempFolderTest {
protected:
    // Runs the program with arguments already quoted for the shell.
    Outcome Padwright(const std::string& args) {
        // With /dev/null as its input, a command that reads standard input meets the end at once
        // and does not wait on a terminal.
        return testing::RunShell(std::string("'") + PADWRIGHT_BINARY + "' " + args + " </dev/null", dir);
    }
};

// Must stay equal to the pair {"10:11:12", "2026-12-14"} given to GeneratedText in the tests
// below, or the scripts differ in their clock texts.
const char* kFixedClock = "--time 10:11:12 --date 2026-12-14";

// Besides the comparison with GeneratedText, the line ends, the encoding of the bar and the
// missing final line end are checked by themselves, so a change that reached both sides of the
// comparison would still be noticed.
TEST_F(CommandLine, GenerateWritesTheDeliveredTextExactly) {
    const Outcome r = Padwright(std::string("generate ") + kFixedClock);
    ASSERT_EQ(r.status, 0) << r.err;
    Settings s;
    EXPECT_EQ(r.out, testing::GeneratedText(s, {"10:11:12", "2026-12-14"}));
    EXPECT_NE(r.out.find("\r\n"), std::string::npos);
    EXPECT_NE(r.out.find("\xC2\xA6"), std::string::npos);  // the broken bar as UTF-8
    EXPECT_FALSE(r.out.ends_with("\n"));
    EXPECT_TRUE(r.err.empty());
}

// --trace puts each line after the place in the code that wrote it; the
// script's lines themselves are the same.
TEST_F(CommandLine, TraceNamesThePlaceOfEveryLine) {
    const Outcome plain = Padwright(std::string("generate ") + kFixedClock);
    const Outcome traced = Padwright(std::string("generate --trace ") + kFixedClock);
    ASSERT_EQ(traced.status, 0) << traced.err;
    const std::vector<std::string> lines = testing::Split(plain.out), rows = testing::Split(traced.out, "\n");
    // The trace ends with a line end, which leaves one empty piece after the last row; the script
    // has none, hence the + 1. The loop runs over the script's lines and so never looks at that
    // piece.
    ASSERT_EQ(rows.size(), lines.size() + 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The first " | " is the separator, so a bar inside the script's own line does no harm.
        // Adding 3 skips the blank, the bar and the blank.
        const std::size_t bar = rows[i].find(" | ");
        ASSERT_NE(bar, std::string::npos) << rows[i];
        EXPECT_TRUE(rows[i].starts_with("src/generator/")) << rows[i];
        EXPECT_EQ(rows[i].substr(bar + 3), lines[i]);
    }
}

// A binding with no button is refused in the player's words, as the window
// and the preview word it, never by its field name.
TEST_F(CommandLine, AMissingButtonIsWordedAsTheWindowWordsIt) {
    const Outcome r = Padwright(std::string("generate --set BComboBox1=null ") + kFixedClock);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    // The expected text comes from Refusal, the function that words missing buttons, so this test
    // follows any change of wording. The program puts its name before each line that is not empty.
    std::vector<MissingBinding> missing = {{"BComboBox1", "Fire:", "BUTTONS"}};
    std::string expected;
    for (const std::string& line : testing::Split(Refusal(missing).text, "\n"))
        if (!line.empty()) expected += "padwright: " + line + "\n";
    // Compared whole: no usage text or other message may stand beside the refusal.
    EXPECT_EQ(r.err, expected);
    EXPECT_EQ(r.err.find("BComboBox1"), std::string::npos) << r.err;
}

// XB1_RT can be chosen only together with ledXbox=true; BadInputExitsTwoWithOneLinePerProblem
// expects the same choice to be refused under the defaults. With --output the script goes to the
// file and standard output stays empty.
TEST_F(CommandLine, SetAppliesControlsWithTheirRules) {
    const Outcome r = Padwright(std::string("generate ") + kFixedClock +
                            " --set ledXbox=true --set BComboBox1=XB1_RT --set ComboBox88=XB1_A"
                            " --output '" + (dir / "script.gpc").string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.empty());
    Settings s;
    // BComboBox1 is not picked here, so the comparison also asks that XB1_RT on the command line
    // gives the same script as switching to ledXbox alone.
    ClickSwitch(s, "ledXbox");
    ASSERT_TRUE(PickBindingEntry(s, "ComboBox88", "XB1_A"));  // a repeater pick sets DropShotPress
    EXPECT_EQ(Slurp(dir / "script.gpc"), testing::GeneratedText(s, {"10:11:12", "2026-12-14"}));
}

// The file by hand names a few settings; `settings` prints the full set that results. Both must
// lead to the same script, so nothing that matters to the generator may be lost or changed on the
// way through the printed form.
TEST_F(CommandLine, SettingsFileReadsBackToTheSameScript) {
    const fs::path file = Write("in.json", R"({
        "ledKey": true, "ledXbox": true, "ComboBox10": "KEY_SPACE", "ledDropShot": true,
        "ledDropshotToggle": true, "sedtDropShotWait": 70, "edtLine1": "Night Owl",
        "cboSaverType": "Text Scroll", "ledScreenSaver": true, "OnByDefault10": true,
        "cyAdvLed5": true, "ledPolarAssist": false })");
    const Outcome settings = Padwright("settings --settings '" + file.string() + "'");
    ASSERT_EQ(settings.status, 0) << settings.err;
    const fs::path dumped = Write("dumped.json", settings.out);
    const Outcome a = Padwright(std::string("generate ") + kFixedClock + " --settings '" + file.string() + "'");
    const Outcome b = Padwright(std::string("generate ") + kFixedClock + " --settings '" + dumped.string() + "'");
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(a.out, b.out);
    // ledPS false was never written by hand: the pair rule set it.
    EXPECT_NE(settings.out.find("\"ledPS\": false"), std::string::npos);
    // The file says "KEY_SPACE" and the output "KEY_SPACE " with a blank at the end: an entry is
    // found without its final blank but written back as the list spells it.
    EXPECT_NE(settings.out.find("\"ComboBox10\": \"KEY_SPACE \""), std::string::npos);
    EXPECT_NE(settings.out.find("\"ledPolarAssist\": false"), std::string::npos);
    // This name is not in the file, so its value comes from the defaults or the rules, and
    // ledPolarAssist being false does not turn it off.
    EXPECT_NE(settings.out.find("\"ledZIBPolar\": true"), std::string::npos);
}

TEST_F(CommandLine, SettingsListsEverySettingAndTheBindingsTheGeneratorReads) {
    const Outcome r = Padwright("settings");
    ASSERT_EQ(r.status, 0) << r.err;
    // The name is searched with both quotes and the colon. Otherwise ComboBox1 would also be found
    // inside BComboBox1 or ComboBox10.
    for (const auto& d : SettingDescriptors())
        EXPECT_NE(r.out.find("\"" + std::string(d.name) + "\":"), std::string::npos) << d.name;
    // Compares two truth values, so it fails in both directions: a binding the generator reads but
    // the output lacks, and one that is listed without being read.
    for (const auto& b : BindingDescriptors())
        EXPECT_EQ(r.out.find("\"" + std::string(b.name) + "\":") != std::string::npos, IsReadByGenerator(b))
            << b.name;
}

TEST_F(CommandLine, BadInputExitsTwoWithOneLinePerProblem) {
    const fs::path existing = Write("keep.gpc", "old contents");
    struct Case {
        std::string args;
        std::string expected;  // part of the message
    };
    // Each case is a single mistake on top of the defaults, under which neither KEY_W nor XB1_RT
    // is in the list of BComboBox1. Values with blanks or double quotes carry single quotes for
    // the shell. BComboBox1=null is itself a legal setting and fails only when a script is asked
    // for, which is why its message has the player's words and not the field name.
    const Case cases[] = {
        {"--set ledNope=true", "ledNope: unknown name"},
        {"--set ledDropShot=3", "ledDropShot: wants true/false"},
        {"--set sedtDropShotWait=30", "sedtDropShotWait: 30 is below 40"},
        {"--set sedtDropShotWait=55.5", "sedtDropShotWait: wants an integer"},
        {"--set edtLine1=ABCDEFGHIJKLMNOPQR", "edtLine1: has 18 characters"},
        {"--set 'edtLine1=say \"hi\"'", "edtLine1: holds a double quote"},
        {"--set 'cboSaverType=Fireworks'", "cboSaverType: \"Fireworks\" is not one of its entries (Symbol Bouncer, Text Scroll, Snow Effect, Pipe Flow)"},
        {"--set BComboBox1=KEY_W", "BComboBox1: \"KEY_W\" is not in its current list"},
        {"--set BComboBox1=XB1_RT", "BComboBox1: \"XB1_RT\" is not in its current list"},
        {"--set ledPS=false", "exactly one of ledPS and ledXbox must be true"},
        {"--set ledOledMenu=false", "ledOledMenu: is always on"},
        {"--set BComboBox1=null", "padwright: \"Fire:\" (BUTTONS): no button chosen\n"},
        {"--settings '" + (dir / "missing.json").string() + "'", "cannot read the settings file"},
        {"--bogus", "unknown option '--bogus'"},
    };
    for (const Case& c : cases) {
        const Outcome r = Padwright(std::string("generate ") + c.args + " --output '" + existing.string() + "'");
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.args << "\n" << r.err;
        // Every case names this file as output, so its old text shows that the refusal comes
        // before the file is opened for writing.
        EXPECT_EQ(Slurp(existing), "old contents") << c.args;
    }
}

// A syntax error is reported with the place where reading broke off. In a file that parses,
// problems are collected, and one run has to name them all, so that a user can mend the file in
// one go.
TEST_F(CommandLine, SettingsFileProblemsAreAllReported) {
    // On the third line two blanks, `"ledPS"` and a blank take 10 columns, so `false` starts in
    // column 11, where the colon should be.
    const fs::path broken = Write("broken.json", "{\n  \"ledKey\": true,\n  \"ledPS\" false\n}");
    Outcome r = Padwright("settings --settings '" + broken.string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("the settings file is broken at line 3, column 11: false stands where a colon"),
              std::string::npos)
        << r.err;

    // Four independent problems in one file: both switches of the pair are true, a number is above
    // its range, "Fire" is no setting's name, and a number stands where a string is wanted.
    const fs::path bad = Write("bad.json",
                               R"({"ledPS": true, "ledXbox": true, "sedtTimeout": 9, "Fire": "PS4_R2",)"
                               R"( "edtLine2": 5})");
    r = Padwright("settings --settings '" + bad.string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("ledPS, ledXbox: exactly one"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("sedtTimeout: 9 is above 3"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Fire: unknown name"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("edtLine2: wants a string"), std::string::npos) << r.err;

    // Valid JSON, but an array has no names to look settings up by.
    const fs::path notObject = Write("array.json", "[1, 2]");
    r = Padwright("settings --settings '" + notObject.string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("must hold a JSON object"), std::string::npos) << r.err;
}

// `padwright FILE` opens FILE in the window, as a file manager starts the
// program; commands and options keep their meaning, so a name is a profile
// only when it is neither and names a file or ends in ".json".
TEST_F(CommandLine, LoneFileArgumentIsAProfileToOpen) {
    // One file has an ordinary name and the other the name of a command. mine.json is left out on
    // purpose, so that its cases rest on the ending alone.
    Write("mine.profile", "{}");
    Write("check", "{}");
    fs::create_directory(dir / "folder");
    struct Case {
        std::vector<std::string> args;
        bool opens;
    };
    // The ending counts in any case of letters, but needs its dot: "json" opens nothing. Any
    // existing path is enough, even a folder, while "mine.txt" neither exists nor ends in .json. A
    // leading dash makes "-x.json" an option, and a second argument rules out a profile
    // altogether.
    const Case cases[] = {
        {{}, false},
        {{"mine.json"}, true},  // not there yet: the window says so
        {{"Mine.JSON"}, true},
        {{"mine.profile"}, true},
        {{(dir / "mine.profile").string()}, true},
        {{"folder"}, true},
        {{"mine.txt"}, false},
        {{"json"}, false},
        {{"check"}, false},  // a command, though a file has its name
        {{"generate"}, false},
        {{"settings"}, false},
        {{"help"}, false},
        {{"--help"}, false},
        {{"--version"}, false},
        {{"-x.json"}, false},
        {{"--settings=mine.json"}, false},
        {{""}, false},
        {{"mine.json", "mine.profile"}, false},
        {{"generate", "mine.json"}, false},
        {{"mine.profile", "--set"}, false},
    };
    const fs::path before = fs::current_path();
    // Names such as "mine.profile" are looked up from the current folder, which belongs to the
    // whole test process. The loop therefore uses EXPECT and not ASSERT, which would return early
    // and skip the line that restores it.
    fs::current_path(dir);
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "padwright");
        // The pointers refer to the strings in `args`, so they are taken after "padwright" has
        // been inserted; inserting later could move the strings. The null at the end closes argv
        // as in main and is not part of the count.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::optional<std::string> profile = ProfileToOpen(static_cast<int>(args.size()), argv.data());
        EXPECT_EQ(profile.has_value(), c.opens) << ::testing::PrintToString(c.args);
        if (profile) {
            // The name comes back as typed, with no folder added and no letters changed.
            EXPECT_EQ(*profile, c.args.front());
        }
    }
    fs::current_path(before);
}

// What is not a profile to open stays a command: unknown commands and options
// are refused as before, and a profile with more arguments is refused too.
TEST_F(CommandLine, ArgumentsThatOpenNoProfileAreRefused) {
    Write("mine.json", "{}");
    const struct {
        std::string args;
        std::string expected;
    } cases[] = {
        {"nosuch", "padwright: unknown command 'nosuch'"},
        {"--bogus", "padwright: unknown command '--bogus'"},
        {"-platform offscreen", "padwright: unknown command '-platform'"},
        {"mine.json --set ledXbox=true", "padwright: 'mine.json' is a profile; give it alone to open it in the window"},
        {"mine.json other.json", "padwright: 'mine.json' is a profile; give it alone to open it in the window"},
    };
    for (const auto& c : cases) {
        const Outcome r = Padwright(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args;
        // rfind with position 0 can match only at the start, so the message opens with the
        // expected text, and the added line end makes that the entire first line.
        EXPECT_EQ(r.err.rfind(c.expected + "\n", 0), 0u) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find("padwright FILE"), std::string::npos) << r.err;  // the usage follows
    }
}

// The command line runs without Qt: the program itself links no Qt library
// (the window is a library it loads only when it opens the window).
TEST_F(CommandLine, ProgramLinksNoQtLibrary) {
    const std::string cmd = std::string("ldd '") + PADWRIGHT_BINARY + "' >'" + (dir / "ldd").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string libraries = Slurp(dir / "ldd");
    // Finding the C library shows that ldd really listed something; without it, an empty or failed
    // listing would pass the check for Qt below.
    EXPECT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libQt"), std::string::npos) << libraries;
}

// A program whose window library is missing says so and exits 2 instead of
// crashing; its command line still works.
TEST_F(CommandLine, MissingWindowLibraryIsReported) {
    // The copy is alone in a new folder, so no window library lies next to it.
    const fs::path alone = dir / "alone" / "padwright";
    fs::create_directories(alone.parent_path());
    fs::copy_file(PADWRIGHT_BINARY, alone);
    const std::string run = "'" + alone.string() + "'";
    const auto result = [&](const std::string& args) {
        // The offscreen platform needs no display, so a missing display cannot be what makes the
        // window fail here.
        return testing::RunShell("QT_QPA_PLATFORM=offscreen " + run + args + " </dev/null", dir);
    };
    const Outcome window = result("");
    EXPECT_EQ(window.status, 2);
    // Only the program's name in front is compared, as the rest may hold the system's own reason
    // for not loading the library.
    EXPECT_EQ(window.err.rfind("padwright: ", 0), 0u) << window.err;
    const Outcome version = result(" --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("padwright ", 0), 0u) << version.out;
}

// Without a display the window says so in one line and exits 2, whether
// none is named or the one named cannot be reached.
TEST_F(CommandLine, NoDisplayIsOneLine) {
    const std::string run = "'" + std::string(PADWRIGHT_BINARY) + "' </dev/null";
    // The first environment names no display and also removes a platform the test run itself may
    // have set. The second asks for X on display 97, so the test relies on no server running
    // there. The message is compared whole: nothing Qt prints about its platform plugins may
    // appear beside it.
    for (const std::string& env : {std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "),
                                   std::string("env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=:97 ")}) {
        const Outcome r = testing::RunShell(env + run, dir);
        EXPECT_EQ(r.status, 2) << env << r.err;
        EXPECT_EQ(r.err,
                  "padwright: no display to open the window on; 'padwright generate' works without one\n")
            << env;
    }
}

// All calls work on one Settings object, so each starts from what the one before left: the first
// leaves ledXbox on, and the later ones begin there.
TEST(SettingsFile, ControllerPairAndKeysApplyFirst) {
    Settings s;
    // Keys come first, so a key entry later in the file is in the list.
    EXPECT_TRUE(ApplySettingsText(s, R"({"ComboBox61": "KEY_F1", "ledXbox": true, "ledKey": true})").empty());
    EXPECT_EQ(BindingText(s, s.ComboBox61), "KEY_F1");
    // The file names ComboBox61 alone, yet ComboBox109 takes the same key: bindings read from a
    // file go through the rules that link them.
    EXPECT_EQ(BindingText(s, s.ComboBox109), "KEY_F1");
    EXPECT_TRUE(s.ledXbox && !s.ledPS);
    // Turning off the one switch that is on would leave neither on, so it is refused with one
    // problem. Naming both, as the next line does, is accepted: the pair is judged by its final
    // state, not after each key.
    EXPECT_TRUE(ApplySettingsText(s, R"({"ledXbox": false})").size() == 1);
    EXPECT_TRUE(ApplySettingsText(s, R"({"ledPS": true, "ledXbox": false})").empty());
    EXPECT_TRUE(s.ledPS);
}

}  // namespace
}  // namespace padwright

namespace padwright {
namespace {

TEST(SettingsFile, HostileShapesAreAnsweredWithProblems) {
    Settings s;
    // A reader that calls itself for each bracket could run out of stack at this depth. Closed or
    // not, the text must come back as a single problem.
    EXPECT_EQ(ApplySettingsText(s, std::string(200000, '[') + std::string(200000, ']')).size(), 1u);
    EXPECT_EQ(ApplySettingsText(s, std::string(200000, '[')).size(), 1u);
    const Problems p = ApplySettingsText(s, R"({"sedtTimeout": 99999999999999999999999, "sedtBrightness": 1.5,)"
                                            R"( "edtLine1": "\u00e9", "ledKey": "yes", "ComboBox10": 5})");
    // One problem for each of the five keys: an integer too large for 64 bits, a fraction, a
    // letter that edtLine1 does not take, a string for a switch and a number for a binding.
    ASSERT_EQ(p.size(), 5u);
    // `{"sedtBrightness": ` takes 19 columns, so the number starts in column 20. 1e400 is beyond
    // the largest double, about 1.8e308, and must be reported, not turned into infinity.
    EXPECT_EQ(ApplySettingsText(s, R"({"sedtBrightness": 1e400})"), Problems{"the settings file has a number too large to read at line 1, column 20 (1e400)"});
    EXPECT_EQ(ApplySetOption(s, "sedtBrightness=1e400").size(), 1u);
    EXPECT_EQ(ApplySettingsText(s, "").size(), 1u);
    EXPECT_EQ(ApplySettingsText(s, "{} {}").size(), 1u);
    // `s` has been through all the refused texts above. Its script still equals that of fresh
    // settings, so a refused text changes nothing the script shows, even where some of it could be
    // read.
    Settings untouched;
    EXPECT_EQ(testing::GeneratedText(s, {"1", "2"}), testing::GeneratedText(untouched, {"1", "2"}));
}

}  // namespace
}  // namespace padwright
