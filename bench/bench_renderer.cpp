// Speed of the renderer: every triangle fill on one show-sized triangle, the
// wireframe line, the vertex sprite, and render_object in the show's modes on
// the show's objects. Each reports a rate, "pixels" per second (shown as e.g.
// "pixels=1.2G/s"), of the pixels one call writes, or for whole objects the
// buffer pixels they cover, next to BM_memcpy_frame, a plain memcpy of one
// frame (153600 bytes) in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "assets.h"
#include "engine3d/object3d.h"
#include "tables/tables.h"

namespace {

constexpr size_t frame_bytes = buffer_pixels * sizeof(pixel16);   // 153600
constexpr pixel16 unwritten = 0x0001;                             // never a colour of the show

// One frame shared by all timed calls; it is never cleared, so each draw writes over whatever the
// previous benchmark left.
std::vector<pixel16> frame(buffer_pixels, 0);

void build_once()
{
    // Builds the tables, sprite, palettes and objects once per process, however many benchmarks
    // call it.
    static bool built = false;
    if (built) return;
    built = true;
    build_reciprocal_table();
    for (int32_t j = 0; j < sine_entries; ++j) build_sine_t_entries(j);
    decode_vertex_sprite(vertex_sprite_source);
    // The stand-in sprite asset may be blank: give it a round glow.
    for (int i = 0; i < vertex_sprite_size; ++i)
        for (int j = 0; j < vertex_sprite_size; ++j) {
            int d = (i - 8) * (i - 8) + (j - 8) * (j - 8);
            // Glow around the sprite's centre (8, 8): squared distance d gives 15 - d/4 clamped at
            // 0, e.g. 15 at the centre, 5 at d = 40 and 0 from d = 60 on, so the corners are dark.
            vertex_sprite_shape[vertex_sprite_size * i + j] = static_cast<uint8_t>(std::max(0, 15 - d / 4));
        }
    build_palette_bank();
    objects_build_all();
}

void report(benchmark::State& state, int64_t pixels_per_call)
{
    double calls = static_cast<double>(state.iterations());
    // kIsRate divides the total by the elapsed seconds, giving pixels per second: the pixels one
    // call writes times the calls made.
    state.counters["pixels"] = benchmark::Counter(calls * static_cast<double>(pixels_per_call), benchmark::Counter::kIsRate);
}

// Pixels that differ from the marker, i.e. those a call changed in a probe frame filled with it.
int64_t written(const std::vector<pixel16>& f) { return std::count_if(f.begin(), f.end(), [](pixel16 p) { return p != unwritten; }); }

void BM_memcpy_frame(benchmark::State& state)
{
    std::vector<pixel16> a(buffer_pixels, 1);
    for (auto _ : state) {
        std::memcpy(frame.data(), a.data(), frame_bytes);
        benchmark::ClobberMemory();
    }
    report(state, buffer_pixels);
}
BENCHMARK(BM_memcpy_frame);

// ---- Fills ------------------------------------------------------------------

// A triangle of the size a face of the show's cube takes: about 12000 pixels,
// with shades, texture coordinates and depths varying across it.
face3d bench_triangle(int32_t z)
{
    // Rows give screen x, y, shade, then texture u, v; the three corners span about 140 × 170
    // screen units.
    const int32_t corner[3][5] = {// sx, sy, shade, u, v
                                  {60, 40, 20, 8, 8},
                                  {200, 120, 250, 248, 128},
                                  {110, 210, 120, 30, 248}};
    face3d face{};
    for (int k = 0; k < 3; ++k) {
        // Writes the corners into the shared vertex, view and envmap arrays at indices 0..2, which
        // face.corner then refers to by index; all three share depth z.
        screen_vertices[k] = screen_vertex{corner[k][0], corner[k][1], static_cast<uint16_t>(corner[k][2])};
        view_vertices[k] = vertex3d{0, 0, z, 0};
        envmap_uv[k] = envmap_coord{corner[k][3], corner[k][4]};
        face.corner[k] = face_corner{k, corner[k][3], corner[k][4]};
    }
    face.flat_shade = 200;
    return face;
}

enum class fill_id { flat, flat_z, gouraud, gouraud_z, textured, textured_z, envmap, envmap_z, plasma, plasma_z, fog, fog_z };

void run_fill(fill_id id, const face3d& face, pixel16* dst)
{
    // The shaded fills take palette row 3; the fog fills also take row 1 as far_row.
    const pixel16* row = palette_bank[3];
    const pixel16* far_row = palette_bank[1];
    switch (id) {
    case fill_id::flat: fill_triangle_flat(face, dst, row); break;
    case fill_id::flat_z: fill_triangle_flat_z(face, dst, row); break;
    case fill_id::gouraud: fill_triangle_gouraud(face, dst, row); break;
    case fill_id::gouraud_z: fill_triangle_gouraud_z(face, dst, row); break;
    case fill_id::textured: fill_triangle_textured(face, dst, 1, cylinder_texture_0); break;
    case fill_id::textured_z: fill_triangle_textured_z(face, dst, 1, cylinder_texture_0); break;
    case fill_id::envmap: fill_triangle_envmap(face, dst, 2, envmap_texture); break;
    case fill_id::envmap_z: fill_triangle_envmap_z(face, dst, 2, envmap_texture); break;
    case fill_id::plasma: fill_triangle_plasma(face, dst, palette_bank[4]); break;
    case fill_id::plasma_z: fill_triangle_plasma_z(face, dst, palette_bank[4]); break;
    case fill_id::fog: fill_triangle_flat_fog(face, dst, row, far_row); break;
    case fill_id::fog_z: fill_triangle_flat_fog_z(face, dst, row, far_row); break;
    }
}

void BM_fill(benchmark::State& state, fill_id id)
{
    build_once();
    // A fixed plasma phase keeps the plasma fill's output the same from run to run.
    plasma_phase = 123;
    clear_zbuffer();
    // The probe counts the pixels this triangle writes into a marker-filled frame before timing,
    // so the reported rate uses the area actually covered.
    std::vector<pixel16> probe(buffer_pixels, unwritten);
    run_fill(id, bench_triangle(128500), probe.data());
    int64_t pixels = written(probe);
    // Each call a little nearer, so every pixel passes the depth rule as in a fresh frame.
    int32_t z = 128500;
    // Cleared again after the probe, which left its depths in the z-buffer, so the timed calls
    // start as the probe did.
    clear_zbuffer();
    for (auto _ : state) {
        // Depth drops by one each iteration: after N iterations the face is at 128500 - N.
        face3d face = bench_triangle(--z);
        run_fill(id, face, frame.data());
        benchmark::ClobberMemory();
    }
    report(state, pixels);
}
BENCHMARK_CAPTURE(BM_fill, flat, fill_id::flat);
BENCHMARK_CAPTURE(BM_fill, flat_z, fill_id::flat_z);
BENCHMARK_CAPTURE(BM_fill, gouraud, fill_id::gouraud);
BENCHMARK_CAPTURE(BM_fill, gouraud_z, fill_id::gouraud_z);
BENCHMARK_CAPTURE(BM_fill, textured, fill_id::textured);
BENCHMARK_CAPTURE(BM_fill, textured_z, fill_id::textured_z);
BENCHMARK_CAPTURE(BM_fill, envmap, fill_id::envmap);
BENCHMARK_CAPTURE(BM_fill, envmap_z, fill_id::envmap_z);
BENCHMARK_CAPTURE(BM_fill, plasma, fill_id::plasma);
BENCHMARK_CAPTURE(BM_fill, plasma_z, fill_id::plasma_z);
BENCHMARK_CAPTURE(BM_fill, flat_fog, fill_id::fog);
BENCHMARK_CAPTURE(BM_fill, flat_fog_z, fill_id::fog_z);

// ---- Line and sprite ------------------------------------------------------------

void BM_line16(benchmark::State& state)
{
    build_once();
    screen_vertices[0] = screen_vertex{40, 30, 0};
    screen_vertices[1] = screen_vertex{100, 75, 0};   // 60 points along the rows
    for (auto _ : state) {
        draw_line16(0, 1, frame.data());
        benchmark::ClobberMemory();
    }
    // The rate uses the fixed count of 60 from the vertices set above, not a probe count.
    report(state, 60);
}
BENCHMARK(BM_line16);

void BM_vertex_sprite(benchmark::State& state)
{
    build_once();
    // A probe with the same arguments as the timed calls gives the number of pixels the sprite
    // touches.
    std::vector<pixel16> probe(buffer_pixels, unwritten);
    draw_vertex_sprite(160, 120, 64, 1.5f, probe.data());
    int64_t pixels = written(probe);
    for (auto _ : state) {
        draw_vertex_sprite(160, 120, 64, 1.5f, frame.data());
        benchmark::ClobberMemory();
    }
    report(state, pixels);
}
BENCHMARK(BM_vertex_sprite);

// ---- Whole objects in the show's modes -------------------------------------------

struct object_case {
    int32_t slot;
    int32_t mode;          // -1: render_object_split at fraction 0.5
    float ax, ay, az, pz;  // a pose like the one the show gives it
    int32_t row_a, row_b, tex_shift;
    const pixel16* tex0;
    const pixel16* tex1;
    const pixel16* tex2;
};

void draw_case(const object_case& c, pixel16* dst)
{
    // Mode -1 ignores the rows, shift and textures: render_object_split gets the fixed arguments
    // 3, 0 and fraction 0.5.
    object3d* obj = &object_table[c.slot];
    if (c.mode < 0) {
        render_object_split(obj, 3, 0, 0.5f, dst);
        return;
    }
    // render_mode is a global read by render_object, set before each call because the cases
    // differ.
    render_mode = c.mode;
    render_object(obj, c.row_a, c.row_b, dst, c.tex_shift, c.tex0, c.tex1, c.tex2, 16);
}

void BM_render_object(benchmark::State& state, object_case c)
{
    build_once();
    object3d* obj = &object_table[c.slot];
    obj->angle_x = c.ax;
    obj->angle_y = c.ay;
    obj->angle_z = c.az;
    obj->pos_z = c.pz;
    // Slot 1 gets its face and edge counts from saved_face_count and saved_edge_count before it is
    // transformed and drawn.
    if (c.slot == 1) {
        obj->face_count = saved_face_count;
        obj->edge_count = saved_edge_count;
    }
    // Transformed once before the probe: the timed loop only draws, so the reported rate leaves
    // out the transform.
    object_transform(obj);
    std::vector<pixel16> probe(buffer_pixels, unwritten);
    draw_case(c, probe.data());
    int64_t pixels = written(probe);
    // The timed draws read scene_time 5000, which is set after the probe has run.
    scene_time = 5000;
    for (auto _ : state) {
        draw_case(c, frame.data());
        benchmark::ClobberMemory();
    }
    report(state, pixels);
}
// Each case lists slot, mode, angles x, y, z, pos_z, row_a, row_b, the texture shift and up to
// three textures.
BENCHMARK_CAPTURE(BM_render_object, dot_cube_sprites, object_case{0, 0, 0.5f, 0.25f, 1.0f, 256.0f, 0, 0, 0, nullptr, nullptr, nullptr});
BENCHMARK_CAPTURE(BM_render_object, cube_plasma, object_case{4, 128, 0.4f, 0.8f, 0.3f, 320.0f, 0, 0, 0, nullptr, nullptr, nullptr});
BENCHMARK_CAPTURE(BM_render_object, cylinder_textured,
                  object_case{24, 16, -1.0f, 0.3f, 0.7f, 300.0f, 0, 0, 1, cylinder_texture_0, cylinder_texture_1, cylinder_texture_2});
BENCHMARK_CAPTURE(BM_render_object, sphere_envmap, object_case{20, 32, 0.6f, 0.3f, 0.0f, 384.0f, 3, 1, 2, envmap_texture, nullptr, nullptr});
BENCHMARK_CAPTURE(BM_render_object, sphere_fog, object_case{16, 64, 0.6f, 0.3f, 0.0f, 500.0f, 3, 1, 0, nullptr, nullptr, nullptr});
BENCHMARK_CAPTURE(BM_render_object, mesh_wireframe, object_case{1, 2, 0.2f, 1.82f, 1.57f, 128.0f, 0, 0, 0, nullptr, nullptr, nullptr});
BENCHMARK_CAPTURE(BM_render_object, mesh_flat, object_case{1, 4, 0.2f, 1.82f, 1.57f, 128.0f, 3, 0, 0, nullptr, nullptr, nullptr});
BENCHMARK_CAPTURE(BM_render_object, mesh_gouraud, object_case{1, 8, 0.2f, 1.82f, 1.57f, 128.0f, 0, 0, 0, nullptr, nullptr, nullptr});
BENCHMARK_CAPTURE(BM_render_object, mesh_split, object_case{1, -1, 0.2f, 1.82f, 1.57f, 128.0f, 0, 0, 0, nullptr, nullptr, nullptr});

}  // namespace
