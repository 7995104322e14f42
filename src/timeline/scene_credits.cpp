// Scene 8, the credits, which close the show: the background picture unfolds
// from the left edge, then lies under the water ripple with the fog sphere
// floating through it; two credit lines in wavy glyphs follow one another;
// side bars close in from both edges, the screen stays black, and the scene
// sets quit_requested.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "effects/effects.h"
#include "engine3d/object3d.h"
#include "timeline/timeline.h"

const char credit_code_text[credit_code_length + 1] = "Code:Brevant";
const char credit_music_text[credit_music_length + 1] = "Music:Gorvelmaskint";

namespace {

constexpr int32_t glyph_row = 16;
constexpr int32_t glyph_pitch = 16;            // buffer rows between glyph centres
constexpr int32_t unfold_end = 1024;
constexpr int32_t max_picture_shift = 31;
constexpr int32_t fog_sphere_scene = 16;
constexpr int32_t code_start = 8192;
constexpr int32_t music_start = 16384;
constexpr int32_t credits_text_end = 24576;
constexpr int32_t code_first_row = 72;         // centred on screen column 160
constexpr int32_t code_column = 224;           // screen row 15
constexpr int32_t music_first_row = 20;
constexpr int32_t music_column = 12;           // screen row 227
constexpr int32_t bars_base = 26944;
constexpr int32_t bars_last = 27455;
constexpr int32_t bars_widest_drawn = 154;     // wider bars jump to the full half screen
constexpr int32_t bars_full = 160;
constexpr int32_t black_last = 28776;

void draw_credit_line(int32_t first_row, int32_t column, const char* text, int32_t count, int32_t t, pixel16* dst)
{
    for (int32_t i = 0; i < count; ++i)
        tile_glyph_draw(wrap_add(first_row, wrap_mul(glyph_pitch, i)), column, wavy_scale(i, t), static_cast<uint8_t>(text[i]),
                        palette_bank[glyph_row], dst);
}

}  // namespace

float wavy_scale(int32_t i, int32_t t)
{
    const double phase = static_cast<double>(i) * 0.5 + static_cast<double>(t) * 0x1p-7;
    return static_cast<float>((std::sin(phase) * 0.35 + 0.95) * 1.5);
}

void draw_wavy_text(int32_t x, int32_t y, const char* text, pixel16* dst)
{
    draw_credit_line(x, y, text, static_cast<int32_t>(std::strlen(text)), scene_time, dst);
}

void scene_credits()
{
    pixel16* dst = frame_pixels[draw_index];
    const int32_t t = scene_time;

    if (t < unfold_end) {
        // The magnification halves every 64 ms: shift 15 at t = 0, 0 from 960.
        picture_draw_stretched(dst, std::clamp(wrap_sub(1023, t) >> 6, 0, max_picture_shift));
    } else {
        // The ripple first: the fog sphere's depth bytes act on the next frame's ripple.
        water_ripple_draw(dst);
        object_scene_draw(dst, fog_sphere_scene);
    }

    // The counts are fixed, whatever the texts' lengths.
    if (t >= code_start && t < music_start) draw_credit_line(code_first_row, code_column, credit_code_text, credit_code_length, t, dst);
    else if (t >= music_start && t < credits_text_end) draw_credit_line(music_first_row, music_column, credit_music_text, credit_music_length, t, dst);

    if (t > bars_base && t <= bars_last) {
        const double v = static_cast<double>(static_cast<float>(t - bars_base)) / 511.0 * 160.0;
        const int32_t n = to_int_sat(v);
        letterbox_draw(dst, n <= bars_widest_drawn ? n : bars_full);
    }
    if (t > bars_last && t <= black_last) fill_buffer16(dst, 0);
    if (t > black_last) {
        fill_buffer16(dst, 0);
        switch_scene(7);
        quit_requested = 1;
    }
}
