// Running the show without real time: the start-up that main does, minus the
// music, on the manual clock, and a hash of a render buffer. Shared by the
// capture tool and the show test, so that the test's golden hashes are the
// ones the tool prints.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "mainloop/display.h"
#include "tables/tables.h"
#include "timeline/timeline.h"

// The tables, objects and buffers as main leaves them before its loop, with
// the demo clock on the manual source at start_ms. The screen surface must be
// open, since the precalculation presents its progress frames.
inline void show_prepare(uint32_t start_ms)
{
    clock_use_manual(true);
    clock_set_manual(start_ms);
    // The particles take the generator's first values, as in a fresh process.
    std::srand(1);
    alloc_render_buffers(16);
    init_render_target(&render_targets[0], 0);
    init_render_target(&render_targets[1], 1);
    frame_pixels[0] = static_cast<pixel16*>(render_targets[0].pixels);
    frame_pixels[1] = static_cast<pixel16*>(render_targets[1].pixels);
    fill_buffer16(frame_pixels[0], loading_colour);
    fill_buffer16(frame_pixels[1], loading_colour);
    build_font8();
    precalc_all();
    fill_buffer16(frame_pixels[0], 0);
    fill_buffer16(frame_pixels[1], 0);
    scene_start_time = demo_clock_ms();
}

// 64-bit FNV-1a over the buffer's pixels, low byte first.
inline uint64_t frame_hash(const pixel16* pixels)
{
    uint64_t h = 0xcbf29ce484222325u;
    for (int i = 0; i < buffer_pixels; ++i) {
        h = (h ^ (pixels[i] & 0xffu)) * 0x100000001b3u;
        h = (h ^ (pixels[i] >> 8)) * 0x100000001b3u;
    }
    return h;
}
