// Two embedded assets put into working form: the tile font turned a quarter
// for the portrait buffer, and the vertex sprite's colour ramps and shape.
// Both take their source bytes as an argument; the show passes the assets.
#include <algorithm>

#include "tables/tables.h"

uint8_t tile_font[tile_font_blocks * tile_block_bytes];
pixel16 vertex_sprite_colours[vertex_sprite_colour_count];
uint8_t vertex_sprite_shape[vertex_sprite_size * vertex_sprite_size];

namespace {

constexpr int tile_side = 16;
constexpr int sprite_shape_offset = 512;      // bytes of colour words before the shape
constexpr uint8_t sprite_top_intensity = 15;

// Little-endian colour word n of the sprite source.
uint32_t sprite_colour_word(const uint8_t* source, int n)
{
    return static_cast<uint32_t>(source[2 * n]) | static_cast<uint32_t>(source[2 * n + 1]) << 8;
}

}  // namespace

void rotate_tile_font(const uint8_t* source)
{
    for (int b = 0; b < tile_font_source_blocks; ++b) {
        const uint8_t* from = source + b * tile_block_bytes;
        uint8_t* to = tile_font + b * tile_block_bytes;
        for (int k = 0; k < tile_side; ++k)
            for (int l = 0; l < tile_side; ++l)
                to[tile_side * k + l] = from[tile_side * (tile_side - 1 - l) + k];
    }
}

void decode_vertex_sprite(const uint8_t* source)
{
    // Entry i takes word i + 1, so words 0 and 1 go unused and the two ends
    // of the table stay black.
    vertex_sprite_colours[0] = 0;
    for (int i = 1; i < vertex_sprite_colour_count - 1; ++i)
        vertex_sprite_colours[i] = static_cast<pixel16>(sprite_colour_word(source, i + 1) << 1);
    vertex_sprite_colours[vertex_sprite_colour_count - 1] = 0;

    for (int i = 0; i < vertex_sprite_size * vertex_sprite_size; ++i)
        vertex_sprite_shape[i] = std::min(source[sprite_shape_offset + i], sprite_top_intensity);
}
