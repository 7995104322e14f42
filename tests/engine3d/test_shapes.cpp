// The cylinder and the bumpy spheres: truncated vertex positions (one wrong
// precision moves a vertex by a unit), face corners and texture coordinates,
// normals, and how many faces meet at each vertex.
#include <gtest/gtest.h>

#include "engine3d/object3d.h"
#include "engine3d/object_checks.h"

namespace {

// One expected corner: a vertex index and the texture coordinates u and v.
struct corner_case { int vertex, u, v; };

::testing::AssertionResult corners_are(const face3d& face, const corner_case (&want)[3])
{
    // The check stops at the first corner whose vertex or coordinates differ and reports what that
    // corner holds.
    for (int c = 0; c < 3; ++c) {
        const face_corner& got = face.corner[c];
        if (got.vertex != want[c].vertex || got.u != want[c].u || got.v != want[c].v)
            return ::testing::AssertionFailure() << "corner " << c << " is " << got.vertex << " (" << got.u << ", "
                                                 << got.v << ")";
    }
    return ::testing::AssertionSuccess();
}

class cylinder : public ::testing::Test {
protected:
    // The cylinder is built once for the whole suite. vertex_face_count is shared and another
    // build would overwrite it, so the counts are copied right away.
    static void SetUpTestSuite()
    {
        shape = {};
        object_make_cylinder(&shape);
        for (int v = 0; v < 130; ++v) counts[v] = vertex_face_count[v];
    }
    static object3d shape;
    static int counts[130];
};
object3d cylinder::shape;
int cylinder::counts[130];

TEST_F(cylinder, vertices)
{
    // The shape has two rims of 64 vertices, at y −64 and y 64, then the two centres, 128 and 129.
    ASSERT_EQ(shape.vertex_count, 130);
    ASSERT_EQ(shape.face_count, 256);
    EXPECT_EQ(shape.edge_count, 0);
    EXPECT_EQ(shape.edges, nullptr);
    struct { int n; vec3i at; } cases[] = {
        {0, {32, -64, 0}},  {1, {31, -64, 3}},   {16, {0, -64, 31}}, {32, {-31, -64, 0}}, {48, {0, -64, -31}},
        {63, {31, -64, -3}}, {64, {32, 64, 0}},  {65, {31, 64, 3}},  {128, {0, -64, 0}}, {129, {0, 64, 0}},
    };
    // The radius is 32, cut toward zero: vertex 1, one 64th of a turn round, is about (31.8, 3.1)
    // before truncation.
    for (auto c : cases) EXPECT_TRUE(vertex_is(shape.vertices[c.n], c.at)) << "vertex " << c.n;
}

TEST_F(cylinder, faces_and_texture_coordinates)
{
    struct { int face; corner_case corners[3]; } cases[] = {
        {0, {{0, 0, 0}, {1, 3, 0}, {64, 0, 255}}},
        {1, {{64, 0, 255}, {1, 3, 0}, {65, 3, 255}}},
        {127, {{127, 251, 255}, {0, 255, 0}, {64, 255, 255}}},
        {128, {{128, 128, 128}, {1, 248, 138}, {0, 249, 126}}},
        // Cap corner 2 of face 128 + k is rim vertex k at uv(k).
        {144, {{128, 128, 128}, {17, 113, 248}, {16, 126, 248}}},
        {160, {{128, 128, 128}, {33, 3, 113}, {32, 3, 126}}},
        {176, {{128, 128, 128}, {49, 138, 3}, {48, 125, 3}}},
        {192, {{64, 249, 126}, {65, 248, 138}, {129, 128, 128}}},
        {255, {{127, 248, 113}, {64, 249, 126}, {129, 128, 128}}},
    };
    // Faces 0 to 127 pair up round the side, with face 2k built from rim vertices k, k + 1 and 64
    // + k. Faces 128 to 191 fan round centre 128, and faces 192 to 255 fan round centre 129.
    for (auto& c : cases) EXPECT_TRUE(corners_are(shape.faces[c.face], c.corners)) << "face " << c.face;
}

TEST_F(cylinder, normals_point_into_it)
{
    // The side normal and both cap normals point inward: the bottom cap at y −64 faces +y, and the
    // top cap faces −y.
    EXPECT_TRUE(vec_is(shape.model_face_normals[0], {-243, 0, -81}));
    for (int f = 128; f < 192; ++f) EXPECT_TRUE(vec_is(shape.model_face_normals[f], {0, 256, 0})) << "face " << f;
    for (int f = 192; f < 256; ++f) EXPECT_TRUE(vec_is(shape.model_face_normals[f], {0, -256, 0})) << "face " << f;
    struct { int n; vec3i normal; } cases[] = {
        {0, {-208, 146, 23}}, {64, {-208, -146, -23}}, {128, {0, 256, 0}}, {129, {0, -256, 0}},
    };
    for (auto c : cases) EXPECT_TRUE(vec_is(shape.model_vertex_normals[c.n], c.normal)) << "vertex " << c.n;
}

TEST_F(cylinder, faces_per_vertex)
{
    // A rim vertex lies in three side faces and two cap faces, and each centre is shared by all 64
    // faces of its cap.
    for (int v = 0; v < 128; ++v) EXPECT_EQ(counts[v], 5) << "vertex " << v;
    EXPECT_EQ(counts[128], 64);
    EXPECT_EQ(counts[129], 64);
}

TEST(bumpy_sphere, vertices_of_both_shapes)
{
    struct { float c, d, e; int n; vec3i at; } cases[] = {
        {24.0f, 24.0f, 48.0f, 0, {0, 0, 48}},
        {24.0f, 24.0f, 48.0f, 1, {8, 0, 68}},
        {24.0f, 24.0f, 48.0f, 24, {0, 0, 72}},
        {16.0f, 16.0f, 64.0f, 0, {0, 0, 64}},
        {16.0f, 16.0f, 64.0f, 24, {0, 0, 80}},
        // Here the radius lands a hair under a whole number unless it is
        // rounded to single precision before the coordinates are formed.
        {24.0f, 24.0f, 48.0f, 216, {0, 0, 72}},
        {24.0f, 24.0f, 48.0f, 312, {0, 0, 72}},
        {16.0f, 16.0f, 64.0f, 216, {0, 0, 80}},
    };
    // Each case builds a fresh sphere and frees it with release_object before the next case.
    for (auto c : cases) {
        object3d sphere = {};
        object_make_bumpy_sphere(&sphere, 1.5f, 2.0f, c.c, c.d, c.e);
        EXPECT_TRUE(vertex_is(sphere.vertices[c.n], c.at)) << "e " << c.e << " vertex " << c.n;
        EXPECT_EQ(sphere.vertices[c.n].colour, 0xffff);
        release_object(sphere);
    }
}

TEST(bumpy_sphere, faces_counts_and_pose)
{
    object3d sphere = {};
    object_make_bumpy_sphere(&sphere, 1.5f, 2.0f, 16.0f, 16.0f, 64.0f);
    // The sphere has 576 = 24 × 24 vertices and 1104 = 24 × 23 × 2 faces.
    EXPECT_EQ(sphere.vertex_count, 576);
    EXPECT_EQ(sphere.face_count, 1104);
    EXPECT_EQ(sphere.edge_count, 0);
    EXPECT_EQ(sphere.edges, nullptr);
    EXPECT_EQ(sphere.pos_z, 320.0f);
    EXPECT_EQ(sphere.pos_x, 0.0f);
    EXPECT_EQ(sphere.angle_x, 0.0f);

    struct { int face, c0, c1, c2; } cases[] = {
        {0, 0, 1, 24}, {1, 24, 1, 25}, {46, 24, 25, 48}, {1102, 574, 575, 22}, {1103, 22, 575, 23},
    };
    // Faces come in pairs over each grid square, 24 vertices to a row. The last row's faces join
    // back to vertices 22 and 23 of the first row, so rows wrap round while columns do not.
    for (auto c : cases) {
        const face3d& f = sphere.faces[c.face];
        EXPECT_EQ(f.corner[0].vertex, c.c0) << "face " << c.face;
        EXPECT_EQ(f.corner[1].vertex, c.c1) << "face " << c.face;
        EXPECT_EQ(f.corner[2].vertex, c.c2) << "face " << c.face;
    }
    for (int v = 0; v < 576; ++v) {
        const int j = v % 24;
        // Vertices in the first and last columns (j of 0 and 23) meet three faces and the rest
        // meet six, because the columns do not wrap.
        EXPECT_EQ(vertex_face_count[v], (j == 0 || j == 23) ? 3 : 6) << "vertex " << v;
    }
    release_object(sphere);
}

TEST(bumpy_sphere, built_shapes_are_reversed)
{
    for (int32_t shape : {shape_sphere_fine, shape_sphere_coarse}) {
        object3d sphere = {};
        // object_build swaps corners 0 and 2 of each face: face 0 runs from 24 to 0, against 0 to
        // 24 from object_make_bumpy_sphere.
        object_build(&sphere, shape);
        EXPECT_EQ(sphere.faces[0].corner[0].vertex, 24) << shape;
        EXPECT_EQ(sphere.faces[0].corner[2].vertex, 0) << shape;
        EXPECT_EQ(sphere.faces[1103].corner[0].vertex, 23) << shape;
        EXPECT_EQ(sphere.faces[1103].corner[2].vertex, 22) << shape;
        release_object(sphere);
    }
}

}  // namespace
