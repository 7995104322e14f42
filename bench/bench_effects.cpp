// Time per frame of every 2D effect at representative scene times, and the
// same as a multiple of one plain memcpy of a frame (153600 bytes), measured
// in the same run ("x_memcpy").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "assets.h"
#include "effects/effects.h"
#include "tables/tables.h"

namespace {

constexpr size_t frame_bytes = buffer_pixels * sizeof(pixel16);

void build_tables_once()
{
    static bool built = false;
    if (built) return;
    built = true;
    for (int32_t j = 0; j < sine_entries; ++j) build_sine_t_entries(j);
    for (int32_t j = 0; j < sine_entries; ++j) build_sine_u_entries(j);
    for (int32_t r = 0; r < screen_width; ++r)
        for (int32_t c = 0; c < screen_height; ++c) build_tunnel_entry(r, c);
    for (int32_t k = 0; k < clamp_entries; ++k) build_clamp_entry(k);
    build_light_blob();
    build_remap_and_wave_tables();
    std::fill(std::begin(intro_row_mask), std::end(intro_row_mask), uint8_t{1});
    init_particles();
    rotate_tile_font(tile_font_source);
    build_palette_bank();
}

// Seconds for one memcpy of a frame, the best of several timed batches.
double memcpy_seconds()
{
    static double seconds = 0.0;
    if (seconds > 0.0) return seconds;
    std::vector<pixel16> a(buffer_pixels, 1), b(buffer_pixels);
    double best = 1e9;
    for (int batch = 0; batch < 20; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 100; ++i) {
            std::memcpy(b.data(), a.data(), frame_bytes);
            benchmark::ClobberMemory();
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / 100.0);
    }
    seconds = best;
    return seconds;
}

using bench_clock = std::chrono::steady_clock;

// Reports the time per frame since start as a multiple of the memcpy.
void report_ratio(benchmark::State& state, bench_clock::time_point start)
{
    const std::chrono::duration<double> took = bench_clock::now() - start;
    const double per_frame = took.count() / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["x_memcpy"] = per_frame / memcpy_seconds();
}

struct bench_frame {
    std::vector<pixel16> pixels = std::vector<pixel16>(buffer_pixels, 0);
    pixel16* data() { return pixels.data(); }
};

void BM_memcpy_frame(benchmark::State& state)
{
    std::vector<pixel16> a(buffer_pixels, 1), b(buffer_pixels);
    const auto start = bench_clock::now();
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), frame_bytes);
        benchmark::ClobberMemory();
    }
    report_ratio(state, start);
}
BENCHMARK(BM_memcpy_frame);

void BM_plasma_full(benchmark::State& state)
{
    build_tables_once();
    bench_frame f;
    scene_time = 20000;
    const auto start = bench_clock::now();
    for (auto _ : state) {
        plasma_draw_full(f.data(), palette_bank[34]);
        benchmark::ClobberMemory();
    }
    report_ratio(state, start);
}
BENCHMARK(BM_plasma_full);

void BM_plasma_capped(benchmark::State& state)
{
    build_tables_once();
    bench_frame f;
    scene_time = 2000;
    const auto start = bench_clock::now();
    for (auto _ : state) {
        plasma_draw_capped(f.data(), palette_bank[34], static_cast<uint32_t>(scene_time >> 4));
        benchmark::ClobberMemory();
    }
    report_ratio(state, start);
}
BENCHMARK(BM_plasma_capped);

void BM_plasma_overlay(benchmark::State& state)
{
    build_tables_once();
    bench_frame f;
    scene_time = 1000;
    const auto start = bench_clock::now();
    for (auto _ : state) {
        plasma_draw_overlay(f.data(), palette_bank[34], 255u - static_cast<uint32_t>(scene_time >> 3));
        benchmark::ClobberMemory();
    }
    report_ratio(state, start);
}
BENCHMARK(BM_plasma_overlay);

void BM_sprite_zoomed(benchmark::State& state)
{
    build_tables_once();
    bench_frame f;
    const float s = static_cast<float>(state.range(0)) / 1024.0f;
    const auto start = bench_clock::now();
    for (auto _ : state) {
        sprite_draw_zoomed(f.data(), 96, 108, s);
        benchmark::ClobberMemory();
    }
    report_ratio(state, start);
}
BENCHMARK(BM_sprite_zoomed)->Arg(512)->Arg(1024);

void BM_image_wobbled(benchmark::State& state)
{
    build_tables_once();
    bench_frame f;
    scene_time = 3000;
    const auto start = bench_clock::now();
    for (auto _ : state) {
        image_draw_wobbled(f.data(), 64, 78);
        benchmark::ClobberMemory();
    }
    report_ratio(state, start);
}
BENCHMARK(BM_image_wobbled);

void BM_water_ripple(benchmark::State& state)
{
    build_tables_once();
    bench_frame f;
    scene_time = 1024;
    const auto start = bench_clock::now();
    for (auto _ : state) {
        water_ripple_draw(f.data());
        scene_time += 20;   // a drop every seventh frame
        benchmark::ClobberMemory();
    }
    report_ratio(state, start);
}
BENCHMARK(BM_water_ripple);

void BM_blur8_four_way(benchmark::State& state)
{
    std::vector<uint8_t> src(byte_map_bytes, 90), dst(byte_map_bytes);
    const auto start = bench_clock::now();
    for (auto _ : state) {
        blur8_four_way(src.data(), dst.data());
        benchmark::ClobberMemory();
    }
    report_ratio(state, start);
}
BENCHMARK(BM_blur8_four_way);

void BM_zoom8_transposed(benchmark::State& state)
{
    std::vector<uint8_t> src(byte_map_bytes, 90), dst(byte_map_bytes);
    const auto start = bench_clock::now();
    for (auto _ : state) {
        zoom8_transposed(src.data(), dst.data(), 2.0f);
        benchmark::ClobberMemory();
    }
    report_ratio(state, start);
}
BENCHMARK(BM_zoom8_transposed);

// c = 0 fills the unit disc; c = -0.12 + 0.74i (inside the main cardioid's
// rabbit bulb) keeps a large connected set: both run all 15 iterations over
// much of the frame.
void BM_julia(benchmark::State& state)
{
    build_tables_once();
    bench_frame f;
    const float cr = state.range(0) / 100.0f, ci = state.range(1) / 100.0f;
    const auto start = bench_clock::now();
    for (auto _ : state) {
        julia_draw(f.data(), palette_bank[16], cr, ci);
        benchmark::ClobberMemory();
    }
    report_ratio(state, start);
}
BENCHMARK(BM_julia)->Args({0, 0})->Args({-12, 74})->Args({-70, 27});

void BM_julia_texture_and_rotozoom(benchmark::State& state)
{
    build_tables_once();
    bench_frame f;
    scene_time = 5000;
    const auto start = bench_clock::now();
    for (auto _ : state) {
        julia_texture_build(rotozoom_texture);
        rotozoom_draw(f.data(), palette_bank[33], 300.0f, 0.8f);
        benchmark::ClobberMemory();
    }
    report_ratio(state, start);
}
BENCHMARK(BM_julia_texture_and_rotozoom);

void BM_rotozoom(benchmark::State& state)
{
    build_tables_once();
    bench_frame f;
    scene_time = 5000;
    julia_texture_build(rotozoom_texture);
    const auto start = bench_clock::now();
    for (auto _ : state) {
        rotozoom_draw(f.data(), palette_bank[33], 300.0f, 0.8f);
        benchmark::ClobberMemory();
    }
    report_ratio(state, start);
}
BENCHMARK(BM_rotozoom);

void BM_polar_plasma(benchmark::State& state)
{
    build_tables_once();
    bench_frame f;
    scene_time = 10000;
    const auto start = bench_clock::now();
    for (auto _ : state) {
        polar_plasma_draw(f.data(), palette_bank[11], palette_bank[12]);
        benchmark::ClobberMemory();
    }
    report_ratio(state, start);
}
BENCHMARK(BM_polar_plasma);

void BM_particle_field(benchmark::State& state)
{
    build_tables_once();
    bench_frame f;
    scene_time = 0;
    const auto start = bench_clock::now();
    for (auto _ : state) {
        particle_field_draw(f.data());
        scene_time += 20;
        benchmark::ClobberMemory();
    }
    report_ratio(state, start);
}
BENCHMARK(BM_particle_field);

void BM_credit_line(benchmark::State& state)
{
    build_tables_once();
    bench_frame f;
    const char text[] = "Music:Gorvelmaskint";
    const auto start = bench_clock::now();
    for (auto _ : state) {
        for (int i = 0; i < 19; ++i)
            tile_glyph_draw(20 + 16 * i, 12, 1.95f, static_cast<uint8_t>(text[i]), palette_bank[16], f.data());
        benchmark::ClobberMemory();
    }
    report_ratio(state, start);
}
BENCHMARK(BM_credit_line);

void BM_picture_stretched(benchmark::State& state)
{
    bench_frame f;
    const int32_t shift = static_cast<int32_t>(state.range(0));
    const auto start = bench_clock::now();
    for (auto _ : state) {
        picture_draw_stretched(f.data(), shift);
        benchmark::ClobberMemory();
    }
    report_ratio(state, start);
}
BENCHMARK(BM_picture_stretched)->Arg(0)->Arg(31);

void BM_letterbox(benchmark::State& state)
{
    bench_frame f;
    const auto start = bench_clock::now();
    for (auto _ : state) {
        letterbox_draw(f.data(), 80);
        benchmark::ClobberMemory();
    }
    report_ratio(state, start);
}
BENCHMARK(BM_letterbox);

}  // namespace
