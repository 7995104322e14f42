// The object renderer: mode selection, culling, draw order, texture and
// palette choice by face number, the plasma phase, the z-buffer and the split
// renderer. Objects here are laid out straight in screen space: each face is a
// small triangle of its own, so one pixel tells which fill drew which face.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine3d/render_fixtures.h"

namespace {

// An object whose parts the test owns.
struct test_object {
    // The test owns this storage; obj holds raw pointers into these vectors.
    std::vector<vertex3d> vertices;
    std::vector<face3d> faces;
    std::vector<edge3d> edges;
    std::vector<vec3i> face_normals;
    std::vector<vec3i> vertex_normals;
    object3d obj{};

    // link copies the sizes and data pointers into obj. It must run again after any push_back,
    // because a growing vector may move its storage and leave obj pointing at the old block.
    void link()
    {
        obj.vertex_count = static_cast<int32_t>(vertices.size());
        obj.face_count = static_cast<int32_t>(faces.size());
        obj.edge_count = static_cast<int32_t>(edges.size());
        obj.vertices = vertices.data();
        obj.faces = faces.data();
        obj.edges = edges.data();
        obj.model_face_normals = face_normals.data();
        obj.model_vertex_normals = vertex_normals.data();
    }
};

// Face f: a triangle facing the viewer whose pixel probe_pixel(f) it alone draws.
int32_t face_row(int32_t f) { return (f % 100) * 3; }
// As separate_faces uses them, face_row gives the x and face_column the y of face f. Faces come a
// hundred to a band, three columns apart, and bands are five rows apart; for example, face 250
// sits at x 150, y 10.
int32_t face_column(int32_t f) { return (f / 100) * 5; }
// The probe lies on the edge between corners 0 and 1, one column in. The next face starts three
// columns on and the next band five rows down, beyond the triangle's four rows, so no other face
// covers the probe.
int32_t probe_pixel(int32_t f) { return at(face_row(f) + 1, face_column(f)); }

// n separate faces at view depth z(f) = 1000 + 4f (face 0 nearest), model
// normals towards the viewer.
test_object separate_faces(int32_t n)
{
    test_object t;
    // Screen and view positions go straight into the shared work arrays at index 3f + k, while the
    // object's own vertices are all zero. Every corner takes texture coordinates (10, 10).
    for (int32_t f = 0; f < n; ++f) {
        int32_t x = face_row(f), y = face_column(f);
        const int32_t corner[3][2] = {{x, y}, {x + 2, y}, {x, y + 4}};
        face3d face{};
        for (int k = 0; k < 3; ++k) {
            int32_t v = 3 * f + k;
            screen_vertices[v] = screen_vertex{corner[k][0], corner[k][1], 0};
            view_vertices[v] = vertex3d{0, 0, 1000 + 4 * f, 0};
            t.vertices.push_back(vertex3d{0, 0, 0, 0});
            t.vertex_normals.push_back(vec3i{0, 0, 256});
            face.corner[k] = face_corner{v, 10, 10};
        }
        t.faces.push_back(face);
        t.face_normals.push_back(vec3i{0, 0, 256});
    }
    t.link();
    return t;
}

// Every entry of a row gets the same colour, so a pixel tells the row whatever index a fill used.
void fill_bank_row(int32_t row, pixel16 colour) { std::fill(std::begin(palette_bank[row]), std::end(palette_bank[row]), colour); }

class RenderObject : public ::testing::Test {
protected:
    void SetUp() override
    {
        build_render_tables();
        light_mode = 0;
        scene_time = 0;
        // Row r gets 0x0800 + 0x40 r, a different colour for each row, so a drawn pixel identifies
        // its row; row 3, for example, gives 0x08C0.
        for (int32_t r = 0; r < palette_bank_rows; ++r) fill_bank_row(r, static_cast<pixel16>(0x0800 + 0x40 * r));
    }
    void draw(test_object& t, int32_t mode, int32_t depth = 16)
    {
        render_mode = mode;
        // Every draw passes bank rows 3 and 1 along with the three one-colour textures. The fog
        // test shows that near faces take row 3 and far faces take row 1.
        render_object(&t.obj, 3, 1, dst.data(), 1, tex[0].data(), tex[1].data(), tex[2].data(), depth);
    }
    frame dst = blank_frame();
    // Each texture is a single colour (0x1000, 0x2000 or 0x3000), so a probe pixel tells which of
    // the three a face used.
    std::vector<pixel16> tex[3] = {std::vector<pixel16>(128 * 128, 0x1000), std::vector<pixel16>(128 * 128, 0x2000),
                                   std::vector<pixel16>(128 * 128, 0x3000)};
};

// bank returns the first entry of a row, which stands for the whole row because each row holds one
// colour.
pixel16 bank(int32_t row) { return palette_bank[row][0]; }

TEST_F(RenderObject, BackFaceTestOfTheSortedModes)
{
    const struct {
        int32_t corner[3][2];
        bool drawn;
    } cases[] = {
        {{{0, 0}, {10, 0}, {0, 10}}, true},     // c = -100
        {{{0, 0}, {0, 10}, {10, 0}}, false},    // c = 100
        {{{0, 0}, {5, 5}, {10, 10}}, false},    // collinear: c = 0
    };
    // Faces are drawn only when c is negative. A collinear face, with c of 0, is culled like a
    // face turned away, in each of the four sorted modes.
    for (const auto& c : cases) {
        test_object t = separate_faces(1);
        for (int k = 0; k < 3; ++k) screen_vertices[k] = screen_vertex{c.corner[k][0], c.corner[k][1], 0};
        for (int32_t mode : {render_flat, render_gouraud, render_textured, render_plasma}) {
            dst = blank_frame();
            draw(t, mode);
            EXPECT_EQ(written_count(dst) > 0, c.drawn) << mode;
        }
    }
}

TEST_F(RenderObject, ZBufferedModesCullByTheRotatedNormal)
{
    // The z-buffered modes keep a face whose rotated normal has a z of 0 and drop it at -1,
    // whatever its winding on the screen.
    for (int32_t normal_z : {0, -1}) {
        test_object t = separate_faces(1);
        // Turned away on the screen: the z-buffered modes do not look at that.
        std::swap(screen_vertices[1], screen_vertices[2]);
        t.face_normals[0] = vec3i{0, 0, normal_z};
        for (int32_t mode : {260, 264, 272, 288, 320, 384}) {
            dst = blank_frame();
            draw(t, mode);
            EXPECT_EQ(written_count(dst) > 0, normal_z == 0) << mode << " normal z " << normal_z;
        }
    }
}

TEST_F(RenderObject, TextureByFaceNumber)
{
    const struct {
        int32_t faces, first_tex1, first_tex2;
    } cases[] = {{256, 128, 192}, {100, 0, 36}, {12, 0, 0}};
    for (const auto& c : cases) {
        for (int32_t mode : {render_textured, render_zbuffered + render_textured}) {
            dst = blank_frame();
            test_object t = separate_faces(c.faces);
            draw(t, mode);
            for (int32_t f = 0; f < c.faces; ++f) {
                pixel16 want = f >= c.first_tex2 ? 0x3000 : f >= c.first_tex1 ? 0x2000 : 0x1000;
                ASSERT_EQ(dst[probe_pixel(f)], want) << c.faces << " faces, face " << f << ", mode " << mode;
            }
        }
    }
}

TEST_F(RenderObject, PlasmaRowByFaceNumber)
{
    // Every entry of row r is the same colour, so the plasma index does not matter.
    for (int32_t mode : {render_plasma, render_zbuffered + render_plasma}) {
        dst = blank_frame();
        test_object t = separate_faces(12);
        draw(t, mode);
        // Faces take row 4 + f / 2, two faces to a row: faces 0 and 1 take row 4, and face 11
        // takes row 9.
        for (int32_t f = 0; f < 12; ++f) EXPECT_EQ(dst[probe_pixel(f)], bank(4 + f / 2)) << "face " << f << " mode " << mode;
    }
}

TEST_F(RenderObject, RowsBeyondTheBankAreHeldToIt)
{
    // Past face 119 the plasma rows would leave the bank: they stay on row 63.
    test_object t = separate_faces(130);
    draw(t, render_plasma);
    // Face 117 gives 4 + 58 = 62, and faces 118 and 119 reach 63. From face 120 on, the row would
    // be 64, and it is held to 63.
    EXPECT_EQ(dst[probe_pixel(117)], bank(62));
    for (int32_t f = 118; f < 130; ++f) EXPECT_EQ(dst[probe_pixel(f)], bank(63)) << f;

    const struct {
        int32_t row, used;
    } cases[] = {{-5, 0}, {64, 63}, {1000, 63}};
    for (const auto& c : cases) {
        dst = blank_frame();
        test_object one = separate_faces(1);
        render_mode = render_flat;
        // The texture pointers are null, and flat mode draws without them.
        render_object(&one.obj, c.row, 0, dst.data(), 0, nullptr, nullptr, nullptr, 16);
        EXPECT_EQ(dst[probe_pixel(0)], bank(c.used)) << c.row;
    }
}

TEST_F(RenderObject, PlasmaPhaseFollowsSceneTimeInEveryMode)
{
    const struct {
        int32_t time, phase;
    } cases[] = {{0, 0}, {7, 0}, {8, 1}, {3496, 437}, {3503, 437}, {3504, 0}, {3512, 1}};
    test_object t = separate_faces(1);
    for (const auto& c : cases) {
        // Modes 3 and -1 draw nothing, yet they still set the phase from scene_time.
        for (int32_t mode : {render_plasma, 3, -1}) {
            // Seeding the phase with -99 makes a call that skipped the update show up.
            plasma_phase = -99;
            scene_time = c.time;
            draw(t, mode);
            EXPECT_EQ(plasma_phase, c.phase) << c.time << " mode " << mode;
        }
    }
}

TEST_F(RenderObject, OtherModesDrawNothing)
{
    test_object t = separate_faces(4);
    t.edges.push_back(edge3d{0, 1, 0xffff});
    t.link();
    std::fill_n(zbuffer, zbuffer_cells, 5u);
    // dst is not cleared between modes, so a count of 0 after each pass shows that none of the
    // modes so far wrote a pixel or changed the shared shade.
    for (int32_t mode : {3, 5, 256, -1, 512 + render_flat, render_zbuffered + 3}) {
        screen_vertices[0].shade = 77;
        draw(t, mode);
        EXPECT_EQ(written_count(dst), 0) << mode;
        EXPECT_EQ(screen_vertices[0].shade, 77) << mode;
    }
    // Every cell still holds 5, so none of these modes cleared or wrote the z-buffer.
    EXPECT_EQ(std::count(zbuffer, zbuffer + zbuffer_cells, 5u), zbuffer_cells);
}

TEST_F(RenderObject, SortedModesDrawFarthestFirst)
{
    // Two faces on the same pixels; face 1 is nearer, so its colour stays.
    test_object t = separate_faces(2);
    // Face 1 takes face 0's screen corners, so both faces cover the same pixels, and face 1 is
    // moved to depth 500.
    for (int k = 0; k < 3; ++k) screen_vertices[3 + k] = screen_vertices[k];
    t.face_normals[1] = vec3i{0, 0, 128};          // shade 128 for face 1, 255 for face 0
    for (int k = 0; k < 3; ++k) view_vertices[3 + k].z = 500;
    // Row 3 becomes a ramp, with 0x100 + 2k at entry k, so the pixel shows which shade drew it.
    for (int k = 0; k < 256; ++k) palette_bank[3][k] = static_cast<pixel16>(2 * k + 0x100);
    draw(t, render_flat);
    // Face 1, the nearer at 500, is drawn after face 0 at 1000. Its shade of 128 comes from the
    // normal z: 128 × 256 = 32768, shifted down by 8.
    EXPECT_EQ(dst[probe_pixel(0)], palette_bank[3][128]);
    // The flat shade is written back into the object's own faces.
    EXPECT_EQ(t.faces[1].flat_shade, 128);
    EXPECT_EQ(t.faces[0].flat_shade, 255);
}

TEST_F(RenderObject, FogModeTakesNearAndFarRows)
{
    // The two depths are 128000 and one past it. At or below fog_threshold the face takes row 3;
    // beyond it, the face takes row 1.
    for (int32_t depth : {128000, 128001}) {
        dst = blank_frame();
        test_object t = separate_faces(1);
        for (int k = 0; k < 3; ++k) view_vertices[k].z = depth;
        draw(t, render_fog);
        EXPECT_EQ(dst[probe_pixel(0)], depth > fog_threshold ? bank(1) : bank(3));
    }
}

TEST_F(RenderObject, EnvmapCoordinatesFromVertexNormals)
{
    const struct {
        vec3i model;        // rotated by 256 x identity
        int32_t u, v;
    } cases[] = {
        {{0, 256, 0}, 127, 255},
        {{-256, 0, 0}, 1, 127},
        {{-1, 0, 0}, 126, 127},        // -256 >> 9 is -1
        {{258, -258, 0}, 0, 2},        // 66048 wraps to 0; -66048 gives |-129 + 127|
    };
    // Only the first four of the six vertex normals are set, and each is rotated to 256 times its
    // model value.
    test_object t = separate_faces(2);   // six vertices
    for (int i = 0; i < 4; ++i) t.vertex_normals[i] = cases[i].model;
    draw(t, render_envmap);
    // The cases fit 127 plus the rotated component shifted right by 9, with the sign dropped and
    // 256 wrapping to 0. For example, 65536 >> 9 = 128 gives 255, and -65536 >> 9 = -128 gives
    // |-1| = 1.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(envmap_uv[i].u, cases[i].u) << i;
        EXPECT_EQ(envmap_uv[i].v, cases[i].v) << i;
    }
}

TEST_F(RenderObject, VertexSpritesAtTheirDepthScaleFarthestFirst)
{
    test_object t;
    // The fourth field of each vertex is its colour (0, 128 and 16 here), and the sprites are
    // drawn in these colours.
    t.vertices = {{0, 0, 0, 0}, {0, 0, 0, 128}, {0, 0, 0, 16}};
    t.link();
    screen_vertices[0] = screen_vertex{100, 100, 0};
    screen_vertices[1] = screen_vertex{100, 100, 0};
    screen_vertices[2] = screen_vertex{200, 100, 0};
    view_vertices[0].z = 80712;   // scale 0.5, farther: drawn first
    view_vertices[1].z = 68424;   // scale 1.0, on top
    view_vertices[2].z = 93000;   // scale 0: nothing
    // The three depths are 12288 apart and give scales of 1, 0.5 and 0. Sprites are drawn farthest
    // first, so vertex 1 lands on top of vertex 0, and vertex 2 draws nothing.
    draw(t, render_sprites);
    frame want = blank_frame();
    draw_vertex_sprite(100, 100, 0, 0.5f, want.data());
    draw_vertex_sprite(100, 100, 128, 1.0f, want.data());
    EXPECT_EQ(dst, want);
    // Each vertex's colour is copied into its screen shade.
    EXPECT_EQ(screen_vertices[1].shade, 128);
}

TEST_F(RenderObject, WireframeAndDotsFollowTheDepthArgument)
{
    test_object t;
    t.vertices = {{0, 0, 0, 0x1234}, {0, 0, 0, 0x5678}};
    t.edges = {{0, 1, 0xffff}};
    t.link();
    screen_vertices[0] = screen_vertex{20, 30, 0};
    screen_vertices[1] = screen_vertex{20, 40, 0};
    const struct {
        int32_t depth;
        int32_t white;   // 16-bit line pixels
        int32_t bytes;   // 8-bit line bytes of 63
    } cases[] = {{16, 10, 0}, {8, 0, 10}, {24, 0, 0}};
    // At depth 16 the line writes ten 16-bit pixels of 0xfffe, at depth 8 it writes ten bytes of
    // 63, and at depth 24 it draws nothing.
    for (const auto& c : cases) {
        // A zero frame is used here, not a blank one, so only line writes can produce bytes of 63
        // or pixels of 0xfffe.
        dst.assign(buffer_pixels, 0);
        draw(t, render_wireframe, c.depth);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(dst.data());
        EXPECT_EQ(std::count(dst.begin(), dst.end(), 0xfffe), c.white) << c.depth;
        EXPECT_EQ(std::count(bytes, bytes + 2 * buffer_pixels, 63), c.bytes) << c.depth;

        dst = blank_frame();
        // Dots ignore the depth argument: at each of the three depths, both vertices are written
        // in their own colours.
        draw(t, render_dots, c.depth);
        EXPECT_EQ(written_count(dst), 2);
        EXPECT_EQ(dst[at(20, 30)], 0x1234);
        EXPECT_EQ(dst[at(20, 40)], 0x5678);
    }
}

TEST_F(RenderObject, ZBufferKeepsUntouchedCellsEmpty)
{
    test_object t = separate_faces(30);
    // The z-buffer starts full of 5s. After the draw, every untouched pixel must hold
    // zbuffer_empty, so the z-buffered draw resets the whole buffer first.
    std::fill_n(zbuffer, zbuffer_cells, 5u);
    draw(t, render_zbuffered + render_flat);
    int32_t filled = 0;
    for (int32_t i = 0; i < zbuffer_cells; ++i) {
        if (dst[i] == untouched) ASSERT_EQ(zbuffer[i], zbuffer_empty) << i;
        else filled += zbuffer[i] != zbuffer_empty;
    }
    // Every written pixel has a stored depth, and face 7's probe holds its own depth of 1000 + 28.
    EXPECT_EQ(filled, written_count(dst));
    EXPECT_EQ(zbuffer[probe_pixel(7)], 1000u + 4 * 7);
}

// RenderSplit uses the same fixture to test render_object_split.
class RenderSplit : public RenderObject {};

TEST_F(RenderSplit, NearestFacesGouraudTheRestFlat)
{
    // Face f lies at depth 1000 + 4f, so the nearest faces have the lowest numbers.
    const struct {
        float fraction;
        int32_t gouraud_faces;
    } cases[] = {{0.5f, 403}, {1.0f, 0}, {0.0f, 805}};
    for (const auto& c : cases) {
        dst = blank_frame();
        test_object t = separate_faces(805);
        render_object_split(&t.obj, 3, 0, c.fraction, dst.data());
        for (int32_t f = 0; f < 805; ++f)
            ASSERT_EQ(dst[probe_pixel(f)], f < c.gouraud_faces ? bank(0) : bank(3)) << "fraction " << c.fraction << " face " << f;
    }
}

TEST_F(RenderSplit, FartherFaceEndsOnTop)
{
    // Both parts run near to far: the flat, farther face is drawn last.
    test_object t = separate_faces(2);
    for (int k = 0; k < 3; ++k) screen_vertices[3 + k] = screen_vertices[k];
    // With two faces and a fraction of 0.5, face 0 at 1000 is Gouraud and face 1 at 1004 is flat.
    // The two share pixels and the flat row 3 shows, so face 1 was drawn second.
    render_object_split(&t.obj, 3, 0, 0.5f, dst.data());
    EXPECT_EQ(dst[probe_pixel(0)], bank(3));
    EXPECT_EQ(t.faces[1].flat_shade, 255);
}

}  // namespace
