#include "app/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "check/script_check.h"
#include "generator/frame.h"
#include "settings/settings_file.h"

namespace padwright {
namespace {

constexpr const char* kUsage =
    "usage: padwright                      open the window\n"
    "       padwright generate [--settings FILE] [--set NAME=VALUE]... [--time TEXT] [--date TEXT]\n"
    "                          [--output FILE]\n"
    "       padwright settings [--settings FILE] [--set NAME=VALUE]...\n"
    "       padwright check [FILE]          check a script (standard input without FILE)\n";

struct Options {
    std::string command;
    std::optional<std::string> settingsFile;
    std::vector<std::string> sets;
    std::optional<std::string> time, date, output;
};

int Refuse(const Problems& problems) {
    for (const std::string& p : problems) std::cerr << "padwright: " << p << "\n";
    return 2;
}

// Parses the arguments; problems for anything it does not understand.
Problems ParseOptions(int argc, char** argv, Options& options) {
    Problems problems;
    options.command = argv[1];
    if (options.command != "generate" && options.command != "settings") {
        problems.push_back("unknown command '" + options.command + "'");
        return problems;
    }
    const bool generate = options.command == "generate";
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::optional<std::string>& slot) {
            if (i + 1 >= argc) {
                problems.push_back(arg + " wants a value");
                return;
            }
            slot = argv[++i];
        };
        if (arg == "--settings") value(options.settingsFile);
        else if (arg == "--set") {
            std::optional<std::string> one;
            value(one);
            if (one) options.sets.push_back(*one);
        } else if (generate && arg == "--time") value(options.time);
        else if (generate && arg == "--date") value(options.date);
        else if (generate && arg == "--output") value(options.output);
        else problems.push_back("unknown option '" + arg + "'");
    }
    return problems;
}

bool WriteAll(std::FILE* f, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
}

// `padwright check [FILE]`: the problems as FILE:LINE:COLUMN: message; 0
// when clean, 1 with problems, 2 when the input cannot be read as text.
int RunCheck(int argc, char** argv) {
    if (argc > 3) {
        std::cerr << "padwright: check takes at most one file\n" << kUsage;
        return 2;
    }
    const std::string name = argc == 3 ? argv[2] : "<stdin>";
    std::FILE* in = argc == 3 ? std::fopen(argv[2], "rb") : stdin;
    if (!in) return Refuse({name + ": cannot open the file (" + std::strerror(errno) + ")"});
    std::string text;
    char chunk[65536];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;) text.append(chunk, got);
    const bool failed = std::ferror(in) != 0;
    const int error = errno;
    if (in != stdin) std::fclose(in);
    if (failed) return Refuse({name + ": cannot read it (" + std::strerror(error) + ")"});
    // A script is text: a zero byte means a binary file.
    if (text.find('\0') != std::string::npos) return Refuse({name + ": not a text file"});
    const std::vector<CheckProblem> problems = CheckScript(text);
    for (const CheckProblem& p : problems) std::cout << name << ":" << FormatProblem(p) << "\n";
    std::cout.flush();
    return problems.empty() ? 0 : 1;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string first = argv[1];
    if (first == "--help" || first == "-h" || first == "help") {
        std::cout << kUsage;
        return 0;
    }
    if (first == "check") return RunCheck(argc, argv);
    Options options;
    if (Problems p = ParseOptions(argc, argv, options); !p.empty()) {
        Refuse(p);
        std::cerr << kUsage;
        return 2;
    }

    Settings settings;
    Problems problems;
    if (options.settingsFile) problems = ApplySettingsFile(settings, *options.settingsFile);
    for (const std::string& set : options.sets) {
        Problems more = ApplySetOption(settings, set);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    if (!problems.empty()) return Refuse(problems);

    std::string text;
    if (options.command == "settings") {
        text = WriteSettingsText(settings);
    } else {
        ClockTexts clock = CurrentClockTexts();
        if (options.time) clock.time = *options.time;
        if (options.date) clock.date = *options.date;
        GenerationResult result = Generate(settings, clock);
        if (!result.ok()) {
            std::cerr << "padwright: no script: these bindings are used by the script but have no button "
                         "selected:\n"
                      << DescribeMissing(result.missing);
            return 2;
        }
        // A script that fails the check means the generator is wrong.
        if (const std::vector<CheckProblem> faults = CheckScript(result.delivered()); !faults.empty()) {
            std::cerr << "padwright: no script: the generated script fails the script check (a fault of "
                         "the generator):\n"
                      << DescribeProblems(faults);
            return 2;
        }
        text = result.delivered();
    }

    if (options.output) {
        std::FILE* f = std::fopen(options.output->c_str(), "wb");
        if (!f) return Refuse({*options.output + ": cannot write the file"});
        const bool ok = WriteAll(f, text);
        if (std::fclose(f) != 0 || !ok) return Refuse({*options.output + ": cannot write the file"});
        return 0;
    }
    if (!WriteAll(stdout, text)) return Refuse({"cannot write to standard output"});
    return 0;
}

}  // namespace padwright
