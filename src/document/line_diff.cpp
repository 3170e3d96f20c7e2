/*
 * Compares two texts line by line and turns the result into hunks, counts and rows to show.
 * DiffLines() trims the common start and end, searches the middle for the fewest removed and added
 * lines, then walks the search back to find the shared lines; the hunks are the gaps between
 * those. DiffRows() replays the hunks over the old lines. The views returned point into the
 * caller's text, which must outlive them.
 */
#include "document/line_diff.h"

#include <algorithm>
#include <functional>

namespace padwright {

std::vector<LineHunk> DiffLines(const std::vector<std::string_view>& before,
                                const std::vector<std::string_view>& after, int maxEdits) {
    // The common start and end need no search.
    int head = 0;
    const int n0 = static_cast<int>(before.size()), m0 = static_cast<int>(after.size());
    while (head < n0 && head < m0 && before[head] == after[head]) ++head;
    // The tail stops where the head ended, so no line is counted twice: for a, a against a single
    // a, the head takes one line and the tail none.
    int tail = 0;
    while (tail < n0 - head && tail < m0 - head && before[n0 - 1 - tail] == after[m0 - 1 - tail]) ++tail;
    const int n = n0 - head - tail, m = m0 - head - tail;
    if (n == 0 && m == 0) return {};
    if (n == 0 || m == 0) return {{head, n, head, m}};

    // Lines compared by hash first.
    std::vector<std::size_t> a(n), b(m);
    const std::hash<std::string_view> hash;
    for (int i = 0; i < n; ++i) a[i] = hash(before[head + i]);
    for (int j = 0; j < m; ++j) b[j] = hash(after[head + j]);
    // Different lines can share a hash, so equal hashes are confirmed by the text.
    auto same = [&](int x, int y) { return a[x] == b[y] && before[head + x] == after[head + y]; };

    // Forward search, keeping the furthest reach of every diagonal per step.
    const int limit = std::min(n + m, maxEdits);
    // Diagonals run from -limit to limit and each step also reads a neighbour, so one spare cell
    // on either side keeps the indexes inside v.
    const int offset = limit + 1;
    std::vector<int> v(2 * limit + 3, 0);
    std::vector<std::vector<int>> trace;  // per step d: v[k] for k in [-d, d]
    int found = -1;
    for (int d = 0; d <= limit && found < 0; ++d) {
        for (int k = -d; k <= d; k += 2) {
            // k is x - y. The step comes from diagonal k + 1 by adding a line (x stays) or from k
            // - 1 by removing one (x + 1), whichever reaches further.
            int x = (k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1])) ? v[offset + k + 1]
                                                                                   : v[offset + k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && same(x, y)) ++x, ++y;
            v[offset + k] = x;
            if (x >= n && y >= m) found = d;
        }
        trace.emplace_back(v.begin() + offset - d, v.begin() + offset + d + 1);
    }
    // Past maxEdits the whole middle counts as one replaced block, coarser but still a true
    // difference.
    if (found < 0) return {{head, n, head, m}};

    // Back from the end: the lines both texts share, last first.
    std::vector<std::pair<int, int>> shared;
    int x = n, y = m;
    for (int d = found; d > 0; --d) {
        const std::vector<int>& prev = trace[d - 1];  // k in [-(d-1), d-1]
        auto at = [&](int k) { return prev[k + d - 1]; };
        const int k = x - y;
        // The same choice as in the forward search, read from the step before; any other would
        // leave the path that was found.
        const int prevK = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
        const int prevX = at(prevK), prevY = prevX - prevK;
        while (x > prevX && y > prevY) shared.emplace_back(--x, --y);
        x = prevX;
        y = prevY;
    }
    while (x > 0 && y > 0) shared.emplace_back(--x, --y);
    std::reverse(shared.begin(), shared.end());

    std::vector<LineHunk> hunks;
    int lastX = 0, lastY = 0;
    auto gap = [&](int toX, int toY) {
        if (toX > lastX || toY > lastY) hunks.push_back({head + lastX, toX - lastX, head + lastY, toY - lastY});
    };
    for (const auto& [sx, sy] : shared) {
        gap(sx, sy);
        lastX = sx + 1;
        lastY = sy + 1;
    }
    gap(n, m);
    return hunks;
}

int ChangedLineCount(const std::vector<LineHunk>& hunks) {
    int count = 0;
    // Three lines replaced by one count as 3, not 4.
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
    // Text that ends in a newline gives an empty last line, so one line and its newline make two
    // entries, while empty text has none.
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
        // With a context of 3, ten equal lines between two changes show 3, skip 4 and show 3. A
        // skipped row carries the number of lines in place of a line number.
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
