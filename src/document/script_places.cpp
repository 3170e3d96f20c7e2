/*
 * Searches a script's lines and counts text columns for its preview. FindInScript lists matches
 * line by line and left to right, so their places come out in the order StepTo needs to find the
 * neighbour of a position. Utf16Units turns UTF-8 bytes into the columns of UTF-16 strings.
 */
#include "document/script_places.h"

namespace padwright {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool MatchesAt(std::string_view line, std::size_t at, std::string_view needle) {
    for (std::size_t i = 0; i < needle.size(); ++i)
        if (Lower(line[at + i]) != Lower(needle[i])) return false;
    return true;
}

}  // namespace

std::vector<ScriptMatch> FindInScript(std::span<const std::string_view> lines, std::string_view needle) {
    std::vector<ScriptMatch> found;
    if (needle.empty()) return found;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::string_view line = lines[l];
        // The condition keeps the needle inside the line, as MatchesAt checks no bounds itself.
        for (std::size_t at = 0; at + needle.size() <= line.size(); ++at)
            if (MatchesAt(line, at, needle)) found.push_back({{static_cast<int>(l), at}, needle.size()});
    }
    return found;
}

int StepTo(std::span<const TextPlace> places, TextPlace from, bool backwards) {
    if (places.empty()) return -1;
    const int count = static_cast<int>(places.size());
    // Strict comparisons step off a match the player stands on; forwards from the last gives 0.
    if (backwards) {
        for (int i = count - 1; i >= 0; --i)
            if (places[i] < from) return i;
        return count - 1;
    }
    for (int i = 0; i < count; ++i)
        if (places[i] > from) return i;
    return 0;
}

std::size_t Utf16Units(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0xc0 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
        std::size_t seen = 1;
        while (seen < length && i + seen < text.size() && (static_cast<unsigned char>(text[i + seen]) & 0xc0) == 0x80)
            ++seen;
        if (seen != length) {
            units += 1;  // no UTF-8 here: one unit for the first byte
            i += 1;
            continue;
        }
        // A euro sign is three bytes and one unit; a four-byte emoji is a surrogate pair, two
        // units.
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

}  // namespace padwright
