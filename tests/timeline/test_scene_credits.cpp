// The credits scene: the picture unfolding by halving shifts, the ripple and
// fog sphere after it, the two credit lines by their fixed counts in their
// windows, the side bars' widths, the black tail and the end of the show.
#include <cmath>

#include "scene_fixtures.h"

namespace {

// Fixture for the credits scene: each test starts from freshly built scene tables and with
// quit_requested cleared, so the tail test can watch it go from 0 to 1.
class credits : public ::testing::Test {
protected:
    void SetUp() override
    {
        build_scene_tables();
        quit_requested = 0;
    }
};

// Reference drawing of a credit line: count glyphs from text, each one 16 rows on from the last
// and all in the same column, scaled by wavy_scale(i, t) and coloured from palette_bank[16]; with
// first_row 72, glyph 11 lands at row 248.
void draw_line_by_hand(pixel16* dst, int32_t first_row, int32_t column, const char* text, int32_t count, int32_t t)
{
    for (int32_t i = 0; i < count; ++i)
        tile_glyph_draw(first_row + 16 * i, column, wavy_scale(i, t), static_cast<uint8_t>(text[i]), palette_bank[16], dst);
}

TEST_F(credits, the_picture_unfolds_then_lies_under_the_ripple_and_the_sphere)
{
    struct backdrop_case { int32_t t; int32_t shift; };   // shift < 0: ripple and sphere
    // The shifts follow 15 - t/64 until the picture is fully open: t = 64 gives 14, t = 959 gives
    // 15 - 14 = 1, and t = 960 gives 0. From 1024 on, the ripple and the sphere replace the
    // picture.
    const backdrop_case cases[] = {{0, 15}, {63, 15}, {64, 14}, {959, 1}, {960, 0}, {1023, 0}, {1024, -1}, {5000, -1}};
    for (const backdrop_case& c : cases) {
        expect_scene_draws(8, c.t, [&](pixel16* dst) {
            if (c.shift >= 0) {
                picture_draw_stretched(dst, c.shift);
            } else {
                water_ripple_draw(dst);
                object_scene_draw(dst, 16);
            }
        }, "backdrop");
        // The backdrop steps never leave scene 8, even at 5000 ms.
        EXPECT_EQ(scene_index, 8);
    }
}

TEST_F(credits, each_credit_line_shows_in_its_window_by_its_fixed_count)
{
    struct line_case { int32_t t; int32_t which; };   // 0 none, 1 code, 2 music
    // The code line covers 8192 to 16383 ms and the music line covers 16384 to 24575 ms; no line
    // is drawn before or after these windows.
    const line_case cases[] = {{8191, 0}, {8192, 1}, {12000, 1}, {16383, 1}, {16384, 2}, {24575, 2}, {24576, 0}};
    for (const line_case& c : cases) {
        expect_scene_draws(8, c.t, [&](pixel16* dst) {
            water_ripple_draw(dst);
            object_scene_draw(dst, 16);
            // The counts 12 and 19 match the lengths of the two strings, so every character is
            // drawn.
            if (c.which == 1) draw_line_by_hand(dst, 72, 224, "Code:Brevant", 12, c.t);
            if (c.which == 2) draw_line_by_hand(dst, 20, 12, "Music:Gorvelmaskint", 19, c.t);
        }, "credit line");
    }
    EXPECT_STREQ(credit_code_text, "Code:Brevant");
    EXPECT_STREQ(credit_music_text, "Music:Gorvelmaskint");
}

TEST_F(credits, the_glyph_scale_waves_along_the_line_between_0_9_and_1_95)
{
    // Expected scales use (sin(i/2 + t/128) * 0.35 + 0.95) * 1.5: i = 0 at t = 0 gives 0.95 * 1.5
    // = 1.425, and i = 2 at t = 128 gives phase 1 + 1 = 2.
    struct scale_case { int32_t i; int32_t t; float expected; };
    const scale_case cases[] = {
        {0, 0, 1.425f},
        {1, 0, static_cast<float>((std::sin(0.5) * 0.35 + 0.95) * 1.5)},
        // Character 2 at t = 128 has phase 2.0: one character on is 64 ms on.
        {2, 128, static_cast<float>((std::sin(2.0) * 0.35 + 0.95) * 1.5)},
        {4, 0, static_cast<float>((std::sin(2.0) * 0.35 + 0.95) * 1.5)},
    };
    for (const scale_case& c : cases) EXPECT_EQ(wavy_scale(c.i, c.t), c.expected) << "i " << c.i << " t " << c.t;
    // Sweeps both credit windows in 37 ms steps, over the 19 characters of the longer line. Since
    // sine stays within -1 and 1, the scale stays within 0.6 * 1.5 and 1.3 * 1.5.
    for (int32_t t = 8192; t < 24576; t += 37)
        for (int32_t i = 0; i < 19; ++i) {
            const float s = wavy_scale(i, t);
            ASSERT_TRUE(s >= 0.9f && s <= 1.95f) << "i " << i << " t " << t << " s " << s;
        }
}

TEST_F(credits, the_offered_wavy_text_draws_every_character_to_its_end)
{
    // draw_wavy_text takes its time from scene_time, not from an argument, so scene_time is set
    // first to match the t = 9000 of the reference.
    scene_time = 9000;
    fill_buffer16(frame_pixels[0], 0);
    // Comparing against a hand drawing of all 3 characters shows the call stops only at the end of
    // the string.
    draw_wavy_text(40, 120, "AB:", frame_pixels[0]);
    const std::vector<pixel16> drawn = frame_of(frame_pixels[0]);
    fill_buffer16(frame_pixels[0], 0);
    draw_line_by_hand(frame_pixels[0], 40, 120, "AB:", 3, 9000);
    EXPECT_TRUE(drawn == frame_of(frame_pixels[0]));
}

TEST_F(credits, the_side_bars_close_in_and_the_screen_stays_black_to_the_end)
{
    struct bar_case { int32_t t; int32_t n; };   // n < 0: no bars
    // Bar widths follow (t - 26945) * 5 / 16 rounded down: 55 ms in gives 17, and 494 ms in gives
    // 154. From 27440 the width holds at 160.
    const bar_case cases[] = {{26944, -1}, {26945, 0}, {27000, 17}, {27439, 154}, {27440, 160}, {27455, 160}};
    for (const bar_case& c : cases) {
        expect_scene_draws(8, c.t, [&](pixel16* dst) {
            water_ripple_draw(dst);
            object_scene_draw(dst, 16);
            if (c.n >= 0) letterbox_draw(dst, c.n);
        }, "side bars");
    }
    const std::vector<pixel16> black(buffer_pixels, 0);
    for (int32_t t : {27440, 27456, 28000, 28776, 28777}) {
        // The nonzero fill makes any pixel the scene fails to write break the black comparison.
        fill_buffer16(frame_pixels[draw_index], 0x1234);
        run_scene_at(8, t);
        EXPECT_TRUE(frame_of(frame_pixels[draw_index]) == black) << "t " << t;
        // 28776 is the last frame of scene 8. At 28777 the scene moves to 7 and asks to quit on
        // that same frame.
        EXPECT_EQ(scene_index, t <= 28776 ? 8 : 7) << "t " << t;
        EXPECT_EQ(quit_requested, t <= 28776 ? 0 : 1) << "t " << t;
    }
}

}  // namespace
