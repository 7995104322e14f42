// Scenes 1, 5 and 6, the short bodies that put an object scene over a 2D
// effect: the textured cylinder over the glow particles, whitened at its end;
// the plasma fading in out of one flat colour under the large mesh; and the
// plasma cube over the picture's first column while scene 5's plasma
// dissolves off it. Scene 7's body lives with the dispatcher.
#include "effects/effects.h"
#include "engine3d/object3d.h"
#include "timeline/timeline.h"

namespace {

constexpr int32_t glow_row = 32;
constexpr int32_t plasma_row = 34;
constexpr int32_t cylinder_scene = 24;
constexpr int32_t mesh_scene = 3;
constexpr int32_t plasma_cube_scene = 4;
constexpr int32_t whiten_start = 40320;     // ms, exclusive: the particles' last 128 ms
constexpr int32_t capped_plasma_end = 4096;
constexpr int32_t mesh_start = 6656;
constexpr int32_t plasma_scene_end = 53248;  // exclusive
constexpr int32_t first_column_shift = 31;   // every buffer row shows picture row 0
constexpr int32_t overlay_end = 2048;
constexpr int32_t finale_end = 12288;        // exclusive

}  // namespace

void scene_textured_object()
{
    pixel16* dst = frame_pixels[draw_index];
    const int32_t t = scene_time;
    particle_field_draw(dst);
    object_scene_draw(dst, cylinder_scene);
    // Faded after the particles have drawn, so each frame shows the previous
    // frame's row; the last factor reaches 1.0 or more and nothing reads it.
    if (t > whiten_start) {
        const float factor = static_cast<float>(static_cast<double>(t - whiten_start) * 0x1p-7);
        lerp_palette(palette_backup[glow_row], white_palette, factor, palette_bank[glow_row]);
    }
    if (object_done == 1) switch_scene(2);
}

void scene_plasma()
{
    pixel16* dst = frame_pixels[draw_index];
    const int32_t t = scene_time;
    // The colours come in by plasma index out of the flat colour that the
    // Julia scene left in both buffers.
    if (t < capped_plasma_end) plasma_draw_capped(dst, palette_bank[plasma_row], static_cast<uint32_t>(t >> 4));
    else plasma_draw_full(dst, palette_bank[plasma_row]);
    if (t >= mesh_start) object_scene_draw(dst, mesh_scene);
    if (t > plasma_scene_end) switch_scene(6);
}

void scene_finale_object()
{
    pixel16* dst = frame_pixels[draw_index];
    const int32_t t = scene_time;
    picture_draw_stretched(dst, first_column_shift);
    object_scene_draw(dst, plasma_cube_scene);
    if (t < overlay_end) plasma_draw_overlay(dst, palette_bank[plasma_row], static_cast<uint32_t>(255 - (t >> 3)));
    if (t > finale_end) switch_scene(8);
}
