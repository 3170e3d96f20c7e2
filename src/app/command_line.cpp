/*
 * Turns the program's arguments into one command, runs it and returns the exit status, with
 * results going to `out` and messages to `err`. Run picks the command: check, import, simulate and
 * diff read their own arguments, while generate, settings and share share ParseOptions and
 * Deliver. Those three build one Settings value in a fixed order, first the file or code, then the
 * taken pages, then the single values, so a later source wins over an earlier one. Problems are
 * gathered in a list and given to Refuse, which prints them and yields status 2. ProfileToOpen
 * stands apart: it only decides whether a lone argument names a profile for the window.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/script_check.h"
#include "document/document.h"
#include "document/messages.h"
#include "document/review.h"
#include "generator/clock_texts.h"
#include "generator/frame.h"
#include "import/script_import.h"
#include "import/share_code.h"
#include "platform/platform.h"
#include "platform/safe_write.h"
#include "runner/runner.h"
#include "runner/timeline.h"
#include "settings/settings_file.h"
#include "text/message_text.h"

namespace padwright {
namespace {

// Goes to `out` with status 0 when help is asked for, and to `err` after arguments that could not
// be parsed. Refusals of what a file or code holds leave it out, so the reason is not buried.
constexpr const char* kUsage =
    "usage: padwright                      open the window\n"
    "       padwright FILE                 open the window with the profile FILE\n"
    "       padwright generate [SETTINGS] [--time TEXT] [--date TEXT] [--output FILE] [--trace]\n"
    "       padwright settings|share [SETTINGS]   the settings as a file or a share code\n"
    "       padwright check|import [FILE]  check a script, or read its settings (FILE or stdin)\n"
    "       padwright simulate SCRIPT [--input FILE] [--seconds N] [--oled DIR]\n"
    "       padwright diff A B             what B changes in A, page by page\n"
    "SETTINGS: [--settings FILE | --code CODE] [--take SETUP [--pages PAGE,...]] [--set NAME=VALUE]...\n"
    "SETUP, A, B: a settings file, a script or a share code\n";

// An empty optional means the option was not given, which is not the same as one given an empty
// text. The check for options given twice and the choice of clock texts both rest on that
// difference.
struct Options {
    std::string command;
    std::optional<std::string> settingsFile;
    std::optional<std::string> code;
    std::optional<std::string> take, pages;
    // Kept in the order given, because Run applies them one after another. Unlike the options
    // above, this one may be repeated.
    std::vector<std::string> sets;
    std::optional<std::string> time, date, output;
    bool trace = false;  // each line after the place in the code that wrote it
};

// Every message goes out as one line per problem; failures to write them are
// past telling.
void Say(std::FILE* err, const std::string& line) {
    std::fputs(("padwright: " + line + "\n").c_str(), err);
}

// Yields 2 even for an empty list, so callers return its result directly and must test for
// problems themselves.
int Refuse(std::FILE* err, const Problems& problems) {
    for (const Problem& p : problems) Say(err, p.line());
    return 2;
}

// The document's refusal of a script, in its words, a line at a time.
int RefuseScript(std::FILE* err, const Message& refusal) {
    std::string_view text = refusal.text;
    while (!text.empty()) {
        // The min turns npos into the size, so a last line without a line break is still said.
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (end > 0) Say(err, std::string(text.substr(0, end)));
        // Drops the line and its break: for "a\nb" end is 1 and two characters go, leaving "b". On
        // the last line end + 1 would pass the end of the view, which remove_prefix does not
        // allow, hence the min.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return 2;
}

// IsProfile asks this before it looks at the disk, so `padwright check` runs the command even in a
// folder that holds a file named check. A new command has to be added here as well as in Run.
bool IsCommand(std::string_view arg) {
    return arg == "generate" || arg == "settings" || arg == "share" || arg == "check" || arg == "import" ||
           arg == "simulate" || arg == "diff" || arg == "help";
}

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// An argument that names a profile rather than a command; options (a leading
// '-') never do.
bool IsProfile(const std::string& arg) {
    // The empty case has to come first, since front() on an empty string is undefined.
    if (arg.empty() || arg.front() == '-' || IsCommand(arg)) return false;
    if (platform::PathExists(arg)) return true;
    constexpr std::string_view kSuffix = ".json";
    // Keeps arg.end() - kSuffix.size() below from pointing before the start of a short argument.
    if (arg.size() < kSuffix.size()) return false;
    // Only the argument's side is lowered, as the suffix is lower case already: "Setup.JSON"
    // matches. The cast is needed because tolower is undefined for a negative char.
    return std::equal(kSuffix.begin(), kSuffix.end(), arg.end() - kSuffix.size(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

// Parses the arguments; problems for anything it does not understand, and for
// an option that takes one value given twice.
Problems ParseOptions(int argc, char** argv, Options& options) {
    Problems problems;
    // Needs argc of at least 2; Run has returned with the usage text before this for anything
    // less.
    options.command = argv[1];
    // Stops at an unknown command, since which options are valid depends on it; going on would add
    // misleading complaints about the rest.
    if (options.command != "generate" && options.command != "settings" && options.command != "share") {
        if (IsProfile(options.command))
            problems.push_back("'" + Printable(options.command) +
                               "' is a profile; give it alone to open it in the window");
        else
            problems.push_back("unknown command '" + Printable(options.command) + "'");
        return problems;
    }
    // The clock, output and trace options exist for generate alone. With settings or share they
    // fall through to the unknown option problem.
    const bool generate = options.command == "generate";
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // Fills a slot from the next argument and moves i past it, so the loop does not see the
        // value as an option. The value is taken as it stands, even with a leading '-': in
        // `--settings --code X` the file is "--code" and X is then reported as unknown.
        auto value = [&](std::optional<std::string>& slot) {
            if (i + 1 >= argc) {
                problems.push_back(arg + " wants a value");
                return;
            }
            // A repeat is noted but its value is still consumed; otherwise that value would be
            // reported as an unknown option too.
            if (slot) problems.push_back(arg + " given twice; give it once");
            slot = argv[++i];
        };
        if (arg == "--settings") value(options.settingsFile);
        else if (arg == "--code") value(options.code);
        else if (arg == "--take") value(options.take);
        else if (arg == "--pages") value(options.pages);
        else if (arg == "--set") {
            // A fresh slot for each --set keeps repeats from being reported as given twice. It
            // stays empty when the value is missing, and then nothing is added.
            std::optional<std::string> one;
            value(one);
            if (one) options.sets.push_back(*one);
        } else if (generate && arg == "--time") value(options.time);
        else if (generate && arg == "--date") value(options.date);
        else if (generate && arg == "--output") value(options.output);
        else if (generate && arg == "--trace") options.trace = true;
        else problems.push_back("unknown option '" + Printable(arg) + "'");
    }
    if (options.settingsFile && options.code) problems.push_back("--settings and --code both give the settings; give one");
    if (options.pages && !options.take) problems.push_back("--pages chooses pages of --take SETUP; give --take too");
    // The pairs hold pointers to the optionals, so *text asks whether the option was given and
    // **text is its string. Checking here refuses a bad clock text before any settings are loaded.
    for (const auto& [name, text] : {std::pair{"--time", &options.time}, std::pair{"--date", &options.date}})
        if (*text)
            if (std::string why = ClockTextProblem(**text); !why.empty()) problems.push_back(name + (": " + why));
    return problems;
}

// Writes all of `text` to `out`; the reason in plain words when it fails.
std::optional<std::string> WriteOut(std::FILE* out, std::string_view text) {
    // Cleared so that a failure below is not explained by an error left over from an earlier call;
    // a value still 0 afterwards gives the plain "write error".
    errno = 0;
    // The flush is part of the test because stdio buffers: a full disk may show only when the
    // buffer is written, after fwrite has reported every byte as taken.
    const bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
                    !std::ferror(out);
    if (ok) return std::nullopt;
    return "cannot write to standard output: " + (errno ? PlainReason(errno) : std::string("write error"));
}

// The script to check: the regular file `path`, or standard input for "-".
// The reason in plain words when it cannot be read.
std::optional<std::string> ReadScriptInput(const std::string& path, std::string& text) {
    // A file whose name really is "-" can still be read as "./-".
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
    // 0 means the text was read. Any other value is ready to be returned, with the reason already
    // said.
    int refused = 0;
};

ScriptArgument ReadScriptArgument(const char* command, int argc, char** argv, std::FILE* err) {
    ScriptArgument script;
    // argc counts the program and the command, so 3 is one file and 2 is none, which falls back to
    // standard input below.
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
    // A refusal leaves `out` untouched and gives 2, which keeps it apart from a script that was
    // checked and has problems.
    if (!checked.refusal.empty()) return Refuse(err, {checked.refusal});
    std::string report;
    for (const std::string& line : checked.lines) report += line + "\n";
    if (auto failed = WriteOut(out, report)) return Refuse(err, {*failed});
    // The status follows the report: a single line in it is enough for 1.
    return report.empty() ? 0 : 1;
}

// A text for the shell, in single quotes.
std::string ShellQuoted(std::string_view text) {
    // Nothing can be escaped inside single quotes, so a quote in the text closes the string, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'.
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
    // Only the settings go to `out`, so it can be redirected into a settings file while the notes
    // below still reach the terminal through `err`.
    if (auto failed = WriteOut(out, WriteSettingsText(imported.settings))) return Refuse(err, {*failed});
    // The lines not accounted for and the gaps, in the order of the file:
    // the first kListedProblems, and how many more.
    std::vector<std::string> named;
    const std::vector<std::string_view> lines = ImportedLines(text);
    // gapAt walks the gaps while the loop below walks the unaccounted lines, merging the two
    // lists. The order of the output depends on both lists rising by line number.
    auto gapAt = imported.missing.begin();
    // Reads gapAt without a test, so each caller first makes sure it is not at the end.
    auto nameGap = [&] {
        named.push_back(name + ":" + std::to_string(gapAt->beforeLine) + ": " + std::to_string(gapAt->count) +
                        (gapAt->count == 1 ? " line" : " lines") + " of the script missing here");
        ++gapAt;
    };
    std::size_t more = 0;
    for (int line : imported.unaccounted) {
        while (gapAt != imported.missing.end() && gapAt->beforeLine <= line && named.size() < kListedProblems) nameGap();
        // Once the list is full the remaining lines are only counted. The gap loop above stops at
        // the same limit, leaving its gaps for the count after the loop.
        if (named.size() >= kListedProblems) {
            ++more;
            continue;
        }
        // Line numbers start at 1 and the vector at 0, hence the - 1.
        named.push_back(name + ":" + std::to_string(line) + ": not accounted for: " + Printable(lines[line - 1], 80));
    }
    while (gapAt != imported.missing.end() && named.size() < kListedProblems) nameGap();
    // gapAt now stands at the first gap that was not named, so the distance to the end is the
    // number of gaps left over, 0 when all were named.
    more += static_cast<std::size_t>(imported.missing.end() - gapAt);
    std::string report;
    for (const std::string& said : named) report += said + "\n";
    if (more > 0) report += name + ": and " + std::to_string(more) + " more lines not accounted for\n";
    if (const std::string setAside = SetAsideInWords(imported.setAside); !setAside.empty())
        report += name + ": " + setAside + "\n";
    // A clock text is suggested only as read, and only when generate takes it.
    if (!imported.clockProblem.empty())
        report += name + ": " + imported.clockProblem + "; no --time or --date is suggested\n";
    else if (!imported.clockRead)
        report += name + ": the script has no creation line; no --time or --date is suggested\n";
    // Without this, an edited script with nothing to name would give status 1 and no reason. It
    // has to stay ahead of the suggestion below, which would make the report non-empty.
    if (imported.verdict == ScriptImport::Verdict::Closest && report.empty())
        report += name + ": the line breaks or the end of the file differ from the script's\n";
    if (imported.clockRead && imported.clockProblem.empty())
        report += "padwright: generate it with --time " + ShellQuoted(imported.clock.time) + " --date " +
                  ShellQuoted(imported.clock.date) + "\n";
    std::fputs(report.c_str(), err);
    return imported.verdict == ScriptImport::Verdict::Exact ? 0 : 1;
}

// `padwright simulate SCRIPT|SETTINGS [--input FILE] [--seconds N] [--oled
// DIR] [--cycle MS] [--seed N]`: runs the script (or the one the settings
// generate) on the runner's virtual controller and prints, as they change,
// the outputs that differ from the inputs and the rumble reaching the
// motors, then every fault with its line; the OLED screen is written to DIR
// as a PBM and a PNG each time it changes. 0 without faults, 1 with, 2 when
// refused.
int RunSimulate(int argc, char** argv, std::FILE* out, std::FILE* err) {
    // Optionals again, since several defaults below depend on whether an option was given and not
    // on its value.
    std::optional<std::string> scriptPath, inputPath, seconds, oledDir, cycle, seed, settingsFile, code;
    std::vector<std::string> sets;
    Problems problems;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::optional<std::string>& slot) {
            if (i + 1 >= argc) return problems.push_back(arg + " wants a value");
            if (slot) problems.push_back(arg + " given twice; give it once");
            slot = argv[++i];
        };
        if (arg == "--input") value(inputPath);
        else if (arg == "--seconds") value(seconds);
        else if (arg == "--oled") value(oledDir);
        else if (arg == "--cycle") value(cycle);
        else if (arg == "--seed") value(seed);
        else if (arg == "--settings") value(settingsFile);
        else if (arg == "--code") value(code);
        else if (arg == "--set") {
            std::optional<std::string> one;
            value(one);
            if (one) sets.push_back(*one);
        } else if ((arg == "-" || arg.empty() || arg.front() != '-') && !scriptPath) scriptPath = arg;
        else problems.push_back(arg.front() == '-' ? "unknown option '" + Printable(arg) + "'" : "simulate takes one script");
    }
    // One --set is enough to count as settings: it is then applied to a default Settings value
    // with no file or code.
    const bool fromSettings = settingsFile || code || !sets.empty();
    if (scriptPath && fromSettings) problems.push_back("give a script or settings to generate one, not both");
    if (!scriptPath && !fromSettings) problems.push_back("simulate wants a script, or --settings FILE to generate one");
    if (settingsFile && code) problems.push_back("--settings and --code both give the settings; give one");
    // Gives 0 without a problem when the option is absent, so callers must look at the optional
    // before using the number. The whole text has to be consumed: "10s" stops at the s and is
    // refused. The range test is written as a negation so that "nan", which from_chars accepts,
    // fails it as well.
    auto number = [&](const std::optional<std::string>& text, const char* name, double low, double high) {
        double v = 0;
        if (!text) return v;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), v);
        if (error != std::errc() || end != text->data() + text->size() || !(v >= low && v <= high))
            problems.push_back(std::string(name) + " wants a number from " + std::to_string(static_cast<long>(low)) + " to " +
                               std::to_string(static_cast<long>(high)));
        return v;
    };
    const double runSeconds = number(seconds, "--seconds", 0.001, 86400);
    const int cycleMs = static_cast<int>(number(cycle, "--cycle", 1, 1000));
    // A double holds each whole number in this range exactly, and the upper bound keeps the later
    // cast to 32 bits defined. A fraction is dropped there: 7.9 becomes seed 7.
    const double seedValue = number(seed, "--seed", 0, 4294967295.0);
    // The cast to int cuts the fraction off, so 2.5 becomes 2, no longer equals the number read
    // and is refused.
    if (cycle && cycleMs != number(cycle, "--cycle", 1, 1000)) problems.push_back("--cycle wants whole milliseconds");
    if (!problems.empty()) {
        Refuse(err, problems);
        std::fputs(kUsage, err);
        return 2;
    }

    std::string name, script;
    if (scriptPath) {
        name = *scriptPath == "-" ? "<stdin>" : Printable(*scriptPath, kPathLimit);
        if (auto failed = ReadScriptInput(*scriptPath, script)) return Refuse(err, {name + ": " + *failed});
        if (script.size() > kScriptInputLimit) return Refuse(err, {name + ": larger than a script can be"});
    } else {
        Settings settings;
        // At most one of this and the next load runs, because giving both was refused above; so
        // assigning the list loses no earlier problem.
        if (settingsFile) problems = ApplySettingsFile(settings, *settingsFile);
        if (code) problems = LoadShareCode(*code, settings);
        for (const std::string& set : sets) {
            Problems more = ApplySetOption(settings, set);
            problems.insert(problems.end(), more.begin(), more.end());
        }
        if (!problems.empty()) return Refuse(err, problems);
        Document::Generated generated = Document(settings).generate();
        if (!generated.result) return RefuseScript(err, generated.refusal);
        name = settingsFile ? Printable(*settingsFile, kPathLimit) + " (generated)" : "the generated script";
        // Copied into a string of its own, because the generated result ends with this block and
        // the runner loads the script after it.
        script = std::string(generated.result->delivered());
    }

    runner::Runner run;
    if (const std::vector<runner::LoadProblem> unread = run.Load(script); !unread.empty()) {
        Problems why;
        for (const runner::LoadProblem& p : unread) why.push_back(name + ":" + std::to_string(p.line) + ": " + p.message);
        return Refuse(err, why);
    }
    // Set only when given; the absent option's number is 0, which would replace the runner's own
    // cycle time.
    if (cycle) run.SetCycleMs(cycleMs);
    if (seed) run.SetSeed(static_cast<std::uint32_t>(seedValue));

    runner::Timeline timeline;
    if (inputPath) {
        std::string text;
        const std::string shown = Printable(*inputPath, kPathLimit);
        if (auto failed = ReadScriptInput(*inputPath, text)) return Refuse(err, {shown + ": " + *failed});
        std::vector<runner::TimelineProblem> unread;
        // Names in the timeline are looked up in the runner, so this has to come after Load.
        timeline = runner::ReadTimeline(text, [&](std::string_view n) { return run.Constant(n); }, unread);
        if (!unread.empty()) {
            Problems why;
            for (const auto& p : unread) why.push_back(shown + ":" + std::to_string(p.line) + ": " + p.message);
            return Refuse(err, why);
        }
    }
    // Adding 0.5 rounds to the nearest millisecond, as the cast truncates: 0.0016 seconds is 1.6
    // ms, then 2.1, then 2. Without --seconds the run goes one second past the last input, so a
    // timeline ending at 4000 ms runs to 5000, and 10 seconds when there is no input file.
    const long endMs = seconds ? static_cast<long>(runSeconds * 1000 + 0.5) : inputPath ? timeline.lastMs + 1000 : 10000;
    if (oledDir) {
        // The form with an error code is used because the other one throws filesystem_error, which
        // RunCommandLine does not catch. A folder that already exists is no error.
        std::error_code made;
        std::filesystem::create_directories(*oledDir, made);
        if (made) return Refuse(err, {Printable(*oledDir, kPathLimit) + ": cannot make the folder (" + made.message() + ")"});
    }

    std::string report = "simulating " + name + " for " + std::to_string(endMs) + " ms, " +
                         std::to_string(run.cycleMs()) + " ms a cycle\n";
    const runner::Family family = run.family();
    // No real text equals "-", so the first cycle is always reported, even when the outputs match
    // the inputs.
    std::string lastOutputs = "-";
    runner::Screen lastFrame;
    // Makes the first screen be written even when it equals the default lastFrame.
    bool frameWritten = false;
    constexpr long kMostFrames = 20000;
    long frames = 0;
    std::size_t next = 0;
    // The loop ends only because Step moves timeMs on.
    while (run.timeMs() < endMs) {
        // Inputs are applied before the step, so they take effect in the cycle in which they fall
        // due. `next` carries the place in the timeline from one cycle to the next.
        runner::ApplyDue(timeline, next, run);
        // Taken before Step, so report lines and image names carry the time at which the cycle
        // began, not when it ended.
        const long at = run.timeMs();
        run.Step();
        std::string outputs;
        auto add = [&](const std::string& item) { outputs += (outputs.empty() ? "" : ", ") + item; };
        // Runs over two separate ranges of identifiers with one counter. Below kControllerInputs
        // id is used as it is; from there on it maps to the keys, so id == kControllerInputs
        // becomes kKeyBase.
        for (int id = 0; id < runner::kControllerInputs + runner::kKeyCount; ++id) {
            const int io = id < runner::kControllerInputs ? id : runner::kKeyBase + id - runner::kControllerInputs;
            if (run.Output(io) != run.Input(io))
                add(runner::InputName(io, family) + " " + std::to_string(run.Output(io)) + " (input " +
                    std::to_string(run.Input(io)) + ")");
        }
        for (int motor = 0; motor < 2; ++motor)
            if (run.Rumble(motor)) add(std::string("rumble ") + (motor ? "B " : "A ") + std::to_string(run.Rumble(motor)));
        // Naming the quiet state lets the comparison below report the return to it as a change
        // like any other.
        if (outputs.empty()) outputs = "outputs as inputs";
        if (outputs != lastOutputs) {
            char time[32];
            std::snprintf(time, sizeof time, "%8ld ms  ", at);
            report += time + outputs + "\n";
            lastOutputs = outputs;
        }
        if (oledDir && (!frameWritten || !(run.screen() == lastFrame)) && frames < kMostFrames) {
            char file[40];
            // Padded with zeros so that the names sort by time: 120 ms gives oled-00000120.
            std::snprintf(file, sizeof file, "oled-%08ld", at);
            const std::string base = (std::filesystem::path(*oledDir) / file).string();
            for (const auto& [suffix, bytes] : {std::pair{".pbm", run.screen().Pbm()}, std::pair{".png", run.screen().Png()}})
                if (WriteResult written = WriteFileSafely(base + suffix, bytes); !written) return Refuse(err, {written.error});
            // Updated only once both images are written; a failed write has already returned 2,
            // and the report so far is not printed.
            lastFrame = run.screen();
            frameWritten = true;
            ++frames;
        }
    }
    if (frames >= kMostFrames) report += "the screen changed more often; the first " + std::to_string(kMostFrames) + " frames are written\n";
    for (const runner::Fault& fault : run.faults()) report += name + ":" + runner::DescribeFault(fault) + "\n";
    if (run.faults().empty()) report += "no faults\n";
    if (auto failed = WriteOut(out, report)) return Refuse(err, {*failed});
    return run.faults().empty() ? 0 : 1;
}

// A settings file, a script or a share code named on the command line: the
// settings it holds. A name that is a file is read as one (known by its
// content, as Open knows it); anything else is a share code or a link.
Problems ReadSetup(const std::string& arg, Settings& out, std::FILE* err) {
    if (!platform::PathExists(arg)) {
        if (arg.find('/') != std::string::npos || arg.ends_with(".json") || arg.ends_with(".gpc"))
            return {Printable(arg, kPathLimit) + ": no such file"};
        // Read into a value of its own, so `out` keeps what it held when the code is refused.
        Settings read;
        if (Problems p = LoadShareCode(arg, read); !p.empty()) return p;
        out = read;
        return {};
    }
    const std::string name = Printable(arg, kPathLimit);
    std::string text;
    if (auto failed = ReadScriptInput(arg, text)) return {name + ": " + *failed};
    if (LooksLikeSettingsFile(text)) {
        // The text was read under the script limit, so the settings files' own limit has to be
        // applied here.
        if (text.size() > kSettingsFileLimit) return {{Problem::About::File, name, std::string(kTooLarge)}};
        Settings read;
        Problems problems = LoadSettingsText(text, read);
        // LoadSettingsText is given only the text, so the file's name is filled in here; diff
        // needs it to show which of its two setups a problem belongs to.
        for (Problem& p : problems) p.file = name;
        if (problems.empty()) out = read;
        return problems;
    }
    const ScriptImport imported = ImportScript(text);
    if (imported.verdict == ScriptImport::Verdict::NotAScript) return {name + ": " + imported.why};
    // A script understood in part is used all the same. This is a note, not a problem, and does
    // not change the exit status.
    if (imported.verdict == ScriptImport::Verdict::Closest)
        Say(err, name + ": not every line of the script was understood; the settings closest to it are used");
    out = imported.settings;
    return {};
}

// "BUTTONS,AIM ASSIST": the pages, or a problem naming the one not known.
Problems ParsePages(std::string_view list, std::vector<Page>& pages) {
    while (true) {
        // Without a comma this is npos, and substr then takes the whole rest. In "BUTTONS, AIM
        // ASSIST" the comma is at 7: the first name is "BUTTONS", and the second loses its leading
        // space below.
        const std::size_t comma = list.find(',');
        std::string_view name = list.substr(0, comma);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        const std::optional<Page> page = PageNamed(name);
        if (!page) {
            std::string known;
            for (int p = 0; p < kPageCount; ++p) known += (p ? ", " : "") + std::string(PageCaption(static_cast<Page>(p)));
            // `pages` may already hold the names before the bad one, so callers must not use it
            // after a problem.
            return {"--pages: " + Quoted(name) + " is no page; the pages are " + known};
        }
        // A page named twice is kept once, at its first place.
        if (std::find(pages.begin(), pages.end(), *page) == pages.end()) pages.push_back(*page);
        if (comma == std::string_view::npos) return {};
        list.remove_prefix(comma + 1);
    }
}

// `padwright diff A B`: what taking B whole would change in A, one line a
// page; 0 when nothing differs, 1 when something does, 2 when A or B cannot
// be read.
int RunDiff(int argc, char** argv, std::FILE* out, std::FILE* err) {
    if (argc != 4) {
        Say(err, "diff takes two setups: a settings file, a script or a share code each");
        std::fputs(kUsage, err);
        return 2;
    }
    Settings a, b;
    // Both setups are read before anything is refused, so one run shows the problems of A and B
    // together.
    Problems problems = ReadSetup(argv[2], a, err);
    Problems more = ReadSetup(argv[3], b, err);
    problems.insert(problems.end(), more.begin(), more.end());
    if (!problems.empty()) return Refuse(err, problems);
    std::string report;
    // The order of the arguments matters: `a` is the setup being changed and `b` the one taken
    // from.
    for (const PageReview& page : ReviewChanges(a, b)) report += ReviewLine(page) + "\n";
    if (auto failed = WriteOut(out, report)) return Refuse(err, {*failed});
    return report.empty() ? 0 : 1;
}

// Writes the script or settings to --output or to `out`.
int Deliver(std::string_view text, const Options& options, std::FILE* out, std::FILE* err) {
    // ParseOptions accepts --output for generate alone, so settings and share end up at `out`.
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
    if (IsHelp(first) || first == "help") {
        if (auto failed = WriteOut(out, kUsage)) return Refuse(err, {*failed});
        return 0;
    }
    // Caught before the commands run, since both would take "--help" as the name of a file to
    // read.
    if ((first == "check" || first == "import") && argc >= 3 && IsHelp(argv[2])) {
        if (auto failed = WriteOut(out, kUsage)) return Refuse(err, {*failed});
        return 0;
    }
    if (first == "check") return RunCheck(argc, argv, out, err);
    if (first == "import") return RunImport(argc, argv, out, err);
    if (first == "simulate") return RunSimulate(argc, argv, out, err);
    if (first == "diff") return RunDiff(argc, argv, out, err);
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
    // Skipped when the base settings did not load, as there is nothing sound to take pages into.
    if (options.take && problems.empty()) {
        std::vector<Page> pages;
        Settings theirs;
        // The page names are parsed before the other setup is read, so a misspelt page is refused
        // first. Without --pages the list stays empty and goes to TakePages like that.
        problems = options.pages ? ParsePages(*options.pages, pages) : Problems{};
        if (problems.empty()) problems = ReadSetup(*options.take, theirs, err);
        if (problems.empty())
            for (const std::string& left : TakePages(settings, theirs, pages).notTaken) Say(err, "not taken: " + left);
    }
    // Applied last, so a --set wins over both the loaded settings and the taken pages. It runs
    // even after earlier problems, so that bad values are reported along with them.
    for (const std::string& set : options.sets) {
        Problems more = ApplySetOption(settings, set);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    if (!problems.empty()) return Refuse(err, problems);

    if (options.command == "settings") return Deliver(WriteSettingsText(settings), options, out, err);
    if (options.command == "share") return Deliver(ShareCode(settings) + "\n", options, out, err);

    // The clock is read only for a text not given.
    ClockTexts clock;
    // With --time alone the date still comes from the clock, and the given time then replaces the
    // one read with it. With both given, the two assignments below fill the texts.
    if (!options.time || !options.date) clock = CurrentClockTexts();
    if (options.time) clock.time = *options.time;
    if (options.date) clock.date = *options.date;
    const Document document(settings);
    const Document::Generated generated = options.trace ? document.generateTraced(clock) : document.generate(clock);
    if (!generated.result) return RefuseScript(err, generated.refusal);
    if (options.trace) return Deliver(TracedText(generated.result->script), options, out, err);
    // Written from the script itself, not a copy of it.
    return Deliver(generated.result->delivered(), options, out, err);
}

}  // namespace

std::optional<std::string> ProfileToOpen(int argc, char** argv) {
    // Exactly one argument: `padwright my.json --trace` is not opened but goes on to ParseOptions,
    // which explains that a profile is given alone.
    if (argc != 2 || !IsProfile(argv[1])) return std::nullopt;
    return argv[1];
}

int RunCommandLine(int argc, char** argv, std::FILE* out, std::FILE* err) {
    // Catches only exhausted memory. Code below this that can throw anything else has to handle it
    // itself, or the exception leaves this function.
    try {
        return Run(argc, argv, out, err);
    } catch (const std::bad_alloc&) {
        // No allocation here: memory has just run out.
        std::fputs("padwright: out of memory\n", err);
        return 2;
    }
}

// Uses the process's own streams; the overload above lets a caller collect the output elsewhere.
int RunCommandLine(int argc, char** argv) { return RunCommandLine(argc, argv, stdout, stderr); }

}  // namespace padwright
