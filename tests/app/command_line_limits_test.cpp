// The command line against hostile input and failing disks: whole files or
// none, bounded reading, checked clock texts, short and safe messages.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "generator/frame.h"
#include "support/test_support.h"
#include "settings/model.h"
#include "settings/settings_file.h"

namespace padwright {
namespace {

namespace fs = std::filesystem;

using testing::Outcome;
using testing::ShellPath;
using testing::Slurp;

// Starts the built program as a child process and checks its exit status, messages and the files
// it leaves behind when input is oversized or malformed, or when a write fails. The Limits fixture
// keeps the files under test in the folder `work` below `dir`, so that Others can look there for
// temporaries without meeting anything else. Tests go through Padwright when arguments must arrive
// byte for byte, and through Shell or bash when they need limits, redirections or background jobs.
// Expected scripts are made inside the test process by GeneratedText, from settings and clock
// texts equal to those on the command line.
const ClockTexts kClock{"10:11:12", "2026-12-14"};

// Files the program writes go to the work folder, its output beside it.
class Limits : public testing::TempFolderTest {
protected:
    // The base class sets up before the folder is made below `dir`. Write does not create folders,
    // so `work` has to exist before a test body runs.
    void SetUp() override {
        TempFolderTest::SetUp();
        fs::create_directories(dir / "work");
    }

    // Binary mode keeps line ends and NUL bytes as given. The stream is a temporary, closed at the
    // end of its statement, so the file is complete before the path is handed to a program.
    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / "work" / name, std::ios::binary) << text;
        return dir / "work" / name;
    }

    // Runs a program with these arguments (no shell), standard output to
    // `out` (a file in the test folder unless given).
    Outcome Run(const std::vector<std::string>& args, const std::string& out = "") {
        return testing::RunProgram(args, dir, out);
    }
    // Takes the arguments by value, as it puts the program's path in front of them. With no shell
    // between, an empty argument, a line end or an escape character reaches the program unchanged.
    Outcome Padwright(std::vector<std::string> args, const std::string& out = "") {
        args.insert(args.begin(), PADWRIGHT_BINARY);
        return Run(args, out);
    }
    // The script is one argument to `sh -c`, so paths placed in it need ShellPath or quotes of
    // their own.
    Outcome Shell(const std::string& script) { return Run({"/bin/sh", "-c", script}); }

    // Files in the work folder besides `keep`: leftover temporaries.
    std::vector<std::string> Others(const std::set<std::string>& keep) {
        // The folder is listed in no fixed order. That does not matter here, since the callers
        // compare the result with an empty list.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir / "work"))
            if (!keep.count(e.path().filename().string())) names.push_back(e.path().filename().string());
        return names;
    }
};

// --output replaces the file whole or leaves the old one: a write cut short by
// the file size limit, failing or killing the process, never empties it.
TEST_F(Limits, OutputKeepsTheOldFileWhenTheWriteFails) {
    const fs::path target = Write("o.gpc", "OLD");
    // One string serves three runs. `ulimit` put in front of it limits the shell, and the program
    // inherits the limit: 8 blocks of 512 bytes in a POSIX shell, 4096 bytes in all, so the script
    // has to be longer than that for the write to fail.
    const std::string generate = std::string("'") + PADWRIGHT_BINARY +
                                 "' generate --time 1 --date 2 --set ledDropShot=true --output " + ShellPath(target);
    // The write fails with "file too large" (the signal ignored).
    Outcome r = Shell("ulimit -f 8; trap '' XFSZ; " + generate);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(target.string() + ": cannot write the file: file too large"), std::string::npos) << r.err;
    // Compared inside EXPECT_TRUE so that a failure prints a size and not a whole script.
    EXPECT_TRUE(Slurp(target) == "OLD") << Slurp(target).size() << " bytes";
    EXPECT_EQ(Others({"o.gpc"}), std::vector<std::string>{});
    // The process is killed in the middle of the write.
    r = Shell("ulimit -f 8; " + generate);
    // Any status but 0 will do here, so the check holds whether the signal ends the process or the
    // program reports the failed write itself, as FileSizeLimitIsReportedNotFatal expects.
    // Leftover temporaries are not looked for after this run.
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(Slurp(target) == "OLD") << Slurp(target).size() << " bytes";
    // Then a write that succeeds replaces it whole.
    r = Shell(generate);
    ASSERT_EQ(r.status, 0) << r.err;
    // The same choices as on the command line: the switch through SetSwitch, and "1" and "2" as
    // the clock texts.
    Settings s;
    ASSERT_TRUE(SetSwitch(s, "ledDropShot", true));
    EXPECT_EQ(Slurp(target), testing::GeneratedText(s, {"1", "2"}));
}

// Many processes writing the same --output at once: every reader, during and
// after, sees one whole script.
TEST_F(Limits, ConcurrentWritersLeaveOneWholeScript) {
    const fs::path target = Write("o.gpc", "OLD");
    // Two settings that differ in one switch give two scripts, so a file mixed from both writers
    // equals neither.
    Settings a, b;
    ASSERT_TRUE(SetSwitch(b, "ledDropShot", true));
    const std::string scriptA(testing::GeneratedText(a, kClock)), scriptB(testing::GeneratedText(b, kClock));
    const std::string base = std::string("'") + PADWRIGHT_BINARY + "' generate --time " + kClock.time +
                             " --date " + kClock.date + " --output " + ShellPath(target);
    // Beside `work`, not in it, or Others would count the snapshots as leftovers.
    const fs::path snapshots = dir / "snapshots";
    fs::create_directories(snapshots);
    // The first round starts from "OLD", the second from a finished script. The snapshots of the
    // first are overwritten by the second.
    for (int round = 0; round < 2; ++round) {
        // 25 turns with two writers each put 50 processes in the background while 40 copies of the
        // target are taken. `/$j` follows ShellPath, outside the path it returns, so that the
        // shell expands it. The bare `wait` holds the shell until the writers are done and gives 0
        // itself, so the writers are judged by the contents compared below and not by this status.
        const Outcome r = Shell("i=0; while [ $i -lt 25 ]; do " + base + " & " + base +
                                " --set ledDropShot=true & i=$((i+1)); done; "
                                "j=0; while [ $j -lt 40 ]; do cat " + ShellPath(target) + " > " +
                                ShellPath(snapshots) + "/$j; j=$((j+1)); done; wait");
        ASSERT_EQ(r.status, 0) << r.err;
        // Read after `wait`, when no writer is left, so "OLD" is no longer an accepted answer.
        const std::string final = Slurp(target);
        EXPECT_TRUE(final == scriptA || final == scriptB) << "round " << round << ": a mixture of "
                                                          << final.size() << " bytes";
        for (const auto& e : fs::directory_iterator(snapshots)) {
            const std::string seen = Slurp(e.path());
            // "OLD" is allowed because a reader may come before the first writer has finished. An
            // empty snapshot matches none of the three, so a moment in which the target is missing
            // or cut to nothing fails the test too.
            EXPECT_TRUE(seen == "OLD" || seen == scriptA || seen == scriptB)
                << "round " << round << ": a reader saw " << seen.size() << " bytes";
        }
    }
    EXPECT_EQ(Others({"o.gpc"}), std::vector<std::string>{});
}

TEST_F(Limits, ClockTextsAreCheckedBeforeTheyEnterTheScript) {
    const fs::path target = Write("keep.gpc", "OLD");
    struct Case {
        std::string option, text, expected;
    };
    // The override character is split from "62-21" because a hex escape takes all the hex digits
    // that follow it: "\xae62" would be read as one number. 41 characters is the first length past
    // the limit, and 120000 still fits in a single argument on Linux.
    const Case refused[] = {
        {"--time", "*/ int injected; /*", "--time: holds \"*/\""},
        {"--date", "1*/2", "--date: holds \"*/\""},
        {"--time", "10:11\r12", "--time: holds a control character"},
        {"--date", "14\n12", "--date: holds a control character"},
        {"--time", "\x1b[31m10", "--time: holds a control character"},
        {"--time", "10\xc2\x85", "--time: holds a control character"},  // NEL, a C1 control
        {"--date", "\xe2\x80\xae" "62-21", "--date: holds a control character"},  // right-to-left override
        {"--date", "14\xff\xfe", "--date: is not valid UTF-8"},
        {"--time", std::string(41, '1'), "--time: has 41 characters, more than 40"},
        {"--date", std::string(120000, '2'), "--date: has 120000 characters, more than 40"},
        {"--time", "", "--time: is empty"},
        {"--date", "", "--date: is empty"},
    };
    for (const Case& c : refused) {
        std::vector<std::string> args = {"generate", "--time", "1", "--date", "2", "--output", target.string()};
        // Index 2 is the value after --time and index 4 the value after --date. The other option
        // keeps its valid text, so the message can only be about the one under test.
        args[c.option == "--time" ? 2 : 4] = c.text;
        const Outcome r = Padwright(args);
        EXPECT_EQ(r.status, 2) << c.expected;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.expected << "\n" << r.err.substr(0, 300);
        EXPECT_LT(r.err.size(), 1000u) << c.expected;  // the usage follows; the input is not echoed whole
        EXPECT_EQ(Slurp(target), "OLD") << c.expected;
    }
    // Length is counted in characters, not bytes: "16時25分08秒" is 9 characters in 15 bytes. 40
    // digits is the longest text taken, one less than the refused 41. `expected` stays empty, as
    // no message is looked for.
    const Case accepted[] = {
        {"--time", "16時25分08秒", ""},
        {"--time", "午後 4:25:08", ""},
        {"--date", "2026/12/14 (Mon)", ""},
        {"--date", std::string(40, '7'), ""},
    };
    for (const Case& c : accepted) {
        std::vector<std::string> args = {"generate", "--time", "1", "--date", "2"};
        args[c.option == "--time" ? 2 : 4] = c.text;
        const Outcome r = Padwright(args);
        EXPECT_EQ(r.status, 0) << c.text << "\n" << r.err;
        // The word before the text and the blank after it show that it came through whole, neither
        // cut nor escaped.
        EXPECT_NE(r.out.find((c.option == "--time" ? "At " : "On ") + c.text + " "), std::string::npos) << c.text;
    }
}

// Large, endless, NUL-cut, duplicated and many-keyed settings files.
TEST_F(Limits, SettingsFilesAreReadWholeAndBounded) {
    const std::string limit = "larger than 1 MiB";
    struct Case {
        std::string name, text, expected;
    };
    // Each entry looks like `"k0": 1,` and the last comma is turned into the closing brace. The
    // 80000 entries come to 948891 bytes with the opening brace, below the 1048576 of the size
    // limit, so it is the count of keys that gets the file refused. More or longer keys would run
    // into the size limit instead.
    const std::string manyKeys = [] {
        std::string t = "{";
        for (int i = 0; i < 80000; ++i) t += "\"k" + std::to_string(i) + "\": 1,";
        t.back() = '}';
        return t;
    }();
    // Texts with a NUL are given an explicit length, since a std::string made from a plain literal
    // stops at the first NUL. Positions count from 1: `{"ledXbox":true}` is 16 bytes, so the NUL
    // after it is byte 17, and in trailing.json the object takes 17 columns and a blank, so the
    // second brace stands in column 19.
    const Case cases[] = {
        {"big.json", "{\"edtLine1\": \"" + std::string(2 << 20, 'a') + "\"}", limit},
        {"nul.json", std::string("{\"ledXbox\":true}\0{\"sedtBrightness\":999, garbage", 46),
         "holds a NUL byte at byte 17"},
        {"nul_in_value.json", std::string("{\"edtLine1\": \"a\0b\"}", 19), "holds a NUL byte at byte 16"},
        {"trailing.json", "{\"ledXbox\": true} {\"ledPS\": true}",
         "is broken at line 1, column 19: more follows the closing brace }"},
        {"duplicate.json", R"({"sedtBrightness":99,"sedtBrightness":5})", "sedtBrightness: appears twice"},
        {"many.json", manyKeys, "has 80000 keys, more than the"},
    };
    for (const Case& c : cases) {
        const fs::path file = Write(c.name, c.text);
        const Outcome r = Padwright({"settings", "--settings", file.string()});
        EXPECT_EQ(r.status, 2) << c.name;
        // A refused file prints no settings at all, not even the keys read before the problem.
        EXPECT_TRUE(r.out.empty()) << c.name;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.name << "\n" << r.err.substr(0, 300);
        EXPECT_LT(r.err.size(), 1000u) << c.name;
    }
    // Just under the limit is read.
    const std::string padded = "{\"ledXbox\": true}" + std::string((1 << 20) - 17, ' ');
    const Outcome r = Padwright({"settings", "--settings", Write("padded.json", padded).string()});
    EXPECT_EQ(r.status, 0) << r.err;
}

// Only a regular file is read by its name: a device or a pipe nobody writes
// is refused at once, without blocking or reading without end. A pipe handed
// over as a descriptor (a shell's <(...)) is read within the limit.
TEST_F(Limits, SettingsFilesAreRegularFilesOrGivenPipes) {
    // Opening a pipe for reading normally waits until a writer comes, and none ever does here, so
    // a program that simply opened it would hang the test.
    const fs::path fifo = dir / "work" / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::vector<fs::path> refused = {fifo};
    // Device 1, 5 is the endless zero device on Linux. Making one takes root, and may be forbidden
    // even then, so without it the pipe is tested alone and the test does not fail.
    if (::geteuid() == 0 && ::mknod((dir / "work" / "zero").c_str(), S_IFCHR | 0666, ::makedev(1, 5)) == 0)
        refused.push_back(dir / "work" / "zero");
    for (const fs::path& p : refused) {
        const Outcome r = Padwright({"settings", "--settings", p.string()});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(p.string() + ": cannot read the settings file: not a regular file"), std::string::npos)
            << r.err;
    }
    // `<(...)` is bash syntax, so these runs name /bin/bash and do not go through Shell, which
    // uses /bin/sh.
    const std::string run = "'" + std::string(PADWRIGHT_BINARY) + "' settings --settings ";
    const Outcome piped = Run({"/bin/bash", "-c", run + "<(echo '{\"ledXbox\": true}')"});
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_NE(piped.out.find("\"ledXbox\": true"), std::string::npos);
    // `yes` writes without end. The run finishes only because the program stops reading once it is
    // past the limit.
    const Outcome endless = Run({"/bin/bash", "-c", run + "<(yes)"});
    EXPECT_EQ(endless.status, 2);
    EXPECT_NE(endless.err.find("the settings file is larger than 1 MiB"), std::string::npos) << endless.err;
}

// --output naming an open descriptor writes there, as a redirection does:
// what the file held before stays.
TEST_F(Limits, OutputToStandardOutputKeepsWhatItHolds) {
    const std::string run =
        "'" + std::string(PADWRIGHT_BINARY) + "' generate --time 1 --date 2 --output /dev/stdout";
    const fs::path log = dir / "work" / "log", f = dir / "work" / "f";
    std::ofstream(log) << "EARLIER\n";
    // Opened for appending: replacing the file or cutting it to nothing would lose the earlier
    // line.
    ASSERT_EQ(Shell(run + " >> " + ShellPath(log)).status, 0);
    // The three commands in braces share one open file and its position. Had the program written
    // from the start or put a new file in place, H would be gone or F would land in the wrong
    // place.
    ASSERT_EQ(Shell("{ echo H; " + run + "; echo F; } > " + ShellPath(f)).status, 0);
    const std::string script = Padwright({"generate", "--time", "1", "--date", "2"}).out;
    // Without this, the two comparisons below would also hold for a program that writes nothing.
    ASSERT_FALSE(script.empty());
    EXPECT_EQ(Slurp(log), "EARLIER\n" + script);
    EXPECT_EQ(Slurp(f), "H\n" + script + "F\n");
}

// Past the file size limit the write fails in words and the temporary goes;
// the process is not killed.
TEST_F(Limits, FileSizeLimitIsReportedNotFatal) {
    const fs::path keep = Write("keep.gpc", "OLD");
    // No `trap` here, unlike the first run of OutputKeepsTheOldFileWhenTheWriteFails: the program
    // has to deal with the signal itself, as a process ended by it could not write this message.
    // The message is compared whole, so no usage text may follow it.
    const Outcome r = Shell("ulimit -f 1; '" + std::string(PADWRIGHT_BINARY) + "' generate --time 1 --date 2 --output " +
                            ShellPath(keep));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "padwright: " + keep.string() + ": cannot write the file: file too large\n");
    EXPECT_EQ(Slurp(keep), "OLD");
    EXPECT_EQ(Others({"keep.gpc"}), std::vector<std::string>{});
}

// Mistakes in paths and options are answered in terms of files and options. Each case gets a valid
// time and date appended, so a missing clock text is never the reason for the refusal.
TEST_F(Limits, MessagesSayWhatIsWrongInFewWords) {
    const fs::path settings = Write("in.json", R"({"ledDropShot": true})");
    const fs::path keep = Write("keep.gpc", "OLD");
    const fs::path folder = dir / "work" / "folder";
    fs::create_directories(folder);
    const std::string clock[] = {"--time", "1", "--date", "2"};
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    // `work/./in.json` is another spelling of the settings file, so comparing the two paths as
    // text would not be enough to find that they are the same file.
    const Case cases[] = {
        {{"generate", "--settings", folder.string()}, folder.string() + ": cannot read the settings file: is a folder"},
        {{"generate", "--settings", (dir / "nope.json").string()}, "cannot read the settings file: no such file"},
        {{"generate", "--output", (dir / "missing" / "o.gpc").string()}, "cannot write the file: no such folder"},
        {{"generate", "--output", folder.string()}, "cannot write the file: is a folder"},
        {{"generate", "--set", "foo=bar"}, "foo: unknown name"},
        {{"generate", "--settings", settings.string(), "--output", settings.string()},
         "--output names the settings file"},
        {{"generate", "--settings", settings.string(), "--output", (dir / "work" / "." / "in.json").string()},
         "--output names the settings file"},
        {{"generate", "--settings", settings.string(), "--settings", settings.string()}, "--settings given twice"},
        {{"generate", "--output", keep.string(), "--output", keep.string()}, "--output given twice"},
        {{"generate", "--time", "3", "--time", "4"}, "--time given twice"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), std::begin(clock), std::end(clock));
        const Outcome r = Padwright(args);
        EXPECT_EQ(r.status, 2) << c.expected;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.expected << "\n" << r.err.substr(0, 300);
        EXPECT_EQ(r.err.find("JSON value"), std::string::npos) << c.expected;
    }
    // The settings file was also named as output, so its old text shows that the refusal came
    // before any write.
    EXPECT_EQ(Slurp(settings), R"({"ledDropShot": true})");
    EXPECT_EQ(Slurp(keep), "OLD");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(Limits, MessagesQuoteInputShortAndWithoutControlCharacters) {
    const std::string escape = "\x1b]0;owned\x07\x1b[2J";
    const std::string huge(100000, 'x');  // below the limit of one argument
    const std::vector<std::vector<std::string>> runs = {
        {"settings", "--set", "cboSaverType=" + escape + huge},
        {"settings", "--set", "BComboBox1=" + escape + huge},
        {"settings", "--set", escape + huge + "=1"},
        {"settings", "--set", escape + huge},
        {"settings", "--bogus" + escape + huge},
        {"bogus" + escape + huge},
        {"settings", "--settings", Write("key.json", "{\"\\u001b[2J" + huge + "\": 1}").string()},
        {"settings", "--settings", Write("value.json", "{\"cboSaverType\": \"\\u001b[2J" + huge + "\"}").string()},
        {"settings", "--settings", Write("quoted\x1b[2J.json", "[]").string()},
        {"generate", "--time", "1", "--date", "2", "--output", (dir / "missing\x1b[2J" / "o.gpc").string()},
    };
    for (const auto& args : runs) {
        const Outcome r = Padwright(args);
        EXPECT_EQ(r.status, 2) << args.back().substr(0, 40);
        EXPECT_LT(r.err.size(), 1500u) << args.back().substr(0, 40);
        // The cast matters where char is signed: bytes of UTF-8 text would be negative and fail
        // the comparison with 0x20.
        for (char c : r.err)
            EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << r.err.substr(0, 400);
        // Looks for the four visible characters \x1b: the escape is shown in readable form, not
        // silently dropped.
        EXPECT_NE(r.err.find("\\x1b"), std::string::npos) << r.err.substr(0, 400);
    }
    // The word the file is broken at is quoted, cut short.
    const Outcome r = Padwright({"settings", "--settings", Write("token.json", "{\"ledPS\": tru" + huge + "}").string()});
    // `{"ledPS": ` takes 10 columns, so the bad word starts in column 11.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("is broken at line 1, column 11: \"tru"), std::string::npos) << r.err.substr(0, 400);
    EXPECT_LT(r.err.size(), 600u);
}

// /dev/full can be opened, but writing to it fails as on a full disk. A short text such as the
// help can sit in the output buffer until it is flushed, so the error is seen only by a program
// that checks the result of flushing too.
TEST_F(Limits, HelpToAFullDeviceFails) {
    const Outcome r = Padwright({"--help"}, "/dev/full");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot write to standard output: disk full"), std::string::npos) << r.err;
    const Outcome g = Padwright({"generate", "--time", "1", "--date", "2"}, "/dev/full");
    EXPECT_EQ(g.status, 2);
    EXPECT_NE(g.err.find("cannot write to standard output: disk full"), std::string::npos) << g.err;
}

// The settings file carries its format version first; a later version is
// refused, a file without one is read as version 1.
TEST_F(Limits, SettingsFilesCarryTheirFormatVersion) {
    const Outcome written = Padwright({"settings"});
    ASSERT_EQ(written.status, 0) << written.err;
    // The 20 characters are the brace and its line end, two blanks, `"padwright": 1,` and a line
    // end, so the version is the first key.
    EXPECT_EQ(written.out.substr(0, 20), "{\n  \"padwright\": 1,\n");
    struct Case {
        std::string text, expected;  // expected empty: accepted
    };
    // The version is written first but may stand anywhere when read, as the third case shows. 0 is
    // below the first version and "1" is a string, so both are refused.
    const Case cases[] = {
        {R"({"padwright": 1, "ledDropShot": true})", ""},
        {R"({"ledDropShot": true})", ""},
        {R"({"ledDropShot": true, "padwright": 1})", ""},
        {R"({"padwright": 2, "ledDropShot": true})",
         "padwright: this settings file has format version 2; this program reads version 1"},
        {R"({"padwright": 0})", "padwright: wants a format version from 1, got 0"},
        {R"({"padwright": "1"})", "padwright: wants an integer"},
    };
    for (const Case& c : cases) {
        const Outcome r = Padwright({"settings", "--settings", Write("v.json", c.text).string()});
        if (c.expected.empty()) {
            EXPECT_EQ(r.status, 0) << c.text << "\n" << r.err;
            EXPECT_NE(r.out.find("\"ledDropShot\": true"), std::string::npos) << c.text;
        } else {
            EXPECT_EQ(r.status, 2) << c.text;
            EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.text << "\n" << r.err;
            // A refused version is the whole answer: the other keys of the file get no remark of
            // their own.
            EXPECT_EQ(r.err.find("ledDropShot"), std::string::npos) << c.text;
        }
    }
    // What it writes reads back to the same text.
    const Outcome again = Padwright({"settings", "--settings", Write("w.json", written.out).string()});
    EXPECT_EQ(again.out, written.out);
}

}  // namespace
}  // namespace padwright
