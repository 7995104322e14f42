// The packed-mesh loader and the normals: byte decoding on a small packed
// fixture, the flip rule, vec3_normalize's truncated length, and the vertex
// normals' average, counts and empty vertices.
#include <gtest/gtest.h>

#include <vector>

#include "engine3d/object3d.h"
#include "engine3d/object_checks.h"

namespace {

// One packed vertex: one byte per axis, written in x, y, z order.
struct packed_vertex { uint8_t x, y, z; };
struct packed_pair { uint16_t a, b; };
struct packed_face { uint16_t c0, c1, c2; };

// Appends v low byte first, so 0x0102 becomes the bytes 0x02, 0x01; the edge checks further down
// expect the loader to read indices back in this order.
void put_u16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Lays out three 16-bit counts (vertices, edges, faces), then three bytes per vertex, two 16-bit
// indices per edge and three per face, with no gaps between sections; a count above 65535 would
// wrap in the casts.
std::vector<uint8_t> pack_mesh(const std::vector<packed_vertex>& vertices, const std::vector<packed_pair>& edges,
                               const std::vector<packed_face>& faces)
{
    std::vector<uint8_t> out;
    put_u16(out, static_cast<uint16_t>(vertices.size()));
    put_u16(out, static_cast<uint16_t>(edges.size()));
    put_u16(out, static_cast<uint16_t>(faces.size()));
    for (auto v : vertices) out.insert(out.end(), {v.x, v.y, v.z});
    for (auto e : edges) { put_u16(out, e.a); put_u16(out, e.b); }
    for (auto f : faces) { put_u16(out, f.c0); put_u16(out, f.c1); put_u16(out, f.c2); }
    return out;
}

// Five vertices whose three axes each hold different bytes, an edge and a
// face index above 255 (a byte-order slip reads them as other numbers).
std::vector<uint8_t> fixture_mesh()
{
    std::vector<packed_vertex> vertices = {
        {0, 127, 128}, {129, 255, 0}, {255, 0, 129}, {128, 128, 128}, {200, 60, 10},
    };
    // The 300 filler vertices raise the count to 306 so that index 305 needs both of its bytes.
    for (int i = 0; i < 300; ++i) vertices.push_back({128, 128, 128});
    vertices.push_back({192, 128, 128});   // vertex 305: (32, 0, 0)
    return pack_mesh(vertices, {{1, 2}, {0x0102, 0x0304}}, {{0, 1, 2}, {3, 305, 4}});
}

TEST(object_load_mesh, decodes_counts_vertices_edges_and_faces)
{
    const std::vector<uint8_t> bytes = fixture_mesh();
    object3d obj = {};
    // The third argument is the flip; 0 keeps the face normals as computed, as the flip test below
    // shows.
    object_load_mesh(&obj, bytes.data(), 0);
    ASSERT_EQ(obj.vertex_count, 306);
    ASSERT_EQ(obj.edge_count, 2);
    ASSERT_EQ(obj.face_count, 2);

    // Each byte decodes as byte / 2 - 64 in integers: 127 gives 63 - 64 = -1 and 129 gives 64 - 64
    // = 0, so bytes on either side of 128 do not meet at 0; 200 gives 36 and 10 gives -59.
    struct { int n, x, y, z; } cases[] = {
        {0, -64, -1, 0}, {1, 0, 63, -64}, {2, 63, -64, 0}, {3, 0, 0, 0}, {4, 36, -34, -59}, {305, 32, 0, 0},
    };
    for (auto c : cases) {
        EXPECT_EQ(obj.vertices[c.n].x, c.x) << c.n;
        EXPECT_EQ(obj.vertices[c.n].y, c.y) << c.n;
        EXPECT_EQ(obj.vertices[c.n].z, c.z) << c.n;
        EXPECT_EQ(obj.vertices[c.n].colour, 0xffff) << c.n;
    }
    EXPECT_EQ(obj.edges[0].vertex_a, 1);
    EXPECT_EQ(obj.edges[0].vertex_b, 2);
    EXPECT_EQ(obj.edges[1].vertex_a, 0x0102);
    EXPECT_EQ(obj.edges[1].vertex_b, 0x0304);
    // Edge flags come out 0xffff, like the vertex colours above.
    EXPECT_EQ(obj.edges[1].flags, 0xffff);
    EXPECT_EQ(obj.faces[1].corner[0].vertex, 3);
    EXPECT_EQ(obj.faces[1].corner[1].vertex, 305);
    EXPECT_EQ(obj.faces[1].corner[2].vertex, 4);
    // The loader fills both normal arrays; release_object is called so they do not outlive the
    // test.
    EXPECT_NE(obj.model_face_normals, nullptr);
    EXPECT_NE(obj.model_vertex_normals, nullptr);
    release_object(obj);
}

// One triangle in the plane z = 0 whose winding cross product is (0, 0, 1024).
std::vector<uint8_t> flat_triangle() { return pack_mesh({{128, 128, 128}, {128, 192, 128}, {192, 192, 128}}, {}, {{0, 1, 2}}); }

TEST(compute_face_normals, only_a_flip_of_exactly_one_negates)
{
    const std::vector<uint8_t> bytes = flat_triangle();
    // Decoded, the triangle is (0,0,0), (0,32,0), (32,32,0), and its normal of length 1024 scales
    // to 256. Only flip 1 negates; 2 and -1 act like 0, so a nonzero or low-bit test would fail
    // here.
    struct { int32_t flip; int32_t z; } cases[] = {{0, 256}, {1, -256}, {2, 256}, {-1, 256}};
    for (auto c : cases) {
        object3d obj = {};
        object_load_mesh(&obj, bytes.data(), c.flip);
        EXPECT_TRUE(vec_is(obj.model_face_normals[0], {0, 0, c.z})) << "flip " << c.flip;
        // Corner 2 lies on this face alone, so its vertex normal follows the flip as well.
        EXPECT_TRUE(vec_is(obj.model_vertex_normals[2], {0, 0, c.z})) << "flip " << c.flip;
        release_object(obj);
    }
}

TEST(vec3_normalize, length_is_truncated_before_the_division)
{
    // The length is truncated to an integer before each component is scaled by 256 and divided:
    // (3,4,0) has length 5 and 3*256/5 = 153.6 gives 153. (3,4,3) has length 5.83, which truncates
    // to 5, so it keeps the same x and y. A zero vector comes back zero rather than dividing by
    // zero.
    struct { vec3i in, out; } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{3, 4, 0}, {153, 204, 0}},
        {{1, 1, 0}, {256, 256, 0}},          // len 1.41 truncates to 1
        {{-3, 0, 0}, {-256, 0, 0}},
        {{0, -5, 12}, {0, -98, 236}},        // division truncates toward zero
        {{0, 0, -16384}, {0, 0, -256}},
        {{3, 4, 3}, {153, 204, 153}},
    };
    for (auto c : cases)
        EXPECT_TRUE(vec_is(vec3_normalize(c.in.x, c.in.y, c.in.z), c.out)) << c.in.x << "," << c.in.y << "," << c.in.z;
}

TEST(vec3_helpers, cross_negate_and_dot)
{
    // (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3), the usual right-handed order.
    EXPECT_TRUE(vec_is(vec3_cross({1, 2, 3}, {4, 5, 6}), {-3, 6, -3}));
    EXPECT_TRUE(vec_is(vec3_cross({0, -128, 0}, {128, 0, 0}), {0, 0, 16384}));
    EXPECT_TRUE(vec_is(vec3_negate(5, -7, 0), {-5, 7, 0}));
    // -4 + 10 + 18 = 24.
    EXPECT_EQ(vec3_dot({1, 2, 3}, {-4, 5, 6}), 24);
}

TEST(compute_vertex_normals, averages_counts_and_empty_vertices)
{
    // Two triangles sharing the edge 1-2 and folded along it; a face that
    // names vertex 4 twice (degenerate, normal 0) still counts twice; vertex
    // 5 lies on no face.
    const std::vector<uint8_t> bytes = pack_mesh(
        {{128, 128, 128}, {128, 192, 128}, {192, 192, 128}, {192, 128, 192}, {160, 160, 160}, {10, 20, 30}}, {},
        {{0, 1, 2}, {2, 1, 3}, {4, 4, 0}});
    object3d obj = {};
    object_load_mesh(&obj, bytes.data(), 0);

    // Face 1 has the direction (0,-1,-1); 256 / sqrt 2 = 181.02 is truncated in each component.
    EXPECT_TRUE(vec_is(obj.model_face_normals[0], {0, 0, 256}));
    EXPECT_TRUE(vec_is(obj.model_face_normals[1], {0, -181, -181}));
    EXPECT_TRUE(vec_is(obj.model_face_normals[2], {0, 0, 0}));

    // Vertex 4 is counted once for each corner that names it, so 2; vertex 3 lies only on face 1,
    // vertex 5 on none. vertex_face_count is global state left behind by this load.
    const int counts[6] = {2, 2, 2, 1, 2, 0};
    for (int v = 0; v < 6; ++v) EXPECT_EQ(vertex_face_count[v], counts[v]) << "vertex " << v;

    // Vertex 0: ((0, 0, 256) + (0, 0, 0)) / 2 = (0, 0, 128), normalised.
    EXPECT_TRUE(vec_is(obj.model_vertex_normals[0], {0, 0, 256}));
    // Vertex 1: (0, -181, 75) / 2 = (0, -90, 37), truncated toward zero first.
    EXPECT_TRUE(vec_is(obj.model_vertex_normals[1], {0, -237, 97}));
    // Vertex 3 averages face 1 alone, so its normal is that face's normal.
    EXPECT_TRUE(vec_is(obj.model_vertex_normals[3], {0, -181, -181}));
    // Vertex 4 averages two zero normals. Vertex 5 has a count of 0 and stays zero instead of
    // being divided by it.
    EXPECT_TRUE(vec_is(obj.model_vertex_normals[4], {0, 0, 0}));
    EXPECT_TRUE(vec_is(obj.model_vertex_normals[5], {0, 0, 0}));
    release_object(obj);
}

}  // namespace
