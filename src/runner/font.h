// The small bitmap font the runner draws the screen's texts with: 5 by 7
// glyphs of Padwright's own, scaled into the cells of the script's fonts.
#pragma once

#include <array>
#include <cstdint>

namespace padwright::runner {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;

struct Glyph {
    std::array<std::uint8_t, kGlyphHeight> rows{};  // bit 4 is the left column
    bool drawn = false;                             // the font has this character
};

// The glyph of a character code; a blank one for a code the font lacks.
const Glyph& GlyphOf(int code);

}  // namespace padwright::runner
