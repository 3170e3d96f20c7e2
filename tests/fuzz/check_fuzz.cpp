// libFuzzer target: the script check and `padwright check`. Every input ends
// in problems placed inside the text and in its order, each message short and
// free of control characters; the command line ends in 0 when the check finds
// nothing, 1 when it finds problems, 2 for input that is no script.
//
// Input: a script's text, checked in memory; or "\x01" and a script's text,
// written to a scratch file and given to `padwright check`.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "check/script_check.h"
#include "check/tokens.h"

namespace {

using namespace padwright;

void Check(bool ok) {
    if (!ok) std::abort();
}

const std::string& ScratchFile() {
    static const std::string file = [] {
        std::string pattern = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/pwcheck.XXXXXX");
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) std::abort();
        ::close(fd);
        return pattern;
    }();
    static const bool removedAtExit = std::atexit([] { ::unlink(ScratchFile().c_str()); }) == 0;
    (void)removedAtExit;
    return file;
}

// Lines as the check counts them: a line feed, a carriage return and line
// feed, or a carriage return alone ends one.
int LineCount(std::string_view text) {
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
    return lines;
}

bool Before(const CheckProblem& a, const CheckProblem& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
}

void InMemory(std::string_view text) {
    const CheckReport report = CheckScriptReport(text);
    Check(report.problems.size() <= kListedProblems);
    Check(report.unlisted == 0 || report.problems.size() == kListedProblems);
    const int lines = LineCount(text);
    for (std::size_t i = 0; i < report.problems.size(); ++i) {
        const CheckProblem& p = report.problems[i];
        Check(p.line >= 1 && p.line <= lines && p.column >= 1);
        Check(i == 0 || !Before(p, report.problems[i - 1]));
        // A quoted name is cut to 60 characters; names are letters, digits and '_'.
        Check(!p.message.empty() && p.message.size() < 160);
        for (const char c : p.message) Check(c >= 0x20 && c < 0x7F);
    }
    // The bracket rule alone finds what the whole check lists of it.
    if (report.unlisted == 0) {
        std::size_t brackets = 0;
        for (const CheckProblem& p : report.problems)
            brackets += p.message.size() > 2 && p.message[0] == '\'' &&
                        (p.message.substr(2) == "' is never closed" || p.message.substr(2) == "' closes nothing");
        Check(CheckBrackets(text).size() == brackets);
    }
    // The colouring's tokens lie in order inside the text.
    const Tokens tokens = Tokenize(text, /*keepComments=*/true);
    std::size_t end = 0;
    for (const Token& t : tokens.tokens) {
        Check(t.offset >= end && t.length > 0 && t.offset + t.length <= text.size());
        end = t.offset + t.length;
    }
}

void CommandLine(std::string_view text) {
    const std::string& path = ScratchFile();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    std::string words[] = {"padwright", "check", path};
    char* argv[] = {words[0].data(), words[1].data(), words[2].data(), nullptr};
    static std::FILE* sink = std::fopen("/dev/null", "w");
    const int status = RunCommandLine(3, argv, sink, sink);
    bool binary = text.size() > kScriptInputLimit;
    for (const char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        binary = binary || (b < 0x20 && !(b >= 0x07 && b <= 0x0D) && b != 0x1B) || b == 0x7F;
    }
    Check(status == (binary ? 2 : CheckScript(text).empty() ? 0 : 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!text.empty() && text[0] == '\x01')
        CommandLine(text.substr(1));
    else
        InMemory(text);
    return 0;
}
