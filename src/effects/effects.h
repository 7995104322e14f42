// The 2D effects: full-frame passes drawn into a portrait render
// buffer (element r*240 + c for buffer row r = screen column r and buffer
// column c = screen row 239 - c) from the shared tables and the embedded
// pictures. Effects take colours from palette rows passed as pointers to 256
// pixel16 entries; the time-dependent ones read scene_time themselves.
//
//   plasma.cpp          three sine plasmas over sine_u1, sine_t4, sine_t6
//   sprites.cpp         the zoomed caption sprite and the wobbled title logo
//   water_ripple.cpp    the two height maps, the ripple, the step timer
//   map_filters.cpp     8-bit map filters offered beside the ripple
//   julia.cpp           Julia set, Julia texture and the rotozoomer
//   polar_plasma.cpp    the mirrored polar plasma tunnel
//   glow_field.cpp      glow canvas, light blobs and the particle field
//   tile_glyphs.cpp     scaled 16 x 16 glyphs of the tile font
//   picture.cpp         stretched picture copy and closing side bars
#pragma once

#include <cstdint>

#include "mainloop/display.h"
#include "tables/tables.h"

// An 8-bit map in the render buffer's geometry: the glow canvas and the
// ripple's height maps.
constexpr int byte_map_bytes = buffer_pixels;   // 76800
using byte_map = uint8_t[byte_map_bytes];

// ---- Sine plasmas ----------------------------------------------------------
// Index (sine_u1[r] + sine_t4[c] + sine_t6[r + c + phase]) & 0xff, phase from
// scene_time. The capped and overlay forms draw palette[index] only where
// index < count (unsigned); capped fills the rest with palette_bank row 16
// entry 0, overlay leaves it.
constexpr int32_t plasma_phase_period = 438;
constexpr int32_t plasma_overlay_offset = 0xd000;   // ms: scene 5's hand-over time

void plasma_draw_capped(pixel16* dst, const pixel16* palette, uint32_t count);
void plasma_draw_overlay(pixel16* dst, const pixel16* palette, uint32_t count);
void plasma_draw_full(pixel16* dst, const pixel16* palette);

// ---- Zoomed sprite and wobbled logo ----------------------------------------
// Windows are given by their first (buffer row, buffer column) and are not
// clipped: the caller keeps them inside the buffer. Texel 0 is transparent.
constexpr int zoom_sprite_rows = 128;
constexpr int zoom_sprite_row_texels = 32;
constexpr int wobble_image_rows = 192;
constexpr int wobble_image_row_texels = 84;
constexpr int wobble_window_columns = 92;      // texels plus 4 columns of room each side

// Window rows row..row+127, columns column..column+31; scale s about its centre.
// Draws nothing for s below 1/512 (or NaN).
void sprite_draw_zoomed(pixel16* dst, int32_t row, int32_t column, float s);
// Window rows row..row+191, columns column-4..column+87, gated by the masks.
void image_draw_wobbled(pixel16* dst, int32_t row, int32_t column);

// ---- Water ripple -------------------------------------------------------------
extern byte_map ripple_map_a;
extern byte_map ripple_map_b;      // also written by the fog fill with depth bytes
extern uint8_t* ripple_cur_ptr;    // element 240 of the map rewritten next call
extern uint8_t* ripple_old_ptr;    // element 240 of the map that takes the drop

// Scene time of the last ripple drop or glow-field step; both effects compare
// the unsigned difference scene_time - last_step_time with their interval.
extern int32_t last_step_time;

constexpr uint32_t ripple_drop_interval = 127;   // drops when the difference exceeds it

void water_ripple_draw(pixel16* dst);

// 8-bit filters over buffer rows 1..318, four map bytes per 32-bit word.
// Each rewrites the source in place and stores its result shifted left by 2
// into the destination.
void blur8_four_way(uint8_t* src, uint8_t* dst);
void blur8_horizontal(uint8_t* src, uint8_t* dst);
void blur8_vertical(uint8_t* src, uint8_t* dst);
// dst[n*240 + i] = src[((i*step) >> 16)*240 + ((n*step) >> 16)], step 16.16
// from 65536 / z; source positions are kept inside the map for every z.
void zoom8_transposed(const uint8_t* src, uint8_t* dst, float z);

// ---- Julia set, Julia texture and rotozoomer -----------------------------
constexpr int rotozoom_texture_side = 128;
constexpr int rotozoom_texture_bytes = rotozoom_texture_side * rotozoom_texture_side;
extern uint8_t rotozoom_texture[rotozoom_texture_bytes];   // 16 * iteration count

// Parameter (cr, ci) in units; converted to 8.8 by the effect.
void julia_draw(pixel16* dst, const pixel16* palette, float cr, float ci);
// Fills a 128 x 128 texture with a Julia set whose parameter follows scene_time.
void julia_texture_build(uint8_t* texture);
// angle: value / 180 / 3.14151693 radians; zoom: texels per pixel step.
void rotozoom_draw(pixel16* dst, const pixel16* palette, float angle, float zoom);

// ---- Polar plasma tunnel ---------------------------------------------------
// palette_b is read only at entries 128..255.
void polar_plasma_draw(pixel16* dst, const pixel16* palette_a, const pixel16* palette_b);

// ---- Glow canvas and particle field --------------------------------------
constexpr int32_t particle_far = 4096;         // respawn depth and blob-size divisor
constexpr uint32_t glow_step_interval = 15;    // steps when the difference exceeds it

extern byte_map glow_canvas;                   // all zero between calls
extern int32_t particle_row[particle_count];   // buffer row of this frame's blob
extern int32_t particle_col[particle_count];   // buffer column of this frame's blob
extern float particle_size[particle_count];    // blob scale of this frame's blob

// Adds light_blob scaled by s, centred on buffer (x, y), saturating at 255.
void blob_add(int32_t x, int32_t y, float s);
// Zeroes exactly the canvas bytes that blob_add(x, y, s) touches.
void blob_erase(int32_t x, int32_t y, float s);
void glow_canvas_draw(pixel16* dst, const pixel16* palette);
void particle_field_draw(pixel16* dst);

// ---- Tile glyphs -----------------------------------------------------------
// Character ch of the tile font, scale s, centred on buffer (x, y); intensity
// t takes palette[16 * t], intensity 0 is transparent.
void tile_glyph_draw(int32_t x, int32_t y, float s, uint8_t ch, const pixel16* palette, pixel16* dst);

// ---- Picture copy and side bars --------------------------------------------
// Buffer row i receives background_picture row i >> shift (shift 0..31).
void picture_draw_stretched(pixel16* dst, int32_t shift);
// Blackens buffer rows 0..n-1 and 320-n..319; nothing for n <= 0.
void letterbox_draw(pixel16* dst, int32_t n);
