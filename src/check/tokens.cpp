#include "check/tokens.h"

#include <algorithm>
#include <array>

namespace padwright {
namespace {

// Character classes, looked up by byte.
enum : std::uint8_t { kOther = 0, kBlank = 1, kLetter = 2, kDigit = 4 };
constexpr std::array<std::uint8_t, 256> kClasses = [] {
    std::array<std::uint8_t, 256> c{};
    for (int i = 'a'; i <= 'z'; ++i) c[i] = kLetter;
    for (int i = 'A'; i <= 'Z'; ++i) c[i] = kLetter;
    c['_'] = kLetter;
    for (int i = '0'; i <= '9'; ++i) c[i] = kDigit;
    for (char b : {' ', '\t', '\r', '\f', '\v', '\n'}) c[static_cast<unsigned char>(b)] = kBlank;
    return c;
}();
std::uint8_t ClassOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }
bool IsNameStart(unsigned char c) { return kClasses[c] == kLetter; }
bool IsNamePart(char c) { return ClassOf(c) & (kLetter | kDigit); }
bool IsDigit(unsigned char c) { return kClasses[c] == kDigit; }

class Scanner {
public:
    Scanner(std::string_view text, bool keepComments) : text_(text), keepComments_(keepComments) {}

    Tokens Run(bool insideComment) {
        Tokens out;
        out.tokens.reserve(text_.size() / 4);
        if (insideComment) BlockComment(out, 0, /*opened=*/false);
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
                Add(out, IsDigit(c) ? TokenKind::Number : TokenKind::Name, start);
            } else if (c == '/' && Next() == '/') {
                const std::size_t start = at_;
                at_ = std::min(text_.find('\n', at_), text_.size());
                if (at_ > start && text_[at_ - 1] == '\r') --at_;
                if (keepComments_) Add(out, TokenKind::Comment, start);
            } else if (c == '/' && Next() == '*') {
                BlockComment(out, at_, /*opened=*/true);
            } else if (c == '"') {
                Quoted(out, '"', TokenKind::String, "string");
            } else if (c == '\'') {
                Quoted(out, '\'', TokenKind::Character, "character literal");
            } else {
                ++at_;
                Add(out, TokenKind::Punct, at_ - 1);
            }
        }
        // Placed once the tokens are known: they are where columns are counted afresh.
        TokenPlaces places(text_, out.tokens);
        for (Open& open : open_) {
            const Place place = places.At(open.offset);
            out.problems.push_back({place.line, place.column, std::move(open.message)});
        }
        return out;
    }

    bool insideCommentAtEnd() const { return openComment_; }

private:
    // A comment, string or character left open, at its first byte.
    struct Open {
        std::size_t offset;
        std::string message;
    };

    char Next() const { return at_ + 1 < text_.size() ? text_[at_ + 1] : '\0'; }

    [[gnu::always_inline]] void Add(Tokens& out, TokenKind kind, std::size_t start) {
        out.tokens.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(at_ - start), kind});
    }

    // From `start` (its "/*" when `opened`) to the closing "*/", across lines.
    void BlockComment(Tokens& out, std::size_t start, bool opened) {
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
                if (pieceEnd > pieceStart) Add(out, TokenKind::Comment, pieceStart);
                pieceStart = nl + 1;
            }
            at_ = end;
            if (end > pieceStart) Add(out, TokenKind::Comment, pieceStart);
        }
        at_ = end;
        if (!closed) {
            openComment_ = true;
            if (opened) open_.push_back({start, "comment '/*' is never closed"});
        }
    }

    // A string or character literal, closed on its own line. A string has no
    // escapes (the name lines may end in a backslash); a character literal
    // may hold an escaped character.
    void Quoted(Tokens& out, char quote, TokenKind kind, const char* what) {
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
            open_.push_back({start, std::string(what) + " is not closed on its line"});
        }
        Add(out, kind, start);
    }

    std::string_view text_;
    bool keepComments_;
    std::size_t at_ = 0;
    bool openComment_ = false;
    std::vector<Open> open_;
};

}  // namespace

int CharacterCount(std::string_view text, std::size_t from, std::size_t to) {
    int count = 0;
    int follow = 0;  // continuation bytes still expected
    for (std::size_t i = from; i < to; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (follow > 0 && c >= 0x80 && c < 0xC0) {
            --follow;
            continue;
        }
        follow = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        ++count;
    }
    return count;
}

Place TokenPlaces::At(std::size_t offset) {
    // Counted afresh from each token on the way.
    while (nextToken_ < tokens_.size() && tokens_[nextToken_].offset < offset) MoveTo(tokens_[nextToken_++].offset);
    MoveTo(offset);
    return {line_, counted_ + 1};
}

void TokenPlaces::MoveTo(std::size_t offset) {
    if (offset <= at_) return;
    std::size_t from = at_;
    for (std::size_t nl; (nl = text_.substr(0, offset).find('\n', from)) != std::string_view::npos; from = nl + 1) {
        ++line_;
        counted_ = 0;
    }
    counted_ += CharacterCount(text_, from, offset);
    at_ = offset;
}

Tokens Tokenize(std::string_view text, bool keepComments, bool insideComment) {
    Scanner scanner(text, keepComments);
    Tokens out = scanner.Run(insideComment);
    out.endsInComment = scanner.insideCommentAtEnd();
    return out;
}

}  // namespace padwright
