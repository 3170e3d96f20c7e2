// The screen's font and its picture files.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "runner/font.h"
#include "runner/screen.h"

namespace padwright::runner {
namespace {

// The rows of each glyph serve as the key of a set, so two codes drawn alike make the second
// insert fail.
TEST(RunnerFont, EveryCharacterTheScriptsDrawHasAGlyphOfItsOwn) {
    // Printable ASCII and the ten controller symbols (127 to 136).
    std::set<std::array<std::uint8_t, kGlyphHeight>> seen;
    // Starts after the space, which has no marks of its own and is checked apart below.
    for (int code = 33; code <= 136; ++code) {
        const Glyph& g = GlyphOf(code);
        EXPECT_TRUE(g.drawn) << "no glyph for " << code;
        EXPECT_TRUE(seen.insert(g.rows).second) << "glyph " << code << " is a copy of another";
    }
    EXPECT_TRUE(GlyphOf(' ').drawn);
    // Codes outside the font, negative ones too, still give a Glyph, marked as not drawn.
    EXPECT_FALSE(GlyphOf(200).drawn);
    EXPECT_FALSE(GlyphOf(-1).drawn);
}

TEST(RunnerScreen, ACharacterScalesIntoItsCellOverItsBackground) {
    Screen s;
    // The whole screen is lit first, since a cell that left its background alone would look right
    // on a dark one.
    s.Clear(1);
    s.Character(0, 0, {11, 18}, '|', 1);  // font 1: twice the glyph, centred down the cell
    EXPECT_FALSE(s.Lit(0, 0)) << "the cell's background is dark";
    EXPECT_FALSE(s.Lit(10, 17));
    // A cell 11 wide from x 0 covers columns 0 to 10, so 11 is the first that must keep its light.
    EXPECT_TRUE(s.Lit(11, 0)) << "outside the cell is left alone";
    // '|' is the middle column: columns 4 and 5 at scale 2, rows 2 to 15.
    EXPECT_TRUE(s.Lit(4, 2) && s.Lit(5, 15));
    // The 14 rows of the scaled glyph leave 4 of the cell's 18, two above and two below, so row 1
    // is dark, as are the columns on either side of the bar.
    EXPECT_FALSE(s.Lit(4, 1) || s.Lit(6, 8) || s.Lit(3, 8));
}

// The rectangle runs off the right and bottom edges, the line lies wholly above the screen, and
// the pixel is one column too far right.
TEST(RunnerScreen, DrawingClipsAtTheEdges) {
    Screen s;
    s.Rect(120, 60, 50, 50, true, 1);
    s.Line(-10, -10, 200, -10, 3, 1);
    s.Pixel(128, 0, 1);
    EXPECT_TRUE(s.Lit(127, 63) && s.Lit(120, 60));
    EXPECT_FALSE(s.Lit(119, 63));
    int lit = 0;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) lit += s.Lit(x, y);
    // Only columns 120 to 127 of rows 60 to 63 remain. Counting the whole screen also catches a
    // clipped pixel that wrapped round to another row.
    EXPECT_EQ(lit, 8 * 4);
}

TEST(RunnerScreen, PbmHoldsTheFrame) {
    Screen s;
    s.Pixel(0, 0, 1);
    s.Pixel(9, 1, 1);
    const std::string pbm = s.Pbm();
    const std::string header = "P4\n128 64\n";
    // 128 pixels at eight to a byte make 16 bytes a row.
    ASSERT_EQ(pbm.size(), header.size() + 16 * 64);
    EXPECT_EQ(pbm.substr(0, header.size()), header);
    // A set bit is black: the lit pixels are the clear bits.
    EXPECT_EQ(static_cast<unsigned char>(pbm[header.size()]), 0x7F);
    // Row 1 starts at byte 16 and x 9 is the second bit from the left of the next byte, so byte 17
    // loses 0x40.
    EXPECT_EQ(static_cast<unsigned char>(pbm[header.size() + 17]), 0xBF);
    EXPECT_EQ(static_cast<unsigned char>(pbm[header.size() + 2]), 0xFF);
}

// Reads four bytes, highest first, as PNG stores its numbers; `at + 3` must lie inside the string.
// The casts keep a byte of 0x80 or more from turning negative where char is signed.
std::uint32_t BigEndian(const std::string& s, std::size_t at) {
    return (std::uint32_t(static_cast<unsigned char>(s[at])) << 24) | (std::uint32_t(static_cast<unsigned char>(s[at + 1])) << 16) |
           (std::uint32_t(static_cast<unsigned char>(s[at + 2])) << 8) | std::uint32_t(static_cast<unsigned char>(s[at + 3]));
}

TEST(RunnerScreen, PngIsAOneBitImageWithTheFramesRows) {
    Screen s;
    s.Pixel(0, 0, 1);
    s.Pixel(127, 63, 1);
    const std::string png = s.Png();
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    ASSERT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndian(png, 16), 128u);
    EXPECT_EQ(BigEndian(png, 20), 64u);
    EXPECT_EQ(png[24], 1) << "one bit a pixel";
    EXPECT_EQ(png[25], 0) << "greyscale";
    // The closing chunk of every PNG, with its fixed checksum.
    EXPECT_EQ(png.substr(png.size() - 12), std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12));
    // The image data: a zlib stream with one stored block of the rows.
    const std::size_t idat = 8 + 25;
    // The signature takes 8 bytes and the IHDR chunk 25: length 4, type 4, data 13, checksum 4. A
    // chunk's data starts 8 bytes after its length.
    ASSERT_EQ(png.substr(idat + 4, 4), "IDAT");
    const std::string zlib = png.substr(idat + 8, BigEndian(png, idat));
    EXPECT_EQ((static_cast<unsigned char>(zlib[0]) * 256 + static_cast<unsigned char>(zlib[1])) % 31, 0) << "zlib header check";
    // Skips the 2 byte zlib header and the 5 byte header of the stored block. Each row is a filter
    // byte and 16 bytes of pixels, so the last pixel is the lowest bit of byte 63 * 17 + 16. A lit
    // pixel is a set bit here, the reverse of PBM.
    const std::string raw = zlib.substr(7, 64 * 17);
    EXPECT_EQ(static_cast<unsigned char>(raw[1]), 0x80) << "the top-left pixel lit";
    EXPECT_EQ(static_cast<unsigned char>(raw[63 * 17 + 16]), 0x01) << "the bottom-right pixel lit";
    EXPECT_EQ(raw[0], 0) << "rows unfiltered";
}

}  // namespace
}  // namespace padwright::runner

namespace padwright::runner {
namespace {

// docs/runner.md shows every row of builtins.def as it stands there.
TEST(RunnerReadings, TheDocumentShowsEveryBuiltinsReading) {
    std::ifstream file(PADWRIGHT_DOCS_DIR "/runner.md");
    // The extra brackets round the first iterator keep this from being read as a function
    // declaration. A file that cannot be opened gives an empty text, which the next check reports.
    const std::string doc((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(doc.empty());
    struct Row {
        const char* name;
        const char* reading;
    };
    // The .def file is expanded into name and reading pairs, so a row added there is checked
    // without a change here.
    const Row kRows[] = {
#define BUILTIN(id, name, least, most, reading) {name, reading},
#define CONSTANT(name, value, reading) {name, reading},
#include "runner/builtins.def"
#undef BUILTIN
#undef CONSTANT
    };
    // The backquotes and bars make the match a whole table cell, so a name that is part of a
    // longer one does not pass for it.
    for (const Row& r : kRows)
        EXPECT_NE(doc.find("| `" + std::string(r.name) + "` |"), std::string::npos) << r.name << " is not in docs/runner.md";
    for (const Row& r : kRows)
        EXPECT_NE(doc.find(" | " + std::string(r.reading) + " |"), std::string::npos)
            << r.name << "'s reading differs in docs/runner.md: " << r.reading;
}

}  // namespace
}  // namespace padwright::runner
