// The palette bank as built, its companion rows, and the gradient rule on
// its own: the start colour is never written, the end colour is reached
// exactly, and nothing outside first..last is touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "tables/tables.h"

namespace {

constexpr pixel16 colour(uint32_t r, uint32_t g, uint32_t b)
{
    return static_cast<pixel16>(r << 11 | g << 6 | b << 1);
}

constexpr gradient_key key(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }

class PaletteBank : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        build_palette_bank();
        backup_palette_bank();
        init_black_white_palettes();
    }
};

TEST_F(PaletteBank, EntriesAtTheirWorkedValues)
{
    struct Case { int row; int entry; pixel16 expected; };
    const Case cases[] = {
        {34, 0, 0x718e},                 // (14,6,7): one step past (15,7,7)
        {34, 255, colour(15, 7, 7)},     // back at the start colour
        {9, 0, 0}, {9, 1, 0},            // 0.484375 and 0.96875 truncate to 0
        {9, 2, 0x0842},
        {9, 63, 0xfffe}, {9, 127, 0}, {9, 191, 0xfffe}, {9, 255, 0},
        {0, 0, 0x783c}, {0, 1, 0x783c}, {0, 4, 0x783c},
        {0, 159, colour(31, 15, 0)},     // 160 accumulated steps land exactly
        {0, 191, colour(31, 31, 0)}, {0, 255, 0xfffe},
        {16, 0, 0x001c},                 // (0,0,14): the capped plasma's fill
        {16, 127, colour(31, 0, 0)}, {16, 191, colour(31, 23, 0)}, {16, 255, 0xfffe},
        {4, 127, colour(31, 23, 0)}, {4, 255, colour(0, 0, 15)},
        {33, 63, colour(31, 0, 0)}, {33, 191, 0xfffe},
        {32, 127, colour(15, 7, 31)}, {32, 255, colour(23, 31, 31)},
        {12, 159, colour(15, 15, 31)}, {12, 223, colour(15, 31, 31)}, {12, 255, colour(15, 0, 31)},
        {11, 127, colour(7, 15, 7)}, {3, 191, colour(15, 26, 31)},
        {5, 127, colour(0, 31, 31)}, {5, 255, colour(15, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(palette_bank[c.row][c.entry], c.expected) << "row " << c.row << " entry " << c.entry;
}

TEST_F(PaletteBank, UnbuiltRowsAndRow12sLowerHalfStayBlack)
{
    for (int k = 0; k < 128; ++k) EXPECT_EQ(palette_bank[12][k], 0) << "row 12 entry " << k;
    EXPECT_NE(palette_bank[12][128], 0);
    const int built[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 32, 33, 34};
    for (int row = 0; row < palette_bank_rows; ++row) {
        if (std::find(std::begin(built), std::end(built), row) != std::end(built)) continue;
        for (int k = 0; k < palette_entries; ++k)
            ASSERT_EQ(palette_bank[row][k], 0) << "row " << row << " entry " << k;
    }
}

TEST_F(PaletteBank, Row33HoldsWhiteOverItsLastQuarter)
{
    for (int k = 192; k < 256; ++k) EXPECT_EQ(palette_bank[33][k], 0xfffe) << "entry " << k;
}

TEST_F(PaletteBank, NoEntryCarriesBitZero)
{
    for (int row = 0; row < palette_bank_rows; ++row)
        for (int k = 0; k < palette_entries; ++k)
            ASSERT_EQ(palette_bank[row][k] & 1, 0) << "row " << row << " entry " << k;
}

// With the stored keys the accumulated single-precision steps give, per
// channel, exactly the truncation of a + (b - a) * m / n.
TEST_F(PaletteBank, SegmentsMatchTheExactRamp)
{
    struct Segment { int row; int first; int last; uint32_t a[3]; uint32_t b[3]; };
    const Segment segments[] = {
        {0, 0, 159, {15, 0, 31}, {31, 15, 0}},
        {34, 0, 63, {15, 7, 7}, {0, 0, 31}},
        {34, 192, 255, {15, 7, 31}, {15, 7, 7}},
        {33, 64, 191, {31, 0, 0}, {31, 31, 31}},
        {12, 128, 159, {15, 0, 31}, {15, 15, 31}},
        {16, 0, 127, {0, 0, 15}, {31, 0, 0}},
        {3, 64, 191, {15, 15, 15}, {15, 26, 31}},
    };
    for (const Segment& s : segments) {
        const int64_t n = s.last - s.first + 1;
        for (int64_t m = 1; m <= n; ++m) {
            uint32_t channel[3];
            for (int i = 0; i < 3; ++i) {
                const int64_t exact = static_cast<int64_t>(s.a[i]) * n + (static_cast<int64_t>(s.b[i]) - s.a[i]) * m;
                channel[i] = static_cast<uint32_t>(exact / n);
            }
            const int k = s.first + static_cast<int>(m) - 1;
            ASSERT_EQ(palette_bank[s.row][k], colour(channel[0], channel[1], channel[2]))
                << "row " << s.row << " entry " << k;
        }
    }
}

TEST_F(PaletteBank, BackupWhiteAndBlackRows)
{
    EXPECT_EQ(std::memcmp(palette_backup, palette_bank, sizeof palette_bank), 0);
    for (int k = 0; k < palette_entries; ++k) {
        ASSERT_EQ(white_palette[k], 0xfffe) << "entry " << k;
        ASSERT_EQ(black_palette[k], 0) << "entry " << k;
    }
}

// A row with guard entries on both sides, all set to a marker.
constexpr pixel16 marker = 0x1235;
constexpr int guard = 16;
struct guarded_row {
    pixel16 cells[guard + palette_entries + guard];
    pixel16* row() { return cells + guard; }
    guarded_row() { std::fill(std::begin(cells), std::end(cells), marker); }
};

TEST(PaletteGradient, WritesOnlyFirstToLast)
{
    struct Case { int first; int last; };
    const Case cases[] = {{10, 9}, {0, -1}, {200, 3}, {5, 5}, {40, 71}};
    for (const Case& c : cases) {
        guarded_row g;
        palette_gradient(g.row(), key(1, 2, 3), key(30, 20, 10), c.first, c.last);
        for (int k = -guard; k < palette_entries + guard; ++k) {
            const bool inside = k >= c.first && k <= c.last;
            if (!inside) {
                ASSERT_EQ(g.row()[k], marker) << "range " << c.first << ".." << c.last << " entry " << k;
            }
        }
        // The end colour is reached; a one-entry range is the end colour alone.
        if (c.last >= c.first) {
            EXPECT_EQ(g.row()[c.last], colour(30, 20, 10)) << "range " << c.first << ".." << c.last;
        }
    }
}

TEST(PaletteGradient, RangeBeyondTheRowIsSteppedButNotWritten)
{
    guarded_row g;
    palette_gradient(g.row(), key(0, 0, 0), key(31, 31, 31), -32, palette_entries + 31);
    for (int k = 1; k <= guard; ++k) {
        EXPECT_EQ(g.row()[-k], marker) << "before the row, entry " << -k;
        EXPECT_EQ(g.row()[palette_entries - 1 + k], marker) << "after the row, entry " << palette_entries - 1 + k;
    }
    // 320 steps of 31/320: entry 0 is the 33rd step, 3.196875, entry 255 the 288th, 27.9.
    EXPECT_EQ(g.row()[0], colour(3, 3, 3));
    EXPECT_EQ(g.row()[255], colour(27, 27, 27));
}

// The gradient rule stepped one entry at a time from first, written out plainly.
void stepped_gradient(pixel16* row, gradient_key a, gradient_key b, int32_t first, int32_t last)
{
    float c[3], d[3];
    const float n = static_cast<float>(static_cast<int64_t>(last) - first + 1);
    for (int i = 0; i < 3; ++i) {
        c[i] = static_cast<float>((a >> (8 * i)) & 0xff);
        d[i] = (static_cast<float>((b >> (8 * i)) & 0xff) - c[i]) / n;
    }
    for (int64_t k = first; k <= std::min(last, palette_entries - 1); ++k) {
        for (int i = 0; i < 3; ++i) c[i] += d[i];
        if (k >= 0)
            row[k] = static_cast<pixel16>(static_cast<uint32_t>(c[0]) << 11 | static_cast<uint32_t>(c[1]) << 6 |
                                          static_cast<uint32_t>(c[2]) << 1);
    }
}

// Long runs before the row end where the sums stop moving; what the row then
// gets is still exactly what every step one by one would give.
TEST(PaletteGradient, LongRunsBeforeTheRowGiveTheSteppedEntries)
{
    const struct {
        gradient_key a, b;
        int32_t first, last;
    } cases[] = {
        {key(0, 0, 0), key(31, 31, 31), -(1 << 25), 255},       // the sums creep up from 0 until they stall
        {key(31, 0, 17), key(0, 31, 17), -(1 << 25), 1 << 25},  // stalled at once, at about 16, and still
        {key(0, 0, 0), key(31, 31, 31), -300, 255},             // short: every step moves the sums
    };
    for (const auto& c : cases) {
        guarded_row got, want;
        palette_gradient(got.row(), c.a, c.b, c.first, c.last);
        stepped_gradient(want.row(), c.a, c.b, c.first, c.last);
        EXPECT_TRUE(std::equal(std::begin(got.cells), std::end(got.cells), std::begin(want.cells)))
            << "range " << c.first << ".." << c.last;
    }
}

TEST(PaletteGradient, ChannelsKeepTheirPlaces)
{
    pixel16 row[palette_entries] = {};
    palette_gradient(row, key(0, 0, 0), key(31, 15, 3), 0, 0);
    EXPECT_EQ(row[0], colour(31, 15, 3));
}

}  // namespace
