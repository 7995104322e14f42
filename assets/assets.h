// The embedded assets, compiled into the program image. Their formats are
// fixed by the code that reads them; their content is made by the tools in
// tools/ from the editable sources in this folder.
//
//   vertex_sprite_source  768 bytes: 256 little-endian 15-bit colour words
//                         (red 10-14, green 5-9, blue 0-4), then a 16 x 16
//                         intensity shape, values 0..16
//   tile_font_source      87 blocks of 256 bytes: the character map, then
//                         86 glyphs of 16 x 16 intensities 0..15, top row first
//   mesh_large            packed mesh, V 430, E 1234, F 805 (11062 bytes)
//   mesh_small            packed mesh, V 137, E 376, F 240 (3361 bytes)
//   envmap_texture        64 x 64 pixel16, rows of 64
//   cylinder_texture_0..2 128 x 128 pixel16 each: side, bottom cap, top cap
//   zoom_sprite           128 rows of 32 pixel16, texel 0 transparent
//   wobble_image          192 rows of 84 pixel16, the title logo
//   background_picture    320 x 240 pixel16 in render-buffer order, opaque
//
// A packed mesh: u16 V, u16 E, u16 F, then V x (u8 x, y, z), E x (u16 a, b),
// F x (u16 corner 0, 1, 2), all little-endian; coordinate byte b means
// (b - 128) >> 1.
#pragma once

#include <cstdint>

constexpr int vertex_sprite_source_bytes = 768;
constexpr int tile_font_source_bytes = 87 * 256;
constexpr int mesh_large_bytes = 11062;
constexpr int mesh_small_bytes = 3361;
constexpr int envmap_texels = 64 * 64;
constexpr int cylinder_texels = 128 * 128;
constexpr int zoom_sprite_texels = 128 * 32;
constexpr int wobble_image_texels = 192 * 84;
constexpr int background_picture_pixels = 320 * 240;

extern const uint8_t vertex_sprite_source[vertex_sprite_source_bytes];
extern const uint8_t tile_font_source[tile_font_source_bytes];
extern const uint8_t mesh_large[mesh_large_bytes];
extern const uint8_t mesh_small[mesh_small_bytes];
extern const uint16_t envmap_texture[envmap_texels];
extern const uint16_t cylinder_texture_0[cylinder_texels];
extern const uint16_t cylinder_texture_1[cylinder_texels];
extern const uint16_t cylinder_texture_2[cylinder_texels];
extern const uint16_t zoom_sprite[zoom_sprite_texels];
extern const uint16_t wobble_image[wobble_image_texels];
extern const uint16_t background_picture[background_picture_pixels];
