// The whole show on the manual clock, frame by frame at 20 ms, from the
// start-up state that main leaves to the frame that asks to quit: the order
// of the scenes, each switch on the first frame that reaches its bound, the
// FPS text missing on switching frames, the Julia scene's last frame in both
// buffers, the one re-creation of the buffers, and golden frame hashes as a
// regression guard beside these.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "../../tools/capture/show_capture.h"
#include "engine3d/object3d.h"
#include "sdl_screen.h"

namespace {

constexpr uint32_t frame_ms = 20;
constexpr int32_t show_order[] = {0, 1, 2, 3, 4, 5, 6, 8};
// The first scene time that ends each scene of show_order.
constexpr int32_t scene_bounds[] = {12928, 40448, 26624, 26816, 26624, 53249, 12289, 28777};
constexpr int32_t julia_scene = 4;

struct frame_record {
    int32_t scene;     // drawn in this frame
    int32_t time;      // its scene_time
    int32_t clock;     // demo clock of the frame
    bool switched;     // scene_index changed during the frame
    bool fps_drawn;    // the FPS text would have changed the frame
    int32_t done;      // object_done after the frame
    uint64_t hash;
};

struct show_run {
    std::vector<frame_record> frames;
    bool pending_after_first = true;
    bool buffers_moved = false;        // frame_pixels changed after the first frame
    bool julia_fills_both = false;
    bool depth_unset_before_entry = true;  // scene_depth of a scene was 0 until it ran
};

// Whether the FPS overlay would draw into this frame; the frame is left as it was.
bool fps_text_shows()
{
    pixel16* pixels = frame_pixels[draw_index];
    std::vector<pixel16> before(pixels, pixels + buffer_pixels);
    update_fps_overlay(1);
    const bool changed = !std::equal(before.begin(), before.end(), pixels);
    std::copy(before.begin(), before.end(), pixels);
    return changed;
}

bool buffer_all(const pixel16* pixels, pixel16 value)
{
    return std::all_of(pixels, pixels + buffer_pixels, [value](pixel16 p) { return p == value; });
}

const show_run& run_show()
{
    static show_run run;
    static bool ran = false;
    if (ran) return run;
    ran = true;

    open_dummy_screen();
    show_prepare(0);
    fps_visible = 0;
    pixel16* first_pixels[2] = {};
    for (int32_t frame = 0; quit_requested == 0; ++frame) {
        const int32_t scene = scene_index;
        const int32_t clock = demo_clock_ms();
        if (scene_depth[scene] != 0 && (frame == 0 || run.frames.back().scene != scene))
            run.depth_unset_before_entry = false;
        frame_step();
        if (frame == 0) {
            run.pending_after_first = depth_change_pending != 0;
            first_pixels[0] = frame_pixels[0];
            first_pixels[1] = frame_pixels[1];
        } else if (frame_pixels[0] != first_pixels[0] || frame_pixels[1] != first_pixels[1]) {
            run.buffers_moved = true;
        }
        const bool switched = scene_index != scene;
        if (scene == julia_scene && switched) {
            const pixel16 flat = palette_bank[16][0];
            run.julia_fills_both = buffer_all(frame_pixels[0], flat) && buffer_all(frame_pixels[1], flat);
        }
        const uint64_t hash = frame_hash(frame_pixels[draw_index]);
        run.frames.push_back({scene, scene_time, clock, switched, fps_text_shows(), object_done, hash});
        present_frame(&render_targets[draw_index]);
        draw_index = (draw_index + 1) & 1;
        clock_advance_manual(frame_ms);
    }
    return run;
}

TEST(show, plays_every_scene_in_order_and_switches_on_the_first_frame_at_its_bound)
{
    const show_run& run = run_show();
    std::vector<int32_t> order;
    std::vector<const frame_record*> last_frames;
    for (const frame_record& f : run.frames) {
        if (order.empty() || order.back() != f.scene) {
            order.push_back(f.scene);
            last_frames.push_back(nullptr);
        }
        if (f.switched) last_frames.back() = &f;
    }
    ASSERT_EQ(order, std::vector<int32_t>(std::begin(show_order), std::end(show_order)));
    EXPECT_EQ(scene_index, 7);
    EXPECT_EQ(quit_requested, 1);

    int32_t clock = 0;
    for (size_t s = 0; s < order.size(); ++s) {
        ASSERT_NE(last_frames[s], nullptr) << "scene " << order[s];
        const frame_record& last = *last_frames[s];
        const int32_t bound = scene_bounds[s];
        EXPECT_GE(last.time, bound) << "scene " << order[s];
        EXPECT_LT(last.time - static_cast<int32_t>(frame_ms), bound) << "scene " << order[s];
        // The next scene counts from the clock read during the switch.
        clock += last.time;
        EXPECT_EQ(last.clock, clock) << "scene " << order[s];
    }
    // Every scene lasts its bound plus less than a frame.
    EXPECT_GE(clock, 227755);
    EXPECT_LT(clock, 227755 + 8 * static_cast<int32_t>(frame_ms));
}

TEST(show, frames_keep_their_buffers_and_carry_the_fps_text_except_on_switches)
{
    const show_run& run = run_show();
    EXPECT_FALSE(run.pending_after_first);
    EXPECT_FALSE(run.buffers_moved);
    EXPECT_TRUE(run.depth_unset_before_entry);
    EXPECT_TRUE(run.julia_fills_both);
    for (const frame_record& f : run.frames) {
        ASSERT_EQ(f.fps_drawn, !f.switched) << "scene " << f.scene << " t " << f.time;
        if (f.scene == 1) {
            ASSERT_EQ(f.done, f.switched ? 1 : 0) << "t " << f.time;
        }
    }
    for (int32_t s : show_order) EXPECT_EQ(scene_depth[s], 16) << "scene " << s;
    EXPECT_EQ(scene_depth[7], 0);
}

TEST(show, frames_match_their_golden_hashes)
{
    struct golden { int32_t scene; int32_t time; uint64_t hash; };
    // Made by capture_frames --step 20 --hashes.
    const golden table[] = {
        {0, 100, 0x45901bd86a0acde7u},   {0, 1500, 0x0642261df63323dcu},  {0, 5000, 0x9957321edbd54b97u},
        {0, 9000, 0xa1ef5033d310a192u},  {0, 10500, 0x5c2a31c41de3c3eau}, {1, 8000, 0xf35a15e1a7645634u},
        {1, 20000, 0x9520f68858ba7aceu}, {1, 40400, 0xd632dcf211ea8c6du}, {2, 5000, 0x5ef71385f6e3d079u},
        {2, 26000, 0x045ed87573a9523du}, {3, 500, 0x8cafabde26851a28u},  {3, 10000, 0xd453e1a9c21b97a5u},
        {3, 26700, 0x45294d3dfca083f1u}, {4, 5000, 0x1041a8a165fc6ae9u}, {4, 25000, 0x53521c5d6a7898e1u},
        {5, 1000, 0x450497e3160ebb55u},  {5, 10000, 0x187e6793a1ff5715u}, {5, 30000, 0xec361041048dd6e1u},
        {6, 500, 0x20e32ef22fb16b47u},   {6, 8000, 0x291ed22b3ddfa990u},  {8, 500, 0x7d8efc9d20e69f25u},
        {8, 3000, 0xe6a4e475b556f5deu},  {8, 10000, 0x5c34b785f06b6c2au}, {8, 20000, 0x103d630be78aaeecu},
        {8, 27200, 0xa0e748204c507059u},
    };
    const show_run& run = run_show();
    for (const golden& g : table) {
        const auto f = std::find_if(run.frames.begin(), run.frames.end(),
                                    [&](const frame_record& r) { return r.scene == g.scene && r.time == g.time; });
        ASSERT_NE(f, run.frames.end()) << "scene " << g.scene << " t " << g.time;
        EXPECT_EQ(f->hash, g.hash) << "scene " << g.scene << " t " << g.time;
    }
}

}  // namespace
