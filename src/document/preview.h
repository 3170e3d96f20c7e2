// What the preview shows of a script, the same in the window and the page:
// the colour of each word (from the script check's tokenizer), the lines
// changed since the last copy, the status line, and the words shown when no
// script can be made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "generator/frame.h"
#include "text/line_diff.h"

namespace padwright {

enum class ScriptColour : std::uint8_t { Plain, Comment, String, Number, Keyword, Builtin, Own };

// How each colour looks, in ScriptColour's order (Plain: the text's own).
struct ColourLook {
    std::string_view rgb;  // "#rrggbb"
    bool bold;
};
inline constexpr ColourLook kColourLooks[] = {
    {"#dfe6f0", false}, {"#7f9a86", false}, {"#e8a86d", false}, {"#b8d99a", false},
    {"#7ab0ff", true},  {"#4fd1c5", false}, {"#f2d479", false},
};

// The names written after "combo" and "function": the script's own.
using OwnNames = std::set<std::string, std::less<>>;
OwnNames OwnNamesOf(std::string_view script);

// A coloured word of one line: where it is in bytes, and in UTF-16 units
// (from 0), as Qt's and JavaScript's strings count (a character beyond the
// basic plane is two).
struct ColouredWord {
    std::size_t offset;
    std::size_t length;
    int utf16Start;
    int utf16Length;
    ScriptColour colour;
};

struct LineColours {
    std::vector<ColouredWord> words;
    bool endsInComment = false;  // the next line starts inside a block comment
};

// The coloured words of one line; `insideComment` when the line before
// ended inside a block comment.
LineColours ColourLine(std::string_view line, const OwnNames& own, bool insideComment);

// How a line compares with the last delivered script.
enum class LineMark : std::uint8_t { None, Changed, RemovedAbove };

struct ScriptChanges {
    std::vector<LineHunk> hunks;  // last copy -> script
    std::vector<LineMark> marks;  // one per line of the script
    std::string text;             // "3 lines changed since the last copy"
};

// The script's lines against the last copy ("" when none this session); the
// creation line's time stamp is no change.
ScriptChanges ChangesSinceCopy(std::string_view lastCopy, std::string_view script);

// "N lines  ·  N bytes  ·  Script check: ..." under the script.
std::string PreviewStatus(std::size_t lines, std::size_t bytes, std::size_t problems);

// Shown in place of a script the generator refused.
std::string PreviewRefusal(const std::vector<MissingBinding>& missing);

}  // namespace padwright
