// Tile glyphs: placement, orientation and stepping of a scaled glyph, the
// clipping at the buffer's edges, transparency, and the character map.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "effects/effect_fixtures.h"

namespace {

constexpr int glyph_side = 16;

// A tile font source whose glyph 0 (block 1, the one every code of a blank
// map draws) is asymmetric, with one transparent texel at the top left, and
// whose other blocks are filled with one intensity each that names them.
std::vector<uint8_t> fixture_font_source()
{
    std::vector<uint8_t> source(tile_font_source, tile_font_source + tile_font_source_bytes);
    for (int y = 0; y < glyph_side; ++y)
        for (int x = 0; x < glyph_side; ++x)
            source[tile_block_bytes + glyph_side * y + x] = static_cast<uint8_t>(1 + (x + 3 * y) % 15);
    source[tile_block_bytes] = 0;
    for (int b = 2; b < tile_font_source_blocks; ++b)
        std::fill_n(source.begin() + b * tile_block_bytes, tile_block_bytes, static_cast<uint8_t>(1 + b % 15));
    return source;
}

// Intensity of glyph 0's source texel at (row y from the top, column x).
int fixture_intensity(int y, int x)
{
    return (y == 0 && x == 0) ? 0 : 1 + (x + 3 * y) % 15;
}

class TileGlyphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        build_effect_tables();
        const std::vector<uint8_t> source = fixture_font_source();
        rotate_tile_font(source.data());
    }
    void TearDown() override { rotate_tile_font(tile_font_source); }

    // A code that the map sends to glyph 0.
    static uint8_t blank_code() { return ' '; }

    std::array<pixel16, 256> palette = probe_palette();
};

TEST_F(TileGlyphTest, ScaleOneLandsTexelsOneToOneUpright)
{
    const int x = 100, y = 60;
    frame f = blank_frame();
    tile_glyph_draw(x, y, 1.0f, blank_code(), palette.data(), f.data());
    int wrong = 0;
    for (int r = 0; r < screen_width; ++r) {
        for (int c = 0; c < screen_height; ++c) {
            const int i = r - (x - 8), j = c - (y - 8);
            pixel16 expected = untouched;
            if (i >= 0 && i < glyph_side && j >= 0 && j < glyph_side) {
                // Glyph column i along the buffer row, its top row on the highest column.
                const int t = fixture_intensity(15 - j, i);
                if (t != 0) expected = probe_colour(16 * t);
            }
            wrong += f[buffer_index(r, c)] != expected;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(f[buffer_index(x - 8, y + 7)], untouched);   // the transparent top-left texel
}

TEST_F(TileGlyphTest, ScaleTwoCoversTwoByTwoPixelsPerTexel)
{
    const int x = 160, y = 120;
    frame f = blank_frame();
    tile_glyph_draw(x, y, 2.0f, blank_code(), palette.data(), f.data());
    int wrong = 0;
    for (int i = 0; i < 2 * glyph_side; ++i) {
        for (int j = 0; j < 2 * glyph_side; ++j) {
            const int t = fixture_intensity(15 - j / 2, i / 2);
            const pixel16 expected = t == 0 ? untouched : probe_colour(16 * t);
            wrong += f[buffer_index(x - 16 + i, y - 16 + j)] != expected;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(f[buffer_index(x + 16, y)], untouched);
    EXPECT_EQ(f[buffer_index(x, y + 16)], untouched);
}

// Rows and columns of the buffer that a draw changed.
struct touched_span {
    int first_row = INT_MAX, last_row = INT_MIN, first_column = INT_MAX, last_column = INT_MIN;
};

touched_span span_of(const frame& f)
{
    touched_span s;
    for (int r = 0; r < screen_width; ++r)
        for (int c = 0; c < screen_height; ++c)
            if (f[buffer_index(r, c)] != untouched) {
                s.first_row = std::min(s.first_row, r);
                s.last_row = std::max(s.last_row, r);
                s.first_column = std::min(s.first_column, c);
                s.last_column = std::max(s.last_column, c);
            }
    return s;
}

TEST_F(TileGlyphTest, CutsAtTheBufferEdgesKeepTheRestInPlace)
{
    // Scale 1.95: n = 30. At y = 12, y0 = -3: glyph columns 3..30 land on
    // buffer columns 0..27. At x = 308, x0 = 292: rows past 319 are cut.
    frame low = blank_frame();
    tile_glyph_draw(100, 12, 1.95f, blank_code(), palette.data(), low.data());
    const touched_span a = span_of(low);
    EXPECT_EQ(a.first_column, 0);
    EXPECT_EQ(a.last_column, 27);
    EXPECT_EQ(a.first_row, 84);   // (int)(100 - 15.6)
    EXPECT_EQ(a.last_row, 84 + 30);

    frame right = blank_frame();
    tile_glyph_draw(308, 120, 1.95f, blank_code(), palette.data(), right.data());
    const touched_span b = span_of(right);
    EXPECT_EQ(b.first_row, 292);
    EXPECT_EQ(b.last_row, 319);

    // The kept part is the uncut glyph's: column 0 of the cut draw shows what
    // an uncut draw 3 columns higher shows on its column 3.
    frame uncut = blank_frame();
    tile_glyph_draw(100, 15, 1.95f, blank_code(), palette.data(), uncut.data());
    int wrong = 0;
    for (int r = 0; r < screen_width; ++r)
        for (int c = 0; c <= 27; ++c) wrong += low[buffer_index(r, c)] != uncut[buffer_index(r, c + 3)];
    EXPECT_EQ(wrong, 0);
}

TEST_F(TileGlyphTest, NonPositiveAndFarOffPlacementsDrawNothing)
{
    const struct { int32_t x, y; float s; } cases[] = {
        {160, 120, 0.0f}, {160, 120, -1.0f}, {160, 120, NAN}, {-100, 120, 1.0f}, {160, 400, 1.0f},
        {INT_MAX, 120, 1.0f}, {INT_MIN, INT_MIN, 1.0f}, {160, 120, -INFINITY},
    };
    for (const auto& tc : cases) {
        frame f = blank_frame();
        tile_glyph_draw(tc.x, tc.y, tc.s, blank_code(), palette.data(), f.data());
        EXPECT_EQ(f, blank_frame()) << tc.x << "," << tc.y << " scale " << tc.s;
    }
}

TEST_F(TileGlyphTest, HugeScalesStayOnTheBuffer)
{
    // The buffer lies inside a few texels of a huge glyph; past the 32-bit
    // size the glyph is not drawn at all.
    const struct { float s; bool drawn; } cases[] = {{100.0f, true}, {5000.0f, true}, {1e30f, false}, {INFINITY, false}};
    for (const auto& tc : cases) {
        frame f = blank_frame();
        tile_glyph_draw(160, 120, tc.s, blank_code(), palette.data(), f.data());
        EXPECT_EQ(f[buffer_index(160, 120)] != untouched, tc.drawn) << "scale " << tc.s;
    }
}

TEST_F(TileGlyphTest, TinyScalesDrawTheirOneTexel)
{
    // Below 1/16, n = (int)(16s - 1) truncates to 0: one pixel at (x0, y0),
    // glyph texel (0, 0), the source's bottom row, left column. The step
    // past it is far beyond 32 bits and must saturate, not overflow. At
    // 1e-7 the offset 8s vanishes beside 160 and 120.
    const struct { float s; int x0, y0; } cases[] = {{0.05f, 159, 119}, {1e-5f, 159, 119}, {1e-7f, 160, 120}};
    for (const auto& tc : cases) {
        frame f = blank_frame();
        tile_glyph_draw(160, 120, tc.s, blank_code(), palette.data(), f.data());
        frame want = blank_frame();
        want[buffer_index(tc.x0, tc.y0)] = probe_colour(16 * fixture_intensity(15, 0));
        EXPECT_EQ(f, want) << "scale " << tc.s;
    }
}

TEST_F(TileGlyphTest, IntensitiesTakeEverySixteenthEntry)
{
    frame f = blank_frame();
    tile_glyph_draw(100, 100, 1.0f, blank_code(), palette.data(), f.data());
    // Source (row 0, column 14) has intensity 15, (row 0, column 15) has 1.
    EXPECT_EQ(f[buffer_index(92 + 14, 107)], probe_colour(240));
    EXPECT_EQ(f[buffer_index(92 + 15, 107)], probe_colour(16));
}

TEST_F(TileGlyphTest, CodesDrawTheBlockAfterTheirGlyphNumber)
{
    if (tile_font_source['A'] == 0) GTEST_SKIP() << "the tile font's character map is still blank";
    const struct { uint8_t code; int block; } cases[] = {{'A', 2}, {'a', 28}, {'0', 63}, {'^', 86}};
    for (const auto& tc : cases) {
        frame f = blank_frame();
        tile_glyph_draw(100, 100, 1.0f, tc.code, palette.data(), f.data());
        EXPECT_EQ(f[buffer_index(100, 100)], probe_colour(16 * (1 + tc.block % 15))) << tc.code;
    }
    frame f = blank_frame();
    tile_glyph_draw(100, 100, 1.0f, '#', palette.data(), f.data());
    EXPECT_EQ(f[buffer_index(100, 100)], probe_colour(16 * fixture_intensity(7, 8)));   // glyph 0
}

}  // namespace
