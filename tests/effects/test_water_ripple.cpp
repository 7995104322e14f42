// Water ripple: the flat-map copy, the first drop and its first pass, the
// propagation's clamp at both ends, the drop timer, the pointer exchange,
// and refraction that stays on the picture where the surface is steep.
#include <gtest/gtest.h>

#include <cstdlib>

#include "effects/effect_fixtures.h"

namespace {

constexpr int up = screen_height;   // one buffer row on

class RippleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        build_effect_tables();
        std::fill(std::begin(ripple_map_a), std::end(ripple_map_a), uint8_t{0});
        std::fill(std::begin(ripple_map_b), std::end(ripple_map_b), uint8_t{0});
        ripple_cur_ptr = ripple_map_a + up;
        ripple_old_ptr = ripple_map_b + up;
    }

    // A call that drops nothing: the last drop was at this very time.
    static void draw_without_drop(frame& f, int32_t time = 5000)
    {
        scene_time = time;
        last_step_time = time;
        water_ripple_draw(f.data());
    }
};

TEST_F(RippleTest, FlatMapsCopyThePictureRowsOneTo318)
{
    std::fill(std::begin(ripple_map_a), std::end(ripple_map_a), uint8_t{77});
    std::fill(std::begin(ripple_map_b), std::end(ripple_map_b), uint8_t{77});
    frame f = blank_frame();
    draw_without_drop(f);
    EXPECT_TRUE(std::equal(f.begin() + up, f.begin() + 319 * up, background_picture + up));
    EXPECT_TRUE(std::all_of(f.begin(), f.begin() + up, [](pixel16 p) { return p == 0; }));
    EXPECT_TRUE(std::all_of(f.begin() + 319 * up, f.end(), [](pixel16 p) { return p == untouched; }));
    // The field stays flat inside, and the border rows 0 and 318 are cleared.
    EXPECT_EQ(ripple_map_a[100 * up + 50], 77);
    for (const uint8_t* map : {ripple_map_a, ripple_map_b}) {
        EXPECT_TRUE(std::all_of(map, map + up, [](uint8_t h) { return h == 0; }));
        EXPECT_TRUE(std::all_of(map + 318 * up, map + 319 * up, [](uint8_t h) { return h == 0; }));
        EXPECT_EQ(map[319 * up + 5], 77);
    }
}

// A seed whose first drop lands with its column in 3..236, and that centre.
int seed_with_inner_drop(unsigned* seed)
{
    for (unsigned s = 1;; ++s) {
        std::srand(s);
        const int a = std::rand() & 0xff;
        const int b = std::rand() % 240;
        if (b >= 3 && b <= 236) {
            *seed = s;
            return (a + 33) * up + b;
        }
    }
}

TEST_F(RippleTest, FirstDropAndItsFirstPass)
{
    unsigned seed = 0;
    const int c = seed_with_inner_drop(&seed);
    std::srand(seed);
    scene_time = 1024;
    last_step_time = 40448;   // left by an earlier scene: the first call drops
    frame f = blank_frame();
    water_ripple_draw(f.data());
    EXPECT_EQ(last_step_time, 1024);

    // The drop went into map b, the source of this pass.
    const struct { int offset; int height; } drop[] = {
        {0, 255}, {1, 192}, {-1, 192}, {up, 192}, {-up, 192}, {up + 1, 64}, {up - 1, 64}, {-up + 1, 64}, {-up - 1, 64},
    };
    for (const auto& d : drop) EXPECT_EQ(ripple_map_b[c + d.offset], d.height) << d.offset;

    // Map a holds the first pass; the centre's h = 384 is held at 255.
    const struct { std::vector<int> offsets; int height; } rings[] = {
        {{1, -1, up, -up}, 191},
        {{up - 1, up + 1, -up - 1, -up + 1}, 192},
        {{2, -2, 2 * up, -2 * up}, 96},
        {{up - 2, up + 2, -up - 2, -up + 2, 2 * up - 1, 2 * up + 1, -2 * up - 1, -2 * up + 1}, 32},
    };
    long expected_nonzero = 1;
    for (const auto& ring : rings) {
        for (int offset : ring.offsets) EXPECT_EQ(ripple_map_a[c + offset], ring.height) << offset;
        expected_nonzero += static_cast<long>(ring.offsets.size());
    }
    EXPECT_EQ(ripple_map_a[c], 255);
    EXPECT_EQ(std::count_if(std::begin(ripple_map_a), std::end(ripple_map_a), [](uint8_t h) { return h != 0; }),
              expected_nonzero);

    // At c + 2: 47 rows from 191 - 0, 8 columns from 32 - 0.
    EXPECT_EQ(f[c + 2], background_picture[c + 2 + up * 47 + 8]);

    // The pointers changed places.
    EXPECT_EQ(ripple_cur_ptr, ripple_map_b + up);
    EXPECT_EQ(ripple_old_ptr, ripple_map_a + up);
}

TEST_F(RippleTest, PropagationClampsBelowZeroAndAbove255)
{
    // (neighbour sum in the source, old height) -> new height.
    const struct { int sum, old_height, result; } cases[] = {
        {150, 100, 0},     // h = -25
        {150, 50, 25},
        {0, 255, 0},       // h = -255
        {510, 0, 255},
        {512, 0, 255},     // h = 256, past the clamp table
        {1020, 0, 255},    // h = 510
        {1020, 255, 255},
    };
    const int k = 150 * up + 100;
    for (const auto& tc : cases) {
        SetUp();
        // Spread the sum over the four neighbours, at most 255 each.
        int rest = tc.sum;
        for (int offset : {-1, 1, -up, up}) {
            const int part = std::min(rest, 255);
            ripple_map_b[k + offset] = static_cast<uint8_t>(part);
            rest -= part;
        }
        ripple_map_a[k] = static_cast<uint8_t>(tc.old_height);
        frame f = blank_frame();
        draw_without_drop(f);
        EXPECT_EQ(ripple_map_a[k], tc.result) << "sum " << tc.sum << " old " << tc.old_height;
    }
}

TEST_F(RippleTest, DropsOnlyAfter128MsButAlwaysAdvances)
{
    frame f = blank_frame();
    // (scene time, last drop) -> drops
    const struct { int32_t time, last; bool drops; } cases[] = {
        {1127, 1000, false}, {1128, 1000, true}, {0, 0, false}, {5, 900, true},
    };
    for (const auto& tc : cases) {
        SetUp();
        scene_time = tc.time;
        last_step_time = tc.last;
        std::srand(7);
        const int first = std::rand();
        std::srand(7);
        water_ripple_draw(f.data());
        EXPECT_EQ(all_zero(ripple_map_b), !tc.drops) << tc.time;
        EXPECT_EQ(last_step_time, tc.drops ? tc.time : tc.last);
        EXPECT_EQ(std::rand() == first, !tc.drops) << "rand drawn only for a drop";
        EXPECT_EQ(ripple_cur_ptr, ripple_map_b + up);
    }
}

TEST_F(RippleTest, TwoCallsInOneMillisecondBothAdvance)
{
    ripple_map_b[100 * up + 100] = 200;
    frame f = blank_frame();
    draw_without_drop(f, 3000);
    EXPECT_EQ(ripple_map_a[100 * up + 101], 100);   // (200 >> 1) - 0
    draw_without_drop(f, 3000);
    EXPECT_EQ(ripple_cur_ptr, ripple_map_a + up);
    // Map b was rewritten from map a's new heights: 100 + 100 around (100, 100) ...
    EXPECT_EQ(ripple_map_b[100 * up + 100], 0);     // (400 >> 1) - 200
    EXPECT_EQ(ripple_map_b[100 * up + 102], 50);    // (100 >> 1) - 0
}

TEST_F(RippleTest, DisplacementsOffThePictureAreClampedOntoIt)
{
    // Row 1, column 10: the right neighbour's 255 against the left's 0 moves
    // the sample 64 rows back, before the picture's start.
    const int low = 1 * up + 10;
    ripple_map_a[low + 1] = 255;
    // Row 318, column 200: the left neighbour rises to 255 in this pass, 63
    // rows on from there lies past the picture's end.
    const int high = 318 * up + 200;
    ripple_map_b[high - 2] = 255;
    ripple_map_b[high] = 255;
    frame f = blank_frame();
    draw_without_drop(f);
    EXPECT_EQ(f[low], background_picture[0]);
    EXPECT_EQ(f[high], background_picture[buffer_pixels - 1]);
    EXPECT_EQ(std::count(f.begin(), f.begin() + 319 * up, untouched), 0);
}

}  // namespace
