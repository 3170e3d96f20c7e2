/*
 * Turns a script into tokens, and byte offsets into lines and columns. Tokenize hands the text to
 * a Scanner, which reports tokens through a callback, and places the parts left open only
 * afterwards, because placing needs the finished token list. Both character counts share one loop
 * and differ only in what a four-byte sequence weighs.
 */
#include "check/tokens.h"

#include "check/scanner.h"

namespace padwright {

namespace {

// Characters in text[from, to), a four-byte sequence counting `fourByte`.
int CountCharacters(std::string_view text, std::size_t from, std::size_t to, int fourByte) {
    int count = 0;
    int follow = 0;  // continuation bytes still expected
    for (std::size_t i = from; i < to; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Skipped only while a lead byte still expects it: C3 A9 counts once, a stray A9 counts by
        // itself.
        if (follow > 0 && c >= 0x80 && c < 0xC0) {
            --follow;
            continue;
        }
        follow = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        count += c >= 0xF0 ? fourByte : 1;
    }
    return count;
}

}  // namespace

int CharacterCount(std::string_view text, std::size_t from, std::size_t to) {
    return CountCharacters(text, from, to, 1);
}

int Utf16Units(std::string_view text, std::size_t from, std::size_t to) {
    return CountCharacters(text, from, to, 2);
}

void AdvancePlace(std::string_view text, std::size_t from, std::size_t to, int& line, int& counted) {
    std::size_t lineStart = from;
    for (std::size_t i = from; i < to; ++i) {
        const char c = text[i];
        // A carriage return before a line feed is passed over, so the pair ends one line. The look
        // ahead may go past `to`, which keeps this right when a range ends between the two.
        if (c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++line;
            counted = 0;
            lineStart = i + 1;
        }
    }
    counted += CharacterCount(text, lineStart, to);
}

Tokens Tokenize(std::string_view text, bool keepComments, bool insideComment) {
    Tokens out;
    out.tokens.reserve(text.size() / 4);
    auto keep = [&out](TokenKind kind, std::uint32_t offset, std::uint32_t length) {
        out.tokens.push_back({offset, length, kind});
    };
    scanning::Scanner scanner(text, keepComments, keep);
    scanner.Run(insideComment);
    // Placed once the tokens are known: they are where columns are counted afresh.
    TokenPlaces places(text, out.tokens);
    // The places only move forward, so open() has to list its parts in offset order.
    for (scanning::OpenPart& open : scanner.open()) {
        const Place place = places.At(open.offset);
        out.problems.push_back({place.line, place.column, MessageText(open.message)});
    }
    out.endsInComment = scanner.insideCommentAtEnd();
    return out;
}

}  // namespace padwright
