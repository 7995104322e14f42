// Helpers shared by the effect files: paired pixel stores, phases from the
// scene clock, and the placement of scaled square sprites (light blobs and
// tile glyphs).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "effects/effects.h"

constexpr int buffer_rows = screen_width;      // 320 portrait rows, one per screen column
constexpr int buffer_columns = screen_height;  // 240 pixels per row, bottom of the screen first

// Stores two pixels as one 32-bit word, lo at the lower address.
inline void store_pixel_pair(pixel16* at, pixel16 lo, pixel16 hi)
{
    const uint32_t word = static_cast<uint32_t>(lo) | static_cast<uint32_t>(hi) << 16;
    std::memcpy(at, &word, sizeof word);
}

// value mod period, never negative, so a phase always indexes inside its table
// (the show's scene clock is never negative; this only guards stray callers).
inline int32_t phase_of(int32_t value, int32_t period)
{
    const int32_t phase = value % period;
    return phase < 0 ? phase + period : phase;
}

// The part of an (n + 1) x (n + 1) square at buffer (x0, y0) that lies on the
// 320 x 240 buffer: square rows i0..i1 and columns j0..j1. 64-bit so that
// saturated positions far off the buffer clip without overflow.
struct square_clip {
    int64_t x0, y0;
    int64_t i0, i1, j0, j1;
    bool empty() const { return i0 > i1 || j0 > j1; }
};

// Placement of a square of side texels at scale s centred on (x, y): covers
// n + 1 rows and columns, n = (int)(side*s - 1), from (int)(x - (side/2)*s).
// A scale that is not positive (NaN included) places nothing.
inline square_clip place_square(int32_t x, int32_t y, float s, float side)
{
    const int64_t n = s > 0.0f ? to_int_sat(s * side - 1.0f) : -1;
    const float h = s * -(side * 0.5f);
    square_clip q;
    q.x0 = to_int_sat(static_cast<float>(x) + h);
    q.y0 = to_int_sat(static_cast<float>(y) + h);
    q.i0 = std::max<int64_t>(0, -q.x0);
    q.i1 = std::min<int64_t>(n, buffer_rows - 1 - q.x0);
    q.j0 = std::max<int64_t>(0, -q.y0);
    q.j1 = std::min<int64_t>(n, buffer_columns - 1 - q.y0);
    return q;
}

// The texel row or column at 16.16 source position pos of a square of side
// texels. At huge scales float rounding can land exactly on side; the last
// texel is as far as a position reaches (read unsigned, so does any negative one).
inline uint32_t square_texel(int32_t pos, uint32_t side) { return std::min(static_cast<uint32_t>(pos) >> 16, side - 1); }

// 16.16 source position of the first drawn row or column k0: 0 when nothing
// was cut, else (k0 << 16) / s in single precision, truncated.
inline int32_t square_start(int64_t k0, float s)
{
    if (k0 == 0) return 0;
    return to_int_sat(static_cast<float>(k0 << 16) / s);
}
