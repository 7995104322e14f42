// The intro's two sprite effects: the caption picture zoomed about the centre
// of its window, and the title logo wobbled along both axes behind its reveal
// masks. Both leave the buffer alone under transparent texels (value 0).
#include "assets.h"
#include "effects/effects_local.h"

namespace {

constexpr float zoom_min_scale = 1.0f / 512.0f;   // below it the 16.16 sums leave 32 bits
constexpr int zoom_centre_row = zoom_sprite_rows / 2;          // 64
constexpr int zoom_centre_texel = zoom_sprite_row_texels / 2;  // 16

constexpr int wobble_window_rows = wobble_image_rows;   // 192
constexpr int wobble_room = 4;                           // window columns left of texel 0
// Offsets into the remaps and wave tables: the remaps send a window position
// plus its displacement to a picture row or texel, or to the transparent 0.
constexpr int wobble_row_remap_offset = 32;
constexpr int wobble_column_remap_offset = 18;
constexpr int wobble_wave_a_offset = 60;
constexpr int wobble_wave_b_offset = 64;
constexpr int32_t wobble_period_a = 75;    // wave_table_a's period, 2 pi * 12, rounded down
constexpr int32_t wobble_period_b = 100;   // wave_table_b's period, 2 pi * 16, rounded down

// Integer part of a 16.16 position, clamped to 0..last.
inline int32_t clamped_texel(int32_t pos, int32_t last)
{
    return std::clamp(pos >> 16, 0, last);
}

}  // namespace

void sprite_draw_zoomed(pixel16* dst, int32_t row, int32_t column, float s)
{
    if (!(s >= zoom_min_scale)) return;
    const float a = (-1.0f / s) + 1.0f;
    int32_t v = to_int_sat(a * static_cast<float>(zoom_centre_row) * 65536.0f);         // 16.16 sprite row
    const int32_t u0 = to_int_sat(a * static_cast<float>(zoom_centre_texel) * 65536.0f);  // 16.16 texel
    const int32_t step = to_int_sat(65536.0f / s);                                         // 16.16
    for (int i = 0; i < zoom_sprite_rows; ++i) {
        const uint16_t* src = zoom_sprite + clamped_texel(v, zoom_sprite_rows - 1) * zoom_sprite_row_texels;
        pixel16* out = dst + ((row + i) * buffer_columns + column);
        int32_t u = u0;
        for (int j = 0; j < zoom_sprite_row_texels; ++j) {
            const pixel16 texel = src[clamped_texel(u, zoom_sprite_row_texels - 1)];
            u = wrap_add(u, step);
            if (texel != 0) out[j] = texel;
        }
        // The step after the last row may pass 32 bits at the smallest scales;
        // it is never used.
        v = wrap_add(v, step);
    }
}

void image_draw_wobbled(pixel16* dst, int32_t row, int32_t column)
{
    const int32_t pa = phase_of(scene_time >> 4, wobble_period_a);
    const int32_t pb = phase_of(scene_time >> 4, wobble_period_b);
    const int32_t* row_shift = wave_table_a + pa + wobble_wave_a_offset;      // per window column
    const int32_t* texel_shift = wave_table_b + pb + wobble_wave_b_offset;    // per window row
    for (int i = 0; i < wobble_window_rows; ++i) {
        if (intro_column_mask[i] == 0) continue;
        pixel16* out = dst + ((row + i) * buffer_columns + column - wobble_room);
        const int texel_base = i + wobble_row_remap_offset;
        const int texel_pos = wobble_column_remap_offset + texel_shift[i];
        for (int j = 0; j < wobble_window_columns; ++j) {
            const int picture_row = row_remap[texel_base + row_shift[j]];
            const int picture_texel = column_remap[j + texel_pos];
            const pixel16 texel = wobble_image[picture_row * wobble_image_row_texels + picture_texel];
            if (texel != 0 && intro_row_mask[j] != 0) out[j] = texel;
        }
    }
}
