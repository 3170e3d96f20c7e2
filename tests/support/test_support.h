// What the tests share: comparing generated lines with a readable diff on
// failure, random states, files and scratch folders, and running the program.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <random>
#include <span>
#include <string>
#include <variant>
#include <string_view>
#include <vector>

#include "check/script_check.h"
#include "generator/frame.h"
#include "generator/script.h"
#include "settings/model.h"
#include "settings/settings_file.h"
#include "settings/settings.h"

namespace padwright {
// Problems print as the command line shows them.
inline std::ostream& operator<<(std::ostream& out, const Problem& p) { return out << p.line(); }
}  // namespace padwright

namespace padwright::testing {

// The parts of `text` between separators (CR LF between a script's lines).
inline std::vector<std::string> Split(std::string_view text, std::string_view separator = "\r\n") {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string_view::npos;
         start = end + separator.size())
        parts.emplace_back(text.substr(start, end - start));
    parts.emplace_back(text.substr(start));
    return parts;
}

// Tabs as "\t", a stray CR as "\r" and a trailing blank marked, so that failures show them.
inline std::string Visible(std::string_view line) {
    std::string out;
    for (char c : line) {
        if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    if (!line.empty() && line.back() == ' ') out += "<trailing blank>";
    return out;
}

inline ::testing::AssertionResult LinesEqual(const std::vector<std::string>& got,
                                             const std::vector<std::string>& expected) {
    const std::size_t n = std::max(got.size(), expected.size());
    for (std::size_t i = 0; i < n; ++i) {
        const bool hasGot = i < got.size(), hasExp = i < expected.size();
        if (hasGot && hasExp && got[i] == expected[i]) continue;
        return ::testing::AssertionFailure()
               << "first difference at line " << i + 1 << " of " << got.size() << "\n  expected: "
               << (hasExp ? "[" + Visible(expected[i]) + "]" : "(no line)")
               << "\n  got:      " << (hasGot ? "[" + Visible(got[i]) + "]" : "(no line)");
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult LinesEqual(const Script& got, const std::vector<std::string>& expected) {
    return LinesEqual(got.all(), expected);
}

// The parts' lines one after another.
inline std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const std::vector<std::string>& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}
inline std::vector<std::string> Joined(std::initializer_list<const std::vector<std::string>*> parts) {
    std::vector<std::string> all;
    for (const std::vector<std::string>* p : parts) all.insert(all.end(), p->begin(), p->end());
    return all;
}

// The lines one emitter writes for these settings.
template <class Emitter>
std::vector<std::string> EmittedLines(Emitter emit, const Settings& s) {
    Script out;
    emit(s, out);
    return out.all();
}

// The whole script's lines and delivered text, copied out of the result.
// The saver types, as their choice's row lists them.
inline std::span<const std::string_view> SaverTypes() { return FindSetting("cboSaverType")->entries; }

// The bindings of a refused generation, for a test's failure: one line each,
// its name, label and page.
inline std::string DescribeMissing(const std::vector<MissingBinding>& missing) {
    std::string text;
    for (const MissingBinding& m : missing)
        text += m.name + " (\"" + m.label + "\" on page " + m.page + ") has no button selected\n";
    return text;
}

inline std::vector<std::string> GeneratedLines(const Settings& s, const ClockTexts& clock) {
    const GenerationResult result = Generate(s, clock);
    return result.script.all();
}
inline std::string GeneratedText(const Settings& s, const ClockTexts& clock) {
    const GenerationResult result = Generate(s, clock);
    return std::string(result.delivered());
}

// Index of the first line equal to `line` at or after `from`, or -1.
inline int FindLine(const std::vector<std::string>& lines, std::string_view line, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[i] == line) return i;
    return -1;
}

// Whether `block` stands in `lines` as consecutive lines.
inline ::testing::AssertionResult ContainsBlock(const std::vector<std::string>& lines,
                                                const std::vector<std::string>& block) {
    if (block.empty()) return ::testing::AssertionSuccess();
    for (std::size_t i = 0; i + block.size() <= lines.size(); ++i) {
        bool match = true;
        for (std::size_t j = 0; j < block.size() && match; ++j) match = lines[i + j] == block[j];
        if (match) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "block starting [" << Visible(block[0]) << "] not found";
}

// The lines of `lines` that are among `marks`, in the order they stand there:
// which blocks were written, each known by its opening line.
inline std::vector<std::string> Present(const std::vector<std::string>& lines,
                                        const std::vector<std::string>& marks) {
    std::vector<std::string> found;
    for (const std::string& l : lines)
        if (std::find(marks.begin(), marks.end(), l) != marks.end()) found.push_back(l);
    return found;
}

// Every bracket closed by its own kind, as the script check reads them
// (strings and comments left out); the lines may be a part of a script.
inline ::testing::AssertionResult BracesBalance(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    const std::vector<CheckProblem> problems = CheckBrackets(text);
    if (problems.empty()) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    for (const CheckProblem& p : problems) {
        failure << "\n  " << FormatProblem(p);
        if (static_cast<std::size_t>(p.line) <= lines.size()) failure << ": " << Visible(lines[p.line - 1]);
    }
    return failure;
}

// Every switch off but the PlayStation controller and the on-screen menu.
inline Settings EverySwitchOff() {
    Settings s;
    for (const SettingDescriptor& d : SettingDescriptors())
        if (auto* m = std::get_if<bool Settings::*>(&d.member)) s.**m = false;
    s.ledPS = true;
    s.ledOledMenu = true;
    return s;
}

// EverySwitchOff() with these switches on.
inline Settings With(std::initializer_list<bool Settings::*> on) {
    Settings s = EverySwitchOff();
    for (bool Settings::*m : on) s.*m = true;
    return s;
}

// The defaults without the three edit mods that start on: no menu rows.
inline Settings WithoutRows() {
    Settings s;
    s.ledEditReset = s.ledEditAssist = s.ledFastReset = false;
    return s;
}

// Random states built through the model's own operations, as a player would
// click them, from a seeded generator.
inline Settings RandomState(std::mt19937& rng) {
    Settings s;
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const auto settings = SettingDescriptors();
    const auto bindings = BindingDescriptors();
    const int actions = 40 + static_cast<int>(pick(200));
    for (int i = 0; i < actions; ++i) {
        switch (pick(4)) {
            case 0:
            case 1: {  // a switch click, the most common action
                const SettingDescriptor& d = settings[pick(settings.size())];
                if (d.kind == Kind::Switch) ClickSwitch(s, d.name);
                break;
            }
            case 2: {
                const SettingDescriptor& d = settings[pick(settings.size())];
                if (d.kind == Kind::Number)
                    for (int steps = static_cast<int>(pick(40)); steps > 0; --steps) StepNumber(s, d.name, pick(2) ? 1 : -1);
                if (d.kind == Kind::Choice) SetChoice(s, d.name, d.entries[pick(d.entries.size())]);
                if (d.kind == Kind::Text) {
                    std::string text;
                    for (std::size_t n = pick(18); n > 0; --n) text += static_cast<char>(' ' + pick(95));
                    SetText(s, d.name, text);  // refused texts leave the field as it was
                }
                break;
            }
            default: {
                const BindingDescriptor& b = bindings[pick(bindings.size())];
                PickBinding(s, b.name, static_cast<int>(pick(EntryCount(s, b.family))));
            }
        }
    }
    // A binding that lost its paddle is picked again, as a player would.
    for (const BindingDescriptor& b : bindings)
        if ((s.*b.member).index == kNoSelection) PickBinding(s, b.name, static_cast<int>(pick(EntryCount(s, b.family))));
    return s;
}

// The whole file, bytes as they stand (empty when it cannot be read).
std::string Slurp(const std::filesystem::path& file);

// A scratch folder of the test's own, removed with everything in it after the
// test (read-only parts made writable first).
class TempFolderTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override;
    void TearDown() override;
    // Writes `text` to `name` in the folder; returns its path.
    std::filesystem::path Write(const std::string& name, const std::string& text);
};

// What a program run left: its exit status (128 + signal when killed) and
// what it wrote to standard output and error.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs a shell command line with standard output and error caught in files
// in `folder`; the command redirects standard input itself where it needs to.
Outcome RunShell(const std::string& command, const std::filesystem::path& folder);

// Runs a program with these arguments (no shell), standard input empty,
// standard output and error caught in files in `folder`; standard output goes
// to `out` instead when given, and is then not read back.
Outcome RunProgram(const std::vector<std::string>& args, const std::filesystem::path& folder,
                   const std::filesystem::path& out = {});

// A path as one word for the shell, in single quotes.
std::string ShellPath(const std::filesystem::path& p);

}  // namespace padwright::testing

namespace padwright {
// Nearly every emitter test uses these: the words stand alone there.
using testing::EmittedLines;
using testing::Joined;
}  // namespace padwright
