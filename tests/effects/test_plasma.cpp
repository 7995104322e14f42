// Sine plasmas: the index at known phases, the 7008 ms repeat, the overlay's
// phase offset, and what each variant does below and above its count.
#include <gtest/gtest.h>

#include "effects/effect_fixtures.h"

namespace {

// The plasma index of buffer pixel (r, c) at the given phase, from the tables.
int expected_index(int r, int c, int phase)
{
    // Sums three table entries and keeps the low 8 bits. At phase 0 the corner (0, 0) gives 288,
    // which wraps to 32.
    return static_cast<int>((sine_u1[r] + sine_t4[c] + sine_t6[r + c + phase]) & 0xff);
}

// Each test builds the tables and puts a known colour in palette_bank[16][0]. The capped plasma
// paints that colour where a pixel's index is not below the count. TearDown restores the entry
// from palette_backup so later tests see the original.
class PlasmaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        build_effect_tables();
        palette_bank[16][0] = fill_colour;
    }
    void TearDown() override { palette_bank[16][0] = palette_backup[16][0]; }

    static constexpr pixel16 fill_colour = 0x7bde;
    // Maps each index k to probe_colour(k), so a drawn pixel shows which index produced it.
    std::array<pixel16, 256> palette = probe_palette();
};

// The draw takes its phase from the global scene_time, so the time must be set before the call.
frame draw_full_at(int32_t time, const pixel16* palette)
{
    scene_time = time;
    frame f = blank_frame();
    plasma_draw_full(f.data(), palette);
    return f;
}

TEST_F(PlasmaTest, FullPlasmaMatchesTheIndexFormulaAtEveryPixel)
{
    // Phase 0 at 0..15 ms, 1 at 16 ms, 437 just before the wrap.
    const struct { int32_t time; int phase; } cases[] = {{0, 0}, {15, 0}, {16, 1}, {6992, 437}, {7008, 0}, {53247, 261}};
    // The phase is (time >> 4) % 438. For example, 6992 >> 4 is 437, 7008 >> 4 is 438 and wraps to
    // 0, and 53247 >> 4 is 3327, and 3327 % 438 is 261.
    for (const auto& tc : cases) {
        const frame f = draw_full_at(tc.time, palette.data());
        int wrong = 0;
        for (int r = 0; r < screen_width; ++r)
            for (int c = 0; c < screen_height; ++c)
                wrong += f[buffer_index(r, c)] != probe_colour(expected_index(r, c, tc.phase));
        EXPECT_EQ(wrong, 0) << "scene time " << tc.time;
    }
}

TEST_F(PlasmaTest, CornerIndexAtPhaseZeroIs32)
{
    EXPECT_EQ(draw_full_at(0, palette.data())[0], probe_colour(32));   // (64 + 96 + 128) & 0xff
    scene_time = 0;
    frame f = blank_frame();
    plasma_draw_capped(f.data(), palette.data(), 256);
    EXPECT_EQ(f[0], probe_colour(32));
}

TEST_F(PlasmaTest, PatternRepeatsEvery7008Ms)
{
    // 7008 ms is 438 steps of 16 ms, so the phase repeats exactly. 100 and 7108 both reach phase
    // 6.
    EXPECT_EQ(draw_full_at(0, palette.data()), draw_full_at(7008, palette.data()));
    EXPECT_EQ(draw_full_at(100, palette.data()), draw_full_at(7108, palette.data()));
    EXPECT_NE(draw_full_at(0, palette.data()), draw_full_at(16, palette.data()));
}

TEST_F(PlasmaTest, CountsAtAndAboveTheIndexRangeDrawTheWholePlasma)
{
    // An 8-bit index is always below any count of 256 or more, so no pixel takes the fill colour
    // and the overlay covers every pixel.
    for (uint32_t count : {256u, 1000u, 0xffffffffu}) {
        const frame full = draw_full_at(3000, palette.data());
        frame capped = blank_frame();
        plasma_draw_capped(capped.data(), palette.data(), count);
        EXPECT_EQ(capped, full) << "count " << count;

        // The overlay runs 53248 ms ahead: at scene time 0 its phase is 262.
        scene_time = 0;
        frame overlay = blank_frame();
        plasma_draw_overlay(overlay.data(), palette.data(), count);
        EXPECT_EQ(overlay, draw_full_at(53248, palette.data())) << "count " << count;
    }
}

TEST_F(PlasmaTest, CountZeroFillsOrKeepsEverything)
{
    scene_time = 500;
    frame capped = blank_frame();
    plasma_draw_capped(capped.data(), palette.data(), 0);
    // With count 0 every pixel falls back: the capped draw paints the fill colour everywhere, and
    // the overlay leaves the whole buffer as it was.
    EXPECT_EQ(capped, blank_frame(fill_colour));

    frame overlay = blank_frame();
    plasma_draw_overlay(overlay.data(), palette.data(), 0);
    EXPECT_EQ(overlay, blank_frame());
}

TEST_F(PlasmaTest, PartialCountSplitsPixelsByIndex)
{
    const uint32_t count = 100;
    const int32_t time = 2000;
    scene_time = time;
    frame capped = blank_frame();
    frame overlay = blank_frame();
    plasma_draw_capped(capped.data(), palette.data(), count);
    plasma_draw_overlay(overlay.data(), palette.data(), count);
    // At time 2000 the phase is 125. The overlay adds 0xd000 (53248 ms), giving 55248 >> 4 = 3453,
    // and 3453 % 438 is 387.
    const int phase = (time >> 4) % 438;
    const int overlay_phase = ((time + 0xd000) >> 4) % 438;
    int wrong = 0;
    for (int r = 0; r < screen_width; ++r) {
        for (int c = 0; c < screen_height; ++c) {
            const int k = buffer_index(r, c);
            const int index = expected_index(r, c, phase);
            const int overlay_index = expected_index(r, c, overlay_phase);
            // A pixel below the count shows its palette colour. Otherwise the capped draw shows
            // the fill colour and the overlay keeps the untouched value.
            wrong += capped[k] != (index < 100 ? probe_colour(index) : fill_colour);
            wrong += overlay[k] != (overlay_index < 100 ? probe_colour(overlay_index) : untouched);
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(PlasmaTest, PaletteChangesTakeEffectOnTheNextCall)
{
    scene_time = 0;
    frame f = blank_frame();
    plasma_draw_capped(f.data(), palette.data(), 0);
    // Both the bank entry and the palette change between calls. The corner's index of 32 passes a
    // count of 33 but not a count of 32, so each new value must show on the very next draw.
    palette_bank[16][0] = 0x0842;
    palette[32] = 0x1110;
    plasma_draw_capped(f.data(), palette.data(), 33);
    EXPECT_EQ(f[0], 0x1110);   // index 32 < 33
    plasma_draw_capped(f.data(), palette.data(), 32);
    EXPECT_EQ(f[0], 0x0842);
}

}  // namespace
