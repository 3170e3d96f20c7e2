/*
 * Turns a script's text into what is displayed for it: coloured words, change marks and status
 * wording. Colouring takes two steps: the names a script declares are gathered from the whole
 * text, then each line is coloured by itself, with the block comment state from one line's result
 * handed to the next call. Lines therefore have to be coloured in order from the top. The
 * comparison with the last copy is independent of colouring and works on whole lines.
 */
#include "document/preview.h"

#include <algorithm>

#include "check/builtins.h"
#include "check/tokens.h"
#include "document/messages.h"

namespace padwright {
namespace {

// The creation line stamps the time; it is not a change of the script.
constexpr std::string_view kCreationLineStart = "******************** You Created This Script At ";

// Cuts the creation line down to its fixed start, so scripts generated at different times compare
// equal there. The views point into `text`, which must outlive the result.
std::vector<std::string_view> ComparableLines(std::string_view text) {
    std::vector<std::string_view> lines = SplitLines(text);
    for (std::string_view& line : lines)
        if (line.starts_with(kCreationLineStart)) line = kCreationLineStart;
    return lines;
}

// For a name the order of the tests decides: keyword before builtin, builtin before a name in
// `own`.
ScriptColour ColourOf(const Token& t, std::string_view text, const OwnNames& own) {
    switch (t.kind) {
        case TokenKind::Comment: return ScriptColour::Comment;
        case TokenKind::String:
        case TokenKind::Character: return ScriptColour::String;
        case TokenKind::Number: return ScriptColour::Number;
        case TokenKind::Name: {
            const std::string_view name = t.in(text);
            if (IsKeyword(name)) return ScriptColour::Keyword;
            if (BuiltinOf(name) != BuiltinKind::None) return ScriptColour::Builtin;
            if (own.contains(name)) return ScriptColour::Own;
            return ScriptColour::Plain;
        }
        case TokenKind::Punct: return ScriptColour::Plain;
    }
    return ScriptColour::Plain;
}

}  // namespace

OwnNames OwnNamesOf(std::string_view script) {
    OwnNames names;
    const Tokens tokens = Tokenize(script);
    // Written as `i + 1 < size` because `size - 1` would wrap when there are no tokens.
    for (std::size_t i = 0; i + 1 < tokens.tokens.size(); ++i) {
        const std::string_view word = tokens.tokens[i].in(script);
        if ((word == "combo" || word == "function") && tokens.tokens[i + 1].kind == TokenKind::Name)
            names.emplace(tokens.tokens[i + 1].in(script));
    }
    return names;
}

LineColours ColourLine(std::string_view line, const OwnNames& own, bool insideComment) {
    const Tokens tokens = Tokenize(line, /*keepComments=*/true, insideComment);
    LineColours out;
    out.endsInComment = tokens.endsInComment;
    std::size_t counted = 0;  // bytes counted into `units`
    int units = 0;
    for (const Token& t : tokens.tokens) {
        const ScriptColour colour = ColourOf(t, line, own);
        if (colour == ScriptColour::Plain) continue;
        // Counts just the gap since the last coloured word, which takes in the plain words skipped
        // above. After a leading "é " the next word has byte offset 3 but starts at unit 2.
        units += Utf16Units(line, counted, t.offset);
        const int length = Utf16Units(line, t.offset, t.offset + t.length);
        out.words.push_back({t.offset, t.length, units, length, colour});
        units += length;
        counted = t.offset + t.length;
    }
    return out;
}

ScriptChanges ChangesSinceCopy(std::string_view lastCopy, std::string_view script) {
    ScriptChanges out;
    const std::vector<std::string_view> lines = ComparableLines(script);
    // Sized before the early return, so there is one mark per line even when nothing was copied
    // yet.
    out.marks.assign(lines.size(), LineMark::None);
    if (lastCopy.empty()) {
        out.text = "No script copied yet in this session";
        return out;
    }
    out.hunks = DiffLines(ComparableLines(lastCopy), lines);
    for (const LineHunk& h : out.hunks) {
        for (int i = h.newStart; i < h.newStart + h.newCount; ++i) out.marks[i] = LineMark::Changed;
        // A pure removal has no new line to mark, so the line now at that place carries it. After
        // a removal at the end of a script with 10 lines left, newStart 10 is clamped to 9.
        if (h.newCount == 0 && !out.marks.empty())
            out.marks[std::min<std::size_t>(h.newStart, out.marks.size() - 1)] = LineMark::RemovedAbove;
    }
    const int n = ChangedLineCount(out.hunks);
    out.text = n == 0   ? std::string("No lines changed since the last copy")
               : n == 1 ? std::string("1 line changed since the last copy")
                        : std::to_string(n) + " lines changed since the last copy";
    return out;
}

std::string PreviewStatus(std::size_t lines, std::size_t bytes, std::size_t problems) {
    const std::string check = problems == 0 ? std::string("Script check: no problems")
                                            : "Script check: " + std::to_string(problems) + " problem" +
                                                  (problems == 1 ? "" : "s") + " (click one to see its line)";
    return std::to_string(lines) + " lines  \u00b7  " + std::to_string(bytes) + " bytes  \u00b7  " + check;
}

std::string PreviewRefusal(const std::vector<MissingBinding>& missing) {
    return "The script cannot be generated: " + NoButtonText(missing, "");
}

}  // namespace padwright
