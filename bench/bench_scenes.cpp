// The show's cost scene by scene: one frame of each scene (run_scene as the
// main loop calls it; the presentation is the same for every scene and is
// measured by bench_present) at representative scene times, as time per frame
// and as a multiple of one plain memcpy of a frame (153600 bytes) measured in
// the same run ("x_memcpy"); and the whole show played once at a 20 ms step,
// frames drawn and presented over wall time ("show_fps").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "../tests/sdl_screen.h"
#include "../tools/capture/show_capture.h"
#include "engine3d/object3d.h"

namespace {

constexpr size_t frame_bytes = buffer_pixels * sizeof(pixel16);
constexpr uint32_t frame_ms = 20;
// Each scene benchmark replays this many ms from its scene time, frame by
// frame, so that state carried between frames (particles, ripple) moves on
// as in the show, without ever reaching the scene's end.
constexpr int32_t replay_ms = 200;
using bench_clock = std::chrono::steady_clock;

double seconds_since(bench_clock::time_point start)
{
    return std::chrono::duration<double>(bench_clock::now() - start).count();
}

// One memcpy of a frame, in seconds: the fastest of several batches, so that
// the ratios divide by the copy's own cost rather than by noise.
double memcpy_seconds()
{
    static double best = 0.0;
    if (best > 0.0) return best;
    constexpr int batches = 20;
    constexpr int copies = 100;
    std::vector<pixel16> from(buffer_pixels, 0x5a5a), to(buffer_pixels);
    best = 1.0;
    for (int b = 0; b < batches; ++b) {
        const auto start = bench_clock::now();
        for (int c = 0; c < copies; ++c) {
            std::memcpy(to.data(), from.data(), frame_bytes);
            benchmark::ClobberMemory();
        }
        best = std::min(best, seconds_since(start) / copies);
    }
    return best;
}

// The start-up state main leaves before its loop, once per process.
bool show_ready()
{
    static bool ready = false;
    if (ready) return true;
    if (!open_dummy_screen()) return false;
    show_prepare(0);
    fps_visible = 0;
    ready = true;
    return true;
}

// Registered first, so that it plays from the start-up state: the intro's
// reveal runs once per process.
void BM_whole_show(benchmark::State& state)
{
    if (!show_ready()) {
        state.SkipWithError("no dummy screen");
        return;
    }
    if (quit_requested != 0) {
        state.SkipWithError("the show plays once per process");
        return;
    }
    int64_t frames = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = bench_clock::now();
        while (quit_requested == 0) {
            frame_step();
            present_frame(&render_targets[draw_index]);
            draw_index = (draw_index + 1) & 1;
            clock_advance_manual(frame_ms);
            ++frames;
        }
        seconds += seconds_since(start);
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["show_fps"] = static_cast<double>(frames) / seconds;
    state.counters["x_memcpy"] = seconds / static_cast<double>(frames) / memcpy_seconds();
}

void BM_memcpy_frame(benchmark::State& state)
{
    std::vector<pixel16> from(buffer_pixels, 0x5a5a), to(buffer_pixels);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), frame_bytes);
        benchmark::ClobberMemory();
    }
    state.counters["x_memcpy"] = 1.0;
}

// What a scene's frames depend on beyond its scene time and is left behind
// by the whole show: the intro's reveal (run once per process) and the
// cylinder's done flag (never cleared), put back as the start-up leaves them.
void restart_reveal_and_done()
{
    intro_rows_mode = 1;
    intro_row_count = 0;
    intro_columns_active = 1;
    intro_column_count = 0;
    std::fill(std::begin(intro_row_mask), std::end(intro_row_mask), uint8_t{0});
    std::fill(std::begin(intro_column_mask), std::end(intro_column_mask), uint8_t{1});
    object_done = 0;
}

// One frame of the scene at scene time t, as the main loop draws it.
void scene_frame(int32_t scene, int32_t t)
{
    scene_index = scene;
    scene_start_time = wrap_sub(demo_clock_ms(), t);
    run_scene();
    draw_index = (draw_index + 1) & 1;
}

// Brings the carried state (reveal, particles, ripple, fades) to scene time
// `time` by playing the scene from its start, untimed; once per benchmark,
// though the library calls the benchmark several times.
void seek_scene(int32_t scene, int32_t time)
{
    static int32_t sought_scene = -1;
    static int32_t sought_time = -1;
    if (scene == sought_scene && time == sought_time) return;
    sought_scene = scene;
    sought_time = time;
    restart_reveal_and_done();
    for (int32_t t = 0; t < time; t += static_cast<int32_t>(frame_ms)) scene_frame(scene, t);
}

// Frames of `scene` from scene time `time` on, 20 ms apart.
void BM_scene(benchmark::State& state, int32_t scene, int32_t time)
{
    if (!show_ready()) {
        state.SkipWithError("no dummy screen");
        return;
    }
    seek_scene(scene, time);
    int32_t offset = 0;
    const auto start = bench_clock::now();
    for (auto _ : state) {
        scene_frame(scene, time + offset);
        benchmark::ClobberMemory();
        if (scene_index != scene) {
            state.SkipWithError("the scene ended inside its replay");
            break;
        }
        offset = (offset + static_cast<int32_t>(frame_ms)) % replay_ms;
    }
    const double per_frame = seconds_since(start) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["x_memcpy"] = per_frame / memcpy_seconds();
}

BENCHMARK(BM_whole_show)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_memcpy_frame)->Unit(benchmark::kMicrosecond);

#define SCENE_AT(name, scene, time) \
    BENCHMARK_CAPTURE(BM_scene, name, scene, time)->Unit(benchmark::kMicrosecond)

SCENE_AT(s0_glow_fade_and_logo_rows, 0, 1500);
SCENE_AT(s0_logo, 0, 5000);
SCENE_AT(s0_logo_dissolving, 0, 7500);
SCENE_AT(s0_caption_held, 0, 10500);
SCENE_AT(s1_cylinder, 1, 8000);
SCENE_AT(s1_cylinder_late, 1, 30000);
SCENE_AT(s2_tunnel_and_sphere, 2, 5000);
SCENE_AT(s2_tunnel_fading_out, 2, 25800);
SCENE_AT(s3_rotozoom_fading_in, 3, 500);
SCENE_AT(s3_rotozoom, 3, 10000);
SCENE_AT(s4_julia_and_dot_cube, 4, 5000);
SCENE_AT(s4_julia_runaway, 4, 25000);
SCENE_AT(s5_plasma_capped, 5, 1000);
SCENE_AT(s5_plasma_and_mesh, 5, 10000);
SCENE_AT(s5_plasma_and_mesh_late, 5, 40000);
SCENE_AT(s6_picture_cube_overlay, 6, 500);
SCENE_AT(s6_picture_cube, 6, 8000);
SCENE_AT(s8_picture_unfolding, 8, 500);
SCENE_AT(s8_ripple_and_fog_sphere, 8, 3000);
SCENE_AT(s8_code_line, 8, 10000);
SCENE_AT(s8_music_line, 8, 20000);
SCENE_AT(s8_side_bars, 8, 27100);

}  // namespace
