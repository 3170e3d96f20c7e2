// `padwright simulate`, run as a program: a script against a timeline, its
// report and frames, and the settings path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace padwright {
namespace {

namespace fs = std::filesystem;
using testing::Outcome;

class SimulateCommand : public testing::TempFolderTest {
protected:
    // Puts the program and its subcommand in front, so a test lists only what follows `simulate`.
    // The Outcome holds the exit status and the two output streams apart.
    Outcome Simulate(const std::vector<std::string>& args) {
        std::vector<std::string> all{PADWRIGHT_BINARY, "simulate"};
        all.insert(all.end(), args.begin(), args.end());
        return testing::RunProgram(all, dir);
    }
};

const char* kTapScript =
    "define Jump = PS4_CROSS;\r\n"
    "int zero, r;\r\n"
    "combo Hop { set_val(Jump, 100); wait(30); }\r\n"
    "main { if (event_press(PS4_R1)) combo_run(Hop); if (get_ival(PS4_L1)) r = 1 / zero; cls_oled(get_ival(PS4_R1) > 0); }\r\n";

TEST_F(SimulateCommand, PrintsChangedOutputsAndFaultsWithTheirLines) {
    const fs::path script = Write("tap.gpc", kTapScript);
    const fs::path input = Write("input.txt", "# tap R1, then L1\n100 press PS4_R1 20\n300 press PS4_L1\n");
    const Outcome r = Simulate({script.string(), "--input", input.string(), "--seconds", "0.5"});
    // A run that finished with faults exits with 1, a run without faults with 0, and a refused one
    // with 2. The faults belong to the report, so the error stream stays empty.
    EXPECT_EQ(r.status, 1) << r.err;
    // The combo starts with the press at 100 and its wait of 30 ends the output at 130. The L1
    // line gives no length: ten faults at 10 ms a cycle, from 300 to 390, show a press of 100 ms.
    EXPECT_EQ(r.out, "simulating " + script.string() + " for 500 ms, 10 ms a cycle\n"
                     "       0 ms  outputs as inputs\n"
                     "     100 ms  PS4_CROSS 100 (input 0)\n"
                     "     130 ms  outputs as inputs\n" +
                         script.string() + ":4: division by zero (10 times, first at 300 ms)\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(SimulateCommand, WritesAFrameEachTimeTheScreenChanges) {
    const fs::path script = Write("tap.gpc", kTapScript);
    // The timeline may use a name the script defines, here Jump. That press changes an output but
    // not the screen, so no frame is due at 100.
    const fs::path input = Write("input.txt", "100 press Jump 20\n200 press PS4_R1 20\n");
    const Outcome r = Simulate({script.string(), "--input", input.string(), "--oled", (dir / "frames").string(), "--cycle", "5"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir / "frames")) files.push_back(e.path().filename().string());
    // A directory is listed in no fixed order. The time in the names is padded with zeros, so
    // sorting by name is sorting by time.
    std::sort(files.begin(), files.end());
    // The first frame is written at 0 although it is dark; then R1 lights the screen at 200 and
    // its release at 220 clears it.
    EXPECT_EQ(files, (std::vector<std::string>{"oled-00000000.pbm", "oled-00000000.png", "oled-00000200.pbm",
                                               "oled-00000200.png", "oled-00000220.pbm", "oled-00000220.png"}));
    EXPECT_EQ(testing::Slurp(dir / "frames" / "oled-00000200.pbm"), "P4\n128 64\n" + std::string(16 * 64, '\0'))
        << "the lit screen: every bit clear";
    EXPECT_NE(r.out.find("5 ms a cycle"), std::string::npos);
}

// One setting in the file is enough to generate a script. The report names the settings file,
// marked as generated, in place of a script.
TEST_F(SimulateCommand, GeneratesFromSettingsAndRunsInOneStep) {
    const fs::path settings = Write("state.json", "{\"ledOledMenu\": true}\n");
    const Outcome r = Simulate({"--settings", settings.string(), "--seconds", "2"});
    EXPECT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("simulating " + settings.string() + " (generated) for 2000 ms"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("no faults"), std::string::npos);
}

TEST_F(SimulateCommand, RefusesWhatItCannotRun) {
    const fs::path script = Write("tap.gpc", kTapScript);
    const fs::path broken = Write("broken.gpc", "int a;\nmain {\n a = (; }\n");
    const fs::path input = Write("input.txt", "100 press Nothing\n");
    // The arguments after `simulate` and a part of the message expected on the error stream.
    // Problems inside a file are led by its path and line, for the script and the timeline alike.
    const struct {
        std::vector<std::string> args;
        std::string words;
    } kCases[] = {
        {{}, "simulate wants a script"},
        {{script.string(), "--settings", script.string()}, "not both"},
        {{script.string(), "--seconds", "0"}, "--seconds wants a number"},
        {{script.string(), "--cycle", "2.5"}, "whole milliseconds"},
        {{script.string(), "--bogus"}, "unknown option"},
        {{broken.string()}, broken.string() + ":3: ';' cannot start an expression"},
        {{script.string(), "--input", input.string()}, input.string() + ":1: 'Nothing' is not a button"},
        {{(dir / "missing.gpc").string()}, "no such file"},
    };
    for (const auto& c : kCases) {
        const Outcome r = Simulate(c.args);
        EXPECT_EQ(r.status, 2) << c.words;
        EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
        // The refusal must come before the `simulating` line is printed, so even a bad timeline
        // beside a good script leaves the output empty.
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
}  // namespace padwright
