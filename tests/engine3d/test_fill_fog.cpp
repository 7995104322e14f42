// Fog fills: near and far colours around the fog threshold and the depth
// bytes stored into the water ripple's second height map.
#include <gtest/gtest.h>

#include <algorithm>

#include "effects/effects.h"
#include "engine3d/render_fixtures.h"

namespace {

constexpr pixel16 near_colour = 0x1110;
constexpr pixel16 far_colour = 0x2220;
constexpr uint8_t no_byte = 0xee;   // what the map held before

class FillFog : public ::testing::Test {
protected:
    void SetUp() override
    {
        build_render_tables();
        std::fill(std::begin(near_row), std::end(near_row), untouched);
        std::fill(std::begin(far_row), std::end(far_row), untouched);
        // Only entry 9 of each row is a real colour, matching the flat_shade 9 of fog_span, so a
        // read of any other index would show as untouched.
        near_row[9] = near_colour;
        far_row[9] = far_colour;
        // Filling map b with no_byte shows exactly which cells a fill stored a byte into.
        std::fill(std::begin(ripple_map_b), std::end(ripple_map_b), no_byte);
        clear_zbuffer();
    }
    palette_row near_row, far_row;
    frame dst = blank_frame();
};

// Four pixels on buffer row 71, columns 20..23, all at depth z.
face3d fog_span(int32_t z)
{
    // Projected row 70 lands on buffer row 71, which is why the span's pixels are checked there.
    face3d face = single_row_span(70, 20, 24, z);
    face.flat_shade = 9;
    return face;
}

TEST_F(FillFog, ColoursAndBytesAroundTheBand)
{
    // The stored bytes are the depth's low eight bits: 129999 = 507 * 256 + 207 gives 0xcf, and -5
    // gives 0xfb. The plain fill picks the far colour and stores a byte only for 128000 < z <
    // 130000. At 130000 it picks the far colour without a byte, while the depth-tested fill stores
    // 0xd0 there.
    const struct {
        int32_t z;
        pixel16 plain_colour;
        int32_t plain_byte;   // -1: none stored
        pixel16 z_colour;
        int32_t z_byte;
    } cases[] = {
        {128000, near_colour, -1, near_colour, -1},
        {128001, far_colour, 0x01, far_colour, 0x01},
        {129999, far_colour, 0xcf, far_colour, 0xcf},
        {130000, far_colour, -1, far_colour, 0xd0},
        {-5, near_colour, -1, far_colour, 0xfb},   // negative: near when signed, deep when unsigned
        {1000, near_colour, -1, near_colour, -1},
    };
    for (const auto& c : cases) {
        for (bool z : {false, true}) {
            // SetUp runs again so each fill starts from a fresh map b and an empty z-buffer.
            SetUp();
            dst = blank_frame();
            if (z) fill_triangle_flat_fog_z(fog_span(c.z), dst.data(), near_row, far_row);
            else fill_triangle_flat_fog(fog_span(c.z), dst.data(), near_row, far_row);
            int32_t byte = z ? c.z_byte : c.plain_byte;
            for (int32_t y = 20; y < 24; ++y) {
                EXPECT_EQ(dst[at(71, y)], z ? c.z_colour : c.plain_colour) << c.z << (z ? " z" : " plain");
                EXPECT_EQ(ripple_map_b[at(71, y)], byte < 0 ? no_byte : byte) << c.z << (z ? " z" : " plain");
            }
            EXPECT_EQ(written_count(dst), 4);
            // Counting no_byte over all of map b shows that no byte went outside the four span
            // cells.
            EXPECT_EQ(std::count(std::begin(ripple_map_b), std::end(ripple_map_b), no_byte), buffer_pixels - (byte < 0 ? 0 : 4));
        }
    }
}

TEST_F(FillFog, LostDepthTestStoresNoByte)
{
    // 128500 is nearer than the span's 129000, so the depth test fails at every pixel. The fill
    // must then write neither the pixel nor the map byte, even though 129000 lies inside the band.
    for (int32_t y = 20; y < 24; ++y) zbuffer[at(71, y)] = 128500;
    fill_triangle_flat_fog_z(fog_span(129000), dst.data(), near_row, far_row);
    EXPECT_EQ(written_count(dst), 0);
    EXPECT_EQ(ripple_map_b[at(71, 21)], no_byte);
}

TEST_F(FillFog, SameRowsDrawLikeTheFlatFill)
{
    face3d face = place_triangle({30, 10, 0, 128500}, {60, 90, 0, 129500}, {90, 40, 0, 127000});
    face.flat_shade = 9;
    frame flat = blank_frame();
    fill_triangle_flat(face, flat.data(), near_row);
    // Passing near_row as both colour rows makes the fog fill's colour independent of depth, so
    // its frame must match the flat fill pixel for pixel. The corner depths 127000 .. 129500 put
    // some pixels in the band, where bytes are stored.
    fill_triangle_flat_fog(face, dst.data(), near_row, near_row);
    EXPECT_EQ(dst, flat);
    EXPECT_GT(std::count_if(std::begin(ripple_map_b), std::end(ripple_map_b), [](uint8_t b) { return b != no_byte; }), 0);
}

}  // namespace
