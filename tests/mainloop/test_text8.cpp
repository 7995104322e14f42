// The 8x8 text and the frames-per-second overlay, on a plain render buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mainloop/display.h"
#include "timeline/timeline.h"

namespace {

constexpr int lit_glyph = '#' - 32;   // a glyph with pixels in every column band

class text8 : public ::testing::Test {
protected:
    void SetUp() override
    {
        build_font8();
        reset_render_buffers(16);
        target = render_targets[0];
        pixels = frame_pixels[0];
    }
    render_target target{};
    pixel16* pixels = nullptr;

    // True when any pixel of buffer row r differs from value.
    bool row_touched(int r, pixel16 value) const
    {
        for (int c = 0; c < 240; ++c)
            if (pixels[r * 240 + c] != value) return true;
        return false;
    }
};

TEST_F(text8, masks_run_up_the_screen_column_by_column)
{
    // 'L': its left column is lit from top to bottom, its bottom row across.
    const uint8_t* l = font8_masks + 64 * ('L' - 32);
    EXPECT_EQ(l[0], 0x00);                                       // j = 0: glyph row 7, blank
    for (int j = 1; j < 8; ++j) EXPECT_EQ(l[j], 0xff) << j;      // glyph column 0, rows 6 up to 0
    for (int k = 0; k < 7; ++k) EXPECT_EQ(l[8 * k + 1], 0xff) << k;  // glyph row 6, bottom stroke
    for (int i = 0; i < font8_glyphs * 64; ++i) ASSERT_TRUE(font8_masks[i] == 0 || font8_masks[i] == 0xff);
}

TEST_F(text8, ors_0x00ff_under_lit_pixels_at_depth_16)
{
    fill_buffer16(pixels, loading_colour);
    pixels[100 * 240 + 50] = 0;  // a black pixel under the text
    const char text[] = "L";
    draw_text8(100, 239 - 50, 1, text, 16, &target);
    // Glyph column 0 of 'L' is lit on glyph rows 0..6: buffer columns 51..57 above the baseline 50.
    EXPECT_EQ(pixels[100 * 240 + 50], 0x0000);   // glyph row 7 is blank
    EXPECT_EQ(pixels[100 * 240 + 51], 0x80ff);
    EXPECT_EQ(pixels[100 * 240 + 57], 0x80ff);
    EXPECT_EQ(pixels[100 * 240 + 58], loading_colour);
    pixels[101 * 240 + 51] = 0;
    draw_text8(101 - 1, 239 - 50, 1, text, 16, &target);
    EXPECT_EQ(pixels[101 * 240 + 51], 0x00ff);
}

TEST_F(text8, depth_8_sets_bytes_and_other_depths_draw_nothing)
{
    auto* bytes = static_cast<uint8_t*>(target.pixels);
    std::memset(bytes, 0x11, 76800);
    draw_text8(40, 100, 1, "L", 8, &target);
    EXPECT_EQ(bytes[40 * 240 + (239 - 100) + 1], 0xff);
    EXPECT_EQ(bytes[40 * 240 + (239 - 100)], 0x11);
    std::memset(bytes, 0, 153600);
    draw_text8(40, 100, 4, "LLLL", 24, &target);
    for (int i = 0; i < 76800; ++i) ASSERT_EQ(pixels[i], 0);
}

TEST_F(text8, clips_to_buffer_rows_1_to_318)
{
    std::string hashes(40, '#');
    draw_text8(0, 20, 40, hashes.c_str(), 16, &target);
    EXPECT_FALSE(row_touched(0, 0));     // first glyph's leftmost column
    EXPECT_TRUE(row_touched(1, 0));
    EXPECT_TRUE(row_touched(318, 0));
    EXPECT_FALSE(row_touched(319, 0));

    reset_render_buffers(16);
    pixels = frame_pixels[0];
    target = render_targets[0];
    draw_text8(312, 20, 5, "###", 16, &target);
    for (int r = 0; r < 312; ++r) ASSERT_FALSE(row_touched(r, 0)) << r;
    EXPECT_TRUE(row_touched(313, 0));
    EXPECT_FALSE(row_touched(319, 0));
}

TEST_F(text8, count_nul_and_unknown_codes)
{
    struct { const char* text; int count; int cells_drawn; } cases[] = {
        {"####", 0, 0},
        {"####", -3, 0},
        {"####", 2, 2},         // cut after count characters
        {"##\0##", 16, 2},      // a NUL ends it earlier
        {"#a#", 3, 3},          // 'a' is outside 32..90: a blank cell, the text goes on
        {"# #", 3, 3},          // the space glyph is blank but takes its cell
    };
    for (auto c : cases) {
        std::memset(pixels, 0, 153600);
        draw_text8(8, 100, c.count, c.text, 16, &target);
        int cells = 0;
        for (int cell = 0; cell < 8; ++cell) {
            bool any = false;
            for (int k = 0; k < 8; ++k) any = any || row_touched(8 + 8 * cell + k, 0);
            if (any) cells = cell + 1;
        }
        EXPECT_EQ(cells, c.cells_drawn) << c.text << " count " << c.count;
    }
    // In "#a#" the middle cell stays empty.
    std::memset(pixels, 0, 153600);
    draw_text8(8, 100, 3, "#a#", 16, &target);
    for (int k = 0; k < 8; ++k) EXPECT_FALSE(row_touched(16 + k, 0));
}

TEST_F(text8, glyph_rows_land_on_screen_rows_y_minus_7_to_y)
{
    draw_text8(8, 16, 1, "#", 16, &target);
    for (int r = 8; r < 16; ++r)
        for (int c = 0; c < 240; ++c) {
            const int screen_row = 239 - c;
            if (screen_row < 9 || screen_row > 16) {
                ASSERT_EQ(pixels[r * 240 + c], 0) << r << "," << c;
            }
        }
    EXPECT_TRUE(row_touched(9, 0));
}

class fps_overlay : public text8 {
protected:
    void SetUp() override
    {
        text8::SetUp();
        clock_use_manual(true);
        clock_set_manual(0);
        fps_last_time = fps_last_frames = fps_value = 0;
        frame_count = 0;
        draw_index = 0;
        scene_index = 0;
        scene_depth[0] = 16;
    }
    void TearDown() override
    {
        scene_depth[0] = 0;
        clock_use_manual(false);
    }
};

TEST_F(fps_overlay, samples_frames_over_windows_of_at_least_a_second)
{
    struct { uint32_t clock; int32_t frames; int32_t fps; } steps[] = {
        {500, 10, 0},
        {999, 20, 0},     // not yet a second
        {1000, 31, 31},   // the first sample counts every frame before it
        {1500, 40, 31},
        {2001, 55, 24},   // 55 - 31, over 1001 ms, not scaled
    };
    for (auto s : steps) {
        clock_set_manual(s.clock);
        frame_count = s.frames;
        update_fps_overlay(0);
        EXPECT_EQ(fps_value, s.fps) << s.clock;
    }
    EXPECT_EQ(fps_last_time, 2001);
    EXPECT_EQ(fps_last_frames, 55);
    for (int i = 0; i < 76800; ++i) ASSERT_EQ(pixels[i], 0);   // invisible: nothing drawn
}

TEST_F(fps_overlay, draws_its_text_only_when_visible_and_the_scene_has_a_depth)
{
    clock_set_manual(1000);
    frame_count = 42;
    update_fps_overlay(1);
    EXPECT_STREQ(fps_text, "FPS = 42");
    EXPECT_TRUE(row_touched(9, 0));         // 'F' starts at screen column 8; its first lit column
    EXPECT_FALSE(row_touched(7, 0));

    reset_render_buffers(16);
    pixels = frame_pixels[0];
    scene_depth[0] = 0;                     // a scene's first frame
    update_fps_overlay(1);
    for (int i = 0; i < 76800; ++i) ASSERT_EQ(pixels[i], 0);
    scene_depth[0] = 16;
    update_fps_overlay(2);                  // only exactly 1 shows it
    for (int i = 0; i < 76800; ++i) ASSERT_EQ(pixels[i], 0);
}

TEST_F(fps_overlay, prints_negative_numbers_with_a_minus_sign)
{
    fps_value = -7;
    fps_last_time = 0;
    clock_set_manual(10);
    update_fps_overlay(1);
    EXPECT_STREQ(fps_text, "FPS = -7");
}

}  // namespace
