// The tokenizer itself, shared by Tokenize and the script check, which keeps
// its own form of each token (not part of the check's interface).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/messages.h"
#include "check/tokens.h"

namespace padwright::scanning {

// Character classes, looked up by byte; a line feed is a blank (lines are
// counted only where asked for).
enum : std::uint8_t { kOther = 0, kBlank = 1, kLetter = 2, kDigit = 4 };
inline constexpr std::array<std::uint8_t, 256> kClasses = [] {
    std::array<std::uint8_t, 256> c{};
    for (int i = 'a'; i <= 'z'; ++i) c[i] = kLetter;
    for (int i = 'A'; i <= 'Z'; ++i) c[i] = kLetter;
    c['_'] = kLetter;
    for (int i = '0'; i <= '9'; ++i) c[i] = kDigit;
    for (char b : {' ', '\t', '\r', '\f', '\v', '\n'}) c[static_cast<unsigned char>(b)] = kBlank;
    return c;
}();
inline std::uint8_t ClassOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }
inline bool IsNameStart(unsigned char c) { return kClasses[c] == kLetter; }
inline bool IsNamePart(char c) { return ClassOf(c) & (kLetter | kDigit); }
inline bool IsDigit(unsigned char c) { return kClasses[c] == kDigit; }

// A comment, string or character left open, at its first byte.
struct OpenPart {
    std::size_t offset;
    CheckMessage message;
};

// Reads the tokens of a text in order and hands each to `keep(kind, offset,
// length)`: Tokenize keeps them as they are, the check keeps what it needs.
template <class Keep>
class Scanner {
public:
    Scanner(std::string_view text, bool keepComments, Keep& keep)
        : text_(text), keepComments_(keepComments), keep_(keep) {}

    void Run(bool insideComment) {
        if (insideComment) BlockComment(0, /*opened=*/false);
        while (at_ < text_.size()) {
            const unsigned char c = static_cast<unsigned char>(text_[at_]);
            if (ClassOf(c) == kBlank) {
                const char* p = text_.data() + at_ + 1;
                const char* end = text_.data() + text_.size();
                while (p < end && ClassOf(*p) == kBlank) ++p;
                at_ = static_cast<std::size_t>(p - text_.data());
            } else if (IsNameStart(c) || IsDigit(c)) {
                // Decimal and hexadecimal numbers; anything glued to a number
                // belongs to it.
                const std::size_t start = at_;
                const char* p = text_.data() + at_ + 1;
                const char* end = text_.data() + text_.size();
                while (p < end && IsNamePart(*p)) ++p;
                at_ = static_cast<std::size_t>(p - text_.data());
                Add(IsDigit(c) ? TokenKind::Number : TokenKind::Name, start);
            } else if (c == '/' && Next() == '/') {
                // To the line's end: a line feed or a carriage return.
                const std::size_t start = at_;
                at_ = std::min(text_.find_first_of("\r\n", at_), text_.size());
                if (keepComments_) Add(TokenKind::Comment, start);
            } else if (c == '/' && Next() == '*') {
                BlockComment(at_, /*opened=*/true);
            } else if (c == '"') {
                QuotedLiteral('"', TokenKind::String, CheckMessage::StringNotClosed);
            } else if (c == '\'') {
                QuotedLiteral('\'', TokenKind::Character, CheckMessage::CharacterNotClosed);
            } else {
                ++at_;
                Add(TokenKind::Punct, at_ - 1);
            }
        }
    }

    // What was left open, in the order of the text.
    std::vector<OpenPart>& open() { return open_; }
    bool insideCommentAtEnd() const { return openComment_; }

private:
    char Next() const { return at_ + 1 < text_.size() ? text_[at_ + 1] : '\0'; }

    [[gnu::always_inline]] void Add(TokenKind kind, std::size_t start) {
        keep_(kind, static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(at_ - start));
    }

    // From `start` (its "/*" when `opened`) to the closing "*/", across lines.
    void BlockComment(std::size_t start, bool opened) {
        if (opened) at_ += 2;
        std::size_t close = text_.find("*/", at_);
        const bool closed = close != std::string_view::npos;
        const std::size_t end = closed ? close + 2 : text_.size();
        if (keepComments_) {
            // Kept one line at a time, for colouring.
            std::size_t pieceStart = start;
            for (std::size_t nl; (nl = text_.find('\n', at_)) < end; at_ = nl + 1) {
                std::size_t pieceEnd = nl;
                if (pieceEnd > pieceStart && text_[pieceEnd - 1] == '\r') --pieceEnd;
                at_ = pieceEnd;
                if (pieceEnd > pieceStart) Add(TokenKind::Comment, pieceStart);
                pieceStart = nl + 1;
            }
            at_ = end;
            if (end > pieceStart) Add(TokenKind::Comment, pieceStart);
        }
        at_ = end;
        if (!closed) {
            openComment_ = true;
            if (opened) open_.push_back({start, CheckMessage::CommentNeverClosed});
        }
    }

    // A string or character literal, closed on its own line. A string has no
    // escapes (the name lines may end in a backslash); a character literal
    // may hold an escaped character.
    void QuotedLiteral(char quote, TokenKind kind, CheckMessage notClosed) {
        const std::size_t start = at_;
        ++at_;
        while (at_ < text_.size() && text_[at_] != quote && text_[at_] != '\n' && text_[at_] != '\r') {
            if (kind == TokenKind::Character && text_[at_] == '\\' && at_ + 1 < text_.size() &&
                text_[at_ + 1] != '\n')
                ++at_;
            ++at_;
        }
        if (at_ < text_.size() && text_[at_] == quote) {
            ++at_;
        } else {
            open_.push_back({start, notClosed});
        }
        Add(kind, start);
    }

    std::string_view text_;
    bool keepComments_;
    std::size_t at_ = 0;
    Keep& keep_;
    bool openComment_ = false;
    std::vector<OpenPart> open_;
};

}  // namespace padwright::scanning
