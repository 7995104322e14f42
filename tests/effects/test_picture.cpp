// Picture copy and side bars: the stretch's source rows at the shifts the
// show uses, and the bars' rows for small, closing and meeting widths.
#include <gtest/gtest.h>

#include <algorithm>

#include "effects/effect_fixtures.h"

namespace {

bool row_equals_picture_row(const frame& f, int row, int picture_row)
{
    return std::equal(f.begin() + row * screen_height, f.begin() + (row + 1) * screen_height,
                      background_picture + picture_row * screen_height);
}

bool row_is(const frame& f, int row, pixel16 value)
{
    return std::all_of(f.begin() + row * screen_height, f.begin() + (row + 1) * screen_height,
                       [value](pixel16 p) { return p == value; });
}

TEST(PictureDrawStretched, EveryBufferRowShowsPictureRowShiftedDown)
{
    // 0 is a plain copy, 1 doubles the left half, 9 and 31 spread row 0;
    // shifts past the range are held at its ends.
    const struct { int32_t shift; int32_t effective; } cases[] = {
        {0, 0}, {1, 1}, {4, 4}, {9, 9}, {31, 31}, {-3, 0}, {32, 31}, {1000, 31},
    };
    for (const auto& tc : cases) {
        frame f = blank_frame();
        picture_draw_stretched(f.data(), tc.shift);
        int wrong = 0;
        for (int i = 0; i < screen_width; ++i) wrong += !row_equals_picture_row(f, i, i >> tc.effective);
        EXPECT_EQ(wrong, 0) << "shift " << tc.shift;
    }
}

TEST(PictureDrawStretched, ShiftZeroIsThePictureAndLargeShiftsAgree)
{
    frame plain = blank_frame();
    picture_draw_stretched(plain.data(), 0);
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), background_picture));

    frame nine = blank_frame();
    frame thirty_one = blank_frame();
    picture_draw_stretched(nine.data(), 9);
    picture_draw_stretched(thirty_one.data(), 31);
    EXPECT_EQ(nine, thirty_one);
}

TEST(LetterboxDraw, BlackensTheOuterRowsOnly)
{
    const pixel16 drawn = 0x5554;
    const struct { int32_t n; int32_t bar_rows; } cases[] = {
        {-7, 0}, {0, 0}, {1, 1}, {80, 80}, {154, 154}, {160, 160}, {200, 160}, {100000, 160},
    };
    for (const auto& tc : cases) {
        frame f = blank_frame(drawn);
        letterbox_draw(f.data(), tc.n);
        int wrong = 0;
        for (int r = 0; r < screen_width; ++r) {
            const bool in_bar = r < tc.bar_rows || r >= screen_width - tc.bar_rows;
            wrong += !row_is(f, r, in_bar ? 0 : drawn);
        }
        EXPECT_EQ(wrong, 0) << "n " << tc.n;
    }
}

}  // namespace
