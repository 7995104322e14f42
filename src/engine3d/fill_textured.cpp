// The textured, env-mapped and plasma triangle fills, plain and z-buffered:
// u and v stepped across the triangle like the Gouraud shade, then a texel
// (from the corners' coordinates or from envmap_uv) or a sine-table plasma.
// One span loop serves all six; a small look-up record says where a pixel's
// colour comes from.
#include "engine3d/raster_local.h"

namespace {

constexpr int32_t texel_space_bits = 8;   // coordinates run over 0..255
constexpr int32_t max_tex_shift = 8;      // a 1 x 1 texture

template <uv_from Uv>
struct texture_look {
    static constexpr uv_from uv = Uv;
    const pixel16* texture;
    int32_t shift;       // 8 + tex_shift: from an 8.8 coordinate to a texel
    int32_t row_bits;    // 8 - tex_shift: log2 of the texture's width
    int32_t mask;        // (256 >> tex_shift) - 1
};

template <uv_from Uv>
inline pixel16 look_up(const texture_look<Uv>& t, int32_t u, int32_t v)
{
    // A coordinate just below 0 wraps to the last column or row.
    int32_t column = (u >> t.shift) & t.mask;
    int32_t row = (v >> t.shift) & t.mask;
    return t.texture[(row << t.row_bits) + column];
}

// The plain and the z-buffered plasma use different formulas.
template <bool Z>
struct plasma_look {
    static constexpr uv_from uv = uv_from::corners;
    const pixel16* palette;
    int32_t phase;       // 0..437
};

// With a and b in 0..255 and the phase in 0..437 every index stays below
// 1385, inside the 2048-entry tables.
inline int32_t plasma_index(int32_t a, int32_t b, int32_t p)
{
    uint32_t t4 = sine_t4[a];
    uint32_t t6 = sine_t6[p + a + b];
    return static_cast<int32_t>((t4 + sine_t5[b] + t6 + sine_t5[t6 + t4]) & 255u);
}

// The z-buffered member's own formula: phase on both sine_t5 terms, twice on sine_t6.
inline int32_t plasma_index_z(int32_t a, int32_t b, int32_t p)
{
    uint32_t t4 = sine_t4[a];
    uint32_t t6 = sine_t6[p + a + b];
    return static_cast<int32_t>((t4 + sine_t5[p + b] + sine_t6[2 * p + a + b] + sine_t5[p + t4 + t6]) & 255u);
}

// A coordinate stepped below 0 counts as 0; one beyond the texel space
// (never, for corners within 0..255) as 255.
inline int32_t plasma_coordinate(int32_t c) { return std::clamp(c >> 8, 0, 255); }

template <bool Z>
inline pixel16 look_up(const plasma_look<Z>& p, int32_t u, int32_t v)
{
    int32_t a = plasma_coordinate(u);
    int32_t b = plasma_coordinate(v);
    return p.palette[Z ? plasma_index_z(a, b, p.phase) : plasma_index(a, b, p.phase)];
}

template <typename Look, bool Z>
struct uv_span {
    static constexpr raster_needs needs{false, Z, Look::uv};
    pixel16* dst;
    Look look;
};

template <typename Look, bool Z>
void draw_span(const uv_span<Look, Z>& f, const span_run& run)
{
    pixel16* p = f.dst + run.first;
    uint32_t* depth = zbuffer + run.first;
    int32_t u = run.at.u;
    int32_t v = run.at.v;
    int32_t z = run.at.z;
    for (int32_t k = 0; k < run.count; ++k) {
        bool draw = true;
        if constexpr (Z) {
            draw = depth_rule(depth[k], z);   // a lost pixel reads no texel
            z = wrap_add(z, run.step.z);
        }
        if (draw) p[k] = look_up(f.look, u, v);
        u = wrap_add(u, run.step.u);
        v = wrap_add(v, run.step.v);
    }
}

template <uv_from Uv, bool Z>
void fill_texture(const face3d& face, pixel16* dst, int32_t tex_shift, const pixel16* texture)
{
    if (tex_shift < 0 || tex_shift > max_tex_shift) return;
    int32_t mask = (1 << (texel_space_bits - tex_shift)) - 1;
    texture_look<Uv> look{texture, texel_space_bits + tex_shift, texel_space_bits - tex_shift, mask};
    raster_triangle(face, uv_span<texture_look<Uv>, Z>{dst, look});
}

// plasma_phase is read once per triangle; phases outside 0..437 (from a
// negative scene time) are brought into it.
template <bool Z>
void fill_plasma(const face3d& face, pixel16* dst, const pixel16* palette)
{
    int32_t p = plasma_phase % object_plasma_period;
    if (p < 0) p += object_plasma_period;
    raster_triangle(face, uv_span<plasma_look<Z>, Z>{dst, plasma_look<Z>{palette, p}});
}

}  // namespace

void fill_triangle_textured(face3d face, pixel16* dst, int32_t tex_shift, const pixel16* texture)
{
    fill_texture<uv_from::corners, false>(face, dst, tex_shift, texture);
}

void fill_triangle_textured_z(face3d face, pixel16* dst, int32_t tex_shift, const pixel16* texture)
{
    fill_texture<uv_from::corners, true>(face, dst, tex_shift, texture);
}

void fill_triangle_envmap(face3d face, pixel16* dst, int32_t tex_shift, const pixel16* texture)
{
    fill_texture<uv_from::envmap, false>(face, dst, tex_shift, texture);
}

void fill_triangle_envmap_z(face3d face, pixel16* dst, int32_t tex_shift, const pixel16* texture)
{
    fill_texture<uv_from::envmap, true>(face, dst, tex_shift, texture);
}

void fill_triangle_plasma(face3d face, pixel16* dst, const pixel16* palette)
{
    fill_plasma<false>(face, dst, palette);
}

void fill_triangle_plasma_z(face3d face, pixel16* dst, const pixel16* palette)
{
    fill_plasma<true>(face, dst, palette);
}
