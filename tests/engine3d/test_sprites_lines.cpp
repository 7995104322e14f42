// Vertex sprites, dots and lines: placement, scaling and clipping of the
// sprite, the dot's bounds, and the points of both line forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "engine3d/render_fixtures.h"

namespace {

class SpritesLines : public ::testing::Test {
protected:
    void SetUp() override { build_render_tables(); }
    frame dst = blank_frame();
};

int32_t intensity(int32_t i, int32_t j) { return vertex_sprite_shape[vertex_sprite_size * i + j]; }

// The frame a sprite of texel size `texel` (1 or 2 pixels) leaves when its
// first row and column are (x0, y0) and the buffer clips it.
frame expected_sprite(int32_t x0, int32_t y0, int32_t texel, int32_t base)
{
    frame f = blank_frame();
    for (int32_t i = 0; i < 16 * texel; ++i)
        for (int32_t j = 0; j < 16 * texel; ++j) {
            int32_t r = x0 + i, c = y0 + j;
            if (r < 0 || r > 319 || c < 0 || c > 239) continue;
            int32_t t = intensity(i / texel, j / texel);
            if (t != 0) f[at(r, c)] = vertex_sprite_colours[base + t];
        }
    return f;
}

TEST_F(SpritesLines, SpritePlacementScaleAndClipping)
{
    const struct {
        int32_t x, y;
        float scale;
        int32_t x0, y0, texel;
    } cases[] = {
        {100, 50, 1.0f, 92, 42, 1},     // rows x - 8 .. x + 7, columns y - 8 .. y + 7
        {100, 50, 2.0f, 84, 34, 2},     // each texel 2 x 2
        {100, 5, 1.0f, 92, -3, 1},      // first column -3: sprite columns 3.. on 0..
        {5, 50, 1.0f, -3, 42, 1},       // rows cut at buffer row 0
        {315, 235, 1.0f, 307, 227, 1},  // cut at row 319 and column 239
        {-20, 50, 1.0f, -28, 42, 1},    // wholly off the buffer
    };
    for (const auto& c : cases) {
        dst = blank_frame();
        draw_vertex_sprite(c.x, c.y, 32, c.scale, dst.data());
        EXPECT_EQ(dst, expected_sprite(c.x0, c.y0, c.texel, 32)) << c.x << " " << c.y << " " << c.scale;
    }
}

TEST_F(SpritesLines, TinyAndEmptySprites)
{
    // Up to 1/16: one pixel with texel (0, 0), at (int)(100 - 0.5), (int)(50 - 0.5).
    draw_vertex_sprite(100, 50, 16, 1.0f / 16.0f, dst.data());
    EXPECT_EQ(written_count(dst), 1);
    EXPECT_EQ(dst[at(99, 49)], vertex_sprite_colours[16 + intensity(0, 0)]);
    for (float scale : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        dst = blank_frame();
        draw_vertex_sprite(100, 50, 16, scale, dst.data());
        EXPECT_EQ(written_count(dst), 0) << scale;
    }
}

TEST_F(SpritesLines, RampBaseSelectsTheColour)
{
    // Intensity 15 lies at sprite row 14, column 0 ((14 + 0 + 1) % 16).
    draw_vertex_sprite(100, 50, 16, 1.0f, dst.data());
    EXPECT_EQ(intensity(14, 0), 15);
    EXPECT_EQ(dst[at(92 + 14, 42)], vertex_sprite_colours[31]);
}

TEST_F(SpritesLines, DotsOnlyInsideTheBuffer)
{
    const struct {
        int32_t x, y;
        bool drawn;
    } cases[] = {{320, 10, false}, {-1, 10, false}, {10, 240, false}, {10, -1, false}, {319, 239, true}, {0, 0, true}};
    for (const auto& c : cases) {
        dst = blank_frame();
        put_pixel_clipped(c.x, c.y, 0x1234, dst.data());
        EXPECT_EQ(written_count(dst), c.drawn ? 1 : 0) << c.x << " " << c.y;
        if (c.drawn) {
            EXPECT_EQ(dst[at(c.x, c.y)], 0x1234);
        }
    }
}

using point = std::pair<int32_t, int32_t>;   // buffer row, column

std::set<point> line_points(int32_t xa, int32_t ya, int32_t xb, int32_t yb, bool wide)
{
    screen_vertices[0] = screen_vertex{xa, ya, 0};
    screen_vertices[1] = screen_vertex{xb, yb, 0};
    frame f = blank_frame();
    std::set<point> points;
    if (wide) {
        draw_line16(0, 1, f.data());
        for (int32_t i = 0; i < buffer_pixels; ++i)
            if (f[i] != untouched) {
                EXPECT_EQ(f[i], 0xfffe);
                points.insert({i / screen_height, i % screen_height});
            }
    } else {
        std::vector<uint8_t> bytes(buffer_pixels, 0);
        draw_line8(0, 1, bytes.data());
        for (int32_t i = 0; i < buffer_pixels; ++i)
            if (bytes[i] != 0) {
                EXPECT_EQ(bytes[i], 63);
                points.insert({i / screen_height, i % screen_height});
            }
    }
    return points;
}

TEST_F(SpritesLines, LinePoints)
{
    const struct {
        int32_t xa, ya, xb, yb;
        std::set<point> narrow;   // 8-bit form; the 16-bit form is one row on
    } cases[] = {
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 0}}},                   // slope 1365: row 3 not drawn
        {3, 1, 0, 0, {{0, 0}, {1, 0}, {2, 0}}},                   // either direction
        {10, 10, 10, 20, {{10, 10}, {10, 11}, {10, 12}, {10, 13}, {10, 14}, {10, 15}, {10, 16}, {10, 17}, {10, 18}, {10, 19}}},
        {0, 0, 4, 4, {{1, 0}, {2, 1}, {3, 2}, {4, 3}}},           // 45 degrees steps along columns
        {5, -1, 8, -1, {{4, 239}, {5, 239}, {6, 239}}},           // column -1: the row before
        {7, 7, 7, 7, {}},                                         // coinciding ends
        {0, 0, 2048, 0, {}},                                      // beyond the reciprocal table
    };
    for (const auto& c : cases) {
        EXPECT_EQ(line_points(c.xa, c.ya, c.xb, c.yb, false), c.narrow) << c.xa << "," << c.ya << " " << c.xb << "," << c.yb;
        std::set<point> wide;
        for (const point& p : c.narrow) wide.insert({p.first + 1, p.second});
        EXPECT_EQ(line_points(c.xa, c.ya, c.xb, c.yb, true), wide) << c.xa << "," << c.ya << " " << c.xb << "," << c.yb;
    }
}

TEST_F(SpritesLines, LineFormFollowsTheDepth)
{
    screen_vertices[0] = screen_vertex{20, 30, 0};
    screen_vertices[1] = screen_vertex{20, 34, 0};
    edge3d edge{0, 1, 0xffff};
    draw_line(edge, dst.data(), 16);
    EXPECT_EQ(written_count(dst), 4);
    EXPECT_EQ(dst[at(21, 30)], 0xfffe);

    // Depth 8 takes the buffer as bytes: 63 at the vertices' own rows.
    dst.assign(buffer_pixels, 0);
    draw_line(edge, dst.data(), 8);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(dst.data());
    EXPECT_EQ(bytes[at(20, 30)], 63);
    EXPECT_EQ(bytes[at(20, 33)], 63);
    EXPECT_EQ(bytes[at(20, 34)], 0);
    EXPECT_EQ(std::count(bytes, bytes + 2 * buffer_pixels, 63), 4);

    for (int32_t depth : {0, 15, 32}) {
        dst = blank_frame();
        draw_line(edge, dst.data(), depth);
        EXPECT_EQ(written_count(dst), 0) << depth;
    }
}

}  // namespace
