// The scene dispatcher: the scene clock written before anything else, a scene
// index outside 0..8 that draws and changes nothing else, and the switch that
// leaves the running frame's time alone.
#include "scene_fixtures.h"

namespace {

// The tables are built once for the whole program; TearDown puts scene_index back to 0 for the
// tests that follow.
class dispatcher : public ::testing::Test {
protected:
    void SetUp() override { build_scene_tables(); }
    void TearDown() override { scene_index = 0; }
};

TEST_F(dispatcher, an_index_outside_the_scenes_sets_the_clock_and_touches_nothing_else)
{
    // Distinct fills in the two buffers, the saved pointers and a pending depth change of 1 show
    // any drawing, buffer swap or use of the pending flag by an out-of-range index.
    for (int32_t index : {9, 10, -1, INT32_MIN}) {
        fill_buffer16(frame_pixels[0], 0x1234);
        fill_buffer16(frame_pixels[1], 0x4321);
        const world_state before = save_world();
        const std::vector<int32_t> depths(scene_depth, scene_depth + scene_count);
        depth_change_pending = 1;
        pixel16* const pixels[2] = {frame_pixels[0], frame_pixels[1]};

        run_scene_at(index, 777);
        EXPECT_EQ(scene_time, 777) << "index " << index;
        EXPECT_EQ(scene_index, index);
        EXPECT_EQ(depth_change_pending, 1) << "index " << index;
        EXPECT_TRUE(frame_pixels[0] == pixels[0] && frame_pixels[1] == pixels[1]) << "index " << index;
        EXPECT_TRUE(frame_of(frame_pixels[0]) == before.buffers[0]) << "index " << index;
        EXPECT_TRUE(frame_of(frame_pixels[1]) == before.buffers[1]) << "index " << index;
        EXPECT_EQ(std::vector<int32_t>(scene_depth, scene_depth + scene_count), depths) << "index " << index;
        // Cleared so that the flag does not carry into the next index or the next test.
        depth_change_pending = 0;
    }
}

TEST_F(dispatcher, a_switch_restarts_the_clock_but_the_frame_keeps_its_time)
{
    scene_time = 4321;
    clock_set_manual(scene_origin_ms + 9000);
    // switch_scene records the manual clock as the new start but leaves scene_time at 4321; the
    // next run_scene then gives 9035 - 9000 = 35.
    switch_scene(5);
    EXPECT_EQ(scene_index, 5);
    EXPECT_EQ(scene_start_time, static_cast<int32_t>(scene_origin_ms + 9000));
    EXPECT_EQ(scene_time, 4321);
    clock_set_manual(scene_origin_ms + 9035);
    run_scene();
    EXPECT_EQ(scene_time, 35);
}

}  // namespace
