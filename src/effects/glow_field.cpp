// The glow field: 512 particles fly towards the viewer, each leaves a scaled
// light blob in the additive 8-bit glow_canvas, the canvas is turned into
// colours through palette_bank row 32, and the blobs are erased again so the
// canvas is all zero between calls (512 small rectangles, not a full clear).
#include <cstdlib>

#include "effects/effects_local.h"

alignas(4) byte_map glow_canvas;
int32_t particle_row[particle_count];
int32_t particle_col[particle_count];
float particle_size[particle_count];

namespace {

constexpr float blob_side = static_cast<float>(light_blob_size);   // 32 texels
constexpr float particle_near = 16.0f;   // closer than this, a particle respawns
constexpr int glow_palette_row = 32;

void respawn_particle(int p)
{
    // Three draws from the shared rand() sequence, in this order: x, y, speed.
    particle_x[p] = static_cast<float>(std::rand() % particle_spread - particle_spread / 2);
    particle_y[p] = static_cast<float>(std::rand() % particle_spread - particle_spread / 2);
    particle_z[p] = static_cast<float>(particle_far);
    particle_speed[p] = static_cast<float>(static_cast<double>(std::rand() % 65536) / 256.0 + 8.0);
}

}  // namespace

void blob_add(int32_t x, int32_t y, float s)
{
    const square_clip q = place_square(x, y, s, blob_side);
    if (q.empty()) return;
    const int32_t step = to_int_sat(65536.0f / s);   // 16.16 texels per byte
    const int32_t v0 = square_start(q.j0, s);         // 16.16 blob column of the first byte
    int32_t u = square_start(q.i0, s);                // 16.16 blob row
    for (int64_t i = q.i0; i <= q.i1; ++i, u = wrap_add(u, step)) {
        const uint8_t* texels = light_blob + light_blob_size * square_texel(u, light_blob_size);
        uint8_t* canvas = glow_canvas + ((q.x0 + i) * buffer_columns + q.y0 + q.j0);
        int32_t v = v0;
        for (int64_t j = 0; j <= q.j1 - q.j0; ++j, v = wrap_add(v, step)) {
            const int sum = canvas[j] + texels[square_texel(v, light_blob_size)];
            canvas[j] = static_cast<uint8_t>(sum > 255 ? 255 : sum);
        }
    }
}

void blob_erase(int32_t x, int32_t y, float s)
{
    const square_clip q = place_square(x, y, s, blob_side);
    if (q.empty()) return;
    for (int64_t i = q.i0; i <= q.i1; ++i) {
        uint8_t* canvas = glow_canvas + ((q.x0 + i) * buffer_columns + q.y0 + q.j0);
        std::fill_n(canvas, q.j1 - q.j0 + 1, uint8_t{0});
    }
}

void glow_canvas_draw(pixel16* dst, const pixel16* palette)
{
    for (int k = 0; k < buffer_pixels; k += 2) {
        store_pixel_pair(dst + k, palette[glow_canvas[k]], palette[glow_canvas[k + 1]]);
    }
}

void particle_field_draw(pixel16* dst)
{
    for (int p = 0; p < particle_count; ++p) {
        const float x = particle_x[p];
        const float y = particle_y[p];
        const float z = particle_z[p];
        // At depth 0 the quotient is infinite (or 0/0): the saturating
        // conversion puts the blob far off the canvas (0/0 gives 0).
        particle_row[p] = to_int_sat(x * 256.0f / z + 160.0f);
        particle_col[p] = to_int_sat(y * 256.0f / z + 120.0f);
        particle_size[p] = static_cast<float>(static_cast<double>(static_cast<float>(particle_far) - z)
                                              / (static_cast<double>(particle_far) * 1.5));
        blob_add(particle_row[p], particle_col[p], particle_size[p]);
        if (z < particle_near) respawn_particle(p);
    }

    if (static_cast<uint32_t>(scene_time) - static_cast<uint32_t>(last_step_time) > glow_step_interval) {
        for (int p = 0; p < particle_count; ++p) particle_z[p] = particle_z[p] - particle_speed[p];
        last_step_time = scene_time;
    }

    glow_canvas_draw(dst, palette_bank[glow_palette_row]);

    for (int p = 0; p < particle_count; ++p) blob_erase(particle_row[p], particle_col[p], particle_size[p]);
}
