// Text from outside (file names, keys, values, clock texts) made safe to show
// in a message: short, valid UTF-8 and free of control characters, so that a
// crafted name cannot flood or drive the terminal.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace padwright {

// The most characters of one input a message quotes.
inline constexpr std::size_t kQuotedLimit = 60;
// File names are shown longer, since they are the user's own.
inline constexpr std::size_t kPathLimit = 240;

// The text with control characters and bytes that are not UTF-8 written as
// escapes ("\x1b", "\u202e"), cut to `limit` characters with "..." after.
std::string Printable(std::string_view text, std::size_t limit = kQuotedLimit);

// Printable(text) in double quotes.
std::string Quoted(std::string_view text);

// errno in the words of a player: "no such folder", "permission denied",
// "is a folder", "disk full", "file too large", or the system's own text.
std::string PlainReason(int error);

// One UTF-8 character decoded from the start of `text`: the code point and
// its length in bytes; nothing for an invalid, overlong or cut sequence.
struct Utf8Char {
    char32_t code;
    std::size_t length;
};
std::optional<Utf8Char> DecodeUtf8(std::string_view text);

// The text with each byte that is not part of a UTF-8 character replaced by
// U+FFFD; a lone surrogate's three bytes (as a page hands one over) are one
// character replaced.
std::string ValidUtf8(std::string_view text);

// C0 and C1 controls, DEL, the line and paragraph separators, and the
// invisible marks that reorder or hide text.
bool IsControlCharacter(char32_t c);

}  // namespace padwright
