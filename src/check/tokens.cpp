#include "check/tokens.h"

#include "check/scanner.h"

namespace padwright {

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
    Tokens out;
    out.tokens.reserve(text.size() / 4);
    auto keep = [&out](TokenKind kind, std::uint32_t offset, std::uint32_t length) {
        out.tokens.push_back({offset, length, kind});
    };
    scanning::Scanner scanner(text, keepComments, keep);
    scanner.Run(insideComment);
    // Placed once the tokens are known: they are where columns are counted afresh.
    TokenPlaces places(text, out.tokens);
    for (scanning::OpenPart& open : scanner.open()) {
        const Place place = places.At(open.offset);
        out.problems.push_back({place.line, place.column, std::move(open.message)});
    }
    out.endsInComment = scanner.insideCommentAtEnd();
    return out;
}

}  // namespace padwright
