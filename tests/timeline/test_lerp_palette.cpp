// The palette cross-fade: per 5-bit channel in single precision, truncated,
// bit 0 dropped, and an unclamped factor whose excess spills upwards.
#include <gtest/gtest.h>

#include <algorithm>

#include "timeline/timeline.h"

namespace {

constexpr pixel16 colour(uint32_t r, uint32_t g, uint32_t b)
{
    return static_cast<pixel16>(r << 11 | g << 6 | b << 1);
}

// Distinct channels, and bit 0 set, so a swap or a kept bit 0 shows.
constexpr pixel16 warm = colour(3, 17, 29) | 1;
constexpr pixel16 cool = colour(28, 5, 2) | 1;

TEST(LerpPalette, FadesEveryEntryPerChannel)
{
    struct Case { const char* what; pixel16 from; pixel16 to; float factor; pixel16 expected; };
    const Case cases[] = {
        {"factor 0 gives from", warm, cool, 0.0f, colour(3, 17, 29)},
        {"factor 1 gives to", warm, cool, 1.0f, colour(28, 5, 2)},
        {"half way, channels apart", warm, cool, 0.5f, colour(15, 11, 15)},
        {"white to black half way", 0xfffe, 0, 0.5f, 0x7bde},
        {"black to white half way", 0, 0xfffe, 0.5f, 0x7bde},
        {"just short of 1 stays a step below", 0, 0xfffe, 2047.0f / 2048.0f, colour(30, 30, 30)},
        // 3 * 0.3333333f + 1 rounds up to 2 in single precision; in double it
        // would truncate to 1.
        {"single-precision sum", colour(1, 1, 1), colour(4, 4, 4), 0.3333333f, colour(2, 2, 2)},
        {"blue past 31 spills into green", 0, colour(0, 0, 31), 1.5f, 0x005c},
        {"green past 31 spills into red", 0, colour(0, 31, 0), 2.0f, 0x0f80},
        {"red past 31 loses its excess", 0, colour(31, 0, 0), 2.0f, 0xf000},
        {"all channels at factor 2", 0, 0xfffe, 2.0f, 0xfffc},
    };
    for (const Case& c : cases) {
        pixel16 from[256], to[256], out[256];
        std::fill(std::begin(from), std::end(from), c.from);
        std::fill(std::begin(to), std::end(to), c.to);
        std::fill(std::begin(out), std::end(out), pixel16{0x5555});
        lerp_palette(from, to, c.factor, out);
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(out[i], c.expected) << c.what << ", entry " << i;
    }
}

TEST(LerpPalette, EachEntryFadesFromItsOwnPair)
{
    pixel16 from[256], to[256], out[256];
    for (int i = 0; i < 256; ++i) {
        from[i] = colour(i & 31, (i >> 3) & 31, 31 - (i & 31));
        to[i] = colour(31 - (i & 31), i & 31, (i >> 3) & 31);
    }
    lerp_palette(from, to, 0.0f, out);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(out[i], from[i]) << "entry " << i;
    lerp_palette(from, to, 1.0f, out);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(out[i], to[i]) << "entry " << i;
}

}  // namespace
