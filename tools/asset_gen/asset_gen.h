// The asset generator's pictures, one maker per file in assets/. Each returns
// the picture as it appears on the screen, except where noted.
#pragma once

#include "png_file.h"

rgba_image make_background();      // 320 x 240, opaque
rgba_image make_logo();            // 192 x 84, transparent around the title
rgba_image make_caption();         // 128 x 32, transparent around the words
rgba_image make_envmap();          // 64 x 64 sphere map, texture rows as stored
rgba_image make_cylinder_side();   // 128 x 128, wraps left to right
rgba_image make_cylinder_cap(bool top);  // 128 x 128, seen from outside
rgba_image make_sprite_ramps();    // 16 x 16: ramp k in row k, intensity in column
rgba_image make_sprite_shape();    // 16 x 16 grey, 255 = intensity 16
rgba_image make_tile_font_sheet(); // 256 x 96 grey, glyph g in cell g, 255 = 15
