// Zoomed sprite and wobbled logo: the sprite's texel walk at scales 1 and
// 1/2, nothing drawn at the smallest scales, the window kept; the logo's
// displacements at known phases and its two reveal masks.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/effect_fixtures.h"

namespace {

constexpr int sprite_row = 96, sprite_column = 108;
constexpr int logo_row = 64, logo_column = 78;

// What the sprite window shows when window (i, j) reads sprite texel
// (row_of(i), texel_of(j)), texel 0 leaving the buffer alone.
template <typename RowOf, typename TexelOf>
frame expected_sprite(RowOf row_of, TexelOf texel_of)
{
    frame f = blank_frame();
    for (int i = 0; i < 128; ++i)
        for (int j = 0; j < 32; ++j) {
            const pixel16 t = zoom_sprite[row_of(i) * 32 + texel_of(j)];
            if (t != 0) f[buffer_index(sprite_row + i, sprite_column + j)] = t;
        }
    return f;
}

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        build_effect_tables();
        std::fill(std::begin(intro_row_mask), std::end(intro_row_mask), uint8_t{1});
        std::fill(std::begin(intro_column_mask), std::end(intro_column_mask), uint8_t{1});
    }
    void TearDown() override { build_remap_and_wave_tables(); }
};

TEST_F(SpriteTest, ScaleOneCopiesAndScaleHalfSkipsEverySecondTexel)
{
    frame one = blank_frame();
    sprite_draw_zoomed(one.data(), sprite_row, sprite_column, 1.0f);
    EXPECT_EQ(one, expected_sprite([](int i) { return i; }, [](int j) { return j; }));

    // Starts -64 and -16, step 2: window (64, 16) shows texel (64, 16); the
    // picture fills window rows 32..95 and columns 8..23, the rest reads the
    // transparent border.
    frame half = blank_frame();
    sprite_draw_zoomed(half.data(), sprite_row, sprite_column, 0.5f);
    EXPECT_EQ(half, expected_sprite([](int i) { return std::clamp(2 * i - 64, 0, 127); },
                                    [](int j) { return std::clamp(2 * j - 16, 0, 31); }));
}

TEST_F(SpriteTest, TinyAndInvalidScalesDrawNothing)
{
    for (float s : {0.0f, 1.0f / 1024.0f, 1.0f / 513.0f, -1.0f, NAN, -INFINITY}) {
        frame f = blank_frame();
        sprite_draw_zoomed(f.data(), sprite_row, sprite_column, s);
        EXPECT_EQ(f, blank_frame()) << "scale " << s;
    }
}

TEST_F(SpriteTest, AnyScaleStaysInsideItsWindow)
{
    for (float s : {1.0f / 512.0f, 0.01f, 0.999f, 1.5f, 40.0f, 1e30f, INFINITY}) {
        frame f = blank_frame();
        sprite_draw_zoomed(f.data(), sprite_row, sprite_column, s);
        int outside = 0;
        for (int r = 0; r < screen_width; ++r)
            for (int c = 0; c < screen_height; ++c) {
                const bool in_window = r >= sprite_row && r < sprite_row + 128 && c >= sprite_column && c < sprite_column + 32;
                outside += !in_window && f[buffer_index(r, c)] != untouched;
            }
        EXPECT_EQ(outside, 0) << "scale " << s;
    }
}

// The logo as drawn at phases (pa, pb), from the remaps and wave tables.
frame expected_logo(int pa, int pb)
{
    frame f = blank_frame();
    for (int i = 0; i < 192; ++i) {
        if (intro_column_mask[i] == 0) continue;
        for (int j = 0; j < 92; ++j) {
            if (intro_row_mask[j] == 0) continue;
            const int picture_row = row_remap[i + 32 + wave_table_a[pa + 60 + j]];
            const int picture_texel = column_remap[j + 18 + wave_table_b[pb + 64 + i]];
            const pixel16 t = wobble_image[picture_row * 84 + picture_texel];
            if (t != 0) f[buffer_index(logo_row + i, logo_column - 4 + j)] = t;
        }
    }
    return f;
}

frame draw_logo_at(int32_t time)
{
    scene_time = time;
    frame f = blank_frame();
    image_draw_wobbled(f.data(), logo_row, logo_column);
    return f;
}

TEST_F(SpriteTest, LogoDisplacementsFollowTheirPhases)
{
    // 1200 ms is 75 phase steps: the row displacements are back at phase 0,
    // the texel displacements have moved on by 75.
    const struct { int32_t time; int pa, pb; } cases[] = {{0, 0, 0}, {15, 0, 0}, {16, 1, 1}, {1200, 0, 75}, {8831, 26, 51}};
    for (const auto& tc : cases) EXPECT_EQ(draw_logo_at(tc.time), expected_logo(tc.pa, tc.pb)) << "t " << tc.time;
}

TEST_F(SpriteTest, RevealMasksGateLinesAndColumns)
{
    std::fill(std::begin(intro_row_mask), std::end(intro_row_mask), uint8_t{0});
    EXPECT_EQ(draw_logo_at(500), blank_frame());   // the row mask as built

    std::fill(std::begin(intro_row_mask), std::end(intro_row_mask), uint8_t{1});
    intro_row_mask[40] = 0;
    intro_column_mask[100] = 0;
    const frame f = draw_logo_at(500);
    EXPECT_EQ(f, expected_logo((500 >> 4) % 75, (500 >> 4) % 100));
    for (int j = 0; j < 92; ++j) EXPECT_EQ(f[buffer_index(logo_row + 100, logo_column - 4 + j)], untouched);
    for (int i = 0; i < 192; ++i) EXPECT_EQ(f[buffer_index(logo_row + i, logo_column - 4 + 40)], untouched);
}

TEST_F(SpriteTest, LogoNeedsVisibleTexelsToShow)
{
    if (all_zero(wobble_image)) GTEST_SKIP() << "the title logo is still blank";
    const frame f = draw_logo_at(0);
    EXPECT_NE(f, blank_frame());
    // Only the logo's window is touched.
    int outside = 0;
    for (int r = 0; r < screen_width; ++r)
        for (int c = 0; c < screen_height; ++c) {
            const bool in_window = r >= logo_row && r < logo_row + 192 && c >= logo_column - 4 && c < logo_column + 88;
            outside += !in_window && f[buffer_index(r, c)] != untouched;
        }
    EXPECT_EQ(outside, 0);
}

}  // namespace
