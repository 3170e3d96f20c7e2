// The lines that differ between two texts: the smallest set of lines taken
// out of the first and put into the second (Myers' difference algorithm, in
// memory that grows with the lines, not with the edits).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace padwright {

// Lines [oldStart, oldStart + oldCount) of the first text were replaced by
// lines [newStart, newStart + newCount) of the second (from 0).
struct LineHunk {
    int oldStart;
    int oldCount;
    int newStart;
    int newCount;
};

// The hunks in order. A line the other text does not hold at all is taken
// out or put in as it stands; past `maxEdits` lines taken out or put in
// besides those, the whole stretch between the common start and end is one
// hunk.
std::vector<LineHunk> DiffLines(const std::vector<std::string_view>& before,
                                const std::vector<std::string_view>& after, int maxEdits = 2000);

// The same for lines known by a hash each, equal hashes standing for equal
// lines.
std::vector<LineHunk> DiffHashes(const std::vector<std::uint64_t>& before, const std::vector<std::uint64_t>& after,
                                 int maxEdits = 2000);

// Lines changed: per hunk the larger of lines taken out and put in.
int ChangedLineCount(const std::vector<LineHunk>& hunks);

// The text split at line breaks (CR LF or LF); views into `text`.
std::vector<std::string_view> SplitLines(std::string_view text);

// One row of two texts compared line by line, as a reader goes through them:
// lines the same around each change (`context` of them), the lines taken out
// and put in, and in between how many the same lines are left out.
struct DiffRow {
    enum class Kind { Same, Removed, Added, Skipped };
    Kind kind;
    int line;          // from 1: in the first text (Same, Removed), the second (Added); Skipped: lines left out
    std::string_view text;  // into the texts compared
};
std::vector<DiffRow> DiffRows(const std::vector<std::string_view>& before, const std::vector<std::string_view>& after,
                              int context = 2);

}  // namespace padwright
