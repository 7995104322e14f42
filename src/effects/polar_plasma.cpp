// The polar plasma tunnel: each pixel coloured from its inverse distance to
// the screen centre and its angle (tunnel_table), animated by scene_time.
// Depth colours from palette_a win near the centre; farther out a plasma in
// polar coordinates from palette_b breaks through. One quarter is computed
// and mirrored about the middle row and the middle column.
#include <cmath>

#include "effects/effects_local.h"

namespace {

constexpr int quarter_rows = buffer_rows / 2;        // 160
constexpr int quarter_columns = buffer_columns / 2;  // 120

// The values that scene_time moves, taken once per call.
struct tunnel_phases {
    uint32_t q;    // t / 32: angle drift of both terms
    uint32_t p1;   // distance drift of the plasma
    uint32_t p2;   // angle swing of the plasma
    int32_t t3;    // depth offset of the palette_a term
};

tunnel_phases tunnel_phases_at(int32_t t)
{
    tunnel_phases ph;
    const int32_t q = to_int_sat(static_cast<double>(t) * 0.03125);
    const float w = static_cast<float>(static_cast<double>(t) / 1024.0);
    const float v = static_cast<float>(std::sin(static_cast<double>(t) / 2048.0) * 96.0);
    ph.q = static_cast<uint32_t>(q);
    ph.p1 = static_cast<uint32_t>(to_int_sat(w * 128.0f)) & 255;
    ph.p2 = static_cast<uint32_t>(to_int_sat(v)) & 255;
    // sine_t3 ends at q = 2047 (t = 65535): later times wrap round the table.
    ph.t3 = static_cast<int32_t>(sine_t3[ph.q & sine_mask]);
    return ph;
}

inline pixel16 tunnel_colour(tunnel_entry e, const tunnel_phases& ph, const pixel16* palette_a,
                             const pixel16* palette_b)
{
    const uint32_t d = e.inv_dist;
    const uint32_t a = e.angle;
    // The threshold falls with the distance; index <= 255 always lies below
    // it from d = 256 on, so the plasma is needed only farther out.
    const uint32_t threshold = (d >> 1) + 128;
    if (threshold <= 255) {
        const uint32_t pa = a + ph.p2;
        const uint32_t pd = d + ph.p1;
        const uint32_t index = (sine_t1[pd] + sine_t2[pa + (ph.q & 255)] + sine_t3[pd + pa]
                                + sine_t1[pd + sine_t1[pa]]) & 255;
        if (index >= threshold) return palette_b[index];
    }
    const int32_t depth = static_cast<int32_t>(d + sine_u1[a + sine_u2[a + (ph.q & 127)]]) - ph.t3;
    return palette_a[std::clamp(depth, 0, 255)];
}

}  // namespace

void polar_plasma_draw(pixel16* dst, const pixel16* palette_a, const pixel16* palette_b)
{
    const tunnel_phases ph = tunnel_phases_at(scene_time);
    for (int r = 0; r < quarter_rows; ++r) {
        const tunnel_entry* entries = tunnel_table + r * buffer_columns;
        pixel16* near = dst + r * buffer_columns;                       // row r
        pixel16* far = dst + (buffer_rows - 1 - r) * buffer_columns;    // row 319 - r
        for (int c = 0; c < quarter_columns; c += 2) {
            const pixel16 c0 = tunnel_colour(entries[c], ph, palette_a, palette_b);
            const pixel16 c1 = tunnel_colour(entries[c + 1], ph, palette_a, palette_b);
            const int mirrored = buffer_columns - 2 - c;   // columns 238 - c, 239 - c
            store_pixel_pair(near + c, c0, c1);
            store_pixel_pair(far + c, c0, c1);
            store_pixel_pair(near + mirrored, c1, c0);
            store_pixel_pair(far + mirrored, c1, c0);
        }
    }
}
