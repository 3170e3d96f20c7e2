// `padwright check`, run as a program: files and standard input, the report
// lines and the exit statuses.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "check/script_check.h"

#include "generator/frame.h"
#include "support/test_support.h"

namespace padwright {
namespace {

namespace fs = std::filesystem;

using testing::Outcome;

class CheckCommand : public testing::TempFolderTest {
protected:
    // Runs `padwright check` with arguments quoted for the shell, standard
    // input from `input` (a file) or empty.
    Outcome Check(const std::string& args, const fs::path& input = "/dev/null") {
        return testing::RunShell(std::string("'") + PADWRIGHT_BINARY + "' check " + args + " <" + testing::ShellPath(input),
                                 dir);
    }
};

const char* kBroken = "int a;\r\nmain {\r\n    a = b;\r\n    combo_run(Gone);\r\n";

TEST_F(CheckCommand, CleanScriptFromFileAndStandardInput) {
    const fs::path script = Write("clean.gpc", testing::GeneratedText(Settings{}, {"1:00", "1/1"}));
    for (const std::string& args : {"'" + script.string() + "'", std::string()}) {
        const Outcome r = Check(args, script);
        EXPECT_EQ(r.status, 0) << args << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(CheckCommand, ProblemsNameTheFileLineAndColumn) {
    const fs::path script = Write("broken.gpc", kBroken);
    const Outcome file = Check("'" + script.string() + "'");
    EXPECT_EQ(file.status, 1);
    const std::string name = script.string();
    EXPECT_EQ(file.out, name + ":2:6: '{' is never closed\n" + name + ":3:9: 'b' is not declared\n" + name +
                            ":4:15: combo_run names 'Gone', which is not a combo written in the script\n");
    const Outcome input = Check("", script);
    EXPECT_EQ(input.status, 1);
    EXPECT_EQ(input.out.substr(0, input.out.find('\n')), "<stdin>:2:6: '{' is never closed");
}

// Input that is no script is refused with status 2 and one line saying why,
// read no further than the limit and never waited on.
TEST_F(CheckCommand, BadInputIsStatusTwo) {
    const fs::path fifo = dir / "pipe.gpc";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path big = Write("big.gpc", std::string(kScriptInputLimit + 1, ' '));
    struct Case {
        std::string args;
        fs::path input;
        std::string said;
    };
    const Case cases[] = {
        {"'" + (dir / "nowhere.gpc").string() + "'", "/dev/null", "nowhere.gpc: cannot open the file (no such file)"},
        {"'" + dir.string() + "'", "/dev/null", "cannot read it (is a folder)"},
        {"'" + fifo.string() + "'", "/dev/null", "pipe.gpc: not a regular file; give - to check standard input"},
        {"/dev/zero", "/dev/null", "/dev/zero: not a regular file"},
        {"'" + big.string() + "'", "/dev/null", "big.gpc: larger than 4 MiB, more than a script can be"},
        {"-", "/dev/zero", "<stdin>: larger than 4 MiB"},
        {"", Write("picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)), "<stdin>: not a text file"},
        {"", Write("program", "\x7f" "ELF\x02\x01\x01\x03" + std::string(40, '\x01')), "<stdin>: not a text file"},
        {"", Write("vertical-tab.gpc", "main {\v}\n"), "<stdin>: not a text file"},
        {"a.gpc b.gpc", "/dev/null", "check takes at most one file"},
    };
    for (const Case& c : cases) {
        const Outcome r = Check(c.args, c.input);
        EXPECT_EQ(r.status, 2) << c.args << " < " << c.input;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.args;
    }
    // The control characters a text may hold are read.
    EXPECT_EQ(Check("", Write("controls.gpc", "/* \a\b\x1b[0m\f */\tmain {\r\n}\n")).status, 0);
    // Up to the limit, text is read whole.
    EXPECT_EQ(Check("'" + Write("spaces.gpc", std::string(kScriptInputLimit, '\n')).string() + "'").status, 0);
}

// Help is asked for, not a file named so; a path to such a file is read.
TEST_F(CheckCommand, HelpIsPrinted) {
    for (const char* help : {"--help", "-h"}) {
        const Outcome r = Check(help);
        EXPECT_EQ(r.status, 0) << help << ": " << r.err;
        EXPECT_NE(r.out.find("usage: padwright"), std::string::npos) << help;
        EXPECT_EQ(r.err, "") << help;
    }
    EXPECT_EQ(Check(testing::ShellPath(Write("--help", "main { }\n"))).status, 0);
}

// "-" is standard input; a file's name is shown with its control characters
// escaped, so that a crafted name cannot drive the terminal.
TEST_F(CheckCommand, NamesAreShownSafely) {
    const fs::path script = Write("\x1b[2Jbad\x07.gpc", "main { a = 1; }\n");
    const Outcome file = Check("'" + script.string() + "'");
    EXPECT_EQ(file.status, 1);
    EXPECT_EQ(file.out, (dir / "\\x1b[2Jbad\\x07.gpc").string() + ":1:8: 'a' is not declared\n");
    const Outcome missing = Check("'" + (dir / "\x1b]0;title\x07").string() + "'");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err.find('\x1b'), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("\\x1b]0;title\\x07"), std::string::npos) << missing.err;
    const Outcome dash = Check("-", script);
    EXPECT_EQ(dash.out, "<stdin>:1:8: 'a' is not declared\n");
}

// A long list of problems ends with how many more there are.
TEST_F(CheckCommand, LongReportsAreCut) {
    const fs::path script = Write("open.gpc", std::string(kListedProblems + 7, '('));
    const Outcome r = Check("'" + script.string() + "'");
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> lines = testing::Split(r.out, "\n");
    ASSERT_EQ(lines.size(), kListedProblems + 2);  // and the empty piece after the last line end
    EXPECT_EQ(lines[kListedProblems], script.string() + ": and 7 more problems");
}

TEST_F(CheckCommand, EmptyInputHasNoProblems) {
    EXPECT_EQ(Check("").status, 0);
}

}  // namespace
}  // namespace padwright
