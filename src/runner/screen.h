// The adapter's OLED display as the runner keeps it: 128 by 64 one-bit
// pixels, the drawing the scripts ask for, and the picture files of a frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace padwright::runner {

inline constexpr int kScreenWidth = 128;
inline constexpr int kScreenHeight = 64;

// A font's character cell, from the script's FontSize table.
struct FontCell {
    int width;
    int height;
};

class Screen {
public:
    bool Lit(int x, int y) const {
        return OnScreen(x, y) && (bits_[y * kRowBytes + x / 8] & (0x80 >> (x % 8)));
    }
    static bool OnScreen(int x, int y) { return x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight; }

    // Drawing clips at the edges; colour 0 is dark, any other lit.
    void Pixel(int x, int y, int colour);
    void Clear(int colour);
    void Line(int x1, int y1, int x2, int y2, int thickness, int colour);
    void Rect(int x, int y, int width, int height, bool filled, int colour);
    // One character of the runner's font scaled into the cell at (x, y):
    // the glyph in the colour on the cell in the other colour.
    void Character(int x, int y, FontCell cell, int code, int colour);

    bool operator==(const Screen&) const = default;

    // The frame as a binary PBM (P4) and as a PNG, lit pixels white.
    std::string Pbm() const;
    std::string Png() const;
    // The frame as text, '#' lit and '.' dark, one line a row (for test failures).
    std::string Text() const;

private:
    static constexpr int kRowBytes = kScreenWidth / 8;
    std::array<std::uint8_t, kRowBytes * kScreenHeight> bits_{};
};

}  // namespace padwright::runner
