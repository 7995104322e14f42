// Glow canvas and particle field: blob placement, clipping and saturation,
// the erase that leaves the canvas empty, projection with the saturating
// conversion, respawns from rand(), and the 16 ms step timer.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>

#include "effects/effect_fixtures.h"

namespace {

// Reads the glow canvas with the frame's layout, row * screen_height + column, so rows run to 319
// and columns to 239 as in the edge cases below.
uint8_t canvas_at(int row, int column) { return glow_canvas[buffer_index(row, column)]; }

class GlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        build_effect_tables();
        // The canvas is shared by every test, so it is zeroed here; the erase checks compare
        // against an all-zero canvas and would fail on bytes left by an earlier test.
        std::fill(std::begin(glow_canvas), std::end(glow_canvas), uint8_t{0});
        // Every particle parked at the far plane (blob scale 0) and still.
        for (int p = 0; p < particle_count; ++p) {
            particle_x[p] = 100.0f;
            particle_y[p] = -50.0f;
            particle_z[p] = static_cast<float>(particle_far);
            particle_speed[p] = 0.0f;
        }
        // Palette 32 is restored from its backup so a change made by another test cannot leak in;
        // entry 0, the colour drawn where the canvas byte is 0, is set to 0x0842 so the field
        // tests can recognise bare canvas.
        std::copy(std::begin(palette_backup[32]), std::end(palette_backup[32]), palette_bank[32]);
        palette_bank[32][0] = 0x0842;
    }
};

TEST_F(GlowTest, ScaleOneBlobCoversThirtyTwoSquareBytesOneTexelEach)
{
    // Scale 1 centred on (100, 60) places the 32 x 32 blob from row 100 - 16 = 84 and column 60 -
    // 16 = 44; on a zeroed canvas each byte then equals one blob texel.
    blob_add(100, 60, 1.0f);
    int wrong = 0;
    for (int r = 0; r < screen_width; ++r) {
        for (int c = 0; c < screen_height; ++c) {
            const int i = r - 84, j = c - 44;
            const bool inside = i >= 0 && i < 32 && j >= 0 && j < 32;
            wrong += canvas_at(r, c) != (inside ? light_blob[32 * i + j] : 0);
        }
    }
    EXPECT_EQ(wrong, 0);
    // Erasing with the same arguments must remove exactly what the add wrote.
    blob_erase(100, 60, 1.0f);
    EXPECT_TRUE(all_zero(glow_canvas));
}

TEST_F(GlowTest, OverlappingBlobsAddAndSaturate)
{
    blob_add(100, 60, 1.0f);
    blob_add(100, 60, 1.0f);
    // Two full bytes clamp at 255 rather than wrapping round to 254.
    EXPECT_EQ(canvas_at(100, 60), 255);                                  // 255 + 255
    EXPECT_EQ(canvas_at(84, 44), std::min(255, 2 * light_blob[0]));       // corner 2 + 2
    EXPECT_EQ(canvas_at(100, 44), std::min(255, 2 * light_blob[32 * 16])); // edge 8 + 8
    EXPECT_EQ(canvas_at(100, 52), std::min(255, 2 * light_blob[32 * 16 + 8]));  // 128 + 128
}

TEST_F(GlowTest, BlobsAreCutAtTheCanvasEdges)
{
    // Centred on row 5: blob rows 11..31 land on canvas rows 0..20.
    blob_add(5, 100, 1.0f);
    // Row 5 - 16 = -11 is the blob's first row, so canvas row i holds blob row i + 11.
    for (int i = 0; i <= 20; ++i)
        for (int j = 0; j < 32; ++j) ASSERT_EQ(canvas_at(i, 84 + j), light_blob[32 * (i + 11) + j]) << i << "," << j;
    // Canvas row 21 would be blob row 32, one past the blob.
    EXPECT_EQ(canvas_at(21, 100), 0);
    blob_erase(5, 100, 1.0f);
    EXPECT_TRUE(all_zero(glow_canvas));

    // Past the last row and column: only the part on the canvas is written.
    blob_add(315, 236, 1.0f);
    // The blob starts at (299, 220), so canvas (319, 239) holds blob row 20, column 19, and
    // nothing is written past the last row or column.
    EXPECT_EQ(canvas_at(319, 239), light_blob[32 * 20 + 19]);
    EXPECT_EQ(canvas_at(299, 220), light_blob[0]);
    blob_erase(315, 236, 1.0f);
    EXPECT_TRUE(all_zero(glow_canvas));
}

TEST_F(GlowTest, DegenerateBlobsWriteNothingOrStayOnTheCanvas)
{
    // Zero, negative, NaN, tiny, huge and infinite scales, and positions far off the canvas: each
    // add must write nothing, or only what the matching erase clears again.
    const struct { int32_t x, y; float s; } cases[] = {
        {160, 120, 0.0f}, {160, 120, -0.5f}, {160, 120, NAN}, {INT_MAX, 0, 0.6667f}, {INT_MIN, INT_MIN, 1.0f},
        {-40, 120, 1.0f}, {160, 300, 1.0f}, {160, 120, 1e30f}, {160, 120, INFINITY}, {0, 0, 1e-30f},
        {INT_MAX, INT_MAX, 1e6f},
    };
    for (const auto& tc : cases) {
        blob_add(tc.x, tc.y, tc.s);
        blob_erase(tc.x, tc.y, tc.s);
        EXPECT_TRUE(all_zero(glow_canvas)) << tc.x << "," << tc.y << " scale " << tc.s;
    }
    // A zero scale on its own must leave the canvas untouched, not merely be undone by the erase.
    blob_add(160, 120, 0.0f);
    EXPECT_TRUE(all_zero(glow_canvas));
}

TEST_F(GlowTest, FieldDrawsEveryPixelAndLeavesTheCanvasEmpty)
{
    particle_x[7] = 0.0f;
    particle_y[7] = 0.0f;
    particle_z[7] = 1024.0f;   // row 160, column 120, scale 0.5
    // Equal times mean no step, so particle 7 is drawn at the depth set above.
    scene_time = 0;
    last_step_time = 0;
    frame f = blank_frame();
    particle_field_draw(f.data());
    // The field erases its blobs after drawing, so nothing stays on the canvas for the next frame.
    EXPECT_TRUE(all_zero(glow_canvas));
    EXPECT_EQ(particle_row[7], 160);
    EXPECT_EQ(particle_col[7], 120);
    EXPECT_EQ(particle_size[7], 0.5f);
    // Scale 0.5 covers 16 x 16 from (152, 112), stepping two blob texels a byte.
    EXPECT_EQ(f[buffer_index(160, 120)], palette_bank[32][light_blob[32 * 16 + 16]]);
    EXPECT_EQ(f[buffer_index(152, 112)], palette_bank[32][light_blob[0]]);
    // Two rows and one column into the blob at a step of two texels per byte lands on blob row 4,
    // column 2.
    EXPECT_EQ(f[buffer_index(154, 113)], palette_bank[32][light_blob[32 * 4 + 2]]);
    // Row 151 is one above the blob's first row 152, so its canvas byte is 0 and palette entry 0
    // shows.
    EXPECT_EQ(f[buffer_index(151, 120)], 0x0842);
    EXPECT_EQ(f[buffer_index(0, 0)], 0x0842);
    // Every pixel of the frame is written, glow or not.
    EXPECT_EQ(std::count(f.begin(), f.end(), untouched), 0);
}

TEST_F(GlowTest, StepsOnlyWhenMoreThan15MsHavePassed)
{
    // A speed of 10 makes a step show as z falling by exactly 10.
    for (int p = 0; p < particle_count; ++p) particle_speed[p] = 10.0f;
    frame f = blank_frame();
    // (scene time, last step before, steps): the unsigned difference also
    // fires at once after the scene clock restarted below the last step.
    const struct { int32_t time, last; bool steps; } cases[] = {
        {15, 0, false}, {16, 0, true}, {1000, 990, false}, {0, 0, false}, {0, 5000, true}, {3, 40000, true},
    };
    for (const auto& tc : cases) {
        const float z_before = particle_z[0];
        scene_time = tc.time;
        last_step_time = tc.last;
        particle_field_draw(f.data());
        EXPECT_EQ(particle_z[0], tc.steps ? z_before - 10.0f : z_before) << tc.time << " after " << tc.last;
        // The step time moves to the scene time only when a step happens.
        EXPECT_EQ(last_step_time, tc.steps ? tc.time : tc.last);
    }
}

TEST_F(GlowTest, NearParticlesAreDrawnOnceMoreThenRespawnFromRand)
{
    particle_x[3] = 40.0f;
    particle_y[3] = -20.0f;
    particle_z[3] = -2048.0f;   // mirrored through the centre, scale 1.0
    particle_speed[3] = 99.0f;
    // The three draws the respawn should consume are taken first, then the seed is reset so the
    // field draws the same values.
    std::srand(12345);
    const int rx = std::rand(), ry = std::rand(), rs = std::rand(), after = std::rand();
    std::srand(12345);
    scene_time = 100;
    last_step_time = 0;   // this call also steps
    frame f = blank_frame();
    particle_field_draw(f.data());

    // The row is 160 + x * 256 / z; the column's 2.5 gives 122, so the fraction is dropped.
    EXPECT_EQ(particle_row[3], 160 - 5);   // 40 * 256 / -2048 = -5
    EXPECT_EQ(particle_col[3], 120 + 2);   // -20 * 256 / -2048 = 2.5
    EXPECT_EQ(particle_size[3], 1.0f);
    // The new x lies in -2048..2047.
    EXPECT_EQ(particle_x[3], static_cast<float>(rx % 4096 - 2048));
    EXPECT_EQ(particle_y[3], static_cast<float>(ry % 4096 - 2048));
    // The new speed lies between 8 and 8 + 65535 / 256.
    const float speed = static_cast<float>(static_cast<double>(rs % 65536) / 256.0 + 8.0);
    EXPECT_EQ(particle_speed[3], speed);
    // The new depth is 4096 less one step of the new speed.
    EXPECT_EQ(particle_z[3], 4096.0f - speed);
    EXPECT_EQ(std::rand(), after);   // three draws, no more
}

TEST_F(GlowTest, DepthZeroProjectsThroughTheSaturatingConversion)
{
    particle_x[0] = 100.0f;
    particle_y[0] = 0.0f;
    particle_z[0] = 0.0f;
    particle_x[1] = -3.0f;
    particle_y[1] = 5.0f;
    particle_z[1] = 0.0f;
    scene_time = 0;
    last_step_time = 0;
    frame f = blank_frame();
    particle_field_draw(f.data());
    EXPECT_EQ(particle_row[0], INT_MAX);   // +inf
    EXPECT_EQ(particle_col[0], 0);         // 0/0
    // -3 / 0 is -inf, clamped to INT_MIN; 5 / 0 is +inf, clamped to INT_MAX.
    EXPECT_EQ(particle_row[1], INT_MIN);
    EXPECT_EQ(particle_col[1], INT_MAX);
    // Blobs at these clamped positions leave nothing on the canvas.
    EXPECT_TRUE(all_zero(glow_canvas));
}

}  // namespace
