// Places in a script as the preview shows it: the matches of its find, and
// the step from where the player is to the next match or change.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace padwright {

// A line (from 0) and a column in it (bytes from 0).
struct TextPlace {
    int line = 0;
    std::size_t column = 0;
    auto operator<=>(const TextPlace&) const = default;
};

// A match of find: where it starts and its length in bytes.
struct ScriptMatch {
    TextPlace at;
    std::size_t length = 0;
};

// Every match of `needle` in the lines, in any case of ASCII letters,
// overlapping ones too ("aa" is found twice in "aaa"); none for "".
std::vector<ScriptMatch> FindInScript(std::span<const std::string_view> lines, std::string_view needle);

// The index of the first place after `from` (or the last before it,
// backwards), going round at the ends; -1 when there are no places. The
// places are in order.
int StepTo(std::span<const TextPlace> places, TextPlace from, bool backwards);

// The UTF-16 units of UTF-8 text, as the page's and Qt's strings count
// columns (a byte that is no UTF-8 counts one).
std::size_t Utf16Units(std::string_view text);

}  // namespace padwright
