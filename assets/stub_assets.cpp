// Zero-filled stand-ins for the embedded pictures, font and sprite, so the
// library links until the real assets are generated.
#include "assets.h"

const uint8_t vertex_sprite_source[vertex_sprite_source_bytes] = {};
const uint8_t tile_font_source[tile_font_source_bytes] = {};
const uint16_t envmap_texture[envmap_texels] = {};
const uint16_t cylinder_texture_0[cylinder_texels] = {};
const uint16_t cylinder_texture_1[cylinder_texels] = {};
const uint16_t cylinder_texture_2[cylinder_texels] = {};
const uint16_t zoom_sprite[zoom_sprite_texels] = {};
const uint16_t wobble_image[wobble_image_texels] = {};
const uint16_t background_picture[background_picture_pixels] = {};
