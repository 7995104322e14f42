// The numeric tables against the values they must hold: worked examples,
// the edge entries, and whole-table properties where a single wrong
// rounding or orientation would show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tables/tables.h"

namespace {

// One expected entry of a named table.
template <typename T>
struct entry_case {
    // Each case names the table to read, a label that appears only in the failure message, the
    // index, and the value expected there.
    const T* table;
    const char* name;
    int index;
    T expected;
};

// The array is taken by reference, so its length n is deduced. EXPECT_EQ lets every case run even
// after one fails.
template <typename T, std::size_t n>
void expect_entries(const entry_case<T> (&cases)[n])
{
    for (const entry_case<T>& c : cases) EXPECT_EQ(c.table[c.index], c.expected) << c.name << "[" << c.index << "]";
}

class NumericTables : public testing::Test {
protected:
    // The tables are global and are built once for the whole suite before any test reads them.
    static void SetUpTestSuite()
    {
        build_reciprocal_table();
        for (int j = 0; j < sine_entries; ++j) build_sine_t_entries(j);
        for (int j = 0; j < sine_entries; ++j) build_sine_u_entries(j);
        // The outer loop runs over 320 screen columns and the inner over 240 rows, matching the
        // index r * 240 + c read in the tunnel test.
        for (int r = 0; r < screen_width; ++r)
            for (int c = 0; c < screen_height; ++c) build_tunnel_entry(r, c);
        for (int k = 0; k < clamp_entries; ++k) build_clamp_entry(k);
        build_light_blob();
        build_remap_and_wave_tables();
        build_grey_ramp();
    }
};

TEST_F(NumericTables, ReciprocalsAtTheirWorkedValues)
{
    struct Case { int32_t d; int32_t expected; };
    // The entries are 65536 / d truncated toward zero. For example, 3 gives 21845.33, stored as
    // 21845; 2047 gives 32.02, stored as 32; and -2048 gives exactly -32. The case d = 0 holds
    // 65536, the same as d = 1.
    const Case cases[] = {
        {1, 65536}, {0, 65536}, {3, 21845}, {-3, -21845},
        {2047, 32}, {-2048, -32}, {-1, -65536}, {2, 32768},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recip_table[recip_centre + c.d], c.expected) << "d = " << c.d;
        EXPECT_EQ(recip(c.d), c.expected) << "d = " << c.d;
    }
    // The two ends of the table hold the entries for -2048 and 2047.
    EXPECT_EQ(recip_table[0], -32);
    EXPECT_EQ(recip_table[4095], 32);
}

TEST_F(NumericTables, ReciprocalsTruncateTowardZeroEverywhere)
{
    for (int32_t d = -2048; d <= 2047; ++d) {
        // Zero is skipped because its entry of 65536 times 0 would fail the bound. For d = 3 the
        // product is 21845 * 3 = 65535, which lies in (65533, 65536]. Negative d gives the same
        // positive product.
        if (d == 0) continue;
        const int64_t product = static_cast<int64_t>(recip(d)) * d;
        // Truncation toward zero: the product never passes 65536 and falls
        // short of it by less than |d|.
        ASSERT_LE(product, 65536) << "d = " << d;
        ASSERT_GT(product, 65536 - std::abs(d)) << "d = " << d;
    }
}

TEST_F(NumericTables, SineEntriesAtTheirWorkedValues)
{
    const entry_case<uint32_t> cases[] = {
        {sine_t1, "sine_t1", 0, 96}, {sine_t3, "sine_t3", 0, 128}, {sine_u1, "sine_u1", 0, 64},
        {sine_u2, "sine_u2", 0, 48}, {sine_t1, "sine_t1", 1, 103}, {sine_t4, "sine_t4", 1, 99},
        {sine_t2, "sine_t2", 0, 112}, {sine_t5, "sine_t5", 0, 112}, {sine_t6, "sine_t6", 0, 128},
        // The single-precision quotient decides this one: in double it is 233.
        {sine_t3, "sine_t3", 1605, 232},
    };
    expect_entries(cases);
}

TEST_F(NumericTables, SineTablesStayInTheirRanges)
{
    struct Case { const uint32_t* table; const char* name; uint32_t low; uint32_t high; };
    const Case cases[] = {
        {sine_t1, "t1", 0, 191}, {sine_t2, "t2", 0, 223}, {sine_t3, "t3", 0, 255},
        {sine_t4, "t4", 0, 191}, {sine_t5, "t5", 0, 223}, {sine_t6, "t6", 0, 255},
        {sine_u1, "u1", 16, 111}, {sine_u2, "u2", 8, 87},
    };
    for (const Case& c : cases) {
        // One pass finds both the smallest and the largest entry. The sine_u tables also have a
        // floor above zero to check.
        const auto [low, high] = std::minmax_element(c.table, c.table + sine_entries);
        EXPECT_GE(*low, c.low) << "sine_" << c.name;
        EXPECT_LE(*high, c.high) << "sine_" << c.name;
    }
}

TEST_F(NumericTables, TunnelEntriesAroundTheCentreAndAtTheCorners)
{
    struct Case { int r; int c; uint16_t inv_dist; uint16_t angle; };
    // Here x is r - 160 and y is c - 120. The inv_dist value is 8192 divided by the distance,
    // truncated: at (-1, -1) it is 8192 / 1.414 = 5792.6, giving 5792. The corner (-160, -120) is
    // 200 away, so 40.96 gives 40. The far corner (159, 119) is about 198.6 away, so 41.2 gives
    // 41.
    const Case cases[] = {
        {160, 120, 0xffff, 0},     // the centre: infinite distance saturates
        {161, 120, 8192, 0},       // x = 1, y = 0
        {159, 120, 8192, 0},       // x = -1, y = 0: 256.006 wraps to 0
        {160, 121, 8192, 128},     // x = 0, y = 1
        {160, 119, 8192, 128},     // x = 0, y = -1: opposite directions agree
        {159, 119, 5792, 64},      // x = -1, y = -1
        {0, 0, 40, 53},            // x = -160, y = -120
        {319, 239, 41, 52},        // x = 159, y = 119: the far corner is nearer
        {0, 239, 41, 203},
        {319, 0, 41, 204},
    };
    for (const Case& c : cases) {
        // The tunnel table is indexed by screen column r and row c, with the same 240-entry stride
        // as the render buffers.
        const tunnel_entry& e = tunnel_table[c.r * 240 + c.c];
        EXPECT_EQ(e.inv_dist, c.inv_dist) << "row " << c.r << " column " << c.c;
        EXPECT_EQ(e.angle, c.angle) << "row " << c.r << " column " << c.c;
    }
}

TEST_F(NumericTables, ClampTableCutsAtItsMiddle)
{
    // Every entry up to 256 is 0, and above that entry k holds k - 256: 400 gives 144 and 511
    // gives 255.
    const entry_case<uint8_t> cases[] = {
        {clamp_table, "clamp_table", 0, 0}, {clamp_table, "clamp_table", 255, 0},
        {clamp_table, "clamp_table", 256, 0}, {clamp_table, "clamp_table", 257, 1},
        {clamp_table, "clamp_table", 400, 144}, {clamp_table, "clamp_table", 511, 255},
    };
    expect_entries(cases);
}

TEST_F(NumericTables, LightBlobMiddleRowAndCorners)
{
    // The middle row saturates at 255 across columns 10 to 22 and falls off the same way on both
    // sides about column 16 (columns 9 and 23 both hold 218). Column 0 has no partner inside the
    // row.
    const uint8_t row16[light_blob_size] = {
        8, 10, 13, 18, 25, 35, 52, 79, 128, 218,
        255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
        218, 128, 79, 52, 35, 25, 18, 13, 10,
    };
    for (int j = 0; j < light_blob_size; ++j)
        EXPECT_EQ(light_blob[16 * light_blob_size + j], row16[j]) << "column " << j;
    EXPECT_EQ(light_blob[0], 2);
    EXPECT_EQ(light_blob[16 * light_blob_size + 16], 255);
    // Column 16 must read the same profile from top to bottom, which catches a transposed blob.
    for (int i = 0; i < light_blob_size; ++i)
        EXPECT_EQ(light_blob[i * light_blob_size + 16], row16[i]) << "row " << i;
}

TEST_F(NumericTables, RemapsShiftInsideTheirWindowsOnly)
{
    // Inside its window, row_remap gives k - 32 (33 gives 1, 223 gives 191) and column_remap gives
    // k - 22 (23 gives 1, 105 gives 83). Both give 0 outside their window.
    const entry_case<uint8_t> cases[] = {
        {row_remap, "row_remap", 31, 0}, {row_remap, "row_remap", 32, 0}, {row_remap, "row_remap", 33, 1},
        {row_remap, "row_remap", 223, 191}, {row_remap, "row_remap", 224, 0}, {row_remap, "row_remap", 255, 0},
        {column_remap, "column_remap", 21, 0}, {column_remap, "column_remap", 23, 1},
        {column_remap, "column_remap", 105, 83}, {column_remap, "column_remap", 106, 0},
        {column_remap, "column_remap", 127, 0},
    };
    expect_entries(cases);
}

TEST_F(NumericTables, WaveTablesTruncateTowardZero)
{
    const entry_case<int32_t> cases[] = {
        {wave_table_a, "wave_table_a", 0, 0}, {wave_table_a, "wave_table_a", 19, 3},
        {wave_table_a, "wave_table_a", 57, -3}, {wave_table_b, "wave_table_b", 0, 0},
        {wave_table_b, "wave_table_b", 25, 5}, {wave_table_b, "wave_table_b", 75, -5},
    };
    expect_entries(cases);
    // Flooring instead of truncating would reach -4 and -6.
    EXPECT_EQ(*std::min_element(wave_table_a, wave_table_a + wave_entries), -3);
    EXPECT_EQ(*std::max_element(wave_table_a, wave_table_a + wave_entries), 3);
    EXPECT_EQ(*std::min_element(wave_table_b, wave_table_b + wave_entries), -5);
    EXPECT_EQ(*std::max_element(wave_table_b, wave_table_b + wave_entries), 5);
}

TEST_F(NumericTables, RevealMasksStartHiddenRowsAndShownColumns)
{
    // Both masks are checked over their whole length, not only at sample entries.
    EXPECT_TRUE(std::all_of(intro_row_mask, intro_row_mask + intro_row_mask_entries, [](uint8_t v) { return v == 0; }));
    EXPECT_TRUE(std::all_of(intro_column_mask, intro_column_mask + intro_column_mask_entries, [](uint8_t v) { return v == 1; }));
}

TEST_F(NumericTables, GreyRampWidensEightEntriesPerLevel)
{
    // The assertion stops the test before the pointer is dereferenced if the ramp was never
    // allocated.
    ASSERT_NE(grey_ramp_ints, nullptr);
    // Entry i holds grey level i / 8 in three 5-bit fields at bits 11, 6 and 1. Entry 8 is level
    // 1, giving 0x0842. Entry 255 is level 31, giving 0xf800 | 0x07c0 | 0x003e = 0xfffe.
    const entry_case<int32_t> cases[] = {
        {grey_ramp_ints, "grey_ramp_ints", 0, 0}, {grey_ramp_ints, "grey_ramp_ints", 7, 0},
        {grey_ramp_ints, "grey_ramp_ints", 8, 0x0842},
        {grey_ramp_ints, "grey_ramp_ints", 128, 16 << 11 | 16 << 6 | 16 << 1},
        {grey_ramp_ints, "grey_ramp_ints", 255, 0xfffe},
    };
    expect_entries(cases);
}

}  // namespace
