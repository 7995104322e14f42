// Julia set, Julia texture and rotozoomer: escape counts at known points,
// the point symmetry, the texture's parameter from scene time, and the
// rotozoomer's texel walk at angle 0 and zoom 0.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "effects/effect_fixtures.h"

namespace {

// The escape count straight from its definition, in 64-bit arithmetic
// (within the show's ranges no 32-bit product overflows, so they agree).
int reference_count(int64_t cr, int64_t ci, int64_t x, int64_t y)
{
    // Values are 8.8 fixed point (1.0 = 256); the first iterate is c + z0 squared, with z0 = (x,
    // y).
    int64_t zr = cr + ((x * x) >> 8) - ((y * y) >> 8);
    int64_t zi = ci + ((x * y * 2) >> 8);
    for (int m = 1; m <= 15; ++m) {
        // 1024 is 4.0 in 8.8, so |z| > 2 counts as escaped; an escape at the first check gives 0.
        if (((zr * zr) >> 8) + ((zi * zi) >> 8) > 1024) return m - 1;
        // The new real part is kept apart because the imaginary update needs the old zr.
        const int64_t next_r = cr + ((zr * zr) >> 8) - ((zi * zi) >> 8);
        zi = ci + ((zr * zi * 2) >> 8);
        zr = next_r;
    }
    return 15;
}

class JuliaTest : public ::testing::Test {
protected:
    void SetUp() override { build_effect_tables(); }
    // The probe palette gives each index its own colour, so a pixel reveals the index, which is
    // the escape count times 16.
    std::array<pixel16, 256> palette = probe_palette();
};

TEST_F(JuliaTest, CentrePixelStartsFromTheParameter)
{
    // (160, 120) has x = 0, y = 4: z1 = c. Known orbits of c on the real
    // and imaginary axes, and (160, 239), y = 480, which escapes at once.
    const struct { float cr, ci; int centre_count; } cases[] = {
        {0.0f, 0.0f, 15}, {1.0f, 0.0f, 2}, {2.0f, 0.0f, 1}, {3.0f, 0.0f, 0}, {0.0f, 1.0f, 15}, {-2.0f, 0.0f, 15},
    };
    for (const auto& tc : cases) {
        frame f = blank_frame();
        julia_draw(f.data(), palette.data(), tc.cr, tc.ci);
        // (160, 120) and its mirror (159, 119) must both show the centre count.
        EXPECT_EQ(f[buffer_index(160, 120)], probe_colour(16 * tc.centre_count)) << tc.cr << "," << tc.ci;
        EXPECT_EQ(f[buffer_index(159, 119)], probe_colour(16 * tc.centre_count)) << tc.cr << "," << tc.ci;
    }
    frame f = blank_frame();
    julia_draw(f.data(), palette.data(), 0.0f, 0.0f);
    // At y = 4 * (239 - 119) = 480 the first iterate is already past the bound, so the count is 0.
    EXPECT_EQ(f[buffer_index(160, 239)], probe_colour(0));
    EXPECT_EQ(f[buffer_index(159, 0)], probe_colour(0));
}

TEST_F(JuliaTest, WholeSetMatchesTheIterationAndIsPointSymmetric)
{
    for (const auto& c : {std::array<float, 2>{-0.4f, 0.6f}, std::array<float, 2>{0.285f, 0.01f}}) {
        frame f = blank_frame();
        julia_draw(f.data(), palette.data(), c[0], c[1]);
        // The parameters are truncated to 8.8 as the reference expects.
        const int64_t cr = static_cast<int64_t>(c[0] * 256.0f), ci = static_cast<int64_t>(c[1] * 256.0f);
        int wrong = 0, asymmetric = 0;
        for (int m = 0; m < screen_width; ++m) {
            for (int col = 0; col < screen_height; ++col) {
                const pixel16 p = f[buffer_index(m, col)];
                // Pixel (m, col) must equal its mirror through the centre, (319 - m, 239 - col).
                asymmetric += p != f[buffer_index(319 - m, 239 - col)];
                // Only the right half is checked against the reference; the symmetry check covers
                // the left half.
                if (col >= 120)
                    wrong += p != probe_colour(16 * reference_count(cr, ci, 4 * m - 640, 4 * (col - 119)));
            }
        }
        EXPECT_EQ(wrong, 0) << c[0] << "," << c[1];
        EXPECT_EQ(asymmetric, 0) << c[0] << "," << c[1];
    }
}

TEST_F(JuliaTest, ParametersFarFromTheSetEscapeEverywhere)
{
    // Huge, infinite and NaN parameters must still write every pixel.
    for (float big : {100.0f, -3e5f, 1e30f, INFINITY, NAN}) {
        frame f = blank_frame();
        julia_draw(f.data(), palette.data(), big, big);
        EXPECT_EQ(std::count(f.begin(), f.end(), untouched), 0) << big;
    }
}

TEST_F(JuliaTest, TextureFollowsSceneTime)
{
    // At time 0 the parameter is (sin 0, cos 0) = (0, 256): c = i.
    for (int32_t time : {0, 5000, 26000}) {
        scene_time = time;
        // 0xff fills the texture so a texel left unwritten is caught.
        std::vector<uint8_t> texture(rotozoom_texture_bytes, 0xff);
        julia_texture_build(texture.data());
        const double t = time;
        const int64_t cr = static_cast<int64_t>(std::sin(t / 640.0) * 256.0);
        const int64_t ci = static_cast<int64_t>(std::cos(t / 768.0) * 256.0);
        if (time == 0) {
            EXPECT_EQ(cr, 0);
            EXPECT_EQ(ci, 256);
        }
        int wrong = 0, asymmetric = 0;
        // The texture is 128 x 128 with a step of 7 per texel: x = 7r - 448 is 0 at r = 64, and y
        // = 7(k - 63).
        for (int r = 0; r < 128; ++r) {
            for (int k = 0; k < 128; ++k) {
                const uint8_t texel = texture[r * 128 + k];
                asymmetric += texel != texture[(127 - r) * 128 + 127 - k];
                // The texture holds the raw index, count times 16, with no palette in between.
                if (k >= 64) wrong += texel != 16 * reference_count(cr, ci, 7 * r - 448, 7 * (k - 63));
            }
        }
        EXPECT_EQ(wrong, 0) << time;
        EXPECT_EQ(asymmetric, 0) << time;
    }
}

// A texture whose texels tell rows and columns apart.
void fill_position_texture()
{
    for (int r = 0; r < 128; ++r)
        for (int c = 0; c < 128; ++c) rotozoom_texture[r * 128 + c] = static_cast<uint8_t>(r * 3 + c * 5);
}

TEST_F(JuliaTest, RotozoomAtAngleZeroZoomOneWalksTheTexture)
{
    fill_position_texture();
    frame f = blank_frame();
    rotozoom_draw(f.data(), palette.data(), 0.0f, 1.0f);
    int wrong = 0;
    for (int m = 0; m < screen_width; ++m)
        for (int c = 0; c < screen_height; ++c)
            wrong += f[buffer_index(m, c)] != probe_colour(rotozoom_texture[((m + 114) % 128) * 128 + (c + 11) % 128]);
    EXPECT_EQ(wrong, 0);
}

TEST_F(JuliaTest, RotozoomZoomZeroShowsOneTexel)
{
    fill_position_texture();
    frame f = blank_frame();
    rotozoom_draw(f.data(), palette.data(), 123.0f, 0.0f);
    // With zoom 0 both steps are 0, so every pixel samples the starting texel: row 0xf1 & 127 =
    // 113, column 0x0a = 10.
    EXPECT_EQ(std::count(f.begin(), f.end(), probe_colour(rotozoom_texture[113 * 128 + 10])), buffer_pixels);
}

TEST_F(JuliaTest, RotozoomSamplesTheClosedFormPosition)
{
    // Pixel (m, c) samples row A0 + (m+1) du + (c+1) dv and column
    // W0 - (m+1) dv + (c+1) du, modulo 2^32 in 8.24; 565.47 is about a radian.
    fill_position_texture();
    const struct { float angle, zoom; } cases[] = {{565.47f, 1.0f}, {-2000.0f, 0.37f}, {90.0f, 3.5f}};
    for (const auto& tc : cases) {
        const double w = static_cast<double>(tc.angle) / 180.0 / 3.14151693;
        // The step is converted to int32 first so a negative step wraps modulo 2^32 when it is
        // made unsigned.
        const uint32_t du = static_cast<uint32_t>(static_cast<int32_t>(std::cos(w) * tc.zoom * 16777216.0));
        const uint32_t dv = static_cast<uint32_t>(static_cast<int32_t>(tc.zoom * std::sin(w) * 16777216.0));
        frame f = blank_frame();
        rotozoom_draw(f.data(), palette.data(), tc.angle, tc.zoom);
        int wrong = 0;
        for (uint32_t m = 0; m < 320; ++m) {
            for (uint32_t c = 0; c < 240; ++c) {
                const uint32_t row = 0xf1000000u + (m + 1) * du + (c + 1) * dv;
                const uint32_t column = 0x0a000000u - (m + 1) * dv + (c + 1) * du;
                // The top 8 bits are the whole texel coordinate; & 127 wraps them round the
                // 128-texel texture.
                const uint8_t texel = rotozoom_texture[((row >> 24) & 127) * 128 + ((column >> 24) & 127)];
                wrong += f[buffer_index(static_cast<int>(m), static_cast<int>(c))] != probe_colour(texel);
            }
        }
        EXPECT_EQ(wrong, 0) << "angle " << tc.angle;
    }
}

TEST_F(JuliaTest, RotozoomSurvivesHugeZooms)
{
    // Zooms whose steps overflow 8.24, or are infinite or NaN, must still write every pixel.
    for (float zoom : {1e9f, -1e9f, INFINITY, NAN}) {
        frame f = blank_frame();
        rotozoom_draw(f.data(), palette.data(), 10.0f, zoom);
        EXPECT_EQ(std::count(f.begin(), f.end(), untouched), 0) << zoom;
    }
}

}  // namespace
