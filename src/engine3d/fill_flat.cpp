// The flat and Gouraud triangle fills, plain and z-buffered: colours from a
// palette row, by the face's flat_shade or by the shade stepped across the
// triangle. The walk itself is raster_triangle (raster_local.h).
#include <algorithm>

#include "engine3d/raster_local.h"

namespace {

// The needs record asks raster_triangle for neither shade nor depth nor u, v stepping, so only a
// span's start and length matter here.
struct flat_span {
    static constexpr raster_needs needs{false, false, uv_from::none};
    pixel16* dst;
    pixel16 colour;
};

struct flat_z_span {
    static constexpr raster_needs needs{false, true, uv_from::none};
    pixel16* dst;
    pixel16 colour;
};

template <bool Z>
struct gouraud_span {
    // The first needs flag asks for the shade to be stepped; Z alone decides whether depth is
    // stepped and tested.
    static constexpr raster_needs needs{true, Z, uv_from::none};
    pixel16* dst;
    const pixel16* palette;
};

void draw_span(const flat_span& f, const span_run& run)
{
    std::fill_n(f.dst + run.first, run.count, f.colour);
}

void draw_span(const flat_z_span& f, const span_run& run)
{
    pixel16* p = f.dst + run.first;
    // zbuffer is indexed with the same offset as dst, so each depth cell pairs with the pixel it
    // guards.
    uint32_t* depth = zbuffer + run.first;
    int32_t z = run.at.z;
    for (int32_t k = 0; k < run.count; ++k) {
        if (depth_rule(depth[k], z)) p[k] = f.colour;
        // Depth advances on every pixel, drawn or not; stepping only on drawn pixels would give
        // the rest of the span wrong depths.
        z = wrap_add(z, run.step.z);
    }
}

template <bool Z>
void draw_span(const gouraud_span<Z>& f, const span_run& run)
{
    pixel16* p = f.dst + run.first;
    uint32_t* depth = zbuffer + run.first;
    int32_t shade = run.at.shade;
    int32_t z = run.at.z;
    for (int32_t k = 0; k < run.count; ++k) {
        if constexpr (Z) {
            if (depth_rule(depth[k], z)) p[k] = f.palette[shade_index(shade)];
            z = wrap_add(z, run.step.z);
        } else {
            p[k] = f.palette[shade_index(shade)];
        }
        // Shade also advances past pixels that lose the depth test, keeping the gradient aligned
        // with the span.
        shade = wrap_add(shade, run.step.shade);
    }
}

}  // namespace

void fill_triangle_flat(face3d face, pixel16* dst, const pixel16* palette)
{
    // The colour is read from the palette once per triangle, at flat_index(face).
    raster_triangle(face, flat_span{dst, palette[flat_index(face)]});
}

void fill_triangle_flat_z(face3d face, pixel16* dst, const pixel16* palette)
{
    raster_triangle(face, flat_z_span{dst, palette[flat_index(face)]});
}

void fill_triangle_gouraud(face3d face, pixel16* dst, const pixel16* palette)
{
    raster_triangle(face, gouraud_span<false>{dst, palette});
}

void fill_triangle_gouraud_z(face3d face, pixel16* dst, const pixel16* palette)
{
    raster_triangle(face, gouraud_span<true>{dst, palette});
}
