// 8-bit map filters: the word-wise blurs over rows 1..318 with their running
// term starting at 0, and the transposed zoom, which keeps every source
// position inside the map whatever the zoom.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "effects/effect_fixtures.h"

namespace {

constexpr int row_bytes = screen_height;

std::vector<uint8_t> filled_map(uint8_t value) { return std::vector<uint8_t>(byte_map_bytes, value); }

uint32_t word_at(const std::vector<uint8_t>& map, int byte)
{
    uint32_t w;
    std::memcpy(&w, map.data() + byte, 4);
    return w;
}

TEST(MapFilters, BlursOfAUniformMapFromTheirFirstWord)
{
    // From a map of 0x20 everywhere: the first results of each blur, the
    // running term starting at 0, and their fixed point deeper in.
    struct blur_case {
        const char* name;
        void (*filter)(uint8_t*, uint8_t*);
        uint32_t first, second, settled;
    };
    const blur_case cases[] = {
        {"horizontal", blur8_horizontal, 0x10101010, 0x18181818, 0x1f1f1f1f},
        {"vertical", blur8_vertical, 0x20202020, 0x20202020, 0x20202020},
        {"four_way", blur8_four_way, 0x18181818, 0x1e1e1e1e, 0x1f1f1f1f},
    };
    for (const blur_case& tc : cases) {
        std::vector<uint8_t> src = filled_map(0x20);
        std::vector<uint8_t> dst = filled_map(0xee);
        tc.filter(src.data(), dst.data());
        EXPECT_EQ(word_at(src, row_bytes), tc.first) << tc.name;
        EXPECT_EQ(word_at(src, row_bytes + 4), tc.second) << tc.name;
        EXPECT_EQ(word_at(src, 200 * row_bytes), tc.settled) << tc.name;
        EXPECT_EQ(word_at(dst, row_bytes), tc.first << 2) << tc.name;
        EXPECT_EQ(word_at(dst, 200 * row_bytes), tc.settled << 2) << tc.name;
        // Rows 0 and 319 are read, never written.
        EXPECT_EQ(src[5], 0x20) << tc.name;
        EXPECT_EQ(src[319 * row_bytes + 5], 0x20) << tc.name;
        EXPECT_EQ(dst[5], 0xee) << tc.name;
        EXPECT_EQ(dst[319 * row_bytes + 5], 0xee) << tc.name;
    }
}

TEST(MapFilters, VerticalBlurReadsThePreviousRowAlreadyRewritten)
{
    std::vector<uint8_t> src = filled_map(0);
    src[0] = 0x3c;   // row 0, column 0
    std::vector<uint8_t> dst = filled_map(0);
    blur8_vertical(src.data(), dst.data());
    // Row 1 halves it, row 2 halves row 1's new value, and so on.
    EXPECT_EQ(src[1 * row_bytes], 0x1e);
    EXPECT_EQ(src[2 * row_bytes], 0x0f);
    EXPECT_EQ(src[3 * row_bytes], 0x07);
    EXPECT_EQ(dst[2 * row_bytes], 0x3c);
}

// A map whose byte tells its row and column apart.
std::vector<uint8_t> position_map()
{
    std::vector<uint8_t> m(byte_map_bytes);
    for (int r = 0; r < screen_width; ++r)
        for (int c = 0; c < row_bytes; ++c) m[r * row_bytes + c] = static_cast<uint8_t>(r * 7 + c * 13);
    return m;
}

TEST(MapFilters, TransposedZoomExchangesRowsAndColumns)
{
    const std::vector<uint8_t> src = position_map();
    // zoom 2: step 0.5; zoom 4/3: step 0.75, the smallest zoom within the map.
    for (float z : {2.0f, 4.0f / 3.0f, 10.0f}) {
        const int32_t step = static_cast<int32_t>(65536.0f / z);
        std::vector<uint8_t> dst = filled_map(0);
        zoom8_transposed(src.data(), dst.data(), z);
        int wrong = 0;
        for (int n = 0; n < screen_width; ++n)
            for (int i = 0; i < row_bytes; ++i)
                wrong += dst[n * row_bytes + i] != src[((i * step) >> 16) * row_bytes + ((n * step) >> 16)];
        EXPECT_EQ(wrong, 0) << "zoom " << z;
    }
}

TEST(MapFilters, TransposedZoomClampsEveryZoomIntoTheMap)
{
    const std::vector<uint8_t> src = position_map();
    // Below 4/3 the columns would run past their row; 0 and negatives, NaN
    // and infinities would run off the map altogether.
    for (float z : {1.0f, 0.5f, 0.0f, -1.0f, -1e-6f, 1e-30f, NAN, INFINITY, -INFINITY}) {
        std::vector<uint8_t> dst = filled_map(0);
        zoom8_transposed(src.data(), dst.data(), z);
        const int64_t step = to_int_sat(65536.0f / z);
        int wrong = 0;
        for (int n = 0; n < screen_width; ++n) {
            for (int i = 0; i < row_bytes; ++i) {
                const int64_t row = std::clamp<int64_t>((i * step) >> 16, 0, 319);
                const int64_t column = std::clamp<int64_t>((n * step) >> 16, 0, 239);
                wrong += dst[n * row_bytes + i] != src[row * row_bytes + column];
            }
        }
        EXPECT_EQ(wrong, 0) << "zoom " << z;
    }
}

}  // namespace
