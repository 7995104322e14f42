// The two asset decoders on small fixtures of our own: the quarter turn of
// the tile font and the vertex sprite's colours and shape.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "assets.h"
#include "tables/tables.h"

namespace {

// Every byte of a block names its position: row * 16 + column, plus the
// block number so that blocks cannot be confused.
std::vector<uint8_t> numbered_tile_source()
{
    std::vector<uint8_t> source(tile_font_source_blocks * tile_block_bytes);
    for (int b = 0; b < tile_font_source_blocks; ++b)
        for (int p = 0; p < tile_block_bytes; ++p)
            source[b * tile_block_bytes + p] = static_cast<uint8_t>(p + b);
    return source;
}

TEST(TileFont, LinesAreSourceColumnsReadBottomUp)
{
    const std::vector<uint8_t> source = numbered_tile_source();
    rotate_tile_font(source.data());
    // Turned line k, entry l holds source row 15 - l, column k.
    struct Case { int block; int k; int l; int source_row; int source_column; };
    const Case cases[] = {
        {1, 0, 0, 15, 0},     // first entry: bottom-left of the glyph
        {1, 0, 15, 0, 0},     // end of line 0: top-left
        {1, 15, 0, 15, 15},   // last line starts bottom-right
        {1, 15, 15, 0, 15},
        {1, 3, 5, 10, 3},
        {0, 2, 1, 14, 2},     // the character map is turned like the glyphs
        {86, 7, 9, 6, 7},     // the last glyph
    };
    for (const Case& c : cases) {
        const int got = tile_font[c.block * tile_block_bytes + 16 * c.k + c.l];
        const int expected = static_cast<uint8_t>(c.source_row * 16 + c.source_column + c.block);
        EXPECT_EQ(got, expected) << "block " << c.block << " line " << c.k << " entry " << c.l;
    }
}

TEST(TileFont, BlocksBeyondTheSourceAreLeftAlone)
{
    std::memset(tile_font + tile_font_source_blocks * tile_block_bytes, 0xaa,
                (tile_font_blocks - tile_font_source_blocks) * tile_block_bytes);
    const std::vector<uint8_t> source = numbered_tile_source();
    rotate_tile_font(source.data());
    for (int i = tile_font_source_blocks * tile_block_bytes; i < tile_font_blocks * tile_block_bytes; ++i)
        ASSERT_EQ(tile_font[i], 0xaa) << "byte " << i;
}

// Colour word n is 0x4000 | n (red's top bit and the word's own number, so a
// byte swap or an off-by-one shows); word 10 is white; shape byte i is i % 17.
std::vector<uint8_t> numbered_sprite_source()
{
    std::vector<uint8_t> source(vertex_sprite_source_bytes);
    for (int n = 0; n < 256; ++n) {
        const uint32_t word = n == 10 ? 0x7fff : 0x4000 | n;
        source[2 * n] = static_cast<uint8_t>(word & 0xff);
        source[2 * n + 1] = static_cast<uint8_t>(word >> 8);
    }
    for (int i = 0; i < 256; ++i) source[512 + i] = static_cast<uint8_t>(i % 17);
    return source;
}

TEST(VertexSprite, ColoursTakeTheNextWordShiftedIntoPixelFormat)
{
    const std::vector<uint8_t> source = numbered_sprite_source();
    decode_vertex_sprite(source.data());
    struct Case { int i; pixel16 expected; };
    const Case cases[] = {
        {0, 0},          // black, word 1 unused
        {1, 0x8004},     // word 2
        {9, 0xfffe},     // word 10, the 15-bit white
        {16, 0x8022},    // word 17
        {254, 0x81fe},   // word 255, both bytes in play
        {255, 0},        // black
    };
    for (const Case& c : cases) EXPECT_EQ(vertex_sprite_colours[c.i], c.expected) << "entry " << c.i;
}

TEST(VertexSprite, ShapeIsCappedAtFifteen)
{
    const std::vector<uint8_t> source = numbered_sprite_source();
    decode_vertex_sprite(source.data());
    struct Case { int i; uint8_t expected; };
    const Case cases[] = {{0, 0}, {7, 7}, {15, 15}, {16, 15}, {17, 0}, {33, 15}, {255, 0}};
    for (const Case& c : cases) EXPECT_EQ(vertex_sprite_shape[c.i], c.expected) << "shape byte " << c.i;
}

}  // namespace
