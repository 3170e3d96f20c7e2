/*
 * Turns text that may hold broken UTF-8 or control characters into text fit to store or show, and
 * error numbers into plain words. DecodeUtf8 reads one character off the front of a view;
 * ValidUtf8 and Printable loop over it, cutting off what was consumed until the view is empty.
 * They differ in what a bad byte becomes: a replacement character in the first, a visible escape
 * in the second.
 */
#include "text/message_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace padwright {

std::optional<Utf8Char> DecodeUtf8(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return Utf8Char{lead, 1};
    std::size_t length;
    // `least` is the smallest code that needs this length, so overlong forms are refused: E0 80 80
    // gives 0, below 0x800.
    char32_t code, least;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1F, least = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0F, least = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07, least = 0x10000;
    else return std::nullopt;
    // Must come before the loop, which would otherwise read past the view on a character cut
    // short.
    if (text.size() < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        // Each further byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    return Utf8Char{code, length};
}

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::optional<Utf8Char> c = DecodeUtf8(text);
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
        // A surrogate encoded in three bytes (ED, A0 to BF, 80 to BF) becomes one replacement
        // character, not three.
        const bool surrogate = !c && text.size() >= 3 && byte(0) == 0xED && (byte(1) & 0xE0) == 0xA0 &&
                               (byte(2) & 0xC0) == 0x80;
        // Never 0, so the loop always advances.
        const std::size_t length = c ? c->length : surrogate ? 3 : 1;
        if (c) out += text.substr(0, length);
        else out += "\xef\xbf\xbd";
        text.remove_prefix(length);
    }
    return out;
}

// Beyond the control codes this covers line separators, direction marks and the byte order mark,
// which would break or reorder a displayed line unseen.
bool IsControlCharacter(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0x200E || c == 0x200F ||
           c == 0x061C || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x206F) || c == 0xFEFF;
}

std::string Printable(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t characters = 0;
    char escape[16];
    while (!text.empty()) {
        // Counts characters read, not bytes written, and only while text remains: with limit 3,
        // "abcd" gives "abc..." but "abc" stays whole.
        if (characters == limit) {
            out += "...";
            break;
        }
        const std::optional<Utf8Char> c = DecodeUtf8(text);
        if (!c) {
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(text[0]));
            out += escape;
            text.remove_prefix(1);
        } else {
            if (c->code == '\n') out += "\\n";
            else if (c->code == '\r') out += "\\r";
            else if (c->code == '\t') out += "\\t";
            else if (c->code < 0x80 && IsControlCharacter(c->code)) {
                std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(c->code));
                out += escape;
            } else if (IsControlCharacter(c->code)) {
                // Four digits suffice, as every code IsControlCharacter accepts is below 0x10000.
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c->code));
                out += escape;
            } else {
                out.append(text.substr(0, c->length));
            }
            text.remove_prefix(c->length);
        }
        ++characters;
    }
    return out;
}

std::string Quoted(std::string_view text) { return "\"" + Printable(text) + "\""; }

std::string PlainReason(int error) {
    if (error == platform::kQuotaExceeded) return "disk quota exceeded";
    switch (error) {
        case ENOENT: return "no such folder";
        case ENOTDIR: return "a part of the path is not a folder";
        case EACCES:
        case EPERM: return "permission denied";
        case EISDIR: return "is a folder";
        case ENOSPC: return "disk full";
        case EFBIG: return "file too large";
        case EROFS: return "read-only file system";
        case EIO: return "input/output error";
        case ENAMETOOLONG: return "the name is too long";
        default: return std::strerror(error);
    }
}

}  // namespace padwright
