// The script check: reads a script in the adapter's language (as generated or
// as a player edited it) and reports what would stop it from compiling or
// running as meant: unbalanced brackets, names used but never declared,
// combos run but not written, calls of functions not written, empty defines
// and names defined twice. Missing semicolons are accepted, as the adapter's
// compiler accepts them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/tokens.h"

namespace padwright {

// The largest script the check reads: fifty times the longest generated one.
inline constexpr std::size_t kScriptInputLimit = 4 << 20;

// The most problems a check lists: the first in the script; the rest are
// only counted, so that a broken input costs neither time nor memory for
// each of its problems.
inline constexpr std::size_t kListedProblems = 1000;

struct CheckReport {
    std::vector<CheckProblem> problems;  // in the order of their place in the script
    std::size_t unlisted = 0;            // problems past kListedProblems
};

// The whole check. The text's offsets must fit in 32 bits.
CheckReport CheckScriptReport(std::string_view text);

// The problems listed, in the order of their place in the script.
std::vector<CheckProblem> CheckScript(std::string_view text);

// The bracket rule alone, for a part of a script: one that may leave a
// comment open or use names declared in another part.
std::vector<CheckProblem> CheckBrackets(std::string_view text);

// "LINE:COLUMN: message".
std::string FormatProblem(const CheckProblem& problem);

// What `padwright check` says of a script read as `name`: its refusal (too
// large, or not text), or else a line for each problem listed and one
// counting the rest.
struct CheckOutput {
    std::string refusal;
    std::vector<std::string> lines;
};
CheckOutput CheckForOutput(std::string_view name, std::string_view text);

// The first `count` problems, one a line, and how many more there are.
std::string DescribeProblems(const std::vector<CheckProblem>& problems, std::size_t count = 5);

}  // namespace padwright
