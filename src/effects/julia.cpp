// The Julia effects: one 8.8 fixed-point escape count shared by the Julia set
// drawn straight into the frame and by the small Julia texture, and the
// rotozoomer that tiles that texture over the frame. Both Julia pictures are
// point-symmetric, so only half of each is iterated.
#include <array>
#include <cmath>

#include "effects/effects_local.h"

uint8_t rotozoom_texture[rotozoom_texture_bytes];

namespace {

constexpr int julia_max_count = 15;
constexpr int julia_levels = julia_max_count + 1;   // colours 16 * n, n = 0..15
constexpr int32_t julia_escape = 1024;   // |z|^2 > 4.0 in 8.8

constexpr int32_t julia_step = 4;                       // 8.8 per pixel
constexpr int32_t julia_x0 = -640;                      // 8.8 real part of buffer row 0

constexpr int32_t texture_step = 7;                      // 8.8 per texel
constexpr int32_t texture_x0 = -448;                     // 8.8 real part of texel row 0

constexpr uint32_t rotozoom_row_start = 0xf1000000;     // 8.24: -15.0, texel row 113
constexpr uint32_t rotozoom_column_start = 0x0a000000;  // 8.24: 10.0
constexpr int rotozoom_mask = rotozoom_texture_side - 1;

// (a * b) >> 8 for 8.8 values, 32-bit product, arithmetic shift.
inline int32_t mul8(int32_t a, int32_t b) { return wrap_mul(a, b) >> 8; }

// How many of the iterates z1 = start^2 + c, z2, .. z15 stay within |z| <= 2
// before the first that escapes, 0..15; all in 8.8, the start never tested.
inline int32_t julia_count(int32_t cr, int32_t ci, int32_t x, int32_t y)
{
    int32_t zr = wrap_add(cr, wrap_sub(mul8(x, x), mul8(y, y)));
    int32_t zi = wrap_add(ci, mul8(wrap_mul(x, y), 2));
#pragma GCC unroll 15
    for (int32_t m = 1; m <= julia_max_count; ++m) {
        const int32_t rr = mul8(zr, zr);
        const int32_t ii = mul8(zi, zi);
        if (wrap_add(rr, ii) > julia_escape) return m - 1;
        const int32_t next_i = wrap_add(ci, mul8(wrap_mul(zr, zi), 2));
        zr = wrap_add(cr, wrap_sub(rr, ii));
        zi = next_i;
    }
    return julia_max_count;
}

// The texel under 8.24 texture position (row, column); the plane is tiled.
inline uint8_t rotozoom_texel(uint32_t row, uint32_t column)
{
    return rotozoom_texture[((row >> 24) & rotozoom_mask) * rotozoom_texture_side + ((column >> 24) & rotozoom_mask)];
}

// A rows x columns Julia picture of c = (cr, ci): row m has real part
// x0 + step*m, the upper half's column half + r imaginary part step*(r + 1).
// Only that half is iterated; the lower half is its half-turn copy.
template <typename T>
void julia_half_turn(T* out, int rows, int columns, int32_t x0, int32_t step, int32_t cr, int32_t ci,
                     const std::array<T, julia_levels>& colours)
{
    const int half = columns / 2;
    for (int m = 0; m < rows; ++m) {
        const int32_t x = x0 + step * m;
        T* upper = out + m * columns + half;                       // column half + r
        T* mirror = out + (rows - 1 - m) * columns + half - 1;     // column half - 1 - r
        for (int r = half - 1; r >= 0; --r) {
            const T colour = colours[julia_count(cr, ci, x, step * r + step)];
            upper[r] = colour;
            mirror[-r] = colour;
        }
    }
}

}  // namespace

void julia_draw(pixel16* dst, const pixel16* palette, float cr, float ci)
{
    const int32_t c_re = to_int_sat(cr * 256.0f);   // 8.8
    const int32_t c_im = to_int_sat(ci * 256.0f);   // 8.8
    std::array<pixel16, julia_levels> colours;
    for (int n = 0; n < julia_levels; ++n) colours[n] = palette[16 * n];
    julia_half_turn(dst, buffer_rows, buffer_columns, julia_x0, julia_step, c_re, c_im, colours);
}

void julia_texture_build(uint8_t* texture)
{
    const double t = static_cast<double>(scene_time);
    const int32_t c_re = to_int_sat(std::sin(t / 640.0) * 256.0);   // 8.8
    const int32_t c_im = to_int_sat(std::cos(t / 768.0) * 256.0);   // 8.8
    std::array<uint8_t, julia_levels> levels;
    for (int n = 0; n < julia_levels; ++n) levels[n] = static_cast<uint8_t>(16 * n);
    julia_half_turn(texture, rotozoom_texture_side, rotozoom_texture_side, texture_x0, texture_step,
                    c_re, c_im, levels);
}

void rotozoom_draw(pixel16* dst, const pixel16* palette, float angle, float zoom)
{
    const double w = static_cast<double>(angle) / 180.0 / 3.14151693;
    const double z = static_cast<double>(zoom);
    // Steps per pixel, 8.24, wrapping as unsigned.
    const uint32_t du = static_cast<uint32_t>(to_int_sat(std::cos(w) * z * 16777216.0));
    const uint32_t dv = static_cast<uint32_t>(to_int_sat(z * std::sin(w) * 16777216.0));
    uint32_t row_pos = rotozoom_row_start;         // 8.24 texel row of the row's start
    uint32_t column_pos = rotozoom_column_start;   // 8.24 texel column of the row's start
    for (int m = 0; m < buffer_rows; ++m) {
        row_pos += du;
        column_pos -= dv;
        uint32_t tr = row_pos;
        uint32_t tc = column_pos;
        pixel16* out = dst + m * buffer_columns;
        for (int c = 0; c < buffer_columns; c += 2) {
            tr += dv;
            tc += du;
            const pixel16 lo = palette[rotozoom_texel(tr, tc)];
            tr += dv;
            tc += du;
            const pixel16 hi = palette[rotozoom_texel(tr, tc)];
            store_pixel_pair(out + c, lo, hi);
        }
    }
}
