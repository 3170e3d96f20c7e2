// Helpers for comparing generated lines, with a readable diff on failure.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "generator/frame.h"
#include "generator/script.h"

namespace padwright::testing {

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

// The whole script's lines and delivered text, copied out of the result.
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

// Every "{" has its "}" (outside strings and comments).
inline bool BracesBalance(const std::vector<std::string>& lines) {
    long depth = 0;
    bool inBlockComment = false;
    for (const std::string& l : lines) {
        bool inString = false;
        for (std::size_t i = 0; i < l.size(); ++i) {
            if (inBlockComment) {
                if (l.compare(i, 2, "*/") == 0) { inBlockComment = false; ++i; }
                continue;
            }
            if (inString) {
                if (l[i] == '"') inString = false;
                continue;
            }
            if (l[i] == '"') inString = true;
            else if (l.compare(i, 2, "//") == 0) break;
            else if (l.compare(i, 2, "/*") == 0) { inBlockComment = true; ++i; }
            else if (l[i] == '{') ++depth;
            else if (l[i] == '}' && --depth < 0) return false;
        }
    }
    return depth == 0;
}

}  // namespace padwright::testing
