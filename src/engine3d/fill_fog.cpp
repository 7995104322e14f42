// The fog fills: flat fills that step each pixel's depth, switch to a far
// colour beyond fog_threshold and store the depth's low byte into the water
// ripple's second height map, where the sphere of the closing scene crosses
// the band behind the threshold. The only write of the 3D engine into the
// 2D effects' data.
#include "effects/effects.h"
#include "engine3d/raster_local.h"

namespace {

template <bool Z>
struct fog_span {
    static constexpr raster_needs needs{false, true, uv_from::none};
    pixel16* dst;
    pixel16 near_colour;
    pixel16 far_colour;
};

// Plain fill: signed depths, so a negative depth is near; bytes only
// within the band 128001..129999.
void draw_span(const fog_span<false>& f, const span_run& run)
{
    pixel16* p = f.dst + run.first;
    uint8_t* heights = ripple_map_b + run.first;
    int32_t z = run.at.z;
    for (int32_t k = 0; k < run.count; ++k) {
        if (z <= fog_threshold) {
            p[k] = f.near_colour;
        } else {
            p[k] = f.far_colour;
            if (z <= fog_band_top) heights[k] = static_cast<uint8_t>(z & 255);
        }
        z = wrap_add(z, run.step.z);
    }
}

// Z-buffered fill: unsigned depths, so a negative depth is far; a byte for
// every drawn pixel beyond the threshold.
void draw_span(const fog_span<true>& f, const span_run& run)
{
    pixel16* p = f.dst + run.first;
    uint8_t* heights = ripple_map_b + run.first;
    uint32_t* depth = zbuffer + run.first;
    int32_t z = run.at.z;
    for (int32_t k = 0; k < run.count; ++k) {
        if (depth_rule(depth[k], z)) {
            if (static_cast<uint32_t>(z) > static_cast<uint32_t>(fog_threshold)) {
                heights[k] = static_cast<uint8_t>(z & 255);
                p[k] = f.far_colour;
            } else {
                p[k] = f.near_colour;
            }
        }
        z = wrap_add(z, run.step.z);
    }
}

}  // namespace

void fill_triangle_flat_fog(face3d face, pixel16* dst, const pixel16* palette_near, const pixel16* palette_far)
{
    int32_t n = flat_index(face);
    raster_triangle(face, fog_span<false>{dst, palette_near[n], palette_far[n]});
}

void fill_triangle_flat_fog_z(face3d face, pixel16* dst, const pixel16* palette_near, const pixel16* palette_far)
{
    int32_t n = flat_index(face);
    raster_triangle(face, fog_span<true>{dst, palette_near[n], palette_far[n]});
}
