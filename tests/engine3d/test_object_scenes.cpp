// The object scenes: poses at the bounds of their time windows (exact single-
// precision values, and the fields a window leaves alone), the common frame's
// translation and projection, the mesh reveal's counts and passes, the rows,
// textures and render mode of each call, the cylinder's done flag, the ids
// that draw nothing, and a smoke frame of every scene the show uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <set>

#include "assets.h"
#include "engine3d/object_checks.h"
#include "engine3d/render_fixtures.h"

namespace {

// Multiplier in the scenes' angle formulas; the expectations use this exact value so that
// single-precision results match bit for bit.
constexpr double half_turn = 3.14151693;
// Stored in render_mode before each draw, so a frame that sets no mode can be told apart from one
// that does.
constexpr int32_t mode_untouched = -12345;   // never a render mode

// value / 180.0 / 3.14151693 in double, stored in single precision.
float angle(double value) { return static_cast<float>(value / 180.0 / half_turn); }
float single(double v) { return static_cast<float>(v); }

// Scenes overwrite poses and counts in object_table, so each test starts again from this copy.
object3d built[object_slots];   // the table as built, restored before every test
constexpr int probed_rows = 3;
// Probe salt i paints palette row probed_row[i]; the ink enum lists the rows in this same order.
constexpr int32_t probed_row[probed_rows] = {0, 3, 1};   // probe salts 0, 1, 2

class ObjectScenes : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The probe rows overwrite entries of the built bank, so build_palette_bank must run
        // before the loop below.
        build_render_tables();
        build_palette_bank();
        // The rows that the scenes pass, told apart from each other and from
        // the white wireframe.
        for (int i = 0; i < probed_rows; ++i)
            for (int k = 0; k < palette_entries; ++k) palette_bank[probed_row[i]][k] = make_probe_palette(i).entry[k];
        objects_build_all();
        // Snapshot taken before any scene has moved an object.
        std::memcpy(built, object_table, sizeof built);
    }
    void SetUp() override
    {
        // object_done, render_mode and light_mode are globals that scenes set; resetting them
        // keeps one test's frames from leaking into the next.
        std::memcpy(object_table, built, sizeof built);
        object_done = 0;
        render_mode = mode_untouched;
        light_mode = 0;
    }
    // The frame drawn by object scene id at time t over an untouched buffer.
    frame draw(int32_t id, int32_t t)
    {
        frame f = blank_frame();
        scene_time = t;
        object_scene_draw(f.data(), id);
        return f;
    }
};

// One frame of a pose table: nullopt means "not written", the field must keep
// the value of the frame before.
using field = std::optional<float>;
constexpr std::nullopt_t keep = std::nullopt;

struct pose_step {
    int32_t t;
    field ax, ay, az, px, py, pz;
};

// Draws scene id once per step in the listed order, so each step starts from the pose the step
// before left behind. A field left as keep must equal its value before that frame exactly, since
// floats are compared with EXPECT_EQ.
void expect_pose_steps(int32_t id, int32_t slot, const std::vector<pose_step>& steps)
{
    object3d& obj = object_table[slot];
    for (const pose_step& s : steps) {
        const float before[6] = {obj.angle_x, obj.angle_y, obj.angle_z, obj.pos_x, obj.pos_y, obj.pos_z};
        frame f = blank_frame();
        scene_time = s.t;
        object_scene_draw(f.data(), id);
        const float after[6] = {obj.angle_x, obj.angle_y, obj.angle_z, obj.pos_x, obj.pos_y, obj.pos_z};
        const field want[6] = {s.ax, s.ay, s.az, s.px, s.py, s.pz};
        const char* names[6] = {"angle_x", "angle_y", "angle_z", "pos_x", "pos_y", "pos_z"};
        for (int k = 0; k < 6; ++k) {
            float expected = want[k] ? *want[k] : before[k];
            EXPECT_EQ(after[k], expected) << "object scene " << id << " t " << s.t << " " << names[k]
                                          << (want[k] ? "" : " (kept)");
        }
    }
}

TEST_F(ObjectScenes, CylinderPosesAtTheWindowBounds)
{
    const float lying = single(-1.570758465);
    // Where the fly-in ends: 2047 / -1.1 + 2047 = 186.0909.
    const float near_z = single(186.09090909090924);
    auto spin = [](int32_t t) { return single((t / 2047.0 + t / 2047.0) * half_turn); };
    auto swing = [](int32_t t, double rate) {
        double a = 16384 - t;
        return std::sin((a * rate + a * rate) * half_turn);
    };
    // Windows: up to 2047 the fly-in moves pos_z from 2047 by t / -1.1. From 2048 to 12287 the
    // spin sets angle_z. From 12288, angle_x rises from lying by (t - 12288) / 4096 * half_turn.
    // From 14336, angle_y falls by (t - 14336) / 1360. From 16384 both swing on a = 16384 - t.
    // From 24576, angle_x and pos_z grow with t - 24576 (15871 at 40447). From 40448 nothing
    // moves.
    expect_pose_steps(24, 24, {
        {0, lying, keep, 0.0f, keep, keep, 2047.0f},
        {2047, lying, keep, spin(2047), keep, keep, near_z},
        {2048, lying, keep, spin(2048), keep, keep, keep},
        {12287, lying, keep, spin(12287), keep, keep, keep},
        {12288, lying, keep, keep, keep, keep, keep},
        {14335, single(2047 * 0.00048828125 * half_turn * 0.5 - 1.570758465), keep, keep, keep, keep, keep},
        {14336, keep, 0.0f, keep, keep, keep, keep},
        {16383, keep, single(-2047 / 1360.0), keep, keep, keep, keep},
        {16384, 0.0f, single(-1.5058823529411764), keep, keep, keep, keep},
        {24575, single(swing(24575, 0.000244140625)), single(swing(24575, 0.00048828125) - 1.5058823529411764), keep,
         keep, keep, keep},
        {24576, 0.0f, keep, keep, keep, keep, near_z},
        {40447, single(15871 * 0.001953125), keep, keep, keep, keep, single(15871 / 2.5 + 186.09090909090924)},
        {40448, keep, keep, keep, keep, keep, keep},
    });
    // No window writes pos_x or pos_y, so both keep the table's zeros.
    EXPECT_EQ(object_table[24].pos_x, 0.0f);
    EXPECT_EQ(object_table[24].pos_y, 0.0f);
}

TEST_F(ObjectScenes, CylinderKeepsTheDepthOfItsLastFlyInFrameAfter2048)
{
    // A slow frame leaves the fly-in (before 2048 ms) early; the spin that
    // follows goes on from that frame's depth.
    draw(24, 1000);
    // At 1000, pos_z is 1000 / -1.1 + 2047 = 1137.9; the spin window never writes pos_z, so the
    // value survives the jump to 3000.
    draw(24, 3000);
    EXPECT_EQ(object_table[24].pos_z, single(1000 / -1.1 + 2047.0));
}

TEST_F(ObjectScenes, CylinderIsDoneFrom40448AndDrawsItsLastPoseAgain)
{
    for (int32_t t : {0, 2048, 12288, 14336, 16384, 24576, 40000}) {
        draw(24, t);
        EXPECT_EQ(object_done, 0) << t;
    }
    frame last = draw(24, 40447);
    EXPECT_EQ(object_done, 0);
    // At 40448 the pose no longer advances, so this frame repeats the one at 40447 pixel for pixel
    // while object_done turns 1 and stays 1.
    frame done = draw(24, 40448);
    EXPECT_EQ(object_done, 1);
    EXPECT_GT(written_count(done), 0);
    EXPECT_TRUE(done == last);
    draw(24, 41000);
    EXPECT_EQ(object_done, 1);
}

TEST_F(ObjectScenes, EnvmapSpherePosesAndItsEnd)
{
    struct drifted {
        float px, py, pz;
    };
    // The drift runs on a = t / 4, with periods in a of 144, 128 and 192 around a depth of 384.
    auto drift = [](int32_t t) {
        double a = t * 0.25;
        return drifted{single(std::sin(a / 144.0) * 64.0), single(std::sin(a * 0.0078125) * 24.0),
                       single(std::sin(a / 192.0) * 96.0 + 384.0)};
    };
    // The fly-away term is added to the stored single-precision depth, which
    // at t = 8194 rounds differently from adding it to the double.
    auto step = [&](int32_t t) {
        drifted d = drift(t);
        // After 8192 a fly-away term (t - 8192) * 64 / (16448 - t) is added; its divisor shrinks
        // as t nears the end.
        float pz = t > 8192 ? single(static_cast<double>(d.pz) + (t - 8192) / ((16448 - t) * 0.015625)) : d.pz;
        return pose_step{t, angle(t), angle(t * 0.5), keep, d.px, d.py, pz};
    };
    expect_pose_steps(20, 20, {step(0), step(8192), step(8193), step(8194), step(16383)});
    // At 16383 the term is 8191 * 64 / 65 = 8065.2.
    EXPECT_NEAR(object_table[20].pos_z - drift(16383).pz, 8065.0, 0.5);

    frame drawn = draw(20, 16383);
    EXPECT_GT(written_count(drawn), 0);
    EXPECT_EQ(render_mode, render_envmap);
    const object3d before = object_table[20];
    // At 16384 the scene draws nothing, sets no mode and leaves the sphere's object unchanged byte
    // for byte.
    render_mode = mode_untouched;
    frame after_end = draw(20, 16384);
    EXPECT_EQ(written_count(after_end), 0);
    EXPECT_EQ(render_mode, mode_untouched);
    EXPECT_EQ(std::memcmp(&before, &object_table[20], sizeof before), 0);
}

TEST_F(ObjectScenes, DotCubeSlidesInStopsAndLeaves)
{
    // Dot cube pos_x: -320 until 11592, then it slides by (t - 11592) / 12, so 15431 gives 3839 /
    // 12 - 320 = -0.08. At 15432 it snaps to 0 and holds through 23552, then moves by (t - 23552)
    // / 8, which is 0.125 at 23553.
    auto step = [](int32_t t, float px) {
        return pose_step{t, angle(t * 0.5), angle(t * 0.25), angle(t), px, keep, keep};
    };
    expect_pose_steps(0, 0, {
        step(0, -320.0f),
        step(11592, -320.0f),
        step(11593, single(1 / 12.0 - 320.0)),
        step(15431, single(3839 / 12.0 - 320.0)),
        step(15432, 0.0f),
        step(15433, 0.0f),
        step(23552, 0.0f),
        step(23553, 0.125f),
    });
    EXPECT_EQ(object_table[0].pos_y, 0.0f);
    EXPECT_EQ(object_table[0].pos_z, 256.0f);
}

TEST_F(ObjectScenes, PlasmaCubeLeavesAfter10240)
{
    auto step = [](int32_t t, field px) {
        return pose_step{t, angle(t * 0.25), angle(t * 0.5), angle(t / 3.0), px, keep, keep};
    };
    // pos_x is left alone through 10240, then set to (t - 10240) / 6.
    expect_pose_steps(4, 4, {step(0, keep), step(10240, keep), step(10241, single(1 / 6.0)), step(12288, single(2048 / 6.0))});
    EXPECT_EQ(object_table[4].pos_z, 320.0f);
}

TEST_F(ObjectScenes, FogSphereSlidesInApproachesAndDrifts)
{
    auto step = [](int32_t t, field px, field py, field pz) {
        return pose_step{t, angle(t), angle(t * 0.5), keep, px, py, pz};
    };
    // After 8192 the drift angle runs backwards: a = (8192 - t) / 4, which is -202 at 9000.
    const double a = (8192 - 9000) * 0.25;
    // Until 6143, pos_x = t / 6144 * 760 - 760. From 6144 to 8191, pos_x and pos_y are kept while
    // pos_z falls from 768 by (t - 6144) / 2048 * 384. At 8192 the pose snaps to (0, 0, 384).
    expect_pose_steps(16, 16, {
        step(1024, single(1024 / 6144.0 * 760.0 - 760.0), 0.0f, 768.0f),
        step(6143, single(6143 / 6144.0 * 760.0 - 760.0), 0.0f, 768.0f),
        step(6144, keep, keep, 768.0f),
        step(8191, keep, keep, single(2047 * 0.00048828125 * -384.0 + 768.0)),
        step(8192, 0.0f, 0.0f, 384.0f),
        step(9000, single(std::sin(a / 144.0) * 64.0), single(std::sin(a * 0.0078125) * 24.0),
             single(std::sin(a / 192.0) * 96.0 + 384.0)),
    });
    // The slide stops short of 0 (-760 / 6144 = -0.12 at 6143), so the snap at 8192 is the first
    // frame with x at 0.
    EXPECT_LT(single(6143 / 6144.0 * 760.0 - 760.0), 0.0f);
    EXPECT_EQ(object_table[16].angle_z, 0.0f);
}

TEST_F(ObjectScenes, MeshRevealPose)
{
    auto step = [](int32_t t) {
        return pose_step{t, single(std::sin(t / 768.0) * 0.5), single(std::sin(t * 0.001953125) + 1.820758465),
                         single(std::sin(t * 0.0009765625) * 0.5 + 1.570758465), keep, 12.0f, 128.0f};
    };
    // Scene 3 moves slot 1, whose pose depends on t alone, so the steps may be far apart; pos_y
    // and pos_z are written every frame.
    expect_pose_steps(3, 1, {step(6656), step(30000), step(53249)});
    EXPECT_EQ(object_table[1].pos_x, 0.0f);
}

TEST_F(ObjectScenes, MeshRevealCounts)
{
    // Full counts saved when slot 1 was built; each reveal frame writes a share of them into the
    // slot.
    const int32_t e = saved_edge_count, f = saved_face_count;
    ASSERT_GT(e, 0);
    ASSERT_GT(f, 0);
    // The truncated shares as exact integer fractions.
    const struct {
        // Edges grow from 6656 over 4096 ms as e * (t - 6656) / 4096, truncated. Faces drop to 0
        // at 13184 and grow over 8192 ms to full at 21376, then shrink over 2048 ms from 45880
        // until they reach 0 at 47927.
        int32_t t, edges, faces;
    } cases[] = {
        {6656, 0, f},
        {6657, e / 4096, f},
        {8704, e / 2, f},
        {10751, e * 4095 / 4096, f},
        {10752, e, f},
        {13183, e, f},
        {13184, e, 0},
        {13185, e, f / 8192},
        {21375, e, f * 8191 / 8192},
        {21376, e, f},
        {45879, e, f},
        {45880, e, f * 2047 / 2048},
        {47926, e, f / 2048},
        {47927, e, 0},
        {53249, e, 0},
    };
    for (const auto& c : cases) {
        draw(3, c.t);
        EXPECT_EQ(object_table[1].edge_count, c.edges) << c.t;
        EXPECT_EQ(object_table[1].face_count, c.faces) << c.t;
    }
}

// What drew a pixel: the white wireframe, or one of the probed palette rows.
enum class ink { wire, row_0, row_3, row_1, other };

// Classifies each written pixel as the wireframe (0xfffe), else as the first probe row whose
// palette maps back to it, else as other.
std::set<ink> inks(const frame& f)
{
    std::set<ink> found;
    for (pixel16 p : f) {
        if (p == untouched) continue;
        ink what = p == 0xfffe ? ink::wire : ink::other;
        for (int i = 0; i < probed_rows && what == ink::other; ++i) {
            int32_t k = probe_index(p, i);
            // The entry round trip, not just the index range, keeps another row's colour from
            // passing; 1 + i maps salts 0, 1, 2 to row_0, row_3, row_1 as in probed_row.
            if (k >= 0 && k < palette_entries && make_probe_palette(i).entry[k] == p) what = static_cast<ink>(1 + i);
        }
        found.insert(what);
    }
    return found;
}

TEST_F(ObjectScenes, MeshRevealPassesAndRenderModes)
{
    using enum ink;
    // The flat pass draws with row 3, the gouraud pass with row 0.
    constexpr ink flat = row_3, gouraud = row_0;
    // mode_after is render_mode after the frame; from 26424 through 35638 the frame leaves the
    // test's mode_untouched in place.
    const struct {
        int32_t t;
        std::set<ink> drawn;
        int32_t mode_after;
    } cases[] = {
        {8000, {wire}, render_wireframe},
        {13184, {wire}, render_flat},            // the flat pass runs with no face yet
        {21376, {wire, flat}, render_flat},
        {21377, {flat}, render_flat},
        {26423, {flat}, render_flat},
        {26424, {flat}, mode_untouched},         // the split at exactly 1.0: all flat
        {30000, {flat, gouraud}, mode_untouched},
        {34616, {gouraud}, mode_untouched},
        {35638, {gouraud}, mode_untouched},
        {35639, {gouraud}, render_gouraud},
        {45880, {gouraud}, render_gouraud},
        {47927, {}, mode_untouched},
    };
    for (const auto& c : cases) {
        render_mode = mode_untouched;
        frame f = draw(3, c.t);
        EXPECT_TRUE(inks(f) == c.drawn) << c.t;
        EXPECT_EQ(render_mode, c.mode_after) << c.t;
    }
}

TEST_F(ObjectScenes, FogSphereFarInRowOneNearInRowThree)
{
    // At pos_z 768 every depth lies beyond the fog threshold, at 384 none does.
    EXPECT_TRUE(inks(draw(16, 3000)) == std::set<ink>{ink::row_1});
    draw(16, 6144);
    EXPECT_TRUE(inks(draw(16, 8192)) == std::set<ink>{ink::row_3});
}

TEST_F(ObjectScenes, CylinderFacesTheViewerWithItsTopCap)
{
    // Lying on its side at t = 2047, the cylinder shows only the cap at
    // y = 64, the third texture; many of its texels are in neither other one.
    frame f = draw(24, 2047);
    // Whether p occurs anywhere among the cylinder_texels entries of tex.
    auto has = [](const uint16_t* tex, pixel16 p) { return std::find(tex, tex + cylinder_texels, p) != tex + cylinder_texels; };
    int32_t drawn = 0, only_top = 0;
    for (pixel16 p : f) {
        if (p == untouched) continue;
        ++drawn;
        ASSERT_TRUE(has(cylinder_texture_2, p));
        only_top += !has(cylinder_texture_1, p) && !has(cylinder_texture_0, p);
    }
    EXPECT_GT(drawn, 1000);
    EXPECT_GT(only_top, drawn / 4);
}

TEST_F(ObjectScenes, RenderModeOfEachScene)
{
    // Scene 6 reports the sum of two mode values.
    const struct {
        int32_t id, t, mode;
    } cases[] = {
        {0, 20000, render_sprites},   {4, 0, render_plasma},
        {16, 1024, render_fog},       {20, 0, render_envmap},
        {24, 0, render_textured},     {24, 40448, render_textured},
        {1, 0, render_wireframe},     {2, 0, render_flat},
        {6, 0, render_zbuffered + render_envmap},
    };
    for (const auto& c : cases) {
        render_mode = mode_untouched;
        draw(c.id, c.t);
        EXPECT_EQ(render_mode, c.mode) << "object scene " << c.id << " t " << c.t;
    }
}

TEST_F(ObjectScenes, IdsWithoutASceneWriteNothing)
{
    // The list covers gaps between scene ids, -1 and both int32 limits. None of them may draw a
    // pixel, set a mode, move an object or touch a z-buffer cell.
    for (int32_t id : {5, 7, 15, 17, 19, 21, 23, 25, -1, std::numeric_limits<int32_t>::min(),
                       std::numeric_limits<int32_t>::max()}) {
        // The 7s make any clear or depth write by the scene visible.
        std::fill_n(zbuffer, zbuffer_cells, 7u);
        frame f = draw(id, 20000);
        EXPECT_EQ(written_count(f), 0) << id;
        EXPECT_EQ(render_mode, mode_untouched) << id;
        EXPECT_EQ(std::memcmp(object_table, built, sizeof built), 0) << id;
        EXPECT_EQ(std::count(zbuffer, zbuffer + zbuffer_cells, 7u), zbuffer_cells) << id;
    }
}

TEST_F(ObjectScenes, EmptySlotSceneOnlyClearsTheZBuffer)
{
    std::fill_n(zbuffer, zbuffer_cells, 7u);
    // Scene 6 poses slot 5, which has no geometry, so clearing each z-buffer cell to zbuffer_empty
    // is its only visible effect.
    frame f = draw(6, 1000);
    EXPECT_EQ(written_count(f), 0);
    EXPECT_EQ(std::count(zbuffer, zbuffer + zbuffer_cells, zbuffer_empty), zbuffer_cells);
    const object3d& slot = object_table[5];
    EXPECT_EQ(slot.angle_x, single(half_turn));
    EXPECT_EQ(slot.angle_y, angle(1000 * 0.5));
    EXPECT_EQ(slot.vertex_count + slot.face_count + slot.edge_count, 0);
}

TEST_F(ObjectScenes, CommonFrameTranslatesAndProjects)
{
    // The cube unturned at t = 0 at (0, 0, 320): vertex 0 (-64, 64, -64) and
    // vertex 6 (64, -64, 64); the second projection truncates toward zero.
    draw(4, 0);
    // View coordinates are the translated vertex times 256: (-64, 64, 256) gives (-16384, 16384,
    // 65536). The screen values fit sx = 160 + x*256/z and sy = 120 + y*256/z, each quotient
    // truncated toward zero. For vertex 6, 16384*256/98304 = 42.67 gives 202 and 120 - 42 = 78.
    EXPECT_TRUE(vertex_is(view_vertices[0], {-16384, 16384, 65536}));
    EXPECT_TRUE(vertex_is(view_vertices[6], {16384, -16384, 98304}));
    EXPECT_EQ(screen_vertices[0].sx, 96);
    EXPECT_EQ(screen_vertices[0].sy, 184);
    EXPECT_EQ(screen_vertices[6].sx, 202);
    EXPECT_EQ(screen_vertices[6].sy, 78);
}

TEST_F(ObjectScenes, VerticesBehindTheViewerKeepTheirScreenPosition)
{
    // Every cube vertex now has a z between -384 and -256, behind the viewer.
    object_table[4].pos_z = -320.0f;
    for (int v = 0; v < 8; ++v) screen_vertices[v] = screen_vertex{7, 9, 0};
    frame f = draw(4, 0);
    for (int v = 0; v < 8; ++v) {
        EXPECT_EQ(screen_vertices[v].sx, 7) << v;
        EXPECT_EQ(screen_vertices[v].sy, 9) << v;
    }
    EXPECT_EQ(written_count(f), 0);   // every face collapsed to one point
}

TEST_F(ObjectScenes, ShowScenesDrawInsideTheBufferAndRepeatExactly)
{
    // 4096-pixel guard bands on both sides must stay untouched, so a write past either end of the
    // frame shows.
    constexpr int guard = 4096;
    const struct {
        int32_t id;
        std::vector<int32_t> times;
    } scenes[] = {
        {24, {0, 2047, 6000, 13000, 15000, 20000, 30000, 40448}},
        {20, {0, 6000, 12000, 16000}},
        {0, {14000, 15432, 20000, 24000}},
        {3, {6700, 10752, 17000, 21376, 30000, 40000, 46000}},
        {4, {0, 5000, 11000}},
        {16, {3000, 4000, 7000, 9000, 20000}},
    };
    for (const auto& s : scenes) {
        for (int32_t t : s.times) {
            frame twice[2];
            // The second draw starts from the state the first one left, so equal frames show that
            // a repeated t draws the same picture.
            for (frame& out : twice) {
                frame padded(buffer_pixels + 2 * guard, untouched);
                scene_time = t;
                object_scene_draw(padded.data() + guard, s.id);
                EXPECT_EQ(written_count(frame(padded.begin(), padded.begin() + guard)), 0) << s.id << " " << t;
                EXPECT_EQ(written_count(frame(padded.end() - guard, padded.end())), 0) << s.id << " " << t;
                out.assign(padded.begin() + guard, padded.end() - guard);
            }
            EXPECT_GT(written_count(twice[0]), 0) << "object scene " << s.id << " t " << t;
            EXPECT_TRUE(twice[0] == twice[1]) << "object scene " << s.id << " t " << t;
        }
    }
}

}  // namespace
