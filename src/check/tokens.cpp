#include "check/tokens.h"

namespace padwright {
namespace {

bool IsNameStart(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNamePart(unsigned char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

class Scanner {
public:
    Scanner(std::string_view text, bool keepComments) : text_(text), keepComments_(keepComments) {}

    Tokens Run(bool insideComment) {
        Tokens out;
        out.tokens.reserve(text_.size() / 4);
        if (insideComment) BlockComment(out, 0, /*opened=*/false);
        while (at_ < text_.size()) {
            const unsigned char c = static_cast<unsigned char>(text_[at_]);
            if (c == '\n') {
                NewLine(at_ + 1);
                ++at_;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++at_;
            } else if (IsNameStart(c)) {
                const std::size_t start = at_;
                while (at_ < text_.size() && IsNamePart(static_cast<unsigned char>(text_[at_]))) ++at_;
                Add(out, TokenKind::Name, start);
            } else if (IsDigit(c)) {
                // Decimal and hexadecimal numbers; anything glued to a number
                // belongs to it.
                const std::size_t start = at_;
                while (at_ < text_.size() && IsNamePart(static_cast<unsigned char>(text_[at_]))) ++at_;
                Add(out, TokenKind::Number, start);
            } else if (c == '/' && Next() == '/') {
                const std::size_t start = at_;
                while (at_ < text_.size() && text_[at_] != '\n' && text_[at_] != '\r') ++at_;
                if (keepComments_) Add(out, TokenKind::Comment, start);
            } else if (c == '/' && Next() == '*') {
                BlockComment(out, at_, /*opened=*/true);
            } else if (c == '"') {
                Quoted(out, '"', TokenKind::String, "string");
            } else if (c == '\'') {
                Quoted(out, '\'', TokenKind::Character, "character literal");
            } else {
                if (c >= 0x80) highOnLine_ = true;
                ++at_;
                Add(out, TokenKind::Punct, at_ - 1);
            }
        }
        return out;
    }

    bool insideCommentAtEnd() const { return openComment_; }

private:
    char Next() const { return at_ + 1 < text_.size() ? text_[at_ + 1] : '\0'; }

    void NewLine(std::size_t start) {
        ++line_;
        lineStart_ = start;
        highOnLine_ = false;
    }

    int ColumnOf(std::size_t offset) const {
        if (!highOnLine_) return static_cast<int>(offset - lineStart_) + 1;
        return CharacterCount(text_, lineStart_, offset) + 1;
    }

    void Add(Tokens& out, TokenKind kind, std::size_t start) {
        out.tokens.push_back({kind, static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(at_ - start),
                              line_, ColumnOf(start)});
    }

    // From `start` (its "/*" when `opened`) to the closing "*/", across lines.
    void BlockComment(Tokens& out, std::size_t start, bool opened) {
        const int line = line_, column = ColumnOf(start);
        if (opened) at_ += 2;
        std::size_t pieceStart = start;  // a comment is kept one line at a time
        while (at_ < text_.size()) {
            const unsigned char c = static_cast<unsigned char>(text_[at_]);
            if (c == '*' && Next() == '/') {
                at_ += 2;
                if (keepComments_) Add(out, TokenKind::Comment, pieceStart);
                return;
            }
            if (c == '\n') {
                if (keepComments_ && at_ > pieceStart) {
                    std::size_t end = at_;
                    if (end > pieceStart && text_[end - 1] == '\r') --end;
                    const std::size_t keep = at_;
                    at_ = end;
                    Add(out, TokenKind::Comment, pieceStart);
                    at_ = keep;
                }
                NewLine(at_ + 1);
                pieceStart = at_ + 1;
            } else if (c >= 0x80) {
                highOnLine_ = true;
            }
            ++at_;
        }
        if (keepComments_ && at_ > pieceStart) Add(out, TokenKind::Comment, pieceStart);
        openComment_ = true;
        if (opened) out.problems.push_back({line, column, "comment '/*' is never closed"});
    }

    // A string or character literal, closed on its own line. A string has no
    // escapes (the name lines may end in a backslash); a character literal
    // may hold an escaped character.
    void Quoted(Tokens& out, char quote, TokenKind kind, const char* what) {
        const std::size_t start = at_;
        ++at_;
        while (at_ < text_.size() && text_[at_] != quote && text_[at_] != '\n' && text_[at_] != '\r') {
            if (static_cast<unsigned char>(text_[at_]) >= 0x80) highOnLine_ = true;
            if (kind == TokenKind::Character && text_[at_] == '\\' && at_ + 1 < text_.size() &&
                text_[at_ + 1] != '\n')
                ++at_;
            ++at_;
        }
        if (at_ < text_.size() && text_[at_] == quote) {
            ++at_;
        } else {
            out.problems.push_back({line_, ColumnOf(start), std::string(what) + " is not closed on its line"});
        }
        Add(out, kind, start);
    }

    std::string_view text_;
    bool keepComments_;
    std::size_t at_ = 0;
    std::size_t lineStart_ = 0;
    int line_ = 1;
    bool highOnLine_ = false;
    bool openComment_ = false;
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

Tokens Tokenize(std::string_view text, bool keepComments, bool insideComment) {
    Scanner scanner(text, keepComments);
    Tokens out = scanner.Run(insideComment);
    out.endsInComment = scanner.insideCommentAtEnd();
    return out;
}

}  // namespace padwright
