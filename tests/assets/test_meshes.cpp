// The two packed meshes as embedded: their header counts and sizes, index
// bounds, the surface they form (one disk: each edge listed once and shared
// by at most two faces, one boundary loop, V - E + F = 1), the faces around
// each vertex, and the windings: consistent over each surface, mesh_small's
// cross products pointing out of the cup, mesh_large's pointing into the
// mask, away from the viewer of the mesh-reveal scene.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "assets.h"

namespace {

using vec3 = std::array<int64_t, 3>;
using edge_key = std::pair<int, int>;

struct decoded_mesh {
    int vertex_count, edge_count, face_count;
    std::vector<vec3> vertices;  // model units
    std::vector<std::array<int, 2>> edges;
    std::vector<std::array<int, 3>> faces;
};

int read16(const uint8_t* p) { return p[0] | p[1] << 8; }

// (b - 128) >> 1, flooring: bytes 0, 127, 128, 129, 255 give -64, -1, 0, 0, 63.
int coordinate(uint8_t b) { return (b - 128) >> 1; }

decoded_mesh decode(const uint8_t* bytes)
{
    decoded_mesh m{read16(bytes), read16(bytes + 2), read16(bytes + 4), {}, {}, {}};
    const uint8_t* p = bytes + 6;
    for (int i = 0; i < m.vertex_count; ++i, p += 3)
        m.vertices.push_back({coordinate(p[0]), coordinate(p[1]), coordinate(p[2])});
    for (int i = 0; i < m.edge_count; ++i, p += 4) m.edges.push_back({read16(p), read16(p + 2)});
    for (int i = 0; i < m.face_count; ++i, p += 6) m.faces.push_back({read16(p), read16(p + 2), read16(p + 4)});
    return m;
}

vec3 sub(const vec3& a, const vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// (corner 2 - corner 1) x (corner 1 - corner 0), the product the normals use.
vec3 face_cross(const decoded_mesh& m, int f)
{
    const vec3& p0 = m.vertices[m.faces[f][0]];
    const vec3& p1 = m.vertices[m.faces[f][1]];
    const vec3& p2 = m.vertices[m.faces[f][2]];
    const vec3 a = sub(p2, p1), b = sub(p1, p0);
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

edge_key undirected(int a, int b) { return {std::min(a, b), std::max(a, b)}; }

struct mesh_case {
    const char* name;
    const uint8_t* bytes;
    int size;
    int vertices, edges, faces;
    int min_faces_per_vertex, max_faces_per_vertex;
};

const mesh_case mesh_cases[] = {
    {"mesh_large", mesh_large, mesh_large_bytes, 430, 1234, 805, 1, 10},
    {"mesh_small", mesh_small, mesh_small_bytes, 137, 376, 240, 3, 9},
};

class packed_mesh : public testing::TestWithParam<mesh_case> {};

TEST_P(packed_mesh, header_counts_fill_the_array_exactly)
{
    const mesh_case& c = GetParam();
    const decoded_mesh m = decode(c.bytes);
    EXPECT_EQ(m.vertex_count, c.vertices);
    EXPECT_EQ(m.edge_count, c.edges);
    EXPECT_EQ(m.face_count, c.faces);
    EXPECT_EQ(6 + 3 * m.vertex_count + 4 * m.edge_count + 6 * m.face_count, c.size);
}

TEST_P(packed_mesh, indices_name_distinct_vertices_below_the_count)
{
    const decoded_mesh m = decode(GetParam().bytes);
    for (const auto& e : m.edges) {
        EXPECT_LT(e[0], m.vertex_count);
        EXPECT_LT(e[1], m.vertex_count);
        EXPECT_NE(e[0], e[1]);
    }
    for (const auto& f : m.faces) {
        for (int v : f) EXPECT_LT(v, m.vertex_count);
        EXPECT_TRUE(f[0] != f[1] && f[1] != f[2] && f[0] != f[2]) << f[0] << ' ' << f[1] << ' ' << f[2];
    }
}

TEST_P(packed_mesh, edge_list_is_exactly_the_edges_of_the_faces)
{
    const decoded_mesh m = decode(GetParam().bytes);
    std::set<edge_key> listed;
    for (const auto& e : m.edges) EXPECT_TRUE(listed.insert(undirected(e[0], e[1])).second) << "listed twice: " << e[0] << ' ' << e[1];
    std::set<edge_key> on_faces;
    for (const auto& f : m.faces)
        for (int k = 0; k < 3; ++k) on_faces.insert(undirected(f[k], f[(k + 1) % 3]));
    EXPECT_EQ(listed, on_faces);
}

// A disk: every edge on one or two faces, the single-face edges forming one
// closed loop through distinct vertices, and Euler's V - E + F = 1.
TEST_P(packed_mesh, surface_is_a_disk_with_one_boundary_loop)
{
    const decoded_mesh m = decode(GetParam().bytes);
    EXPECT_EQ(m.vertex_count - m.edge_count + m.face_count, 1);

    std::map<edge_key, int> faces_on_edge;
    for (const auto& f : m.faces)
        for (int k = 0; k < 3; ++k) ++faces_on_edge[undirected(f[k], f[(k + 1) % 3])];
    std::map<int, std::vector<int>> boundary;
    for (const auto& [e, n] : faces_on_edge) {
        EXPECT_LE(n, 2) << e.first << ' ' << e.second;
        if (n == 1) {
            boundary[e.first].push_back(e.second);
            boundary[e.second].push_back(e.first);
        }
    }
    ASSERT_FALSE(boundary.empty());
    for (const auto& [v, next] : boundary) ASSERT_EQ(next.size(), 2u) << "boundary branches at vertex " << v;
    const int start = boundary.begin()->first;
    int previous = -1, at = start;
    size_t loop_length = 0;
    do {
        const auto& next = boundary[at];
        const int step = next[0] != previous ? next[0] : next[1];
        previous = at;
        at = step;
        ++loop_length;
    } while (at != start && loop_length <= boundary.size());
    EXPECT_EQ(loop_length, boundary.size()) << "more than one boundary loop";
}

TEST_P(packed_mesh, every_vertex_lies_on_a_bounded_number_of_faces)
{
    const mesh_case& c = GetParam();
    const decoded_mesh m = decode(c.bytes);
    std::vector<int> faces_at(m.vertex_count, 0);
    for (const auto& f : m.faces)
        for (int v : f) ++faces_at[v];
    for (int v = 0; v < m.vertex_count; ++v) {
        EXPECT_GE(faces_at[v], c.min_faces_per_vertex) << "vertex " << v;
        EXPECT_LE(faces_at[v], c.max_faces_per_vertex) << "vertex " << v;
    }
}

// Neighbouring faces run through their shared edge in opposite directions,
// so one winding covers the whole surface.
TEST_P(packed_mesh, winding_is_consistent_across_every_shared_edge)
{
    const decoded_mesh m = decode(GetParam().bytes);
    std::set<edge_key> directed;
    for (const auto& f : m.faces)
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(directed.insert({f[k], f[(k + 1) % 3]}).second) << f[k] << " -> " << f[(k + 1) % 3];
}

INSTANTIATE_TEST_SUITE_P(assets, packed_mesh, testing::ValuesIn(mesh_cases),
                         [](const testing::TestParamInfo<mesh_case>& info) { return std::string(info.param.name); });

TEST(packed_mesh_coordinates, decode_with_a_flooring_shift)
{
    const std::array<std::pair<uint8_t, int>, 5> cases{{{0, -64}, {127, -1}, {128, 0}, {129, 0}, {255, 63}}};
    for (const auto& [byte, model] : cases) EXPECT_EQ(coordinate(byte), model) << int(byte);
}

// mesh_small is listed with outward cross products: away from the cup's
// inside, here the mean of its vertices.
TEST(packed_mesh_winding, small_mesh_cross_products_point_out_of_the_cup)
{
    const decoded_mesh m = decode(mesh_small);
    vec3 centre{0, 0, 0};
    for (const vec3& v : m.vertices)
        for (int c = 0; c < 3; ++c) centre[c] += v[c];
    for (int f = 0; f < m.face_count; ++f) {
        vec3 outward{0, 0, 0};
        for (int v : m.faces[f])
            for (int c = 0; c < 3; ++c) outward[c] += m.vertex_count * m.vertices[v][c] - centre[c];
        const vec3 n = face_cross(m, f);
        EXPECT_GT(n[0] * outward[0] + n[1] * outward[1] + n[2] * outward[2], 0) << "face " << f;
    }
}

// The view axis +z of the mesh-reveal scene in model space: the third row of
// Rz(angle_z) Ry(angle_y) Rx(angle_x), for the scene's angles at time t.
std::array<double, 3> reveal_view_axis(double t)
{
    const double ax = std::sin(t / 768.0) * 0.5;
    const double ay = std::sin(t * 0.001953125) + 1.820758465;
    return {-std::sin(ay), std::cos(ay) * std::sin(ax), std::cos(ax) * std::cos(ay)};
}

double along(const vec3& n, const std::array<double, 3>& axis)
{
    return static_cast<double>(n[0]) * axis[0] + static_cast<double>(n[1]) * axis[1] + static_cast<double>(n[2]) * axis[2];
}

// mesh_large is listed with cross products pointing into the mask; the
// build reverses every winding, so the side whose stored cross products
// point away from the viewer is the side that survives back-face culling.
// At the scene's central pose that is every face.
TEST(packed_mesh_winding, large_mesh_faces_the_reveal_scene_viewer_at_its_central_pose)
{
    const decoded_mesh m = decode(mesh_large);
    const std::array<double, 3> away{-std::sin(1.820758465), 0.0, std::cos(1.820758465)};
    for (int f = 0; f < m.face_count; ++f) EXPECT_GT(along(face_cross(m, f), away), 0.0) << "face " << f;
}

// Through the scene the mask nods by a radian either way; at the extremes of
// the nod and in between, its front still outweighs its back.
TEST(packed_mesh_winding, large_mesh_front_stays_towards_the_viewer_through_the_reveal)
{
    const decoded_mesh m = decode(mesh_large);
    // The scene's first frame, the nod's extremes (its sine at +1, -1, +1,
    // -1) and two later frames.
    for (const double t : {6656.0, 7238.0, 8847.0, 10455.0, 12063.0, 30000.0, 47000.0}) {
        const std::array<double, 3> axis = reveal_view_axis(t);
        double front_weight = 0.0;
        for (int f = 0; f < m.face_count; ++f) front_weight += along(face_cross(m, f), axis);
        EXPECT_GT(front_weight, 0.0) << "t " << t;
    }
}

}  // namespace
