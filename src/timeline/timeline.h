// The timeline: the scene dispatcher, the scene clock, the
// palette cross-fade and the scene bodies. scene_time itself is declared in
// display.h, low enough for every reader.
#pragma once

#include <cstdint>

#include "mainloop/display.h"

constexpr int scene_count = 9;

extern int32_t scene_index;          // 0..8, written only by switch_scene
extern int32_t scene_start_time;     // demo clock at which the running scene began
extern int32_t scene_depth[scene_count];  // 16 once a scene has run a frame
extern int32_t quit_requested;

void run_scene();
void switch_scene(int32_t next);

// Writes out[0..255] = from + (to - from) * factor per 5-bit channel, in
// single precision; factor is not clamped.
void lerp_palette(const pixel16* from, const pixel16* to, float factor, pixel16* out);

// ---- Intro scene ------------------------------------------------------------
// The reveal state of the title logo's masks (intro_row_mask and
// intro_column_mask, tables.h); it runs once per process and is never reset.
extern int32_t intro_rows_mode;       // 1 rows filling in, -1 filling back, 0 done
extern int32_t intro_row_count;       // the row progress of the previous frame
extern int32_t intro_columns_active;  // 0 once the column mask is all clear
extern int32_t intro_column_count;    // the column progress of the previous frame

// ---- Credits scene ----------------------------------------------------------
constexpr int credit_code_length = 12;
constexpr int credit_music_length = 19;
extern const char credit_code_text[credit_code_length + 1];
extern const char credit_music_text[credit_music_length + 1];

// Glyph scale of character i at scene time t: a wave along the line, 0.9 to 1.95.
float wavy_scale(int32_t i, int32_t t);
// Every character of text (to its NUL) at (x + 16i, y), wavy, bank row 16.
void draw_wavy_text(int32_t x, int32_t y, const char* text, pixel16* dst);

// ---- Scene bodies -------------------------------------------------------------
// run_scene calls them by scene_index. Each but scene_quit draws into
// frame_pixels[draw_index] from scene_time and ends its scene with
// switch_scene; scene_quit clears that frame and sets quit_requested.
void scene_intro();
void scene_textured_object();
void scene_tunnel();
void scene_rotozoom();
void scene_julia();
void scene_plasma();
void scene_finale_object();
void scene_quit();
void scene_credits();
