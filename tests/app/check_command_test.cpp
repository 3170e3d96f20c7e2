// `padwright check`, run as a program: files and standard input, the report
// lines and the exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
        return testing::RunShell(std::string("'") + PADWRIGHT_BINARY + "' check " + args + " <" + testing::Quoted(input),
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

TEST_F(CheckCommand, BadInputIsStatusTwo) {
    const Outcome missing = Check("'" + (dir / "nowhere.gpc").string() + "'");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("nowhere.gpc: cannot open the file"), std::string::npos) << missing.err;

    const fs::path binary = Write("picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const Outcome notText = Check("'" + binary.string() + "'");
    EXPECT_EQ(notText.status, 2);
    EXPECT_NE(notText.err.find("not a text file"), std::string::npos) << notText.err;
    EXPECT_EQ(Check("", binary).status, 2);

    EXPECT_EQ(Check("'" + dir.string() + "'").status, 2);  // a folder
    EXPECT_EQ(Check("a.gpc b.gpc").status, 2);
}

TEST_F(CheckCommand, EmptyInputHasNoProblems) {
    EXPECT_EQ(Check("").status, 0);
}

}  // namespace
}  // namespace padwright
