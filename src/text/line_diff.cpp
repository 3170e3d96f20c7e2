#include "text/line_diff.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

namespace padwright {
namespace {

// The lines still to be matched once those found in only one text are set
// aside: their places in the texts and their hashes.
struct Search {
    const std::vector<std::string_view>* before;  // the lines, or none when equal hashes are equal lines
    const std::vector<std::string_view>* after;
    std::vector<int> a, b;                  // places of the lines searched
    std::vector<std::uint64_t> aHash, bHash;
    std::vector<std::pair<int, int>> shared;  // places of the lines both texts share, in order

    bool same(int x, int y) const {
        return aHash[x] == bHash[y] && (!before || (*before)[a[x]] == (*after)[b[y]]);
    }
};

// Myers' search from both ends at once for a point of a shortest edit path
// of a[a0, a1) into b[b0, b1): the edits it needs (-1 past `limit`) and the
// point. Memory in proportion to the lines, not to the edits squared.
int Bisect(const Search& s, int a0, int a1, int b0, int b1, int limit, int& splitX, int& splitY) {
    const int n = a1 - a0, m = b1 - b0;
    const int maxD = std::min((n + m + 1) / 2, limit / 2 + 1);
    const int offset = maxD + 1;
    std::vector<int> forward(2 * offset + 2, -1), backward(2 * offset + 2, -1);
    forward[offset + 1] = 0;
    backward[offset + 1] = 0;
    const int delta = n - m;
    const bool odd = delta % 2 != 0;
    // Diagonals that ran off the grid are not searched again.
    int fStart = 0, fEnd = 0, bStart = 0, bEnd = 0;
    for (int d = 0; d <= maxD; ++d) {
        for (int k = -d + fStart; k <= d - fEnd; k += 2) {
            int x = (k == -d || (k != d && forward[offset + k - 1] < forward[offset + k + 1]))
                        ? forward[offset + k + 1]
                        : forward[offset + k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && s.same(a0 + x, b0 + y)) ++x, ++y;
            forward[offset + k] = x;
            if (x > n) fEnd += 2;
            else if (y > m) fStart += 2;
            else if (odd) {
                const int back = offset + delta - k;
                if (back >= 0 && back < static_cast<int>(backward.size()) && backward[back] != -1 &&
                    x >= n - backward[back]) {
                    const int edits = 2 * d - 1;
                    if (edits > limit) return -1;
                    splitX = a0 + x;
                    splitY = b0 + y;
                    return edits;
                }
            }
        }
        for (int k = -d + bStart; k <= d - bEnd; k += 2) {
            int x = (k == -d || (k != d && backward[offset + k - 1] < backward[offset + k + 1]))
                        ? backward[offset + k + 1]
                        : backward[offset + k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && s.same(a1 - 1 - x, b1 - 1 - y)) ++x, ++y;
            backward[offset + k] = x;
            if (x > n) bEnd += 2;
            else if (y > m) bStart += 2;
            else if (!odd) {
                const int front = offset + delta - k;
                if (front >= 0 && front < static_cast<int>(forward.size()) && forward[front] != -1) {
                    const int fx = forward[front];
                    if (fx >= n - x) {
                        const int edits = 2 * d;
                        if (edits > limit) return -1;
                        splitX = a0 + fx;
                        splitY = b0 + fx - (front - offset);
                        return edits;
                    }
                }
            }
        }
    }
    return -1;
}

// Appends the shared lines of a[a0, a1) and b[b0, b1), in order; false when
// a shortest path needs more than `limit` edits.
bool Match(Search& s, int a0, int a1, int b0, int b1, int limit) {
    int head = 0;
    while (a0 + head < a1 && b0 + head < b1 && s.same(a0 + head, b0 + head)) ++head;
    for (int i = 0; i < head; ++i) s.shared.emplace_back(a0 + i, b0 + i);
    a0 += head;
    b0 += head;
    int tail = 0;
    while (a1 - tail > a0 && b1 - tail > b0 && s.same(a1 - 1 - tail, b1 - 1 - tail)) ++tail;
    if (a0 < a1 - tail && b0 < b1 - tail) {
        int x = 0, y = 0;
        if (Bisect(s, a0, a1 - tail, b0, b1 - tail, limit, x, y) < 0) return false;
        // Each half needs fewer edits than the whole: no limit past the first.
        Match(s, a0, x, b0, y, a1 + b1);
        Match(s, x, a1 - tail, y, b1 - tail, a1 + b1);
    }
    for (int i = tail; i > 0; --i) s.shared.emplace_back(a1 - i, b1 - i);
    return true;
}

// Hashes of lines, sorted, to tell whether a line occurs in a text at all.
std::vector<std::uint64_t> Sorted(std::vector<std::uint64_t> hashes) {
    std::sort(hashes.begin(), hashes.end());
    return hashes;
}

bool Holds(const std::vector<std::uint64_t>& sorted, std::uint64_t h) {
    return std::binary_search(sorted.begin(), sorted.end(), h);
}

// Lines in one list and not the other, counted with repeats: no edit path
// is shorter.
int Unpaired(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
    int count = 0;
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] == b[j]) ++i, ++j;
        else if (a[i] < b[j]) ++i, ++count;
        else ++j, ++count;
    }
    return count + static_cast<int>(a.size() - i + b.size() - j);
}

// The hunks between lines known by their hashes (and, with `lines`, by
// their texts).
std::vector<LineHunk> Diff(const std::vector<std::uint64_t>& before, const std::vector<std::uint64_t>& after,
                           const std::vector<std::string_view>* beforeLines,
                           const std::vector<std::string_view>* afterLines, int maxEdits) {
    auto same = [&](int x, int y) {
        return before[x] == after[y] && (!beforeLines || (*beforeLines)[x] == (*afterLines)[y]);
    };
    // The common start and end need no search.
    int head = 0;
    const int n0 = static_cast<int>(before.size()), m0 = static_cast<int>(after.size());
    while (head < n0 && head < m0 && same(head, head)) ++head;
    int tail = 0;
    while (tail < n0 - head && tail < m0 - head && same(n0 - 1 - tail, m0 - 1 - tail)) ++tail;
    const int n = n0 - head - tail, m = m0 - head - tail;
    if (n == 0 && m == 0) return {};
    if (n == 0 || m == 0) return {{head, n, head, m}};

    // A line that the other text does not hold at all is taken out or put
    // in without searching (a hash shared by chance only keeps a line in).
    Search s{beforeLines, afterLines, {}, {}, {}, {}, {}};
    {
        const std::vector<std::uint64_t> aSorted = Sorted({before.begin() + head, before.begin() + head + n});
        const std::vector<std::uint64_t> bSorted = Sorted({after.begin() + head, after.begin() + head + m});
        for (int i = head; i < head + n; ++i)
            if (Holds(bSorted, before[i])) s.a.push_back(i), s.aHash.push_back(before[i]);
        for (int j = head; j < head + m; ++j)
            if (Holds(aSorted, after[j])) s.b.push_back(j), s.bHash.push_back(after[j]);
        const int setAside = n - static_cast<int>(s.a.size()) + m - static_cast<int>(s.b.size());
        if (Unpaired(aSorted, bSorted) - setAside > maxEdits) return {{head, n, head, m}};
    }
    if (!Match(s, 0, static_cast<int>(s.a.size()), 0, static_cast<int>(s.b.size()), maxEdits))
        return {{head, n, head, m}};

    std::vector<LineHunk> hunks;
    int lastX = head, lastY = head;
    auto gap = [&](int toX, int toY) {
        if (toX > lastX || toY > lastY) hunks.push_back({lastX, toX - lastX, lastY, toY - lastY});
    };
    for (const auto& [x, y] : s.shared) {
        gap(s.a[x], s.b[y]);
        lastX = s.a[x] + 1;
        lastY = s.b[y] + 1;
    }
    gap(head + n, head + m);
    return hunks;
}

std::vector<std::uint64_t> Hashes(const std::vector<std::string_view>& lines) {
    const std::hash<std::string_view> hash;
    std::vector<std::uint64_t> hashes;
    hashes.reserve(lines.size());
    for (std::string_view l : lines) hashes.push_back(hash(l));
    return hashes;
}

}  // namespace

std::vector<LineHunk> DiffLines(const std::vector<std::string_view>& before,
                                const std::vector<std::string_view>& after, int maxEdits) {
    return Diff(Hashes(before), Hashes(after), &before, &after, maxEdits);
}

std::vector<LineHunk> DiffHashes(const std::vector<std::uint64_t>& before, const std::vector<std::uint64_t>& after,
                                 int maxEdits) {
    return Diff(before, after, nullptr, nullptr, maxEdits);
}

int ChangedLineCount(const std::vector<LineHunk>& hunks) {
    int count = 0;
    for (const LineHunk& h : hunks) count += std::max(h.oldCount, h.newCount);
    return count;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
        std::size_t stop = end;
        if (stop > start && text[stop - 1] == '\r') --stop;
        lines.push_back(text.substr(start, stop - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<DiffRow> DiffRows(const std::vector<std::string_view>& before, const std::vector<std::string_view>& after,
                              int context) {
    std::vector<DiffRow> rows;
    const int n = static_cast<int>(before.size());
    int at = 0;  // the next line of `before` not yet shown or skipped
    // The same lines [at, until): the first and last `context` of them shown
    // around changes, the rest one row.
    const auto same = [&](int until, bool afterChange, bool beforeChange) {
        const int shownHead = afterChange ? std::min(context, until - at) : 0;
        const int shownTail = beforeChange ? std::min(context, until - at - shownHead) : 0;
        for (int i = 0; i < shownHead; ++i, ++at) rows.push_back({DiffRow::Kind::Same, at + 1, before[at]});
        if (const int left = until - at - shownTail; left > 0) {
            rows.push_back({DiffRow::Kind::Skipped, left, {}});
            at += left;
        }
        for (; at < until; ++at) rows.push_back({DiffRow::Kind::Same, at + 1, before[at]});
    };
    bool changed = false;
    for (const LineHunk& h : DiffLines(before, after)) {
        same(h.oldStart, changed, true);
        for (int i = 0; i < h.oldCount; ++i, ++at) rows.push_back({DiffRow::Kind::Removed, at + 1, before[at]});
        for (int i = 0; i < h.newCount; ++i)
            rows.push_back({DiffRow::Kind::Added, h.newStart + i + 1, after[h.newStart + i]});
        changed = true;
    }
    if (changed) same(n, true, false);
    return rows;
}

}  // namespace padwright
