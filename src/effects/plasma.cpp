// The three sine plasmas: one index per pixel from a row term, a column term
// and a diagonal term that moves with scene_time; they differ only in what
// they do with a pixel whose index is not below the count.
#include "effects/effects_local.h"

namespace {

// Diagonal phase, 0..437: advances every 16 ms and wraps every 7008 ms.
int32_t plasma_phase(int32_t time)
{
    return phase_of(time >> 4, plasma_phase_period);
}

// Index of buffer pixel (r, c): only the low byte of the 32-bit sum counts.
// diagonal points at sine_t6[r + phase], so diagonal[c] is the diagonal term.
inline uint32_t plasma_index(uint32_t row_term, uint32_t c, const uint32_t* diagonal)
{
    return (row_term + sine_t4[c] + diagonal[c]) & 0xff;
}

// What a pixel whose index is not below the count shows.
enum class plasma_rest { fill, keep };

template <plasma_rest rest>
void plasma_draw_counted(pixel16* dst, const pixel16* palette, uint32_t count, int32_t phase)
{
    const pixel16 fill = palette_bank[16][0];   // the flat colour the capped plasma grows from
    for (int r = 0; r < buffer_rows; ++r) {
        const uint32_t row_term = sine_u1[r];
        const uint32_t* diagonal = sine_t6 + r + phase;
        pixel16* out = dst + r * buffer_columns;
        for (int c = 0; c < buffer_columns; ++c) {
            const uint32_t index = plasma_index(row_term, c, diagonal);
            if (index < count) out[c] = palette[index];
            else if constexpr (rest == plasma_rest::fill) out[c] = fill;
        }
    }
}

}  // namespace

void plasma_draw_capped(pixel16* dst, const pixel16* palette, uint32_t count)
{
    plasma_draw_counted<plasma_rest::fill>(dst, palette, count, plasma_phase(scene_time));
}

void plasma_draw_overlay(pixel16* dst, const pixel16* palette, uint32_t count)
{
    // Offset so that scene 6's overlay continues the phase of scene 5's plasma.
    plasma_draw_counted<plasma_rest::keep>(dst, palette, count,
                                           plasma_phase(wrap_add(scene_time, plasma_overlay_offset)));
}

void plasma_draw_full(pixel16* dst, const pixel16* palette)
{
    const int32_t phase = plasma_phase(scene_time);
    for (int r = 0; r < buffer_rows; ++r) {
        const uint32_t row_term = sine_u1[r];
        const uint32_t* diagonal = sine_t6 + r + phase;
        pixel16* out = dst + r * buffer_columns;
        for (int c = 0; c < buffer_columns; c += 2) {
            store_pixel_pair(out + c, palette[plasma_index(row_term, c, diagonal)],
                             palette[plasma_index(row_term, c + 1, diagonal)]);
        }
    }
}
