// The renderer's point and line drawing: the scaled 16 x 16 vertex sprite,
// single dots, and the wireframe lines in their 16-bit and 8-bit forms, all
// straight into a render buffer in call order, with no depth test.
#include <algorithm>
#include <cstdlib>

#include "engine3d/raster_local.h"
#include "tables/tables.h"

namespace {

constexpr int32_t last_row = screen_width - 1;       // 319
constexpr int32_t last_column = screen_height - 1;   // 239
constexpr int32_t sprite_last_texel = vertex_sprite_size - 1;
constexpr int32_t sprite_colour_mask = vertex_sprite_colour_count - 1;
constexpr float sprite_texels = static_cast<float>(vertex_sprite_size);
constexpr float position_one = 65536.0f;             // 1.0 in 16.16
constexpr pixel16 line_colour16 = 0xfffe;            // white
constexpr uint8_t line_colour8 = 63;
constexpr int32_t line_fraction_bits = 12;
constexpr int64_t line_min_extent = -recip_centre;                  // -2048
constexpr int64_t line_max_extent = recip_entries - recip_centre - 1;   // 2047

// 16.16 sprite position of the first drawn row or column k.
inline int32_t sprite_start(int64_t k, float scale)
{
    return k == 0 ? 0 : to_int_sat(static_cast<float>(k << 16) / scale);
}

// Texel row or column of a 16.16 position; rounding in the float steps can
// never carry it past the last texel.
inline int32_t sprite_texel(int32_t position) { return std::clamp(position >> 16, 0, sprite_last_texel); }

inline bool vertex_in_work_arrays(int32_t v) { return static_cast<uint32_t>(v) < static_cast<uint32_t>(work_entries); }

// Points from (xa, ya) to (xb, yb) along the major axis, the far end left
// out, the minor coordinate stepped in fixed point with 12 fraction bits.
// Lines longer than the reciprocal table reaches draw nothing.
template <typename Pixel>
void plot_line(int32_t xa, int32_t ya, int32_t xb, int32_t yb, Pixel* dst, Pixel colour)
{
    int64_t dx = static_cast<int64_t>(xb) - xa;
    int64_t dy = static_cast<int64_t>(yb) - ya;
    bool along_rows = std::abs(dy) < std::abs(dx);
    int64_t major = along_rows ? dx : dy;
    if (major < line_min_extent || major > line_max_extent) return;
    int32_t minor = static_cast<int32_t>(along_rows ? dy : dx);
    int32_t slope = mul_shift16(recip_table[recip_centre + major],
                                static_cast<int32_t>(static_cast<uint32_t>(minor) << line_fraction_bits));
    // Start at the end with the smaller major coordinate.
    bool a_first = along_rows ? xa <= xb : ya <= yb;
    int32_t major_start = along_rows ? std::min(xa, xb) : std::min(ya, yb);
    int32_t major_end = along_rows ? std::max(xa, xb) : std::max(ya, yb);
    int32_t minor_start = along_rows ? (a_first ? ya : yb) : (a_first ? xa : xb);
    int32_t acc = static_cast<int32_t>(static_cast<uint32_t>(minor_start) << line_fraction_bits);
    for (int32_t m = major_start; m < major_end; ++m) {
        acc = wrap_add(acc, slope);   // stepped before each point
        uint32_t row = static_cast<uint32_t>(along_rows ? m : acc >> line_fraction_bits);
        uint32_t column = static_cast<uint32_t>(along_rows ? acc >> line_fraction_bits : m);
        uint32_t i = row * static_cast<uint32_t>(screen_height) + column;
        if (i < static_cast<uint32_t>(buffer_pixels)) dst[i] = colour;
    }
}

}  // namespace

void draw_vertex_sprite(int32_t x, int32_t y, int32_t colour, float scale, pixel16* dst)
{
    if (!(scale > 0.0f)) return;   // 0 and below draw nothing by the sizes below; NaN neither
    int32_t n = to_int_sat(scale * sprite_texels - 1.0f);
    float h = scale * -8.0f;
    int32_t x0 = to_int_sat(static_cast<float>(x) + h);
    int32_t y0 = to_int_sat(static_cast<float>(y) + h);
    // Rows i0..i1 and columns j0..j1 of the sprite lie on the buffer.
    int64_t i0 = std::max<int64_t>(0, -static_cast<int64_t>(x0));
    int64_t i1 = std::min<int64_t>(n, static_cast<int64_t>(last_row) - x0);
    int64_t j0 = std::max<int64_t>(0, -static_cast<int64_t>(y0));
    int64_t j1 = std::min<int64_t>(n, static_cast<int64_t>(last_column) - y0);
    if (i0 > i1 || j0 > j1) return;

    float step = position_one / scale;
    int32_t base = colour & 0xffff;
    // Every row steps its column position the same way from j0, so the
    // texel column of each drawn column is worked out once.
    int32_t texel_column[screen_height];
    int32_t columns = static_cast<int32_t>(j1 - j0 + 1);
    int32_t v = sprite_start(j0, scale);   // 16.16 sprite column
    for (int32_t k = 0; k < columns; ++k) {
        texel_column[k] = sprite_texel(v);
        v = to_int_sat(static_cast<float>(v) + step);
    }
    int32_t u = sprite_start(i0, scale);   // 16.16 sprite row
    for (int64_t i = i0; i <= i1; ++i) {
        pixel16* out = dst + (x0 + i) * screen_height + (y0 + j0);
        const uint8_t* texels = vertex_sprite_shape + vertex_sprite_size * sprite_texel(u);
        for (int32_t k = 0; k < columns; ++k) {
            int32_t t = texels[texel_column[k]];
            // Intensity 0 is transparent; a ramp base above 240 wraps in the table.
            if (t != 0) out[k] = vertex_sprite_colours[(base + t) & sprite_colour_mask];
        }
        u = to_int_sat(static_cast<float>(u) + step);
    }
}

void put_pixel_clipped(int32_t x, int32_t y, int32_t colour, pixel16* dst)
{
    if (static_cast<uint32_t>(x) > static_cast<uint32_t>(last_row)) return;
    if (static_cast<uint32_t>(y) > static_cast<uint32_t>(last_column)) return;
    dst[x * screen_height + y] = static_cast<pixel16>(colour);
}

void draw_line16(int32_t a, int32_t b, pixel16* dst)
{
    if (!vertex_in_work_arrays(a) || !vertex_in_work_arrays(b)) return;
    const screen_vertex& p = screen_vertices[a];
    const screen_vertex& q = screen_vertices[b];
    // One buffer row on, like the triangle fills' spans, so a wireframe lies
    // on the rows of the faces it outlines.
    plot_line(wrap_add(p.sx, 1), p.sy, wrap_add(q.sx, 1), q.sy, dst, line_colour16);
}

void draw_line8(int32_t a, int32_t b, uint8_t* dst)
{
    if (!vertex_in_work_arrays(a) || !vertex_in_work_arrays(b)) return;
    const screen_vertex& p = screen_vertices[a];
    const screen_vertex& q = screen_vertices[b];
    plot_line(p.sx, p.sy, q.sx, q.sy, dst, line_colour8);
}

void draw_line(edge3d edge, pixel16* dst, int32_t depth)
{
    if (depth == 8) draw_line8(edge.vertex_a, edge.vertex_b, reinterpret_cast<uint8_t*>(dst));
    else if (depth == 16) draw_line16(edge.vertex_a, edge.vertex_b, dst);
}
