// Subsystem 5, the timeline: the scene dispatcher, the scene clock, the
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

void scene_intro();
void scene_textured_object();
void scene_tunnel();
void scene_rotozoom();
void scene_julia();
void scene_plasma();
void scene_finale_object();
void scene_quit();
void scene_credits();
