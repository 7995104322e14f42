// Scenes 2, 3 and 4: the tunnel rows' fade-in from white, exact hold and
// fade-out to black, with the sphere drawn by the dispatcher also on the
// switching frame; the rotozoomer's fade-in, closing zoom and whitening; the
// Julia constant's two paths and the last frame that fills both buffers.
#include <cmath>

#include "scene_fixtures.h"

namespace {

class middle_scenes : public ::testing::Test {
protected:
    void SetUp() override { build_scene_tables(); }
};

// Copies a backup row as palette_entries values so it can be compared with bank_row.
std::vector<pixel16> backup_row(int32_t row) { return {palette_backup[row], palette_backup[row] + palette_entries}; }

// none means the scene left the row untouched, so it still equals marked_row().
enum class fade { none, in, hold, out };

struct row_case { int32_t t; fade kind; float factor; };

TEST_F(middle_scenes, the_tunnel_rows_fade_in_from_white_hold_and_fade_out_to_black)
{
    // Rows 11 and 12 fade from white with factor t/128, so 64 gives 0.5. They are copied exactly
    // from the backup until 1023 and left untouched from 1024. They fade to black with factor (t -
    // 25600)/1024 from 25601, and are untouched again at the switch at 26624.
    const row_case cases[] = {
        {0, fade::in, 0.0f},          {64, fade::in, 0.5f},         {127, fade::in, 127.0f / 128.0f},
        {128, fade::hold, 0.0f},      {1023, fade::hold, 0.0f},     {1024, fade::none, 0.0f},
        {25600, fade::none, 0.0f},    {25601, fade::out, 1.0f / 1024.0f},
        {26623, fade::out, 1023.0f / 1024.0f}, {26624, fade::none, 0.0f},
    };
    for (const row_case& c : cases) {
        // Marking both rows first exposes any frame that writes them when it should not.
        mark_row(11);
        mark_row(12);
        run_scene_at(2, c.t);
        for (int32_t row : {11, 12}) {
            std::vector<pixel16> expected = marked_row();
            if (c.kind == fade::in) expected = faded(white_palette, palette_backup[row], c.factor);
            if (c.kind == fade::hold) expected = backup_row(row);
            if (c.kind == fade::out) expected = faded(palette_backup[row], black_palette, c.factor);
            EXPECT_EQ(bank_row(row), expected) << "row " << row << " t " << c.t;
        }
    }
}

TEST_F(middle_scenes, the_tunnel_and_its_sphere_are_drawn_also_on_the_switching_frame)
{
    for (int32_t t : {5000, 26623, 26624}) {
        // Only at 26623 does the expected frame rewrite rows 11 and 12 before the plasma reads
        // them. At 5000 and 26624 the plasma uses the banks as they stand.
        expect_scene_draws(2, t, [t](pixel16* dst) {
            if (t == 26623) {
                for (int32_t row : {11, 12}) lerp_palette(palette_backup[row], black_palette, 1023.0f / 1024.0f, palette_bank[row]);
            }
            polar_plasma_draw(dst, palette_bank[11], palette_bank[12]);
            object_scene_draw(dst, 20);
        }, "tunnel and sphere");
        // On the switching frame 26624 the tunnel and sphere are still drawn, even though
        // scene_index is already 3.
        EXPECT_EQ(scene_index, t < 26624 ? 2 : 3) << "t " << t;
    }
}

TEST_F(middle_scenes, the_rotozoom_row_fades_in_from_black_and_whitens_in_the_closing_zoom)
{
    // Row 33 fades in from black with factor t/1024, so 512 gives 0.5. It is untouched from 1024
    // to 26623, then whitens with factor (t - 26624)/192, so 26720 gives 0.5. The scene moves to 4
    // at 26816.
    const row_case cases[] = {
        {0, fade::in, 0.0f},         {512, fade::in, 0.5f},        {1023, fade::in, 1023.0f / 1024.0f},
        {1024, fade::none, 0.0f},    {26623, fade::none, 0.0f},    {26624, fade::out, 0.0f},
        {26720, fade::out, 0.5f},    {26815, fade::out, 191.0f / 192.0f}, {26816, fade::none, 0.0f},
    };
    for (const row_case& c : cases) {
        mark_row(33);
        run_scene_at(3, c.t);
        std::vector<pixel16> expected = marked_row();
        if (c.kind == fade::in) expected = faded(black_palette, palette_backup[33], c.factor);
        if (c.kind == fade::out) expected = faded(palette_backup[33], white_palette, c.factor);
        EXPECT_EQ(bank_row(33), expected) << "t " << c.t;
        EXPECT_EQ(scene_index, c.t < 26816 ? 3 : 4) << "t " << c.t;
    }
}

TEST_F(middle_scenes, the_rotozoomer_turns_and_zooms_then_closes_in_by_1_192_per_millisecond)
{
    // During the closing, the zoom is the opening value at 26624 minus (t - 26623)/192. At 26815
    // that is one whole unit below it, and the switching frame 26816 goes 193/192 below.
    const double open_at_close = std::sin(26624.0 / 1900.0) + 1.03;
    struct zoom_case { int32_t t; float zoom; };
    const zoom_case cases[] = {
        {2000, static_cast<float>(std::sin(2000 / 1900.0) + 1.03)},
        {26623, static_cast<float>(std::sin(26623 / 1900.0) + 1.03)},
        {26624, static_cast<float>(open_at_close - 1.0 / 192.0)},
        {26815, static_cast<float>(open_at_close - 1.0)},
        {26816, static_cast<float>(open_at_close - 193.0 / 192.0)},
    };
    for (const zoom_case& c : cases) {
        const float tf = static_cast<float>(c.t);
        // The angle is sin(t/26624) * 6128, with the quotient taken in float before the sine.
        const float angle = static_cast<float>(std::sin(static_cast<double>(tf / 26624.0f)) * 6128.0);
        mark_row(33);
        expect_scene_draws(3, c.t, [&](pixel16* dst) {
            // The row as this frame's fade leaves it.
            if (c.t >= 26624 && c.t < 26816)
                lerp_palette(palette_backup[33], white_palette, (tf - 26624.0f) / 192.0f, palette_bank[33]);
            // The texture is rebuilt on every expected frame, as the scene is expected to do.
            julia_texture_build(rotozoom_texture);
            rotozoom_draw(dst, palette_bank[33], angle, c.zoom);
        }, "rotozoomer");
    }
}

TEST_F(middle_scenes, the_julia_row_fades_in_from_white_and_then_holds_its_colours)
{
    // Row 16 fades in from white over 256 ms, so 128 gives 0.5. It holds the backup until 1023 and
    // is untouched from 1024.
    const row_case cases[] = {
        {0, fade::in, 0.0f},       {128, fade::in, 0.5f},     {255, fade::in, 255.0f / 256.0f},
        {256, fade::hold, 0.0f},   {1023, fade::hold, 0.0f},  {1024, fade::none, 0.0f},
    };
    for (const row_case& c : cases) {
        mark_row(16);
        run_scene_at(4, c.t);
        std::vector<pixel16> expected = marked_row();
        if (c.kind == fade::in) expected = faded(white_palette, palette_backup[16], c.factor);
        if (c.kind == fade::hold) expected = backup_row(16);
        EXPECT_EQ(bank_row(16), expected) << "t " << c.t;
    }
}

TEST_F(middle_scenes, the_julia_constant_wanders_on_two_sines_then_runs_away_from_the_origin)
{
    // These are the two sines at 24576 ms: 24576/512 = 48 and 24576/768 = 32.
    const double s48 = std::sin(48.0);
    const double s32 = std::sin(32.0);
    struct julia_case { int32_t t; float cr; float ci; };
    // From 24576 the frozen constant is scaled by (t - 24576)/192 + 1. At 25000 the factor is
    // 424/192 + 1, and at 26623 it is 2047/192 + 1.
    const julia_case cases[] = {
        {3000, static_cast<float>(std::sin(3000 / 512.0)), static_cast<float>(std::sin(3000 / 768.0))},
        {24575, static_cast<float>(std::sin(24575 / 512.0)), static_cast<float>(std::sin(24575 / 768.0))},
        {24576, static_cast<float>(s48), static_cast<float>(s32)},
        {25000, static_cast<float>(s48 * (424 / 192.0 + 1.0)), static_cast<float>((424 / 192.0 + 1.0) * s32)},
        {26623, static_cast<float>(s48 * (2047 / 192.0 + 1.0)), static_cast<float>((2047 / 192.0 + 1.0) * s32)},
    };
    for (const julia_case& c : cases) {
        expect_scene_draws(4, c.t, [&](pixel16* dst) {
            julia_draw(dst, palette_bank[16], c.cr, c.ci);
            object_scene_draw(dst, 0);
        }, "Julia set and dot cube");
        EXPECT_EQ(scene_index, 4) << "t " << c.t;
    }
    // The runaway starts where the sines leave off and ends about 11 away.
    EXPECT_NEAR(std::hypot(cases[2].cr, cases[2].ci), 0.95, 0.01);
    // A factor near 11.66 times a start radius near 0.95 puts the end about 11 from the origin.
    EXPECT_NEAR(std::hypot(cases[4].cr, cases[4].ci), 11.0, 0.2);
}

TEST_F(middle_scenes, the_last_julia_frame_fills_both_buffers_with_one_colour)
{
    // Both starting buffers are tried, so the fill has to reach the drawn buffer and the shown one
    // alike.
    for (int32_t first : {0, 1}) {
        draw_index = first;
        // Two distinct fills make any pixel left unwritten break the flat comparison.
        fill_buffer16(frame_pixels[0], 0x1111);
        fill_buffer16(frame_pixels[1], 0x2222);
        // Entry 0 of row 16 gets a known value, which both buffers must end up filled with.
        palette_bank[16][0] = 0x4a52;
        run_scene_at(4, 26624);
        const std::vector<pixel16> flat(buffer_pixels, 0x4a52);
        EXPECT_TRUE(frame_of(frame_pixels[0]) == flat) << "draw_index " << first;
        EXPECT_TRUE(frame_of(frame_pixels[1]) == flat) << "draw_index " << first;
        EXPECT_EQ(scene_index, 5);
    }
    // Restores draw_index and row 16's first entry, which this test changed.
    draw_index = 0;
    palette_bank[16][0] = palette_backup[16][0];
}

}  // namespace
