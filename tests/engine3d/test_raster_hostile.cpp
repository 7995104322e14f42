// Hostile inputs for the renderer: triangles, lines, sprites and whole
// objects with coordinates far outside the screen and outside every stated
// precondition. Under the sanitizer build these catch any access outside a
// table or buffer and any signed overflow; a plain per-pixel form of the
// rasteriser checks that the fast span clipping drops exactly the pixels
// the index guard drops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "effects/effects.h"
#include "engine3d/render_fixtures.h"

namespace {

// A fixed seed makes every run draw the same values, so a failing trial number always points at
// the same inputs.
std::mt19937 rng(12345);

// The full 32-bit output is cast to int32_t, so negative values and both extremes come up.
int32_t any_int() { return static_cast<int32_t>(rng()); }
// Both bounds are inclusive, as uniform_int_distribution gives them.
int32_t in_range(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); }

// A coordinate pair drawn from several ranges: on and around the screen,
// where the 32-bit buffer index wraps, and anywhere at all.
int32_t hostile_x()
{
    // Near this column count, (x + 1) × screen_height crosses 2^32. An index formed in unsigned 32
    // bits then wraps back toward small values that a bounds check alone would accept.
    constexpr int32_t wrap_row = static_cast<int32_t>(4294967296LL / screen_height);   // (x + 1) * 240 wraps near here
    switch (in_range(0, 3)) {
    case 0: return in_range(-400, 720);
    // The -1 cancels the +1 in the index, which puts x + 1 within 1200 of the wrap point on either
    // side.
    case 1: return wrap_row + in_range(-1200, 1200) - 1;
    case 2: return -wrap_row + in_range(-1200, 1200) - 1;
    default: return any_int();
    }
}

int32_t hostile_y()
{
    switch (in_range(0, 2)) {
    case 0: return in_range(-600, 900);
    // This range reaches 8388608 rows either way, far off the screen.
    case 1: return in_range(-(1 << 23), 1 << 23);
    default: return any_int();
    }
}

corner_spec hostile_corner()
{
    // The third value stays within 0..65535, and the last three can be any int.
    return corner_spec{hostile_x(), hostile_y(), in_range(0, 65535), any_int(), any_int(), any_int()};
}

float hostile_scale()
{
    // The draws cover NaN, both infinities, powers of two from 2^-140 (a subnormal float) up to
    // 2^127, and negative scales up to 2^40. A third of the draws are ordinary scales from 0 to 40
    // in steps of 0.0001.
    switch (in_range(0, 5)) {
    case 0: return std::numeric_limits<float>::quiet_NaN();
    case 1: return in_range(0, 1) ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    case 2: return std::ldexp(1.0f, in_range(-140, 127));
    case 3: return -std::ldexp(1.0f, in_range(-20, 40));
    default: return static_cast<float>(in_range(0, 400000)) / 10000.0f;
    }
}

class RasterHostile : public ::testing::Test {
protected:
    // The tables are rebuilt before each test. Each test starts from a blank frame, a 256-sized
    // probe texture and two probe palettes.
    void SetUp() override { build_render_tables(); }
    frame dst = blank_frame();
    std::vector<pixel16> texture = make_probe_texture(256);
    probe_palette near_palette = make_probe_palette(0);
    probe_palette far_palette = make_probe_palette(1);
};

TEST_F(RasterHostile, EveryFillStaysInsideItsBuffers)
{
    // Each trial places one triangle and runs all twelve fill routines on it into the same frame.
    // Nothing is compared, so only a bad access or an overflow caught by the sanitizer can fail
    // it.
    for (int trial = 0; trial < 3000; ++trial) {
        face3d face = place_triangle(hostile_corner(), hostile_corner(), hostile_corner());
        // Some triangles kept small enough for every reciprocal, others not.
        if (trial % 2 == 0)
            for (int k = 1; k < 3; ++k) screen_vertices[k].sx = screen_vertices[0].sx + in_range(-1000, 1000);
        face.flat_shade = any_int();
        int32_t tex_shift = in_range(-3, 10);
        plasma_phase = any_int();
        for (int v = 0; v < 3; ++v) envmap_uv[v] = envmap_coord{any_int(), any_int()};
        // Every seventh trial, one corner names vertex -1 or an index at or past work_entries,
        // outside the work arrays.
        if (trial % 7 == 0) face.corner[in_range(0, 2)].vertex = in_range(0, 1) ? -1 : work_entries + in_range(0, 100);
        const pixel16* p = near_palette.entry;
        fill_triangle_flat(face, dst.data(), p);
        fill_triangle_flat_z(face, dst.data(), p);
        fill_triangle_gouraud(face, dst.data(), p);
        fill_triangle_gouraud_z(face, dst.data(), p);
        fill_triangle_textured(face, dst.data(), tex_shift, texture.data());
        fill_triangle_textured_z(face, dst.data(), tex_shift, texture.data());
        fill_triangle_envmap(face, dst.data(), tex_shift, texture.data());
        fill_triangle_envmap_z(face, dst.data(), tex_shift, texture.data());
        fill_triangle_plasma(face, dst.data(), p);
        fill_triangle_plasma_z(face, dst.data(), p);
        fill_triangle_flat_fog(face, dst.data(), p, far_palette.entry);
        fill_triangle_flat_fog_z(face, dst.data(), p, far_palette.entry);
    }
}

// The rasteriser in its plainest form: every pixel of every span formed and
// guarded one by one, in 32 bits as the target forms the index.
frame reference_gouraud(const face3d& face, const pixel16* palette)
{
    // Each corner holds x, y scaled by 256 through an unsigned shift so a large y does not
    // overflow a signed shift, and the shade scaled by 256.
    struct corner {
        int32_t x, y, s;
    } c[3];
    for (int k = 0; k < 3; ++k) {
        const screen_vertex& v = screen_vertices[face.corner[k].vertex];
        c[k] = corner{v.sx, static_cast<int32_t>(static_cast<uint32_t>(v.sy) << 8), v.shade << 8};
    }
    // Three compare-and-swaps sort the corners by x, so columns run from the leftmost corner to
    // the rightmost.
    if (c[0].x > c[1].x) std::swap(c[0], c[1]);
    if (c[0].x > c[2].x) std::swap(c[0], c[2]);
    if (c[1].x > c[2].x) std::swap(c[1], c[2]);
    frame f = blank_frame();
    // A per-column step passes the edge's change through mul_shift16 with the table entry for its
    // width d. The table is read at offset 2048, so a negative width reads below the middle.
    auto step = [](int32_t d, int32_t delta) { return mul_shift16(recip_table[2048 + d], delta); };
    struct edge {
        int32_t y, s, dy, ds;
    };
    auto make = [&](const corner& p, const corner& q) {
        return edge{p.y, p.s, step(q.x - p.x, wrap_sub(q.y, p.y)), step(q.x - p.x, wrap_sub(q.s, p.s))};
    };
    edge ab = make(c[0], c[1]), bc = make(c[1], c[2]), ac = make(c[0], c[2]);
    auto row = [&](int32_t x, const edge& e1, const edge& e2) {
        // Each column is a vertical span between the integer rows of two edges. Equal rows draw
        // nothing, and the span runs from the lower row to the higher, whichever edge holds it.
        int32_t ya = e1.y >> 8, yb = e2.y >> 8;
        if (ya == yb) return;
        const edge& s = ya < yb ? e1 : e2;
        const edge& e = ya < yb ? e2 : e1;
        int32_t len = std::abs(yb - ya);
        // Spans longer than 2047 rows are dropped whole, and the fast fill must drop the same
        // columns for the frames to match.
        if (len > 2047) return;
        int32_t ds = step(len, wrap_sub(e.s, s.s));
        int32_t shade = s.s;
        for (int32_t y = std::min(ya, yb); y < std::max(ya, yb); ++y) {
            // The shade steps before each write, so the first pixel gets the start shade plus one
            // step.
            shade = wrap_add(shade, ds);
            // The buffer is column-major, with 240 rows to a column and an offset of one column.
            // The index wraps in 32 unsigned bits, and any result up to 76799 (320 × 240 − 1) is
            // written, even when x is far off the screen.
            uint32_t i = (static_cast<uint32_t>(x) + 1u) * 240u + static_cast<uint32_t>(y);
            if (i <= 76799u) f[i] = palette[std::clamp(shade >> 8, 0, 255)];
        }
    };
    auto advance = [](edge& e) {
        e.y = wrap_add(e.y, e.dy);
        e.s = wrap_add(e.s, e.ds);
    };
    // Up to corner 1, edge ab pairs with the long edge ac; after that, bc takes over from ab. Both
    // edges of a pair advance once per column.
    for (int32_t x = c[0].x; x < c[1].x; ++x) {
        row(x, ab, ac);
        advance(ab);
        advance(ac);
    }
    for (int32_t x = c[1].x; x < c[2].x; ++x) {
        row(x, bc, ac);
        advance(bc);
        advance(ac);
    }
    return f;
}

TEST_F(RasterHostile, SpanClippingDropsExactlyTheGuardedPixels)
{
    // Corners b and c lie within 300 columns and 900 rows of a. This keeps spans short while a's
    // column still comes from the hostile ranges half the time.
    for (int trial = 0; trial < 400; ++trial) {
        corner_spec a = hostile_corner();
        a.x = in_range(0, 1) ? in_range(-300, 340) : hostile_x();
        a.y = in_range(-400, 640);
        corner_spec b = a, c = a;
        b.x += in_range(-300, 300);
        c.x += in_range(-300, 300);
        b.y += in_range(-900, 900);
        c.y += in_range(-900, 900);
        b.shade = in_range(0, 255);
        c.shade = in_range(0, 255);
        a.shade = in_range(0, 255);
        face3d face = place_triangle(a, b, c);
        dst = blank_frame();
        fill_triangle_gouraud(face, dst.data(), near_palette.entry);
        // The fast fill must match the per-pixel reference in every pixel, and ASSERT stops at the
        // first trial that differs.
        ASSERT_EQ(dst, reference_gouraud(face, near_palette.entry)) << "trial " << trial;
    }
}

TEST_F(RasterHostile, LinesSpritesAndDots)
{
    // This byte buffer, with buffer_pixels entries, is the target of the 8-bit line routine.
    std::vector<uint8_t> bytes(buffer_pixels);
    for (int trial = 0; trial < 20000; ++trial) {
        screen_vertices[0] = screen_vertex{hostile_x(), hostile_y(), 0};
        // Half the time the second end lies within 2100 of the first on each axis; otherwise it
        // can be anywhere.
        screen_vertices[1] = screen_vertex{in_range(0, 1) ? screen_vertices[0].sx + in_range(-2100, 2100) : hostile_x(),
                                           in_range(0, 1) ? screen_vertices[0].sy + in_range(-2100, 2100) : hostile_y(), 0};
        // b is the index of the line's second vertex. Every eleventh trial it is any int, far
        // outside the vertex arrays.
        int32_t b = trial % 11 == 0 ? any_int() : 1;
        draw_line16(0, b, dst.data());
        draw_line8(b, 0, bytes.data());
        // draw_line is tried with depths of both 8 and 16 on the same pair of vertices.
        draw_line(edge3d{0, b, 0}, dst.data(), in_range(0, 1) ? 8 : 16);
        draw_vertex_sprite(hostile_x(), hostile_y(), any_int(), hostile_scale(), dst.data());
        put_pixel_clipped(hostile_x(), hostile_y(), any_int(), dst.data());
    }
}

TEST_F(RasterHostile, ObjectsBeyondEveryLimit)
{
    // More vertices and faces than the work arrays hold, corners naming
    // vertices that do not exist, rows outside the bank, any mode.
    constexpr int32_t count = work_entries + 500;
    std::vector<vertex3d> vertices(count);
    std::vector<face3d> faces(count);
    std::vector<edge3d> edges(count);
    std::vector<vec3i> normals(count);
    for (int32_t i = 0; i < count; ++i) {
        vertices[i] = vertex3d{any_int(), any_int(), any_int(), static_cast<uint16_t>(any_int())};
        // Corner and edge indices run from -5 to count + 5, which covers negative indices and
        // indices past every array.
        for (face_corner& c : faces[i].corner) c = face_corner{in_range(-5, count + 5), any_int(), any_int()};
        faces[i].flat_shade = any_int();
        edges[i] = edge3d{in_range(-5, count + 5), in_range(-5, count + 5), 0};
        normals[i] = vec3i{any_int(), any_int(), any_int()};
    }
    // Both normal pointers share one array of random vectors.
    object3d obj{count, count, count, vertices.data(), faces.data(), edges.data(), normals.data(), normals.data(),
                 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    // The modes cover single bits, the z-buffered combinations from 260 to 384, -1 and 1 << 30.
    const int32_t modes[] = {0, 1, 2, 3, 4, 8, 16, 32, 64, 128, 256, 260, 264, 272, 288, 320, 384, -1, 1 << 30};
    for (int trial = 0; trial < 12; ++trial) {
        // Trial 0 gives a NaN angle, trial 1 an infinite x position and trial 2 a NaN split
        // fraction. The other trials use large finite values.
        obj.angle_x = trial == 0 ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(any_int()) / 1e6f;
        obj.angle_y = static_cast<float>(any_int()) / 1e6f;
        obj.pos_x = trial == 1 ? std::numeric_limits<float>::infinity() : static_cast<float>(any_int());
        obj.pos_z = static_cast<float>(any_int()) / 100.0f;
        object_transform(&obj);
        for (int32_t i = 0; i < work_entries; ++i)
            if (in_range(0, 1)) screen_vertices[i] = screen_vertex{hostile_x(), hostile_y(), static_cast<uint16_t>(any_int())};
        scene_time = any_int();
        light_mode = in_range(0, 2);
        for (int32_t mode : modes) {
            // Sprites can cover the whole buffer each: a few hundred are enough.
            obj.vertex_count = mode == render_sprites ? 300 : count;
            render_mode = mode;
            render_object(&obj, in_range(-100, 200), in_range(-100, 200), dst.data(), in_range(-2, 9), texture.data(),
                          texture.data(), texture.data(), in_range(0, 1) ? 8 : 16);
        }
        obj.vertex_count = count;
        float fraction = trial == 2 ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(in_range(-20, 40)) / 10.0f;
        render_object_split(&obj, in_range(-100, 200), in_range(-100, 200), fraction, dst.data());
        depth_sort(in_range(-20000, 100), in_range(-100, 20000), face_keys);
    }
    // light_mode is shared with other tests and is left random by the trials, so it is reset here.
    light_mode = 0;
}

}  // namespace
