// The words of a script in the adapter's language: names, numbers, strings,
// character literals, comments and single punctuation characters, each with
// its line and column.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace padwright {

enum class TokenKind : std::uint8_t { Name, Number, String, Character, Comment, Punct };

struct Token {
    TokenKind kind;
    std::uint32_t offset;  // byte offset in the text
    std::uint32_t length;  // bytes
    int line;              // from 1
    int column;            // from 1, in characters (a tab is one)

    std::string_view in(std::string_view text) const { return text.substr(offset, length); }
};

// One problem found in a script, at a line and column.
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

}  // namespace padwright
