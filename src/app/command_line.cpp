#include "app/command_line.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/clock_texts.h"
#include "check/script_check.h"
#include "generator/frame.h"
#include "import/script_import.h"
#include "import/share_code.h"
#include "platform/platform.h"
#include "settings/message_text.h"
#include "settings/safe_write.h"
#include "settings/settings_file.h"

namespace padwright {
namespace {

constexpr const char* kUsage =
    "usage: padwright                      open the window\n"
    "       padwright FILE                 open the window with the profile FILE\n"
    "       padwright generate [SETTINGS] [--time TEXT] [--date TEXT] [--output FILE]\n"
    "       padwright settings|share [SETTINGS]   the settings as a file or a share code\n"
    "       padwright check|import [FILE]  check a script, or read its settings (FILE or stdin)\n"
    "SETTINGS: [--settings FILE | --code CODE] [--set NAME=VALUE]...\n";

struct Options {
    std::string command;
    std::optional<std::string> settingsFile;
    std::optional<std::string> code;
    std::vector<std::string> sets;
    std::optional<std::string> time, date, output;
};

// Every message goes out as one line per problem; failures to write them are
// past telling.
void Say(std::FILE* err, const std::string& line) {
    std::fputs(("padwright: " + line + "\n").c_str(), err);
}

int Refuse(std::FILE* err, const Problems& problems) {
    for (const Problem& p : problems) Say(err, p.line());
    return 2;
}

bool IsCommand(std::string_view arg) {
    return arg == "generate" || arg == "settings" || arg == "share" || arg == "check" || arg == "import" ||
           arg == "help";
}

// An argument that names a profile rather than a command; options (a leading
// '-') never do.
bool IsProfile(const std::string& arg) {
    if (arg.empty() || arg.front() == '-' || IsCommand(arg)) return false;
    if (platform::PathExists(arg)) return true;
    constexpr std::string_view kSuffix = ".json";
    if (arg.size() < kSuffix.size()) return false;
    return std::equal(kSuffix.begin(), kSuffix.end(), arg.end() - kSuffix.size(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

// Parses the arguments; problems for anything it does not understand, and for
// an option that takes one value given twice.
Problems ParseOptions(int argc, char** argv, Options& options) {
    Problems problems;
    options.command = argv[1];
    if (options.command != "generate" && options.command != "settings" && options.command != "share") {
        if (IsProfile(options.command))
            problems.push_back("'" + Printable(options.command) +
                               "' is a profile; give it alone to open it in the window");
        else
            problems.push_back("unknown command '" + Printable(options.command) + "'");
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
            if (slot) problems.push_back(arg + " given twice; give it once");
            slot = argv[++i];
        };
        if (arg == "--settings") value(options.settingsFile);
        else if (arg == "--code") value(options.code);
        else if (arg == "--set") {
            std::optional<std::string> one;
            value(one);
            if (one) options.sets.push_back(*one);
        } else if (generate && arg == "--time") value(options.time);
        else if (generate && arg == "--date") value(options.date);
        else if (generate && arg == "--output") value(options.output);
        else problems.push_back("unknown option '" + Printable(arg) + "'");
    }
    if (options.settingsFile && options.code) problems.push_back("--settings and --code both give the settings; give one");
    for (const auto& [name, text] : {std::pair{"--time", &options.time}, std::pair{"--date", &options.date}})
        if (*text)
            if (std::string why = ClockTextProblem(**text); !why.empty()) problems.push_back(name + (": " + why));
    return problems;
}

// Writes all of `text` to `out`; the reason in plain words when it fails.
std::optional<std::string> WriteOut(std::FILE* out, std::string_view text) {
    errno = 0;
    const bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
                    !std::ferror(out);
    if (ok) return std::nullopt;
    return "cannot write to standard output: " + (errno ? PlainReason(errno) : std::string("write error"));
}

// The script to check: the regular file `path`, or standard input for "-".
// The reason in plain words when it cannot be read.
std::optional<std::string> ReadScriptInput(const std::string& path, std::string& text) {
    if (path == "-") {
        if (const int error = platform::ReadStandardInput(kScriptInputLimit, text))
            return "cannot read standard input (" + PlainReason(error) + ")";
        return std::nullopt;
    }
    using Outcome = platform::InputRead::Outcome;
    const platform::InputRead read = platform::ReadNamedInput(path, kScriptInputLimit, text);
    switch (read.outcome) {
        case Outcome::Read: return std::nullopt;
        case Outcome::CannotOpen:
            return "cannot open the file (" + (read.error == ENOENT ? std::string("no such file") : PlainReason(read.error)) +
                   ")";
        case Outcome::NotRegular: return std::string("not a regular file; give - to check standard input");
        case Outcome::CannotRead: return "cannot read it (" + PlainReason(read.error) + ")";
    }
    return std::nullopt;
}

// The script `check` or `import` reads: FILE, or standard input without one
// or for -. Its shown name and text; `refused` is the exit status when it
// cannot be had, after saying why.
struct ScriptArgument {
    std::string name, text;
    int refused = 0;
};

ScriptArgument ReadScriptArgument(const char* command, int argc, char** argv, std::FILE* err) {
    ScriptArgument script;
    if (argc > 3) {
        Say(err, std::string(command) + " takes at most one file");
        std::fputs(kUsage, err);
        script.refused = 2;
        return script;
    }
    const std::string path = argc == 3 ? argv[2] : "-";
    script.name = path == "-" ? "<stdin>" : Printable(path, kPathLimit);
    if (auto failed = ReadScriptInput(path, script.text)) script.refused = Refuse(err, {script.name + ": " + *failed});
    return script;
}

// `padwright check [FILE]`: the problems as FILE:LINE:COLUMN: message; 0
// when clean, 1 with problems, 2 when the input cannot be read as text.
int RunCheck(int argc, char** argv, std::FILE* out, std::FILE* err) {
    const ScriptArgument script = ReadScriptArgument("check", argc, argv, err);
    if (script.refused) return script.refused;
    const CheckOutput checked = CheckForOutput(script.name, script.text);
    if (!checked.refusal.empty()) return Refuse(err, {checked.refusal});
    std::string report;
    for (const std::string& line : checked.lines) report += line + "\n";
    if (auto failed = WriteOut(out, report)) return Refuse(err, {*failed});
    return report.empty() ? 0 : 1;
}

// A text for the shell, in single quotes.
std::string ShellQuoted(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// `padwright import [FILE]`: the settings file of the state that generates
// the script, the clock texts to give with it on standard error; 0 when it
// generates the script exactly, 1 for an edited script (each line not
// accounted for named as FILE:LINE), 2 when the input is no such script.
int RunImport(int argc, char** argv, std::FILE* out, std::FILE* err) {
    const ScriptArgument script = ReadScriptArgument("import", argc, argv, err);
    if (script.refused) return script.refused;
    const std::string& name = script.name;
    const std::string& text = script.text;
    const ScriptImport imported = ImportScript(text);
    if (imported.verdict == ScriptImport::Verdict::NotAScript) return Refuse(err, {name + ": " + imported.why});
    if (auto failed = WriteOut(out, WriteSettingsText(imported.settings))) return Refuse(err, {*failed});
    std::string report;
    const std::vector<std::string_view> lines = ImportedLines(text);
    for (int line : imported.unaccounted)
        report += name + ":" + std::to_string(line) + ": not accounted for: " +
                  Printable(lines[line - 1], 80) + "\n";
    for (const ScriptImport::Gap& gap : imported.missing)
        report += name + ":" + std::to_string(gap.beforeLine) + ": " + std::to_string(gap.count) +
                  (gap.count == 1 ? " line" : " lines") + " of the script missing here\n";
    if (imported.verdict == ScriptImport::Verdict::Closest && report.empty())
        report += name + ": the line breaks or the end of the file differ from the script's\n";
    report += "padwright: generate it with --time " + ShellQuoted(imported.clock.time) + " --date " +
              ShellQuoted(imported.clock.date) + "\n";
    std::fputs(report.c_str(), err);
    return imported.verdict == ScriptImport::Verdict::Exact ? 0 : 1;
}

// Writes the script or settings to --output or to `out`.
int Deliver(std::string_view text, const Options& options, std::FILE* out, std::FILE* err) {
    if (options.output) {
        if (WriteResult written = WriteFileSafely(*options.output, text); !written)
            return Refuse(err, {written.error});
        return 0;
    }
    if (auto failed = WriteOut(out, text)) return Refuse(err, {*failed});
    return 0;
}

int Run(int argc, char** argv, std::FILE* out, std::FILE* err) {
    if (argc < 2) {
        std::fputs(kUsage, err);
        return 2;
    }
    const std::string first = argv[1];
    if (first == "--help" || first == "-h" || first == "help") {
        if (auto failed = WriteOut(out, kUsage)) return Refuse(err, {*failed});
        return 0;
    }
    if (first == "check") return RunCheck(argc, argv, out, err);
    if (first == "import") return RunImport(argc, argv, out, err);
    Options options;
    if (Problems p = ParseOptions(argc, argv, options); !p.empty()) {
        Refuse(err, p);
        std::fputs(kUsage, err);
        return 2;
    }
    if (options.settingsFile && options.output && platform::SameFile(*options.settingsFile, *options.output))
        return Refuse(err, {"--output names the settings file " + Printable(*options.output, kPathLimit) +
                            "; the script would overwrite it"});

    Settings settings;
    Problems problems;
    if (options.settingsFile) problems = ApplySettingsFile(settings, *options.settingsFile);
    if (options.code) problems = LoadShareCode(*options.code, settings);
    for (const std::string& set : options.sets) {
        Problems more = ApplySetOption(settings, set);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    if (!problems.empty()) return Refuse(err, problems);

    if (options.command == "settings") return Deliver(WriteSettingsText(settings), options, out, err);
    if (options.command == "share") return Deliver(ShareCode(settings) + "\n", options, out, err);

    // The clock is read only for a text not given.
    ClockTexts clock;
    if (!options.time || !options.date) clock = CurrentClockTexts();
    if (options.time) clock.time = *options.time;
    if (options.date) clock.date = *options.date;
    GenerationResult result = Generate(settings, clock);
    if (!result.ok()) {
        Say(err, "no script: these bindings are used by the script but have no button selected:");
        std::fputs(DescribeMissing(result.missing).c_str(), err);
        return 2;
    }
    // A script that fails the check means the generator is wrong.
    if (const std::vector<CheckProblem> faults = CheckScript(result.delivered()); !faults.empty()) {
        Say(err, "no script: the generated script fails the script check (a fault of the generator):");
        std::fputs(DescribeProblems(faults).c_str(), err);
        return 2;
    }
    // Written from the script itself, not a copy of it.
    return Deliver(result.delivered(), options, out, err);
}

}  // namespace

std::optional<std::string> ProfileToOpen(int argc, char** argv) {
    if (argc != 2 || !IsProfile(argv[1])) return std::nullopt;
    return argv[1];
}

int RunCommandLine(int argc, char** argv, std::FILE* out, std::FILE* err) {
    try {
        return Run(argc, argv, out, err);
    } catch (const std::bad_alloc&) {
        // No allocation here: memory has just run out.
        std::fputs("padwright: out of memory\n", err);
        return 2;
    }
}

int RunCommandLine(int argc, char** argv) { return RunCommandLine(argc, argv, stdout, stderr); }

}  // namespace padwright
