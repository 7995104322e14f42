// The object table and the shape factory: the dot cube and the cube as
// built, their normals, the winding reversal, the slots and poses of the
// seven built objects, and the rule that built windings turn outward while
// model normals point inward.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "assets.h"
#include "engine3d/object3d.h"
#include "engine3d/object_checks.h"

namespace {

// The built table, once for the whole file.
class built_table : public ::testing::Test {
protected:
    // Built once for the suite; these tests only read the table.
    static void SetUpTestSuite() { objects_build_all(); }
};

TEST_F(built_table, dot_cube_vertices_and_colours)
{
    const object3d& dots = object_table[0];
    ASSERT_EQ(dots.vertex_count, 64);
    EXPECT_EQ(dots.face_count, 0);
    EXPECT_EQ(dots.edge_count, 0);
    EXPECT_EQ(dots.model_face_normals, nullptr);
    EXPECT_EQ(dots.model_vertex_normals, nullptr);
    EXPECT_EQ(dots.pos_z, 256.0f);

    // x steps fastest in 32s from -48, then y, then z, giving 4*4*4 = 64 dots. The colour is (n
    // mod 16) * 16, so 37 gives 5 * 16 = 80 and 16 wraps to 0.
    struct { int n, x, y, z, colour; } cases[] = {
        {0, -48, -48, -48, 0},   {1, -16, -48, -48, 16},  {4, -48, -16, -48, 64},
        {5, -16, -16, -48, 80},  {15, 48, 48, -48, 240},  {16, -48, -48, -16, 0},
        {37, -16, -16, 16, 80},  {63, 48, 48, 48, 240},
    };
    for (auto c : cases) {
        const vertex3d& v = dots.vertices[c.n];
        EXPECT_EQ(v.x, c.x) << c.n;
        EXPECT_EQ(v.y, c.y) << c.n;
        EXPECT_EQ(v.z, c.z) << c.n;
        EXPECT_EQ(v.colour, c.colour) << c.n;
    }
}

TEST_F(built_table, cube_face_normals_point_into_each_side)
{
    const object3d& cube = object_table[4];
    ASSERT_EQ(cube.face_count, 12);
    EXPECT_EQ(cube.edge_count, 12);
    EXPECT_EQ(cube.pos_z, 320.0f);
    // Two triangles per side share one normal of length 256 that points into the cube.
    const vec3i want[12] = {
        {0, 0, 256},  {0, 0, 256},  {0, 0, -256}, {0, 0, -256}, {-256, 0, 0}, {-256, 0, 0},
        {256, 0, 0},  {256, 0, 0},  {0, -256, 0}, {0, -256, 0}, {0, 256, 0},  {0, 256, 0},
    };
    for (int f = 0; f < 12; ++f) EXPECT_TRUE(vec_is(cube.model_face_normals[f], want[f])) << "face " << f;

    // Even and odd faces carry different texture corners.
    const face3d& odd = cube.faces[3];
    EXPECT_EQ(odd.corner[1].u, 248);
    EXPECT_EQ(odd.corner[1].v, 248);
    EXPECT_EQ(odd.corner[2].u, 248);
    EXPECT_EQ(odd.corner[2].v, 8);
    EXPECT_EQ(cube.faces[2].corner[1].v, 248);
    EXPECT_EQ(cube.faces[2].corner[1].u, 8);
    EXPECT_EQ(cube.edges[11].vertex_a, 3);
    EXPECT_EQ(cube.edges[11].vertex_b, 7);
    EXPECT_EQ(cube.edges[11].flags, 0xffff);
}

TEST_F(built_table, cube_vertex_normals_come_out_uneven)
{
    // Vertex 0 lies on four faces, vertex 1 on five: the average is truncated
    // before it is normalised.
    const object3d& cube = object_table[4];
    // Vertex 0 follows from an average of (64, -64, 128): its length 156.77 truncates to 156, then
    // 64*256/156 = 105.03 gives 105 and 128*256/156 = 210.05 gives 210.
    struct { int vertex; vec3i normal; } cases[] = {
        {0, {105, -105, 210}},
        {1, {170, 170, 85}},
        {7, {-105, -105, -210}},
    };
    for (auto c : cases) EXPECT_TRUE(vec_is(cube.model_vertex_normals[c.vertex], c.normal)) << "vertex " << c.vertex;
}

TEST_F(built_table, poses_of_the_built_slots)
{
    // Compared as raw bits, so the exact single-precision value is pinned and not merely a value
    // within rounding.
    EXPECT_EQ(std::bit_cast<uint32_t>(object_table[1].angle_y), 0xbfc90e9du);
    EXPECT_EQ(std::bit_cast<uint32_t>(object_table[1].angle_z), 0x3fc90e9du);
    EXPECT_EQ(object_table[1].angle_x, 0.0f);
    EXPECT_EQ(object_table[1].pos_y, 14.0f);
    EXPECT_EQ(object_table[1].pos_z, 128.0f);
    EXPECT_EQ(std::bit_cast<uint32_t>(object_table[2].angle_z), 0x40490e9du);
    EXPECT_EQ(object_table[2].pos_z, 160.0f);
    EXPECT_EQ(object_table[16].pos_z, 320.0f);
    EXPECT_EQ(object_table[20].pos_z, 320.0f);
    // The cylinder sets no pose: its slot keeps the table's zeros.
    EXPECT_EQ(object_table[24].pos_z, 0.0f);
    EXPECT_EQ(object_table[24].angle_y, 0.0f);
}

TEST_F(built_table, slot_counts_and_unbuilt_slots)
{
    // Slot 1's counts equal the saved counts checked below, which the mesh reveal scales.
    struct { int slot, vertices, faces, edges; } cases[] = {
        {0, 64, 0, 0},     {1, 430, 805, 1234}, {2, 137, 240, 376}, {4, 8, 12, 12},
        {16, 576, 1104, 0}, {20, 576, 1104, 0}, {24, 130, 256, 0},
    };
    bool built[object_slots] = {};
    for (auto c : cases) {
        built[c.slot] = true;
        EXPECT_EQ(object_table[c.slot].vertex_count, c.vertices) << "slot " << c.slot;
        EXPECT_EQ(object_table[c.slot].face_count, c.faces) << "slot " << c.slot;
        EXPECT_EQ(object_table[c.slot].edge_count, c.edges) << "slot " << c.slot;
    }
    EXPECT_EQ(object_table[24].edges, nullptr);
    EXPECT_EQ(object_table[16].edges, nullptr);
    EXPECT_EQ(saved_face_count, 805);
    EXPECT_EQ(saved_edge_count, 1234);

    static const object3d empty = {};   // static: its padding is zero too
    // Every slot not listed must be all zero bytes: counts, pointers and pose alike.
    for (int slot = 0; slot < object_slots; ++slot) {
        if (built[slot]) continue;
        EXPECT_EQ(std::memcmp(&object_table[slot], &empty, sizeof empty), 0) << "slot " << slot;
    }
}

TEST_F(built_table, built_windings_turn_outward_and_normals_inward)
{
    // With the normals inward and the windings outward, each face's winding
    // cross product and its model normal point in opposite directions. A
    // missing or doubled reversal (or a wrong flip) turns the sign.
    for (int slot : {1, 2, 4, 16, 20, 24}) {
        const object3d& obj = object_table[slot];
        // Degenerate faces give a dot of 0 and pass the check below, but strictly opposed faces
        // must be more than half.
        int opposed = 0;
        for (int f = 0; f < obj.face_count; ++f) {
            const face3d& face = obj.faces[f];
            const vertex3d& p0 = obj.vertices[face.corner[0].vertex];
            const vertex3d& p1 = obj.vertices[face.corner[1].vertex];
            const vertex3d& p2 = obj.vertices[face.corner[2].vertex];
            const vec3i w = vec3_cross({p2.x - p1.x, p2.y - p1.y, p2.z - p1.z}, {p1.x - p0.x, p1.y - p0.y, p1.z - p0.z});
            const int32_t d = vec3_dot(w, obj.model_face_normals[f]);
            EXPECT_LE(d, 0) << "slot " << slot << " face " << f;
            opposed += d < 0;
        }
        EXPECT_GT(opposed, obj.face_count / 2) << "slot " << slot;
    }
}

TEST_F(built_table, large_mesh_faces_are_reversed_but_normals_keep_the_listed_order)
{
    object3d listed = {};
    // Flip 0 with no reversal gives the corner order as listed in the packed data.
    object_load_mesh(&listed, mesh_large, 0);
    const object3d& slot1 = object_table[1];
    for (int f = 0; f < slot1.face_count; ++f) {
        EXPECT_EQ(slot1.faces[f].corner[0].vertex, listed.faces[f].corner[2].vertex) << f;
        EXPECT_EQ(slot1.faces[f].corner[1].vertex, listed.faces[f].corner[1].vertex) << f;
        EXPECT_EQ(slot1.faces[f].corner[2].vertex, listed.faces[f].corner[0].vertex) << f;
        // The normals match the unreversed listing, so swapping corners 0 and 2 leaves the model
        // normals as they were.
        EXPECT_TRUE(vec_is(slot1.model_face_normals[f], listed.model_face_normals[f])) << f;
    }
    release_object(listed);
}

TEST(object_flip_faces, exchanges_only_the_outer_vertices)
{
    face3d faces[2] = {
        {{{1, 10, 11}, {2, 20, 21}, {3, 30, 31}}, 7},
        {{{4, 40, 41}, {5, 50, 51}, {6, 60, 61}}, 8},
    };
    object3d obj = {};
    obj.face_count = 2;
    obj.faces = faces;
    // The u and v values stay with their corner position: only the vertex indices of corners 0 and
    // 2 swap, and the trailing field (7, 8) is left alone.
    object_flip_faces(&obj);
    const face3d want[2] = {
        {{{3, 10, 11}, {2, 20, 21}, {1, 30, 31}}, 7},
        {{{6, 40, 41}, {5, 50, 51}, {4, 60, 61}}, 8},
    };
    EXPECT_EQ(std::memcmp(faces, want, sizeof faces), 0);
}

TEST(object_build, an_id_without_a_shape_changes_nothing)
{
    for (int32_t id : {5, -1, 4, 17, 25, 1000}) {
        object3d obj;
        // Filling with 0x5a makes any write visible, whatever value it stores.
        std::memset(&obj, 0x5a, sizeof obj);
        object3d before;
        std::memcpy(&before, &obj, sizeof obj);
        object_build(&obj, id);
        EXPECT_EQ(std::memcmp(&obj, &before, sizeof obj), 0) << "shape " << id;
    }
}

TEST(object_build, cube_face_counts_leave_no_stale_entries)
{
    // A larger object first, so stale counts beyond the cube would show.
    object3d sphere = {};
    // The coarse sphere first leaves counts in vertex_face_count beyond index 7.
    object_build(&sphere, shape_sphere_coarse);
    object3d cube = {};
    object_build(&cube, shape_cube);
    // Four corners lie on four triangles and four on five: 16 + 20 = 36 corners, which is 12 faces
    // times 3.
    const int want[8] = {4, 5, 4, 5, 5, 4, 5, 4};
    for (int v = 0; v < 8; ++v) EXPECT_EQ(vertex_face_count[v], want[v]) << "vertex " << v;
    int stale = 0;
    // After the cube, every entry from 8 up to max_object_vertices must be 0.
    for (int v = 8; v < max_object_vertices; ++v) stale += vertex_face_count[v] != 0;
    EXPECT_EQ(stale, 0);
    release_object(sphere);
    release_object(cube);
}

}  // namespace
