// Line differences: the hunks between two texts and the count of changed lines.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/line_diff.h"

namespace padwright {
namespace {

// Writes each hunk as -start,count +start,count with a space after it, starts counted from 0, so
// that a whole result compares as one string; no hunks give an empty string.
std::string Show(const std::vector<LineHunk>& hunks) {
    std::string out;
    for (const LineHunk& h : hunks)
        out += "-" + std::to_string(h.oldStart) + "," + std::to_string(h.oldCount) + " +" + std::to_string(h.newStart) +
               "," + std::to_string(h.newCount) + " ";
    return out;
}

struct Case {
    const char* before;
    const char* after;
    const char* hunks;
    int changed;
};

// The expected counts add up the larger side of each hunk: -0,1 +0,1 -3,1 +3,1 -5,0 +5,1 gives 1 +
// 1 + 1 = 3, so a replaced line counts once. An empty text has no lines rather than one empty
// line, and in the last case a line ending in \r\n equals the same line ending in \n.
const Case kCases[] = {
    {"a\nb\nc", "a\nb\nc", "", 0},
    {"a\nb\nc", "a\nx\nc", "-1,1 +1,1 ", 1},
    {"a\nb\nc", "a\nb\nb2\nb3\nc", "-2,0 +2,2 ", 2},
    {"a\nb\nc\nd", "a\nd", "-1,2 +1,0 ", 2},
    {"a\nb\nc\nd\ne", "x\nb\nc\ny\ne\nz", "-0,1 +0,1 -3,1 +3,1 -5,0 +5,1 ", 3},
    {"", "a\nb", "-0,0 +0,2 ", 2},
    {"x\na\ny\na", "a\nx\na\ny", "-0,0 +0,1 -3,1 +4,0 ", 2},
    {"a\r\nb\r\nc", "a\nB\nc", "-1,1 +1,1 ", 1},
};

TEST(LineDiff, HunksAndChangedLines) {
    for (const Case& c : kCases) {
        const auto hunks = DiffLines(SplitLines(c.before), SplitLines(c.after));
        EXPECT_EQ(Show(hunks), c.hunks) << c.before << " | " << c.after;
        EXPECT_EQ(ChangedLineCount(hunks), c.changed) << c.before << " | " << c.after;
    }
}

// Applying the hunks to the first text gives the second, and no shared line
// is reported as changed when the texts are random edits of each other.
TEST(LineDiff, HunksRebuildTheSecondText) {
    // A fixed seed repeats the same texts on every run, so a round named in a failure can be run
    // again.
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> a, b;
        const int n = static_cast<int>(rng() % 60);
        for (int i = 0; i < n; ++i) a.push_back("line " + std::to_string(rng() % 20));
        b = a;
        for (int edits = static_cast<int>(rng() % 8); edits > 0; --edits) {
            const std::size_t at = b.empty() ? 0 : rng() % b.size();
            if (rng() % 2 && !b.empty()) b.erase(b.begin() + at);
            else b.insert(b.begin() + at, "new " + std::to_string(rng() % 5));
        }
        // The views point into a and b, which must not change from here on.
        std::vector<std::string_view> va(a.begin(), a.end()), vb(b.begin(), b.end());
        const auto hunks = DiffLines(va, vb);
        std::vector<std::string_view> rebuilt;
        int from = 0;
        for (const LineHunk& h : hunks) {
            // Hunks must come in order without overlapping, or the unchanged stretch copied next
            // would run backwards.
            ASSERT_GE(h.oldStart, from);
            rebuilt.insert(rebuilt.end(), va.begin() + from, va.begin() + h.oldStart);
            rebuilt.insert(rebuilt.end(), vb.begin() + h.newStart, vb.begin() + h.newStart + h.newCount);
            from = h.oldStart + h.oldCount;
        }
        rebuilt.insert(rebuilt.end(), va.begin() + from, va.end());
        ASSERT_EQ(rebuilt, vb) << "round " << round;
    }
}

// The fewest lines taken out and put in, as a table of common lengths
// counts them.
int FewestEdits(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b) {
    // common[i][j] is the length of the longest common subsequence of a from i on and b from j on.
    // The extra row and column stay 0 for an exhausted text, and filling from the end has the
    // entries at i + 1 and j + 1 ready.
    std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    for (std::size_t i = a.size(); i-- > 0;)
        for (std::size_t j = b.size(); j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    // Lines outside the common ones are taken out or put in: x a y a against a x a y shares 3
    // lines, so 4 + 4 - 2 * 3 = 2 edits.
    return static_cast<int>(a.size() + b.size()) - 2 * common[0][0];
}

TEST(LineDiff, HunksAreAShortestEditEvenWhenTheTextsShareLittle) {
    std::mt19937 rng(11);
    for (int round = 0; round < 400; ++round) {
        std::vector<std::string> a, b;
        const int alphabet = 1 + static_cast<int>(rng() % 6);
        for (int i = static_cast<int>(rng() % 40); i > 0; --i) a.push_back(std::to_string(rng() % alphabet));
        for (int i = static_cast<int>(rng() % 40); i > 0; --i) b.push_back(std::to_string(rng() % (alphabet + 2)));
        std::vector<std::string_view> va(a.begin(), a.end()), vb(b.begin(), b.end());
        int edits = 0;
        // At most 39 + 39 = 78 edits can be needed, so a limit of 1000 never cuts the search
        // short.
        for (const LineHunk& h : DiffLines(va, vb, 1000)) edits += h.oldCount + h.newCount;
        ASSERT_EQ(edits, FewestEdits(va, vb)) << "round " << round;
    }
}

TEST(LineDiff, TooManyEditsGiveOneHunk) {
    // Lines found in only one text cost no search and count for nothing.
    EXPECT_EQ(Show(DiffLines(SplitLines("s\na\nb\nc\ne"), SplitLines("s\nx\ny\nz\ne"), 2)), "-1,3 +1,3 ");
    // Four lines differ, over the limit of 2, yet the shared b still parts the hunks.
    EXPECT_EQ(Show(DiffLines(SplitLines("s\na\nb\nc\ne"), SplitLines("s\nx\nb\nz\ne"), 2)), "-1,1 +1,1 -3,1 +3,1 ");
    // Lines both hold, in another order: past the limit, one hunk.
    const char* before = "s\na\nb\na\nb\na\ne";
    const char* after = "s\nb\na\nb\na\nb\ne";
    EXPECT_EQ(Show(DiffLines(SplitLines(before), SplitLines(after), 1)), "-1,5 +1,5 ");
    // Two edits suffice, the first a taken out and a b put in before e, so a limit of 2 keeps the
    // count at 2 instead of the 5 of one hunk.
    EXPECT_EQ(ChangedLineCount(DiffLines(SplitLines(before), SplitLines(after), 2)), 2);
}

TEST(LineDiff, LinesKnownByTheirHashesAlone) {
    const std::vector<std::uint64_t> a = {1, 2, 3, 4, 5}, b = {1, 3, 9, 4, 5, 6};
    EXPECT_EQ(Show(DiffHashes(a, b)), "-1,1 +1,0 -3,0 +2,1 -5,0 +5,1 ");
}

// Rows as a reader goes through them: two lines of context around each
// change, the same lines between left out as one row.
TEST(DiffRows, ShowChangesWithTheirContext) {
    struct RowCase {
        const char* before;
        const char* after;
        const char* rows;
    };
    // Six equal lines between two changes keep two at each side, leaving ...2; a skipped row
    // carries in line how many lines it stands for, not a position.
    const RowCase cases[] = {
        {"a\nb\nc", "a\nb\nc", ""},
        {"1\n2\n3\n4\n5\n6\n7", "1\n2\n3\nX\n5\n6\n7", "...1 =2:2 =3:3 -4:4 +4:X =5:5 =6:6 ...1 "},
        {"a\nb", "a\nb\nc", "=1:a =2:b +3:c "},
        {"x\n1\n2\n3\n4\n5\n6\ny", "X\n1\n2\n3\n4\n5\n6\nY",
         "-1:x +1:X =2:1 =3:2 ...2 =6:5 =7:6 -8:y +8:Y "},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.after);
        std::string shown;
        for (const DiffRow& row : DiffRows(SplitLines(c.before), SplitLines(c.after))) {
            switch (row.kind) {
                case DiffRow::Kind::Same: shown += "="; break;
                case DiffRow::Kind::Removed: shown += "-"; break;
                case DiffRow::Kind::Added: shown += "+"; break;
                case DiffRow::Kind::Skipped: shown += "..."; break;
            }
            shown += std::to_string(row.line) + (row.kind == DiffRow::Kind::Skipped ? "" : ":" + std::string(row.text)) + " ";
        }
        EXPECT_EQ(shown, c.rows);
    }
}

}  // namespace
}  // namespace padwright
