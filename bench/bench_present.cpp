// present_frame of a whole frame against a plain memcpy of the same 153600
// bytes: the rotation and colour conversion should cost a small multiple.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "mainloop/display.h"

namespace {

constexpr size_t frame_bytes = buffer_pixels * sizeof(pixel16);

bool open_screen()
{
    // The screen is opened once per process; later calls reuse screen_surface.
    if (screen_surface) return true;
    // The last argument 0 keeps any SDL_VIDEODRIVER already set; otherwise the dummy driver needs
    // no display.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_VIDEO);
    screen_surface = SDL_SetVideoMode(screen_width, screen_height, 16, SDL_HWSURFACE);
    reset_render_buffers(16);
    // Fills buffer 0 with values that vary from pixel to pixel, so the conversion does not see one
    // repeated colour.
    for (int i = 0; i < buffer_pixels; ++i) frame_pixels[0][i] = static_cast<pixel16>(i * 2654435761u >> 16);
    // False if SDL_SetVideoMode failed; both present benchmarks then skip with an error.
    return screen_surface != nullptr;
}

void bm_memcpy_frame(benchmark::State& state)
{
    std::vector<uint8_t> src(frame_bytes, 0x5a), dst(frame_bytes);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), frame_bytes);
        benchmark::ClobberMemory();
    }
    // Bytes per second over the 153600-byte frame, the same measure bm_present_frame reports, for
    // direct comparison.
    state.SetBytesProcessed(int64_t(state.iterations()) * frame_bytes);
}

void bm_present_frame(benchmark::State& state)
{
    if (!open_screen()) {
        state.SkipWithError("no dummy screen");
        return;
    }
    for (auto _ : state) {
        present_frame(&render_targets[0]);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * frame_bytes);
}

// Both in one run, so the ratio compares like with like.
void bm_present_over_memcpy(benchmark::State& state)
{
    if (!open_screen()) {
        state.SkipWithError("no dummy screen");
        return;
    }
    std::vector<uint8_t> src(frame_bytes, 0x5a), dst(frame_bytes);
    // Each iteration times 200 presents and then 200 copies, back to back.
    constexpr int rounds = 200;
    double present_ns = 0, copy_ns = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i) present_frame(&render_targets[0]);
        auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i) {
            std::memcpy(dst.data(), src.data(), frame_bytes);
            benchmark::ClobberMemory();
        }
        auto t2 = std::chrono::steady_clock::now();
        present_ns += std::chrono::duration<double, std::nano>(t1 - t0).count();
        copy_ns += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    state.counters["present_ns"] = present_ns / (double(state.iterations()) * rounds);
    state.counters["memcpy_ns"] = copy_ns / (double(state.iterations()) * rounds);
    // Ratio of the totals: the present's cost as a multiple of the copy's, over all iterations.
    state.counters["ratio"] = present_ns / copy_ns;
}

}  // namespace

BENCHMARK(bm_memcpy_frame);
BENCHMARK(bm_present_frame);
// Five iterations: 1000 presents and 1000 copies in all.
BENCHMARK(bm_present_over_memcpy)->Iterations(5);
