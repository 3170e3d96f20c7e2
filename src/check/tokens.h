// The words of a script in the adapter's language: names, numbers, strings,
// character literals, comments and single punctuation characters, each with
// its place in the text; lines and columns are counted only where asked for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace padwright {

enum class TokenKind : std::uint8_t { Name, Number, String, Character, Comment, Punct };

// Twelve bytes: a long script has a token every six bytes.
struct Token {
    std::uint32_t offset;  // byte offset in the text
    std::uint32_t length;  // bytes
    TokenKind kind;

    std::string_view in(std::string_view text) const { return text.substr(offset, length); }
};

// One problem found in a script, at a line and column (both from 1; the
// column in characters).
struct CheckProblem {
    int line;
    int column;
    std::string message;
};

struct Tokens {
    std::vector<Token> tokens;
    std::vector<CheckProblem> problems;  // comments, strings and characters left open
    bool endsInComment = false;          // the text ends inside a block comment
};

// Splits the text into tokens. Comments are kept only when asked for (the
// preview colours them); `insideComment` starts the text inside a block
// comment (for colouring one line at a time).
Tokens Tokenize(std::string_view text, bool keepComments = false, bool insideComment = false);

// Characters (not bytes) in text[from, to): a UTF-8 sequence counts once, a
// lone high byte (a Windows-1252 character) counts once.
int CharacterCount(std::string_view text, std::size_t from, std::size_t to);

// UTF-16 units in text[from, to), as Qt's and JavaScript's strings count: a
// character beyond the basic plane (a four-byte sequence) is two.
int Utf16Units(std::string_view text, std::size_t from, std::size_t to);

// A place in a text, both from 1; the column in characters (a tab is one).
struct Place {
    int line;
    int column;
};

// Moves a place from offset `from` to `to` of the text: a line ends at a line
// feed, a carriage return and line feed, or a carriage return alone.
void AdvancePlace(std::string_view text, std::size_t from, std::size_t to, int& line, int& counted);

// The places of offsets in a text, asked in order (never going back), counted
// on from the last one asked. The tokens of the text are where characters
// are counted afresh: a high byte outside strings and comments is a token of
// its own and so a character of its own. Any list of tokens with offsets in
// order will do (the check keeps its own form of them).
template <class T>
class PlacesOf {
public:
    PlacesOf(std::string_view text, const std::vector<T>& tokens) : text_(text), tokens_(tokens) {}
    PlacesOf(std::string_view text, std::vector<T>&& tokens) = delete;  // would outlive them

    Place At(std::size_t offset) {
        // Counted afresh from each token on the way.
        while (nextToken_ < tokens_.size() && tokens_[nextToken_].offset < offset) MoveTo(tokens_[nextToken_++].offset);
        MoveTo(offset);
        return {line_, counted_ + 1};
    }

private:
    void MoveTo(std::size_t offset) {
        if (offset <= at_) return;
        AdvancePlace(text_, at_, offset, line_, counted_);
        at_ = offset;
    }

    std::string_view text_;
    const std::vector<T>& tokens_;
    std::size_t nextToken_ = 0;
    std::size_t at_ = 0;  // the last place counted to
    int line_ = 1;
    int counted_ = 0;     // characters of the line before at_
};
using TokenPlaces = PlacesOf<Token>;

}  // namespace padwright
