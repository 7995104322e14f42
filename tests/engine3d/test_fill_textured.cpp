// Textured, env-mapped and plasma fills: texel addressing with its wrap, the
// source of the coordinates, and the two plasma formulas.
#include <gtest/gtest.h>

#include "engine3d/render_fixtures.h"

namespace {

class FillTextured : public ::testing::Test {
protected:
    void SetUp() override
    {
        build_render_tables();
        clear_zbuffer();
    }
    frame dst = blank_frame();
};

// A span of four pixels on projected row 60 whose corners all carry (u, v).
face3d constant_uv_span(int32_t u, int32_t v)
{
    // Equal u and v on all corners make every pixel sample one texel. The span covers y 30 .. 33
    // on buffer row 61.
    return place_triangle({60, 30, 0, 100, u, v}, {60, 34, 0, 100, u, v}, {61, 30, 0, 100, u, v});
}

TEST_F(FillTextured, TexelAddressingAndWrap)
{
    // The expected element is (v >> tex_shift) * side + (u >> tex_shift), with side = 256 >>
    // tex_shift and both coordinates wrapped to the side. With shift 1, u 200 and v 10 give 5 *
    // 128 + 100, and u -1 shifts to -1, which wraps to column 127.
    const struct {
        int32_t tex_shift, u, v;
        int32_t element;
    } cases[] = {
        {1, 255, 255, 16383},              // last texel of 128 x 128
        {2, 255, 255, 4095},               // last texel of 64 x 64
        {1, 200, 10, 5 * 128 + 100},
        {1, 0, 0, 0},
        {1, 7, 0, 3},                      // u selects the column
        {1, 0, 7, 3 * 128},                // v selects the row
        {1, -1, 4, 2 * 128 + 127},         // just below 0: the last column
        {2, 8, -1, 63 * 64 + 2},           // and the last row
    };
    for (const auto& c : cases) {
        // Probe texels hold 2k + 2, so every texel is distinct and none equals 0 or untouched.
        std::vector<pixel16> texture = make_probe_texture(256 >> c.tex_shift);
        for (bool z : {false, true}) {
            dst = blank_frame();
            clear_zbuffer();
            face3d face = constant_uv_span(c.u, c.v);
            if (z) fill_triangle_textured_z(face, dst.data(), c.tex_shift, texture.data());
            else fill_triangle_textured(face, dst.data(), c.tex_shift, texture.data());
            EXPECT_EQ(written_count(dst), 4);
            for (int32_t y = 30; y < 34; ++y)
                EXPECT_EQ(dst[at(61, y)], texture[c.element]) << c.tex_shift << " " << c.u << " " << c.v;
        }
    }
}

TEST_F(FillTextured, CoordinatesAreSteppedAlongTheSpan)
{
    // Row 60 from u 0 at y 30 to u 64 at y 34: step (16384 * 16384) >> 16 = 4096,
    // 16 texels per pixel, the first pixel already at 16.
    std::vector<pixel16> texture = make_probe_texture(256);
    face3d face = place_triangle({60, 30, 0, 0, 0, 0}, {60, 34, 0, 0, 64, 0}, {61, 30, 0, 0, 0, 0});
    fill_triangle_textured(face, dst.data(), 0, texture.data());
    // With shift 0 the side is 256, so u going from 0 to 64 over four pixels is 16 texels per
    // pixel. As in the other fills, the first pixel is already one step in, hence texture[16 * (k
    // + 1)].
    for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(dst[at(61, 30 + k)], texture[16 * (k + 1)]) << k;
}

TEST_F(FillTextured, TexelZeroIsWrittenAsBlack)
{
    std::vector<pixel16> texture(128 * 128, 0);
    fill_triangle_textured(constant_uv_span(10, 10), dst.data(), 1, texture.data());
    // A zero texel is not skipped as transparent. Since 0 differs from untouched, the pixel shows
    // as written.
    EXPECT_EQ(dst[at(61, 31)], 0);
}

TEST_F(FillTextured, EnvmapReadsEnvmapUvNotTheCorners)
{
    std::vector<pixel16> texture = make_probe_texture(64);
    // Only vertices 0 .. 2, the ones place_triangle fills, need envmap coordinates.
    for (int v = 0; v < 3; ++v) envmap_uv[v] = envmap_coord{40, 200};
    for (bool z : {false, true}) {
        for (int32_t corner_u : {0, 255}) {
            dst = blank_frame();
            clear_zbuffer();
            face3d face = constant_uv_span(corner_u, corner_u);
            if (z) fill_triangle_envmap_z(face, dst.data(), 2, texture.data());
            else fill_triangle_envmap(face, dst.data(), 2, texture.data());
            // With shift 2 the 64-texel texture is read at row 200 >> 2 = 50 and column 40 >> 2 =
            // 10, whatever u and v the corners carry.
            EXPECT_EQ(dst[at(61, 32)], texture[(200 >> 2) * 64 + (40 >> 2)]);
        }
    }
}

TEST_F(FillTextured, LostDepthTestWritesNothing)
{
    std::vector<pixel16> texture = make_probe_texture(128);
    face3d face = constant_uv_span(10, 10);
    // The stored 100 equals the span's depth of 100, and an equal depth is not drawn. So both the
    // textured and the plasma depth-tested fills must leave the frame untouched.
    for (int32_t y = 30; y < 34; ++y) zbuffer[at(61, y)] = 100;
    fill_triangle_textured_z(face, dst.data(), 1, texture.data());
    probe_palette probe = make_probe_palette();
    fill_triangle_plasma_z(face, dst.data(), probe.entry);
    EXPECT_EQ(written_count(dst), 0);
}

// Mirrors the plain plasma fill: the phase enters only the sine_t6 index, and the sum is masked to
// a palette index in 0 .. 255.
int32_t plain_formula(int32_t a, int32_t b, int32_t p)
{
    uint32_t t6 = sine_t6[p + a + b];
    return static_cast<int32_t>((sine_t4[a] + sine_t5[b] + t6 + sine_t5[t6 + sine_t4[a]]) & 255);
}

int32_t z_formula(int32_t a, int32_t b, int32_t p)
{
    // The depth-tested form adds the phase to the sine_t5 index, twice to the sine_t6 index, and
    // again in the nested lookup. At phase 0 both formulas reduce to the same sum.
    return static_cast<int32_t>((sine_t4[a] + sine_t5[p + b] + sine_t6[2 * p + a + b] +
                                 sine_t5[p + sine_t4[a] + sine_t6[p + a + b]]) & 255);
}

TEST_F(FillTextured, PlasmaFormulasAgreeOnlyAtPhaseZero)
{
    probe_palette probe = make_probe_palette();
    const struct {
        int32_t a, b, phase;
    } cases[] = {{0, 0, 0}, {37, 91, 0}, {255, 255, 0}, {37, 91, 100}, {255, 255, 437}, {3, 200, 1}};
    for (const auto& c : cases) {
        plasma_phase = c.phase;
        frame plain = blank_frame();
        frame zed = blank_frame();
        clear_zbuffer();
        fill_triangle_plasma(constant_uv_span(c.a, c.b), plain.data(), probe.entry);
        fill_triangle_plasma_z(constant_uv_span(c.a, c.b), zed.data(), probe.entry);
        // With a and b constant over the span, the second pixel stands for all four.
        EXPECT_EQ(probe_index(plain[at(61, 31)]), plain_formula(c.a, c.b, c.phase));
        EXPECT_EQ(probe_index(zed[at(61, 31)]), z_formula(c.a, c.b, c.phase));
    }

    // Over a whole textured-like triangle: equal frames at phase 0, not at 57.
    for (int32_t phase : {0, 57}) {
        plasma_phase = phase;
        frame plain = blank_frame();
        frame zed = blank_frame();
        clear_zbuffer();
        // Depth 5 on an empty z-buffer lets the depth-tested fill draw every pixel the plain one
        // draws, so any difference comes from the formulas alone.
        face3d face = place_triangle({10, 10, 0, 5, 0, 0}, {40, 90, 0, 5, 255, 30}, {80, 20, 0, 5, 128, 255});
        fill_triangle_plasma(face, plain.data(), probe.entry);
        fill_triangle_plasma_z(face, zed.data(), probe.entry);
        // At phase 57 at least one pixel of the triangle must differ between the two fills.
        EXPECT_EQ(plain == zed, phase == 0) << phase;
    }
}

TEST_F(FillTextured, PlasmaRaisesNegativeCoordinatesToZero)
{
    probe_palette probe = make_probe_palette();
    plasma_phase = 12;
    frame below = blank_frame();
    frame zero = blank_frame();
    // Both spans must give the same frame at phase 12: u -5 and v -1 are read as 0, not wrapped as
    // texture coordinates are.
    fill_triangle_plasma(constant_uv_span(-5, -1), below.data(), probe.entry);
    fill_triangle_plasma(constant_uv_span(0, 0), zero.data(), probe.entry);
    EXPECT_EQ(below, zero);
}

}  // namespace
