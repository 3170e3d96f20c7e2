#include "runner/screen.h"

#include <algorithm>
#include <cstdlib>

#include "runner/font.h"

namespace padwright::runner {

void Screen::Pixel(int x, int y, int colour) {
    if (!OnScreen(x, y)) return;
    std::uint8_t& byte = bits_[y * kRowBytes + x / 8];
    const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
    byte = colour ? (byte | bit) : (byte & ~bit);
}

void Screen::Clear(int colour) { bits_.fill(colour ? 0xFF : 0x00); }

void Screen::Line(int x1, int y1, int x2, int y2, int thickness, int colour) {
    // Each point of the line is a square brush of the thickness.
    const int brush = std::clamp(thickness, 1, kScreenWidth);
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (int x = x1, y = y1, guard = 0; guard <= kScreenWidth * 4 + dx - dy; ++guard) {
        for (int by = 0; by < brush; ++by)
            for (int bx = 0; bx < brush; ++bx) Pixel(x + bx, y + by, colour);
        if (x == x2 && y == y2) break;
        const int twice = 2 * error;
        if (twice >= dy) error += dy, x += sx;
        if (twice <= dx) error += dx, y += sy;
    }
}

void Screen::Rect(int x, int y, int width, int height, bool filled, int colour) {
    if (width <= 0 || height <= 0) return;
    const int left = std::max(x, 0), right = std::min<long>(static_cast<long>(x) + width, kScreenWidth);
    const int top = std::max(y, 0), bottom = std::min<long>(static_cast<long>(y) + height, kScreenHeight);
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column)
            if (filled || row == y || row == y + height - 1 || column == x || column == x + width - 1)
                Pixel(column, row, colour);
}

void Screen::Character(int x, int y, FontCell cell, int code, int colour) {
    const Glyph& glyph = GlyphOf(code);
    // A character covers its whole cell: the background in the other colour,
    // so that a line redrawn in place (a scrolling text) shows only its new characters.
    Rect(x, y, cell.width, cell.height, true, colour ? 0 : 1);
    // The largest whole scale that leaves a column and a row of the cell free.
    const int scale = std::max(1, std::min((cell.width - 1) / kGlyphWidth, (cell.height - 1) / kGlyphHeight));
    const int top = y + std::max(0, (cell.height - kGlyphHeight * scale) / 2);
    for (int row = 0; row < kGlyphHeight; ++row)
        for (int column = 0; column < kGlyphWidth; ++column)
            if (glyph.rows[row] & (0x10 >> column))
                for (int sy = 0; sy < scale; ++sy)
                    for (int sx = 0; sx < scale; ++sx)
                        Pixel(x + column * scale + sx, top + row * scale + sy, colour);
}

std::string Screen::Pbm() const {
    std::string out = "P4\n128 64\n";
    // In a PBM a set bit is black: dark pixels are set.
    for (std::uint8_t byte : bits_) out += static_cast<char>(~byte);
    return out;
}

namespace {

std::uint32_t Crc32(std::string_view bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::string typed(type);
    typed += data;
    out += typed;
    PutBigEndian(out, Crc32(typed));
}

}  // namespace

std::string Screen::Png() const {
    // One-bit greyscale; the rows unfiltered and kept in one stored deflate
    // block (1088 bytes, under a stored block's limit), so no compressor is needed.
    std::string raw;
    for (int row = 0; row < kScreenHeight; ++row) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(&bits_[row * kRowBytes]), kRowBytes);
    }
    std::string zlib = "\x78\x01";
    zlib += '\x01';  // the final block, stored
    const std::uint16_t length = static_cast<std::uint16_t>(raw.size());
    zlib += static_cast<char>(length & 0xFF);
    zlib += static_cast<char>(length >> 8);
    zlib += static_cast<char>(~length & 0xFF);
    zlib += static_cast<char>((~length >> 8) & 0xFF);
    zlib += raw;
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(zlib, (b << 16) | a);

    std::string header;
    PutBigEndian(header, kScreenWidth);
    PutBigEndian(header, kScreenHeight);
    header += std::string("\x01\x00\x00\x00\x00", 5);  // depth 1, greyscale, no interlace
    std::string out = "\x89PNG\r\n\x1a\n";
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", zlib);
    PutChunk(out, "IEND", "");
    return out;
}

std::string Screen::Text() const {
    std::string out;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) out += Lit(x, y) ? '#' : '.';
        out += '\n';
    }
    return out;
}

}  // namespace padwright::runner
