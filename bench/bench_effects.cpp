// Time per frame of every 2D effect at representative scene times, and the
// same as a multiple of one plain memcpy of a frame (153600 bytes), measured
// in the same run ("x_memcpy").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "../tests/effects/effect_fixtures.h"

namespace {

// Bytes in one frame: buffer_pixels 16-bit pixels, 76800 × 2 = 153600.
constexpr size_t frame_bytes = buffer_pixels * sizeof(pixel16);
using bench_clock = std::chrono::steady_clock;

// Seconds for one memcpy of a frame, the best of several timed batches.
double memcpy_seconds()
{
    // Kept in a function-local static, so the 2000 timed copies run once per process, on the first
    // benchmark that reports x_memcpy, and every later call returns that same figure.
    static double seconds = 0.0;
    if (seconds > 0.0) return seconds;
    std::vector<pixel16> a(buffer_pixels, 1), b(buffer_pixels);
    double best = 1e9;
    // 20 batches of 100 copies; each batch's mean per copy is compared and the smallest kept, so a
    // batch slowed by the system does not raise the divisor.
    for (int batch = 0; batch < 20; ++batch) {
        const auto start = bench_clock::now();
        for (int i = 0; i < 100; ++i) {
            std::memcpy(b.data(), a.data(), frame_bytes);
            benchmark::ClobberMemory();
        }
        const std::chrono::duration<double> took = bench_clock::now() - start;
        best = std::min(best, took.count() / 100.0);
    }
    seconds = best;
    return seconds;
}

enum class effect {
    memcpy_frame, plasma_full, plasma_capped, plasma_overlay, sprite_half, sprite_whole, logo,
    water_ripple, blur8_four_way, zoom8_transposed, julia_disc, julia_rabbit, julia_basilica,
    julia_texture_and_rotozoom, rotozoom, polar_plasma, particle_field, credit_line,
    picture_plain, picture_stretched, letterbox,
};

struct bench_state {
    frame pixels = blank_frame(0);
    frame source = blank_frame(1);
    // map_a starts as a uniform 90 and map_b as zero; the blur rewrites map_a in place on each
    // call, so later iterations filter what earlier ones left.
    std::vector<uint8_t> map_a = std::vector<uint8_t>(byte_map_bytes, 90);
    std::vector<uint8_t> map_b = std::vector<uint8_t>(byte_map_bytes, 0);
};

// One frame of the effect at scene_time.
void draw_effect(effect e, bench_state& b)
{
    pixel16* dst = b.pixels.data();
    switch (e) {
    case effect::memcpy_frame: std::memcpy(dst, b.source.data(), frame_bytes); break;
    case effect::plasma_full: plasma_draw_full(dst, palette_bank[34]); break;
    // count is scene_time >> 4: at the registered 2000 ms that is 125, so indices 0..124 take the
    // palette and the rest the fill colour.
    case effect::plasma_capped: plasma_draw_capped(dst, palette_bank[34], static_cast<uint32_t>(scene_time >> 4)); break;
    // count is 255 - (scene_time >> 3): at 1000 ms, 255 - 125 = 130 entries are drawn and the rest
    // of the frame is left as it was.
    case effect::plasma_overlay: plasma_draw_overlay(dst, palette_bank[34], 255u - static_cast<uint32_t>(scene_time >> 3)); break;
    // Window rows 96..223 and columns 108..139, inside the 320 × 240 buffer as the unclipped
    // sprite needs; the logo below spans rows 64..255 and columns 74..165.
    case effect::sprite_half: sprite_draw_zoomed(dst, 96, 108, 0.5f); break;
    case effect::sprite_whole: sprite_draw_zoomed(dst, 96, 108, 1.0f); break;
    case effect::logo: image_draw_wobbled(dst, 64, 78); break;
    case effect::water_ripple: water_ripple_draw(dst); break;
    case effect::blur8_four_way: blur8_four_way(b.map_a.data(), b.map_b.data()); break;
    // z = 2 gives step 32768, so each destination byte reads source row i/2, column n/2.
    case effect::zoom8_transposed: zoom8_transposed(b.map_a.data(), b.map_b.data(), 2.0f); break;
    // c = 0 fills the unit disc; -0.12 + 0.74i (the rabbit) and -0.7 + 0.27i
    // keep large connected sets: all 15 iterations over much of the frame.
    case effect::julia_disc: julia_draw(dst, palette_bank[16], 0.0f, 0.0f); break;
    case effect::julia_rabbit: julia_draw(dst, palette_bank[16], -0.12f, 0.74f); break;
    case effect::julia_basilica: julia_draw(dst, palette_bank[16], -0.7f, 0.27f); break;
    case effect::julia_texture_and_rotozoom:
        // Rebuilt on every frame here, so this case times the texture build plus the rotozoom; the
        // rotozoom case reuses the texture built once in BM_effect.
        julia_texture_build(rotozoom_texture);
        rotozoom_draw(dst, palette_bank[33], 300.0f, 0.8f);
        break;
    case effect::rotozoom: rotozoom_draw(dst, palette_bank[33], 300.0f, 0.8f); break;
    case effect::polar_plasma: polar_plasma_draw(dst, palette_bank[11], palette_bank[12]); break;
    case effect::particle_field: particle_field_draw(dst); break;
    case effect::credit_line: {
        const char text[] = "Music:Gorvelmaskint";
        for (int i = 0; i < 19; ++i)
            tile_glyph_draw(20 + 16 * i, 12, 1.95f, static_cast<uint8_t>(text[i]), palette_bank[16], dst);
        break;
    }
    case effect::picture_plain: picture_draw_stretched(dst, 0); break;
    // Shift 31 maps every buffer row i < 320 to picture row 0, so the whole frame repeats one row.
    case effect::picture_stretched: picture_draw_stretched(dst, 31); break;
    // Blackens rows 0..79 and 240..319, half the buffer.
    case effect::letterbox: letterbox_draw(dst, 80); break;
    }
}

// Frames at scene time `time`, advancing by `advance` ms a frame (the
// ripple's drops and the particles' steps depend on it).
void BM_effect(benchmark::State& state, effect e, int32_t time, int32_t advance)
{
    build_effect_tables();
    // Every intro_row_mask entry is set to 1 before each benchmark, so each starts from the same
    // mask state whatever ran before it.
    std::fill(std::begin(intro_row_mask), std::end(intro_row_mask), uint8_t{1});
    init_particles();
    bench_state b;
    // The rotozoom texture is built once at scene time 5000, whatever `time` the benchmark runs
    // at; only then is the clock set to `time`.
    scene_time = 5000;
    julia_texture_build(rotozoom_texture);
    scene_time = time;
    const auto start = bench_clock::now();
    for (auto _ : state) {
        draw_effect(e, b);
        // With advance 20 the 15 ms glow interval is exceeded on every frame and the 127 ms ripple
        // interval about every seventh frame (140 ms); with advance 0 the time stays fixed.
        scene_time += advance;
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> took = bench_clock::now() - start;
    // Wall time over the loop divided by the iterations, at least 1 so that an empty run does not
    // divide by zero.
    const double per_frame = took.count() / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["x_memcpy"] = per_frame / memcpy_seconds();
}

// Scene times are in ms; the memcpy case goes through the same switch and timing, giving a
// reference ratio for the effects.
BENCHMARK_CAPTURE(BM_effect, memcpy_frame, effect::memcpy_frame, 0, 0);
BENCHMARK_CAPTURE(BM_effect, plasma_full, effect::plasma_full, 20000, 0);
BENCHMARK_CAPTURE(BM_effect, plasma_capped, effect::plasma_capped, 2000, 0);
BENCHMARK_CAPTURE(BM_effect, plasma_overlay, effect::plasma_overlay, 1000, 0);
BENCHMARK_CAPTURE(BM_effect, sprite_half, effect::sprite_half, 0, 0);
BENCHMARK_CAPTURE(BM_effect, sprite_whole, effect::sprite_whole, 0, 0);
BENCHMARK_CAPTURE(BM_effect, logo, effect::logo, 3000, 0);
BENCHMARK_CAPTURE(BM_effect, water_ripple, effect::water_ripple, 1024, 20);
BENCHMARK_CAPTURE(BM_effect, blur8_four_way, effect::blur8_four_way, 0, 0);
BENCHMARK_CAPTURE(BM_effect, zoom8_transposed, effect::zoom8_transposed, 0, 0);
BENCHMARK_CAPTURE(BM_effect, julia_disc, effect::julia_disc, 0, 0);
BENCHMARK_CAPTURE(BM_effect, julia_rabbit, effect::julia_rabbit, 0, 0);
BENCHMARK_CAPTURE(BM_effect, julia_basilica, effect::julia_basilica, 0, 0);
BENCHMARK_CAPTURE(BM_effect, julia_texture_and_rotozoom, effect::julia_texture_and_rotozoom, 5000, 0);
BENCHMARK_CAPTURE(BM_effect, rotozoom, effect::rotozoom, 5000, 0);
BENCHMARK_CAPTURE(BM_effect, polar_plasma, effect::polar_plasma, 10000, 0);
BENCHMARK_CAPTURE(BM_effect, particle_field, effect::particle_field, 0, 20);
BENCHMARK_CAPTURE(BM_effect, credit_line, effect::credit_line, 0, 0);
BENCHMARK_CAPTURE(BM_effect, picture_plain, effect::picture_plain, 0, 0);
BENCHMARK_CAPTURE(BM_effect, picture_stretched, effect::picture_stretched, 0, 0);
BENCHMARK_CAPTURE(BM_effect, letterbox, effect::letterbox, 0, 0);

}  // namespace
