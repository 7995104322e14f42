// Render buffers and presentation: where buffer elements land on the
// landscape screen, the colour conversion, the 8-bit path, re-allocation.
#include <gtest/gtest.h>

#include <cstring>

#include "sdl_screen.h"

namespace {

class presentation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(open_dummy_screen(), nullptr);
        reset_render_buffers(16);
    }
};

// The buffer is 320 rows of 240 columns, with row r, column c stored at r * 240 + c, and the
// presented screen turns it a quarter: screen x is the buffer row and screen y is 239 minus the
// buffer column.
TEST_F(presentation, buffer_corners_land_on_the_rotated_screen)
{
    // Distinct values at the corners catch a flipped or transposed axis.
    pixel16* p = frame_pixels[0];
    p[0] = 0x0802;           // row 0, column 0
    p[239] = 0x1004;         // row 0, column 239
    p[319 * 240] = 0x2008;   // row 319, column 0
    p[319 * 240 + 239] = 0x4010;
    p[1] = 0x0040;           // row 0, column 1: one screen row up
    p[240] = 0x0080;         // row 1, column 0: one screen column right
    present_frame(&render_targets[0]);

    // Each value also goes through the colour conversion, so 0x0802 keeps 0x0800 and takes bits 1
    // to 5 shifted down as 0x01, giving 0x0801. The centre pixel stays 0 because the fixture's
    // reset zeroed the buffer.
    struct { int x, y; uint16_t rgb565; } cases[] = {
        {0, 239, 0x0801},  {0, 0, 0x1002},   {319, 239, 0x2004},
        {319, 0, 0x4008},  {0, 238, 0x0040}, {1, 239, 0x0080},
        {160, 120, 0x0000},
    };
    for (auto c : cases) EXPECT_EQ(screen_pixel(c.x, c.y), c.rgb565) << c.x << "," << c.y;
}

// The loading colour works the same way: 0x80a0 keeps 0x80a0 under 0xffe0, and bits 1 to 5 give
// 0x10, so the result is 0x80b0.
TEST_F(presentation, converts_pixel16_to_rgb565)
{
    struct { pixel16 in; uint16_t out; } cases[] = {
        {0xfffe, 0xffff},  // white
        {0x80a0, 0x80b0},  // the loading colour
        {0x003e, 0x003f},  // pure blue: its top bit lands on green's lowest
        {0xf800, 0xf800},  // pure red
        {0x07c0, 0x07c0},  // pure green
        {0x0001, 0x0000},  // the spare bit is dropped
    };
    for (auto c : cases) {
        // The whole of buffer 1 is filled, so two far-apart screen points are enough to check the
        // colour. This also presents the second target instead of the first.
        fill_buffer16(frame_pixels[1], c.in);
        present_frame(&render_targets[1]);
        EXPECT_EQ(screen_pixel(17, 33), c.out) << std::hex << c.in;
        EXPECT_EQ(screen_pixel(318, 1), c.out) << std::hex << c.in;
    }
}

TEST_F(presentation, every_screen_pixel_is_written)
{
    // The pattern keeps the low bit clear and changes from pixel to pixel, so a skipped or
    // misplaced pixel shows up.
    for (int i = 0; i < buffer_pixels; ++i) frame_pixels[0][i] = static_cast<pixel16>((i * 2 + 2) & 0xfffe);
    present_frame(&render_targets[0]);
    for (int x = 0; x < 320; ++x)
        for (int y = 0; y < 240; ++y) {
            // This is the mapping run backwards: screen (x, y) reads buffer row x, column 239 - y.
            const pixel16 p = frame_pixels[0][x * 240 + (239 - y)];
            ASSERT_EQ(screen_pixel(x, y), (p & 0xffe0) | ((p >> 1) & 0x1f)) << x << "," << y;
        }
}

TEST_F(presentation, other_depths_go_through_the_empty_screen_palette)
{
    fill_buffer16(frame_pixels[0], 0xfffe);
    // The test presents a copy, so render_targets[0] keeps depth 16 for later tests.
    render_target eight_bit = render_targets[0];
    eight_bit.depth = 8;
    present_frame(&eight_bit);
    for (int x = 0; x < 320; x += 7)
        for (int y = 0; y < 240; y += 5) ASSERT_EQ(screen_pixel(x, y), 0) << x << "," << y;
}

TEST_F(presentation, screen_palette_maps_bytes_in_portrait_order)
{
    int32_t values[256];
    for (int i = 0; i < 256; ++i) values[i] = 0;
    values[1] = 0x003e;    // blue 31: RGB565 keeps green's lowest bit 0
    values[2] = 0xf800;
    build_screen_palette(values);
    // At depth 8 the same buffer holds one byte per pixel, so only buffer_pixels bytes are
    // cleared.
    auto* bytes = static_cast<uint8_t*>(render_targets[0].pixels);
    std::memset(bytes, 0, buffer_pixels);
    bytes[0] = 1;          // row 0, column 0
    bytes[240 + 5] = 2;    // row 1, column 5
    blit_rotated(bytes, 8, screen_surface);
    EXPECT_EQ(screen_pixel(0, 239), 0x001f);
    EXPECT_EQ(screen_pixel(1, 234), 0xf800);
    // Byte 240 is row 1, column 0. It is still 0 and maps through palette entry 0, which was left
    // at 0.
    EXPECT_EQ(screen_pixel(1, 239), 0x0000);
    // The palette is cleared again so the depth-8 test still finds it empty, whatever order the
    // tests run in.
    std::memset(screen_palette, 0, sizeof screen_palette);
}

// This test has no fixture. The buffers are filled with a non-zero colour and then reset again, so
// any stale byte would fail the byte-by-byte check below.
TEST(render_buffers, reallocation_gives_fresh_zeroed_buffers_and_targets)
{
    reset_render_buffers(16);
    fill_buffer16(frame_pixels[0], 0x80a0);
    fill_buffer16(frame_pixels[1], 0x80a0);
    reset_render_buffers(16);
    for (int b = 0; b < 2; ++b) {
        // The three views of each buffer must point to one block: frame_pixels, the target's
        // pixels, and render_buffers.
        EXPECT_EQ(frame_pixels[b], render_targets[b].pixels);
        EXPECT_EQ(render_targets[b].pixels, render_buffers[b]);
        EXPECT_EQ(render_targets[b].depth, 16);
        EXPECT_EQ(render_targets[b].width, 320);
        EXPECT_EQ(render_targets[b].height, 240);
        EXPECT_EQ(render_targets[b].reserved0, 0);
        EXPECT_EQ(render_targets[b].reserved1, 0);
        const auto* bytes = static_cast<const uint8_t*>(render_buffers[b]);
        for (int i = 0; i < render_buffer_bytes; ++i) ASSERT_EQ(bytes[i], 0) << "buffer " << b << " byte " << i;
    }
    EXPECT_EQ(render_buffers_allocated, 1);
    EXPECT_EQ(render_depth, 16);
}

TEST(render_buffers, widen_u16_table_zero_extends)
{
    // The values 0x8000 and 0xffff would come out negative if they were sign-extended. The table
    // comes back on the heap and is released with std::free.
    const uint16_t values[3] = {0, 0x8000, 0xffff};
    int32_t* wide = widen_u16_table(3, values);
    EXPECT_EQ(wide[0], 0);
    EXPECT_EQ(wide[1], 0x8000);
    EXPECT_EQ(wide[2], 0xffff);
    std::free(wide);
}

}  // namespace
