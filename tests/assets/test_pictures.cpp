// Format invariants of the embedded pictures, textures, vertex sprite and
// tile font, checked on the arrays that the library links.
#include "assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr int font_block = 256;

const uint8_t* glyph(int g) { return tile_font_source + font_block * (g + 1); }

int ink_in_rows(int g, int first, int last)
{
    int sum = 0;
    for (int r = first; r <= last; ++r)
        for (int c = 0; c < 16; ++c)
            sum += glyph(g)[16 * r + c];
    return sum;
}

int channel_sum(uint16_t p) { return (p >> 11) + ((p >> 6) & 31) + ((p >> 1) & 31); }

}  // namespace

TEST(TileFont, CharacterMapListsEveryGlyphAndNothingElse)
{
    std::array<int, 256> expected{};
    for (int c = 'A'; c <= 'Z'; ++c)
        expected[c] = c - 'A' + 1;
    for (int c = 'a'; c <= 'z'; ++c)
        expected[c] = c - 'a' + 27;
    for (int c = '1'; c <= '9'; ++c)
        expected[c] = c - '1' + 53;
    expected['0'] = 62;
    const struct {
        char ch;
        int glyph;
    } punctuation[] = {{'!', 63}, {'&', 64}, {'(', 65}, {')', 66}, {'-', 67}, {':', 68},
                       {'.', 69}, {',', 70}, {'=', 71}, {'+', 72}, {'/', 73}, {'\\', 74},
                       {'\'', 75}, {'?', 77}, {'*', 78}, {'$', 79}, {'@', 80}, {'~', 81},
                       {'%', 82}, {'<', 83}, {'>', 84}, {'^', 85}};
    for (const auto& p : punctuation)
        expected[static_cast<unsigned char>(p.ch)] = p.glyph;
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(tile_font_source[code], expected[code]) << "code " << code;
}

TEST(TileFont, GlyphZeroBlankOthersInkedWithinRange)
{
    for (int i = 0; i < font_block; ++i)
        EXPECT_EQ(glyph(0)[i], 0) << i;
    for (int g = 1; g < 86; ++g) {
        EXPECT_GT(ink_in_rows(g, 0, 15), 0) << "glyph " << g << " is empty";
        for (int i = 0; i < font_block; ++i)
            ASSERT_LE(glyph(g)[i], 15) << "glyph " << g << " byte " << i;
    }
}

TEST(TileFont, GlyphsStandUprightTopRowFirst)
{
    // 'T' carries its bar at the top, '.' and '_'-like marks sit low, '^' high.
    EXPECT_GT(ink_in_rows(20, 0, 5), 2 * ink_in_rows(20, 10, 15));
    EXPECT_EQ(ink_in_rows(69, 0, 7), 0);
    EXPECT_GT(ink_in_rows(69, 8, 15), 0);
    EXPECT_GT(ink_in_rows(85, 0, 7), 0);
    EXPECT_EQ(ink_in_rows(85, 10, 15), 0);
}

TEST(VertexSprite, ColourWordsFifteenBitShapeInRange)
{
    for (int w = 0; w < 256; ++w) {
        const int word = vertex_sprite_source[2 * w] | vertex_sprite_source[2 * w + 1] << 8;
        EXPECT_EQ(word & 0x8000, 0) << "word " << w;
    }
    const uint8_t* shape = vertex_sprite_source + 512;
    for (int i = 0; i < 256; ++i)
        EXPECT_LE(shape[i], 16) << i;
    // A round dot: brightest in the middle, nothing in the corners.
    EXPECT_GT(shape[16 * 7 + 7], shape[16 * 7 + 1]);
    EXPECT_GT(shape[16 * 7 + 1], 0);
    for (const int corner : {0, 15, 240, 255})
        EXPECT_EQ(shape[corner], 0) << corner;
}

TEST(VertexSprite, RampsRiseInBrightness)
{
    // Entry i of the decoded table is word i + 1; within a ramp the colours
    // brighten with the intensity.
    for (int k = 0; k < 16; ++k) {
        const int base = 16 * k;
        const int first = base + 1, last = base + 14;
        const auto word = [](int w) { return vertex_sprite_source[2 * w] | vertex_sprite_source[2 * w + 1] << 8; };
        const auto bright = [&](int entry) {
            const int c = word(entry + 1);
            return (c >> 10) + ((c >> 5) & 31) + (c & 31);
        };
        EXPECT_LT(bright(first), bright(last)) << "ramp " << k;
    }
}

TEST(SpritePictures, TransparentBordersWhereTheLookupsClamp)
{
    const struct {
        const char* name;
        const uint16_t* texels;
        int rows, texels_per_row;
        int row0, row1, k0, k1;  // where visible texels may lie
    } cases[] = {
        {"zoom_sprite", zoom_sprite, 128, 32, 1, 126, 1, 30},
        {"wobble_image", wobble_image, 192, 84, 3, 188, 2, 82},
    };
    for (const auto& c : cases) {
        int visible = 0;
        for (int row = 0; row < c.rows; ++row)
            for (int k = 0; k < c.texels_per_row; ++k) {
                const uint16_t t = c.texels[row * c.texels_per_row + k];
                const bool inside = row >= c.row0 && row <= c.row1 && k >= c.k0 && k <= c.k1;
                if (!inside) {
                    ASSERT_EQ(t, 0) << c.name << " row " << row << " texel " << k;
                }
                EXPECT_EQ(t & 1, 0) << c.name << " row " << row << " texel " << k;
                visible += t != 0;
            }
        EXPECT_GT(visible, c.rows * c.texels_per_row / 8) << c.name;
    }
}

TEST(SpritePictures, LogoTitleStandsAboveItsNames)
{
    // Texel k goes up the screen: the title fills the upper texels, the line
    // of names under it far fewer of the lowest ones.
    const auto drawn = [](int k0, int k1) {
        int n = 0;
        for (int row = 0; row < 192; ++row)
            for (int k = k0; k <= k1; ++k)
                n += wobble_image[row * 84 + k] != 0;
        return n;
    };
    EXPECT_GT(drawn(60, 82), 2 * drawn(0, 10));
}

TEST(BackgroundPicture, PixelSixteenInBufferOrder)
{
    for (int i = 0; i < background_picture_pixels; ++i)
        ASSERT_EQ(background_picture[i] & 1, 0) << i;
    // Screen row y of screen column x is element x*240 + 239 - y: the night
    // sky at the top of the screen is darker than the horizon's glow below
    // the hills.
    for (const int x : {0, 100, 300}) {
        const int top = channel_sum(background_picture[x * 240 + 239 - 2]);
        const int glow = channel_sum(background_picture[x * 240 + 239 - 143]);
        EXPECT_LT(top + 20, glow) << "screen column " << x;
    }
}

TEST(Textures, PixelSixteenAndSeamlessSide)
{
    const struct {
        const char* name;
        const uint16_t* texels;
        int count;
    } cases[] = {
        {"envmap_texture", envmap_texture, envmap_texels},
        {"cylinder_texture_0", cylinder_texture_0, cylinder_texels},
        {"cylinder_texture_1", cylinder_texture_1, cylinder_texels},
        {"cylinder_texture_2", cylinder_texture_2, cylinder_texels},
    };
    for (const auto& c : cases) {
        int lit = 0;
        for (int i = 0; i < c.count; ++i) {
            ASSERT_EQ(c.texels[i] & 1, 0) << c.name << " texel " << i;
            lit += c.texels[i] != 0;
        }
        EXPECT_GT(lit, c.count / 2) << c.name;
    }
    // The side's last column meets its first round the back: across that
    // seam it changes no more than between two neighbouring columns.
    const auto column_step = [](int a, int b) {
        int d = 0;
        for (int row = 0; row < 128; ++row)
            d += std::abs(channel_sum(cylinder_texture_0[row * 128 + a]) -
                          channel_sum(cylinder_texture_0[row * 128 + b]));
        return d;
    };
    int widest = 0;
    for (int col = 0; col + 1 < 128; ++col)
        widest = std::max(widest, column_step(col, col + 1));
    EXPECT_LE(column_step(127, 0), widest);
}
