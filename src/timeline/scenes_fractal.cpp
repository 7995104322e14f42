// Scenes 2, 3 and 4, the middle of the show: the polar tunnel (run_scene adds
// the env-mapped sphere), the rotozoomer over a Julia texture rebuilt every
// frame, and the Julia set with the dot cube, which ends by filling both
// buffers with the flat colour that the plasma scene starts from.
#include <cmath>

#include "effects/effects.h"
#include "engine3d/object3d.h"
#include "timeline/timeline.h"

namespace {

constexpr int32_t tunnel_row_a = 11;
constexpr int32_t tunnel_row_b = 12;
constexpr int32_t tunnel_fade_in_last = 127;
constexpr int32_t tunnel_hold_end = 1024;      // rows copied exactly until here
constexpr int32_t tunnel_fade_out_base = 25600;
constexpr int32_t tunnel_fade_out_last = 26623;
constexpr int32_t tunnel_end = 26624;

constexpr int32_t rotozoom_row = 33;
constexpr int32_t rotozoom_fade_end = 1024;
constexpr float rotozoom_close_start = 26624.0f;
constexpr float rotozoom_end = 26816.0f;
constexpr float rotozoom_close_span = 192.0f;   // ms of the closing zoom and whitening

constexpr int32_t julia_row = 16;
constexpr int32_t julia_fade_in_last = 255;
constexpr int32_t julia_hold_end = 1024;
constexpr int32_t julia_runaway_start = 24576;
constexpr int32_t julia_end = 26624;
constexpr int32_t dot_cube_scene = 0;

// One fade step on both tunnel rows, from from_a / from_b toward to_a / to_b.
void fade_tunnel_rows(const pixel16* from_a, const pixel16* to_a, const pixel16* from_b, const pixel16* to_b, float factor)
{
    lerp_palette(from_a, to_a, factor, palette_bank[tunnel_row_a]);
    lerp_palette(from_b, to_b, factor, palette_bank[tunnel_row_b]);
}

}  // namespace

void scene_tunnel()
{
    pixel16* dst = frame_pixels[draw_index];
    const int32_t t = scene_time;
    const pixel16* backup_a = palette_backup[tunnel_row_a];
    const pixel16* backup_b = palette_backup[tunnel_row_b];
    if (t <= tunnel_fade_in_last) {
        const float factor = static_cast<float>(static_cast<double>(t) * 0x1p-7);
        fade_tunnel_rows(white_palette, backup_a, white_palette, backup_b, factor);
    } else if (t < tunnel_hold_end) {
        // Factor 0 copies the backup rows, whatever the fade-in's last frame reached.
        fade_tunnel_rows(backup_a, white_palette, backup_b, white_palette, 0.0f);
    }
    if (t > tunnel_fade_out_base && t <= tunnel_fade_out_last) {
        const float factor = static_cast<float>(static_cast<double>(t - tunnel_fade_out_base) * 0x1p-10);
        fade_tunnel_rows(backup_a, black_palette, backup_b, black_palette, factor);
    }
    if (t >= tunnel_end) switch_scene(3);
    polar_plasma_draw(dst, palette_bank[tunnel_row_a], palette_bank[tunnel_row_b]);
}

void scene_rotozoom()
{
    pixel16* dst = frame_pixels[draw_index];
    const int32_t t = scene_time;
    if (t < rotozoom_fade_end) {
        const float factor = static_cast<float>(static_cast<double>(t) * 0x1p-10);
        lerp_palette(black_palette, palette_backup[rotozoom_row], factor, palette_bank[rotozoom_row]);
    }

    const float tf = static_cast<float>(t);
    const float angle = static_cast<float>(std::sin(static_cast<double>(tf / 26624.0f)) * 6128.0);
    float zoom;
    if (tf < rotozoom_close_start) {
        zoom = static_cast<float>(std::sin(static_cast<double>(t) / 1900.0) + 1.03);
    } else {
        // Falls by 1/192 per millisecond from the open formula's value at the
        // start of the closing zoom.
        const float d = tf - rotozoom_close_start;
        const double open_zoom = std::sin(26624.0 / 1900.0) + 1.03;
        zoom = static_cast<float>(open_zoom + static_cast<double>(d + 1.0f) / -192.0);
        if (tf < rotozoom_end) {
            const float factor = d / rotozoom_close_span;
            lerp_palette(palette_backup[rotozoom_row], white_palette, factor, palette_bank[rotozoom_row]);
        } else {
            switch_scene(4);
        }
    }
    julia_texture_build(rotozoom_texture);
    rotozoom_draw(dst, palette_bank[rotozoom_row], angle, zoom);
}

void scene_julia()
{
    pixel16* dst = frame_pixels[draw_index];
    const int32_t t = scene_time;
    if (t <= julia_fade_in_last) {
        const float factor = static_cast<float>(static_cast<double>(t) * 0x1p-8);
        lerp_palette(white_palette, palette_backup[julia_row], factor, palette_bank[julia_row]);
    } else if (t < julia_hold_end) {
        lerp_palette(palette_backup[julia_row], white_palette, 0.0f, palette_bank[julia_row]);
    }

    float cr;
    float ci;
    if (t < julia_runaway_start) {
        cr = static_cast<float>(std::sin(static_cast<double>(t) * 0x1p-9));
        ci = static_cast<float>(std::sin(static_cast<double>(t) / 768.0));
    } else if (t < julia_end) {
        // Continues the sines' value at 24576 ms (48 and 32 radians) straight
        // away from the origin.
        const double k = static_cast<double>(t - julia_runaway_start) / 192.0 + 1.0;
        cr = static_cast<float>(std::sin(48.0) * k);
        ci = static_cast<float>(k * std::sin(32.0));
    } else {
        // Both buffers, so that the plasma scene's first frames, drawn into
        // either, start from the same flat colour.
        const pixel16 flat = palette_bank[julia_row][0];
        fill_buffer16(frame_pixels[draw_index], flat);
        fill_buffer16(frame_pixels[(draw_index + 1) & 1], flat);
        switch_scene(5);
        return;
    }
    julia_draw(dst, palette_bank[julia_row], cr, ci);
    object_scene_draw(dst, dot_cube_scene);
}
