// The common rasteriser through its flat and Gouraud members: corner order,
// the excluded span end, the one-row offset, the index guard and the depth
// rule, checked pixel by pixel against worked examples.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine3d/render_fixtures.h"

namespace {

constexpr pixel16 flat_colour = 0x5a5a;

class FillFlat : public ::testing::Test {
protected:
    void SetUp() override
    {
        build_render_tables();
        std::fill(std::begin(palette), std::end(palette), untouched);
        palette[77] = flat_colour;
    }
    palette_row palette;
    frame dst = blank_frame();
};

struct row_span {
    int32_t x, y0, y1;   // projected row, span y0 .. y1 - 1
};

// Every written pixel lies in one of the expected spans on buffer row x + 1,
// and every pixel of those spans is written.
void expect_spans(const frame& f, const std::vector<row_span>& spans, pixel16 colour)
{
    std::set<int32_t> expected;
    for (const row_span& s : spans)
        for (int32_t y = s.y0; y < s.y1; ++y) expected.insert(at(s.x + 1, y));
    for (int32_t i = 0; i < buffer_pixels; ++i) {
        bool want = expected.count(i) != 0;
        ASSERT_EQ(f[i], want ? colour : untouched) << "buffer row " << i / screen_height << " column " << i % screen_height;
    }
}

TEST_F(FillFlat, TrianglesDrawTheirWorkedSpans)
{
    struct triangle_case {
        corner_spec a, b, c;
        std::vector<row_span> spans;
    };
    std::vector<row_span> widening;
    for (int32_t k = 1; k <= 9; ++k) widening.push_back({10 + k, 50 - k, 49 + k});
    const triangle_case cases[] = {
        // Equal x on the first two corners: the first part is empty and row 10 draws 50..59.
        {{10, 50}, {10, 60}, {20, 55},
         {{10, 50, 60}, {11, 50, 59}, {12, 50, 59}, {13, 51, 58}, {14, 51, 58},
          {15, 52, 57}, {16, 52, 57}, {17, 53, 56}, {18, 53, 56}, {19, 54, 55}}},
        // Row 10 draws nothing (both edges at 50); rows 11..19 widen.
        {{10, 50}, {20, 40}, {20, 60}, widening},
        // The same triangles with their corners given in another order.
        {{20, 55}, {10, 60}, {10, 50},
         {{10, 50, 60}, {11, 50, 59}, {12, 50, 59}, {13, 51, 58}, {14, 51, 58},
          {15, 52, 57}, {16, 52, 57}, {17, 53, 56}, {18, 53, 56}, {19, 54, 55}}},
        {{20, 60}, {10, 50}, {20, 40}, widening},
        // Both parts: AB reaches 13055 (y 50) at row 13, but BC starts afresh
        // at B's 13056 (y 51), and AC carries on at 12800 + 3 * 511.
        {{10, 50}, {13, 51}, {20, 70},
         {{11, 50, 51}, {12, 50, 53}, {13, 51, 55}, {14, 53, 57}, {15, 56, 59},
          {16, 59, 61}, {17, 61, 63}, {18, 64, 65}}},
        // Three equal x, and corners whose edges floor to one y: nothing.
        {{30, 10}, {30, 90}, {30, 40}, {}},
        {{30, 10}, {31, 10}, {40, 10}, {}},
    };
    for (const triangle_case& t : cases) {
        dst = blank_frame();
        face3d face = place_triangle(t.a, t.b, t.c);
        face.flat_shade = 77;
        fill_triangle_flat(face, dst.data(), palette);
        expect_spans(dst, t.spans, flat_colour);
    }
}

TEST_F(FillFlat, SpansWrapBetweenRowsAndStopAtTheBufferEnds)
{
    const struct {
        int32_t x, y0, y1;
        int32_t first, count;   // expected written indices
    } cases[] = {
        {100, 5, 9, at(101, 5), 4},              // y1 itself is not drawn
        {100, -3, 2, at(100, 237), 5},           // 237..239 of row 100, then 0, 1 of row 101
        {100, 238, 243, at(101, 238), 5},        // on into row 102
        {-1, 0, 240, 0, 240},                    // row -1 lands on buffer row 0
        {-2, 230, 250, 0, 10},                   // only what reaches row 0
        {319, 0, 240, 0, 0},                     // index 76800 and on: dropped
        {318, 235, 245, at(319, 235), 5},        // cut at the last buffer element
    };
    for (const auto& c : cases) {
        dst = blank_frame();
        face3d face = single_row_span(c.x, c.y0, c.y1);
        face.flat_shade = 77;
        fill_triangle_flat(face, dst.data(), palette);
        EXPECT_EQ(written_count(dst), c.count) << c.x << " " << c.y0;
        for (int32_t k = 0; k < c.count; ++k) EXPECT_EQ(dst[c.first + k], flat_colour) << c.x << " " << c.y0 << " +" << k;
    }
}

TEST_F(FillFlat, GouraudCarriesOneStepOnTheFirstPixel)
{
    probe_palette probe = make_probe_palette();
    // Row 10: from shade 0 at y 50 to 200 at y 60: step (6553 * 51200) >> 16 = 5119.
    face3d face = place_triangle({10, 50, 0}, {10, 60, 200}, {20, 55, 100});
    fill_triangle_gouraud(face, dst.data(), probe.entry);
    for (int32_t k = 0; k < 10; ++k) EXPECT_EQ(probe_index(dst[at(11, 50 + k)]), ((k + 1) * 5119) >> 8) << k;
    EXPECT_EQ(probe_index(dst[at(11, 50)]), 19);
    EXPECT_EQ(probe_index(dst[at(11, 59)]), 199);

    // Down to a corner of shade 0 over 3 pixels the last step lands at -2: entry 0.
    dst = blank_frame();
    face = place_triangle({10, 50, 100}, {10, 53, 0}, {11, 51, 0});
    fill_triangle_gouraud(face, dst.data(), probe.entry);
    EXPECT_EQ(probe_index(dst[at(11, 50)]), 66);
    EXPECT_EQ(probe_index(dst[at(11, 51)]), 33);
    EXPECT_EQ(probe_index(dst[at(11, 52)]), 0);
}

TEST_F(FillFlat, DepthRuleDrawsOnlyNearerUnsignedDepths)
{
    const struct {
        int32_t z;
        uint32_t stored;
        bool drawn;
    } cases[] = {
        {500, 500, false},            // equal: neither drawn nor stored
        {500, 501, true},
        {0x7ffffffe, zbuffer_empty, true},
        {-2, zbuffer_empty, true},    // 0xfffffffe
        {-1, zbuffer_empty, false},   // 0xffffffff never beats an empty cell
        {-1, 1000, false},            // a negative depth is farther than any positive
    };
    probe_palette probe = make_probe_palette();
    for (const auto& c : cases) {
        for (bool gouraud : {false, true}) {
            dst = blank_frame();
            clear_zbuffer();
            face3d face = single_row_span(40, 10, 14, c.z);
            face.flat_shade = 77;
            for (int32_t y = 10; y < 14; ++y) zbuffer[at(41, y)] = c.stored;
            if (gouraud) fill_triangle_gouraud_z(face, dst.data(), probe.entry);
            else fill_triangle_flat_z(face, dst.data(), palette);
            for (int32_t y = 10; y < 14; ++y) {
                EXPECT_EQ(dst[at(41, y)] != untouched, c.drawn) << c.z << " " << c.stored;
                EXPECT_EQ(zbuffer[at(41, y)], c.drawn ? static_cast<uint32_t>(c.z) : c.stored);
            }
            EXPECT_EQ(written_count(dst), c.drawn ? 4 : 0);
        }
    }
}

TEST_F(FillFlat, DepthIsSteppedAcrossTheSpan)
{
    // Row 40 from z 1000 at y 10 to z 2000 at y 20: step (6553 * 1000) >> 16 = 99.
    face3d face = place_triangle({40, 10, 0, 1000}, {40, 20, 0, 2000}, {41, 10, 0, 1000});
    face.flat_shade = 77;
    clear_zbuffer();
    fill_triangle_flat_z(face, dst.data(), palette);
    for (int32_t k = 0; k < 10; ++k) EXPECT_EQ(zbuffer[at(41, 10 + k)], 1000u + 99u * (k + 1)) << k;
}

}  // namespace
