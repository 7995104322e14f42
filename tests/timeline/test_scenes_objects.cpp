// Scenes 1, 5 and 6: the glow row whitened one frame late at the end of the
// cylinder scene, which ends on object_done; the capped plasma coming in by
// index, the mesh from 6656 ms and the switch after 53248 ms; the finale's
// overlay for its first 2048 ms and its switch to the credits after 12288 ms.
#include "scene_fixtures.h"

namespace {

class object_scenes_over_effects : public ::testing::Test {
protected:
    void SetUp() override
    {
        build_scene_tables();
        object_done = 0;
    }
};

TEST_F(object_scenes_over_effects, the_cylinder_scene_whitens_its_particles_and_ends_when_the_cylinder_is_done)
{
    struct fade_case { int32_t t; bool fades; float factor; int32_t next_scene; };
    const fade_case cases[] = {
        {20000, false, 0.0f, 1},
        {40320, false, 0.0f, 1},
        {40321, true, 1.0f / 128.0f, 1},
        {40447, true, 127.0f / 128.0f, 1},
        {40448, true, 1.0f, 2},
    };
    for (const fade_case& c : cases) {
        scene_index = 1;
        mark_row(32);
        // The particles draw with the row as it stood before the frame's fade.
        expect_scene_draws(1, c.t, [](pixel16* dst) {
            particle_field_draw(dst);
            object_scene_draw(dst, 24);
        }, "glow field and cylinder");
        const std::vector<pixel16> expected = c.fades ? faded(palette_backup[32], white_palette, c.factor) : marked_row();
        EXPECT_EQ(bank_row(32), expected) << "t " << c.t;
        EXPECT_EQ(scene_index, c.next_scene) << "t " << c.t;
    }
    // Past the end the factor runs above 1.0 unclamped.
    object_done = 0;
    run_scene_at(1, 40576);
    EXPECT_EQ(bank_row(32), faded(palette_backup[32], white_palette, 2.0f));
    EXPECT_EQ(scene_index, 2);
}

TEST_F(object_scenes_over_effects, the_plasma_comes_in_by_index_and_the_mesh_joins_at_6656_ms)
{
    const pixel16* row34 = palette_bank[34];
    struct plasma_case { int32_t t; int32_t count; bool mesh; int32_t next_scene; };   // count < 0: full plasma
    const plasma_case cases[] = {
        {0, 0, false, 5},       {15, 0, false, 5},     {16, 1, false, 5},     {4080, 255, false, 5},
        {4095, 255, false, 5},  {4096, -1, false, 5},  {6655, -1, false, 5},  {6656, -1, true, 5},
        {30000, -1, true, 5},   {53248, -1, true, 5},  {53249, -1, true, 6},
    };
    for (const plasma_case& c : cases) {
        expect_scene_draws(5, c.t, [&](pixel16* dst) {
            if (c.count < 0) plasma_draw_full(dst, row34);
            else plasma_draw_capped(dst, row34, static_cast<uint32_t>(c.count));
            if (c.mesh) object_scene_draw(dst, 3);
        }, "plasma scene");
        EXPECT_EQ(scene_index, c.next_scene) << "t " << c.t;
    }
    // Below 16 ms the whole frame is row 16's first entry.
    run_scene_at(5, 10);
    EXPECT_TRUE(frame_of(frame_pixels[draw_index]) == std::vector<pixel16>(buffer_pixels, palette_bank[16][0]));
}

TEST_F(object_scenes_over_effects, the_finale_dissolves_the_plasma_off_the_cube_and_hands_over_to_the_credits)
{
    struct finale_case { int32_t t; int32_t overlay; int32_t next_scene; };   // overlay < 0: none
    const finale_case cases[] = {
        {0, 255, 6}, {1000, 130, 6}, {2039, 1, 6}, {2040, 0, 6}, {2047, 0, 6},
        {2048, -1, 6}, {12288, -1, 6}, {12289, -1, 8},
    };
    for (const finale_case& c : cases) {
        expect_scene_draws(6, c.t, [&](pixel16* dst) {
            picture_draw_stretched(dst, 31);
            object_scene_draw(dst, 4);
            if (c.overlay >= 0) plasma_draw_overlay(dst, palette_bank[34], static_cast<uint32_t>(c.overlay));
        }, "finale");
        EXPECT_EQ(scene_index, c.next_scene) << "t " << c.t;
    }
}

TEST_F(object_scenes_over_effects, scene_seven_blackens_the_frame_and_asks_to_quit)
{
    fill_buffer16(frame_pixels[draw_index], 0x1234);
    quit_requested = 0;
    run_scene_at(7, 100);
    EXPECT_TRUE(frame_of(frame_pixels[draw_index]) == std::vector<pixel16>(buffer_pixels, 0));
    EXPECT_EQ(quit_requested, 1);
    EXPECT_EQ(scene_index, 7);
}

}  // namespace
