// The vertex pipeline: the rotation matrix, translation, projection with its
// truncation and z guard, and the shades of rotated normals.
#include <gtest/gtest.h>

#include "engine3d/object3d.h"

namespace {

// Starts from a value-initialised object3d, so position, counts and array pointers are all zero;
// each test then sets only the fields it reads, and only the three angles are set here.
object3d posed(float ax, float ay, float az)
{
    object3d obj{};
    obj.angle_x = ax;
    obj.angle_y = ay;
    obj.angle_z = az;
    return obj;
}

// Each case pairs three angles with the integer matrix expected from object_rotation_matrix, with
// 256 standing for 1. At 1.5707585 the cosine is about 0.00004, and 0.00004 × 256 is under 1, so
// those entries must come out exactly 0 and not ±1.
TEST(Pipeline, MatrixExamples)
{
    const struct {
        float ax, ay, az;
        mat3i m;
    } cases[] = {
        {0.0f, 0.0f, 0.0f, {{{256, 0, 0}, {0, 256, 0}, {0, 0, 256}}}},
        {0.0f, -1.5707585f, 1.5707585f, {{{0, -256, 0}, {0, 0, -256}, {256, 0, 0}}}},
        {0.0f, 0.0f, 3.1415169f, {{{-256, 0, 0}, {0, -256, 0}, {0, 0, 256}}}},
        // A quarter turn about x alone: y goes to z.
        {1.5707585f, 0.0f, 0.0f, {{{256, 0, 0}, {0, 0, -256}, {0, 256, 0}}}},
    };
    // All nine cells are compared, and a failure names the angles and the cell, because a single
    // sign or truncation error shows up as a single cell.
    for (const auto& c : cases) {
        object3d obj = posed(c.ax, c.ay, c.az);
        mat3i m = object_rotation_matrix(&obj);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) EXPECT_EQ(m.m[r][k], c.m.m[r][k]) << c.ax << " " << c.ay << " " << c.az << " [" << r << "][" << k << "]";
    }
}

TEST(Pipeline, RotationTurnsXFirstThenYThenZ)
{
    // Quarter turns about x then z: (1, 0, 0) -> x -> (1, 0, 0) -> z -> (0, 1, 0) scaled 256;
    // (0, 1, 0) -> x -> (0, 0, 1) -> z stays. The other order would differ.
    object3d obj = posed(1.5707585f, 0.0f, 1.5707585f);
    vertex3d v[2] = {{1, 0, 0, 0}, {0, 1, 0, 0}};
    obj.vertex_count = 2;
    obj.vertices = v;
    // object_rotate_vertices leaves the object unchanged and writes the rotated model vertices,
    // scaled by 256, into the shared view_vertices array.
    object_rotate_vertices(&obj);
    EXPECT_EQ(view_vertices[0].x, 0);
    EXPECT_EQ(view_vertices[0].y, 256);
    EXPECT_EQ(view_vertices[0].z, 0);
    EXPECT_EQ(view_vertices[1].x, 0);
    EXPECT_EQ(view_vertices[1].y, 0);
    EXPECT_EQ(view_vertices[1].z, 256);
}

TEST(Pipeline, DotCubeCornerProjects)
{
    object3d obj = posed(0.0f, 0.0f, 0.0f);
    vertex3d v = {-48, -48, -48, 0};
    obj.vertex_count = 1;
    obj.vertices = &v;
    obj.pos_z = 256.0f;
    // (-48, -48, -48) times 256 is -12288 on each axis, and pos_z of 256 times 256 adds 65536 to
    // z, giving 53248. The screen values fit 160 + x × 256 / z cut toward zero: -12288 × 256 /
    // 53248 is about -59.08, which gives 101 and 61.
    object_transform(&obj);
    EXPECT_EQ(view_vertices[0].x, -12288);
    EXPECT_EQ(view_vertices[0].y, -12288);
    EXPECT_EQ(view_vertices[0].z, 53248);
    EXPECT_EQ(screen_vertices[0].sx, 101);
    EXPECT_EQ(screen_vertices[0].sy, 61);
}

TEST(Pipeline, TranslationTruncatesEachSinglePrecisionProduct)
{
    object3d obj = posed(0.0f, 0.0f, 0.0f);
    vertex3d v = {0, 0, 0, 0};
    obj.vertex_count = 1;
    obj.vertices = &v;
    obj.pos_x = 1.0f / 12.0f - 320.0f;   // -319.916656..., times 256 is -81898.66
    obj.pos_y = -0.001f;
    obj.pos_z = 14.0f;
    // Translation works on what rotation left in view_vertices, so rotation must run first even
    // for a zero vertex.
    object_rotate_vertices(&obj);
    object_translate(&obj);
    // Each axis is pos × 256 cut toward zero: -81898.66 gives -81898, -0.256 gives 0 and not -1,
    // and 14 gives exactly 3584.
    EXPECT_EQ(view_vertices[0].x, -81898);
    EXPECT_EQ(view_vertices[0].y, 0);
    EXPECT_EQ(view_vertices[0].z, 3584);
}

TEST(Pipeline, ProjectionTruncatesAndSkipsVerticesAtOrBehindTheEye)
{
    const struct {
        int32_t x, y, z;
        int32_t sx, sy;   // expected; (7, 9) is the old entry left in place
    } cases[] = {
        {-1, 0, 512, 160, 120},        // toward zero: not 159
        {1, -1, 512, 160, 120},
        {-600, 600, 256, -440, 720},
        {1000, 1000, 0, 7, 9},
        {1000, 1000, -5, 7, 9},
    };
    // Projection reads view_vertices and writes screen_vertices for the first vertex_count
    // entries; the object supplies only that count.
    object3d obj{};
    obj.vertex_count = 5;
    for (int i = 0; i < 5; ++i) {
        view_vertices[i] = vertex3d{cases[i].x, cases[i].y, cases[i].z, 0};
        // Seeding every entry with (7, 9, 33) shows which vertices projection skipped, and the
        // unchanged 33 shows that projection never writes the shade.
        screen_vertices[i] = screen_vertex{7, 9, 33};
    }
    // With the centre at (160, 120): -256 / 512 = -0.5 cuts to 0, and -600 × 256 / 256 = -600
    // gives -440. Vertices with z of 0 or below are left untouched.
    object_project(&obj);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(screen_vertices[i].sx, cases[i].sx) << i;
        EXPECT_EQ(screen_vertices[i].sy, cases[i].sy) << i;
        EXPECT_EQ(screen_vertices[i].shade, 33) << i;
    }
}

TEST(Pipeline, ShadesOfRotatedNormals)
{
    // The expected shades fit z >> 8 held to 0..255. For example, 32768 gives 128, 256 gives 1,
    // 255 gives 0, and 70000 gives 273, which is held to 255. Both light modes must agree on these
    // normals, which have no x or y part.
    const int32_t z[] = {65536, 65535, 256, 255, -1, 70000, 0, 32768};
    const uint16_t shade[] = {255, 255, 1, 0, 0, 255, 0, 128};
    constexpr int n = 8;
    vec3i model[n];
    for (int i = 0; i < n; ++i) model[i] = vec3i{0, 0, 0};
    object3d obj = posed(0.0f, 0.0f, 0.0f);
    obj.face_count = n;
    obj.vertex_count = n;
    for (int32_t mode : {0, 1}) {
        light_mode = mode;
        for (int i = 0; i < n; ++i) {
            face_normals[i].z = z[i];
            vertex_normals[i].z = z[i];
            // 999 lies outside 0..255, so any entry the shading passes miss stays visible.
            face_shade[i].colour = 999;
            screen_vertices[i].shade = 999;
        }
        shade_faces(&obj);
        shade_vertices(&obj);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(face_shade[i].colour, shade[i]) << "light mode " << mode << " z " << z[i];
            EXPECT_EQ(screen_vertices[i].shade, shade[i]) << "light mode " << mode << " z " << z[i];
        }
    }
    // Any other light mode shades nothing.
    face_shade[0].colour = 999;
    screen_vertices[0].shade = 999;
    light_mode = 2;
    shade_faces(&obj);
    shade_vertices(&obj);
    // light_mode is shared by every test, so it goes back to 0 here.
    light_mode = 0;
    EXPECT_EQ(face_shade[0].colour, 999);
    EXPECT_EQ(screen_vertices[0].shade, 999);
}

TEST(Pipeline, NormalsRotateWithTheObjectsMatrix)
{
    // angle_z = pi: (x, y, z) -> (-x, -y, z), times 256.
    object3d obj = posed(0.0f, 0.0f, 3.1415169f);
    vec3i faces[1] = {{10, 20, 256}};
    vec3i vertices[2] = {{-256, 0, 0}, {0, 5, -7}};
    obj.face_count = 1;
    obj.vertex_count = 2;
    obj.model_face_normals = faces;
    obj.model_vertex_normals = vertices;
    // Normals are multiplied by the matrix with no shift back, so a model normal of length 256
    // comes out at 65536, the value the shading test treats as full light: (10, 20, 256) becomes
    // (-2560, -5120, 65536).
    object_rotate_face_normals(&obj);
    object_rotate_vertex_normals(&obj);
    EXPECT_EQ(face_normals[0].x, -2560);
    EXPECT_EQ(face_normals[0].y, -5120);
    EXPECT_EQ(face_normals[0].z, 65536);
    EXPECT_EQ(vertex_normals[0].x, 65536);
    EXPECT_EQ(vertex_normals[1].y, -1280);
    EXPECT_EQ(vertex_normals[1].z, -1792);
}

}  // namespace
