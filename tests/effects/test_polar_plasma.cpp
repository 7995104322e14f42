// Polar plasma tunnel: four-fold symmetry, which palette a pixel takes by
// its distance, the phases at t = 0 and t = 1000, and scene times past the
// sine tables' reach.
#include <gtest/gtest.h>

#include <climits>

#include "effects/effect_fixtures.h"

namespace {

// A second probe palette, apart from the first, whose low half marks reads
// that must not happen.
constexpr pixel16 forbidden = 0x0003;
std::array<pixel16, 256> upper_probe_palette()
{
    std::array<pixel16, 256> p{};
    for (int k = 0; k < 256; ++k) p[k] = k < 128 ? forbidden : static_cast<pixel16>(0x8000 + 2 * k);
    return p;
}

// The colour of quadrant pixel (r, c) for given phases, from the tables.
pixel16 reference_colour(int r, int c, uint32_t q, uint32_t p1, uint32_t p2, const pixel16* pa, const pixel16* pb)
{
    const tunnel_entry e = tunnel_table[r * 240 + c];
    const uint32_t d = e.inv_dist, a = e.angle;
    const uint32_t threshold = (d >> 1) + 128;
    if (d < 256) {
        const uint32_t A = a + p2, D = d + p1;
        const uint32_t index = (sine_t1[D] + sine_t2[A + (q & 255)] + sine_t3[D + A] + sine_t1[D + sine_t1[A]]) & 255;
        if (index >= threshold) return pb[index];
    }
    const int v = static_cast<int>(d + sine_u1[a + sine_u2[a + (q & 127)]]) - static_cast<int>(sine_t3[q]);
    return pa[std::clamp(v, 0, 255)];
}

class PolarTest : public ::testing::Test {
protected:
    void SetUp() override { build_effect_tables(); }

    frame draw_at(int32_t time)
    {
        scene_time = time;
        frame f = blank_frame();
        polar_plasma_draw(f.data(), pa.data(), pb.data());
        return f;
    }

    std::array<pixel16, 256> pa = probe_palette();
    std::array<pixel16, 256> pb = upper_probe_palette();
};

TEST_F(PolarTest, QuadrantMatchesThePhasesAtKnownTimes)
{
    // t = 0: q 0, p1 0, p2 0; t = 1000: q 31, p1 125, p2 (int)(sin(0.48828125) * 96) = 45.
    const struct { int32_t time; uint32_t q, p1, p2; } cases[] = {{0, 0, 0, 0}, {1000, 31, 125, 45}};
    EXPECT_EQ(sine_t3[0], 128u);
    for (const auto& tc : cases) {
        const frame f = draw_at(tc.time);
        int wrong = 0;
        for (int r = 0; r < 160; ++r)
            for (int c = 0; c < 120; ++c)
                wrong += f[buffer_index(r, c)] != reference_colour(r, c, tc.q, tc.p1, tc.p2, pa.data(), pb.data());
        EXPECT_EQ(wrong, 0) << "t " << tc.time;
    }
}

TEST_F(PolarTest, FourMirrorImagesAgreeAndEveryPixelIsWritten)
{
    for (int32_t time : {0, 1000, 13337, 26624}) {
        const frame f = draw_at(time);
        int asymmetric = 0;
        for (int r = 0; r < 160; ++r) {
            for (int c = 0; c < 120; ++c) {
                const pixel16 p = f[buffer_index(r, c)];
                asymmetric += p != f[buffer_index(r, 239 - c)];
                asymmetric += p != f[buffer_index(319 - r, c)];
                asymmetric += p != f[buffer_index(319 - r, 239 - c)];
            }
        }
        EXPECT_EQ(asymmetric, 0) << "t " << time;
        EXPECT_EQ(std::count(f.begin(), f.end(), untouched), 0);
    }
}

TEST_F(PolarTest, DistanceDecidesThePalette)
{
    for (int32_t time : {0, 700, 5000, 20000}) {
        const frame f = draw_at(time);
        int misplaced = 0;
        for (int r = 0; r < 160; ++r) {
            for (int c = 0; c < 120; ++c) {
                const uint32_t d = tunnel_table[r * 240 + c].inv_dist;
                const pixel16 p = f[buffer_index(r, c)];
                const bool from_a = std::find(pa.begin(), pa.end(), p) != pa.end();
                misplaced += p == forbidden;                      // palette_b below 128
                misplaced += d >= 256 && !from_a;                 // near the centre: palette_a
                misplaced += d >= 496 && p != pa[255];            // saturated depth colour
            }
        }
        EXPECT_EQ(misplaced, 0) << "t " << time;
    }
    // Far out, the plasma does break through somewhere.
    const frame f = draw_at(3000);
    EXPECT_TRUE(std::any_of(f.begin(), f.end(), [this](pixel16 p) { return std::find(pb.begin(), pb.end(), p) != pb.end(); }));
}

TEST_F(PolarTest, SameTimeGivesTheSameFrameAndPaletteChangesShowNextCall)
{
    EXPECT_EQ(draw_at(4321), draw_at(4321));
    const frame before = draw_at(4321);
    pa[255] = 0x7777;
    const frame after = draw_at(4321);
    EXPECT_EQ(after[buffer_index(159, 119)], 0x7777);
    EXPECT_NE(before, after);
}

TEST_F(PolarTest, TimesPastTheTablesStillDrawTheWholeBuffer)
{
    for (int32_t time : {65535, 65536, 100000, INT_MAX, -1, -70000, INT_MIN}) {
        const frame f = draw_at(time);
        EXPECT_EQ(std::count(f.begin(), f.end(), untouched), 0) << "t " << time;
    }
}

}  // namespace
