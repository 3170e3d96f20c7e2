// libFuzzer target: settings files, --set options and the whole command line.
// The loader must answer every input with problems or a state that generates
// a script; the command line must end in 0 or 2 and never write outside its
// own scratch folder.
//
// Input: a first byte choosing the road, then
//   0: a settings file's text (loaded, written and read back)
//   1: one --set option
//   2: a settings file's text, "\x01", then the arguments separated by "\x01";
//      the word after --settings or --output names a scratch file instead.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "generator/clock_texts.h"
#include "generator/frame.h"
#include "settings/settings_file.h"

namespace {

using namespace padwright;

const std::string& Scratch() {
    static const std::string folder = [] {
        std::string pattern = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/pwfuzz.XXXXXX");
        if (!::mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    static const bool removedAtExit = std::atexit([] {
        for (const char* name : {"/settings.json", "/out.gpc"}) ::unlink((Scratch() + name).c_str());
        ::rmdir(Scratch().c_str());
    }) == 0;
    (void)removedAtExit;
    return folder;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

void SettingsText(std::string_view text) {
    Settings s;
    const Problems problems = ApplySettingsText(s, text);
    for (const Problem& p : problems) Check(!p.line().empty());  // every problem names what is wrong
    GenerationResult r = Generate(s, {"1:02:03", "4/5/2026"});
    Check(!r.ok() || !r.delivered().empty());
    Settings loaded;
    if (!problems.empty()) {
        // All or nothing: a refused file leaves the state as it was.
        static const std::string defaults = WriteSettingsText(Settings{});
        Check(!LoadSettingsText(text, loaded).empty());
        Check(WriteSettingsText(loaded) == defaults);
    } else {
        // What is written reads back to the same text.
        const std::string written = WriteSettingsText(s);
        Check(LoadSettingsText(written, loaded).empty());
        Check(WriteSettingsText(loaded) == written);
    }
}

void SetOption(std::string_view text) {
    Settings s;
    for (const Problem& p : ApplySetOption(s, text)) Check(!p.line().empty());
    GenerationResult r = Generate(s, {"1:02:03", "4/5/2026"});
    Check(!r.ok() || !r.delivered().empty());
}

// An accepted clock text stays inside the header comment.
void ClockText(const std::string& text) {
    if (!ClockTextProblem(text).empty()) return;
    Settings s;
    GenerationResult r = Generate(s, {text, text});
    const std::string_view script = r.delivered();
    const auto banner = script.find("Menu Arrays");
    Check(banner != std::string_view::npos && script.find("*/") > banner);
}

void CommandLine(std::string_view input, bool generate) {
    const std::string settingsPath = Scratch() + "/settings.json", outputPath = Scratch() + "/out.gpc";
    const auto cut = input.find('\x01');
    {
        std::FILE* f = std::fopen(settingsPath.c_str(), "wb");
        if (!f) std::abort();
        const std::string_view file = input.substr(0, cut);
        std::fwrite(file.data(), 1, file.size(), f);
        std::fclose(f);
    }
    std::vector<std::string> words = {"padwright", generate ? "generate" : "settings"};
    for (std::size_t at = cut; at != std::string_view::npos && words.size() < 64;) {
        const auto next = input.find('\x01', at + 1);
        words.emplace_back(input.substr(at + 1, next == std::string_view::npos ? next : next - at - 1));
        at = next;
    }
    bool wantsOutput = false;
    for (std::size_t i = 2; i < words.size(); ++i) {
        if (words[i - 1] == "--settings") words[i] = settingsPath;
        if (words[i - 1] == "--output") words[i] = outputPath, wantsOutput = true;
        if (words[i - 1] == "--time" || words[i - 1] == "--date") ClockText(words[i]);
    }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    static std::FILE* sink = std::fopen("/dev/null", "w");
    ::unlink(outputPath.c_str());
    const int status = RunCommandLine(static_cast<int>(words.size()), argv.data(), sink, sink);
    Check(status == 0 || status == 2);
    if (status == 0 && wantsOutput) Check(::access(outputPath.c_str(), F_OK) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0: SettingsText(text); break;
        case 1: SetOption(text); break;
        default: CommandLine(text, data[0] % 4 == 2); break;
    }
    return 0;
}
