// Scene 0, the intro: the glow particles fade in from black while the title
// logo is revealed line by line, dissolves column by column from both edges
// and gives way to the caption sprite, which zooms in, holds and zooms out.
// The logo's two masks are animated here and read by image_draw_wobbled.
#include "effects/effects.h"
#include "timeline/timeline.h"

int32_t intro_rows_mode = 1;
int32_t intro_row_count;
int32_t intro_columns_active = 1;
int32_t intro_column_count;

namespace {

constexpr int32_t intro_fade_end = 2048;        // ms: bank row 32 faded in from black
constexpr int32_t glow_row = 32;
constexpr int32_t row_pairs = intro_row_mask_entries / 2;          // 46 even and 46 odd lines
constexpr int32_t last_pair = row_pairs - 1;                        // 45
constexpr int32_t row_fill_back_start = 1024;   // ms: the odd lines begin to fill
constexpr uint32_t column_dissolve_start = 6784;  // ms: exclusive
constexpr int32_t last_column_pair = intro_column_mask_entries / 2 - 1;  // 95
constexpr uint32_t logo_end = 8832;
constexpr uint32_t zoom_in_end = 9856;
constexpr uint32_t hold_end = 11904;
constexpr uint32_t intro_end = 12928;
constexpr int32_t logo_row = 64;
constexpr int32_t logo_column = 78;
constexpr int32_t caption_row = 96;
constexpr int32_t caption_column = 108;

// Applies the previous frame's row count, then computes this frame's.
void reveal_rows(int32_t t)
{
    const int32_t n = intro_row_count;
    if (intro_rows_mode == 1) {
        // The count that reaches this loop stayed at 45 or below; the bound only
        // guards the table.
        for (int32_t k = 0; k <= n && k <= last_pair; ++k) intro_row_mask[2 * k] = 1;
        intro_row_count = to_int_sat(static_cast<double>(t) * 0x1p-10 * 46.0);
    } else if (intro_rows_mode == -1) {
        for (int32_t k = last_pair; k >= n && k >= 0; --k) intro_row_mask[2 * k + 1] = 1;
        const double left = static_cast<double>(wrap_sub(t, row_fill_back_start)) * -0x1p-10 + 1.0;
        intro_row_count = to_int_sat(left * 46.0);
    } else {
        return;
    }
    if (intro_row_count > last_pair) intro_rows_mode = -1;
    else if (intro_row_count < 0) intro_rows_mode = 0;
}

// Clears the previous frame's columns from both edges, then computes this frame's.
void dissolve_columns(int32_t t)
{
    if (intro_columns_active == 0 || static_cast<uint32_t>(t) <= column_dissolve_start) return;
    const int32_t m = intro_column_count;
    for (int32_t i = 0; i <= m && i <= last_column_pair; ++i) {
        intro_column_mask[2 * i] = 0;
        intro_column_mask[intro_column_mask_entries - 1 - 2 * i] = 0;
    }
    const uint32_t since = static_cast<uint32_t>(t) - column_dissolve_start;
    intro_column_count = to_int_sat(static_cast<double>(since) * 0.0625);
    if (intro_column_count > last_column_pair) {
        for (uint8_t& entry : intro_column_mask) entry = 0;
        intro_columns_active = 0;
    }
}

}  // namespace

void scene_intro()
{
    pixel16* dst = frame_pixels[draw_index];
    const int32_t t = scene_time;

    if (t < intro_fade_end) {
        const float factor = static_cast<float>(static_cast<double>(t) * 0x1p-11);
        lerp_palette(black_palette, palette_backup[glow_row], factor, palette_bank[glow_row]);
    }
    reveal_rows(t);
    dissolve_columns(t);
    particle_field_draw(dst);

    const uint32_t u = static_cast<uint32_t>(t);
    if (u < logo_end) {
        image_draw_wobbled(dst, logo_row, logo_column);
    } else if (u < zoom_in_end) {
        const float s = static_cast<float>(static_cast<int32_t>(u - logo_end)) * 0x1p-10f;
        sprite_draw_zoomed(dst, caption_row, caption_column, s);
    } else if (u < hold_end) {
        sprite_draw_zoomed(dst, caption_row, caption_column, 1.0f);
    } else if (u < intro_end) {
        const float since = static_cast<float>(static_cast<int32_t>(u - hold_end));
        const float s = static_cast<float>(static_cast<double>(since) * -0x1p-10 + 1.0);
        sprite_draw_zoomed(dst, caption_row, caption_column, s);
    } else {
        switch_scene(1);
    }
}
