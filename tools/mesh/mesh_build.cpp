// Reveal ordering and invariant checks of the mesh builders.
#include "mesh_build.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

namespace {

using edge_key = std::pair<int, int>;

// Puts the smaller index first so both directions of an edge give the same key: undirected(5, 2)
// and undirected(2, 5) are both {2, 5}.
edge_key undirected(int a, int b) { return {std::min(a, b), std::max(a, b)}; }

}  // namespace

// The products are taken in long. For corners (0,0,0), (1,0,0), (0,1,0): a = (-1,1,0), b =
// (1,0,0), and the result is (0,0,-1). A triangle that runs counterclockwise when seen from +z
// therefore points towards -z.
std::array<long, 3> face_cross(const text_mesh& mesh, int f)
{
    const auto& p0 = mesh.vertices[mesh.faces[f][0]];
    const auto& p1 = mesh.vertices[mesh.faces[f][1]];
    const auto& p2 = mesh.vertices[mesh.faces[f][2]];
    const std::array<long, 3> a{p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const std::array<long, 3> b{p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

void order_mesh(text_mesh& mesh, const std::vector<double>& vertex_key)
{
    const int count = static_cast<int>(mesh.vertices.size());
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    // vertex_key needs one entry per vertex. The stable sort keeps vertices with equal keys in
    // their old relative order, so the result is fully determined by the input.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return vertex_key[a] < vertex_key[b]; });
    std::vector<int> renumber(count);
    std::vector<std::array<int, 3>> vertices(count);
    for (int i = 0; i < count; ++i) {
        // renumber maps an old index to its new one. For keys {0.5, 0.1, 0.9}, order is {1, 0, 2},
        // so renumber[1] = 0, renumber[0] = 1 and renumber[2] = 2.
        renumber[order[i]] = i;
        vertices[i] = mesh.vertices[order[i]];
    }
    mesh.vertices = vertices;
    // New numbers follow the key, so comparing numbers compares keys.
    for (auto& f : mesh.faces)
        for (int& c : f) c = renumber[c];
    // Gives a face the pair (largest corner, sum of the other two). Face {4, 1, 7} gives (7, 5).
    // Faces sort first by the vertex that is reached last, then by the sum of the other two
    // corners.
    auto reached = [](const std::array<int, 3>& f) {
        const int last = std::max({f[0], f[1], f[2]});
        return std::make_pair(last, f[0] + f[1] + f[2] - last);
    };
    std::stable_sort(mesh.faces.begin(), mesh.faces.end(),
                     [&](const auto& a, const auto& b) { return reached(a) < reached(b); });

    // Any edges already in the mesh are discarded. Each undirected face edge is added once, at its
    // first occurrence, with the smaller index first.
    std::set<edge_key> seen;
    mesh.edges.clear();
    for (const auto& f : mesh.faces)
        for (int k = 0; k < 3; ++k)
            if (seen.insert(undirected(f[k], f[(k + 1) % 3])).second)
                mesh.edges.push_back({std::min(f[k], f[(k + 1) % 3]), std::max(f[k], f[(k + 1) % 3])});
    // Sorts by (larger, smaller), so an edge comes after both of its ends are reached. {2, 5}
    // sorts before {0, 6}, because (5, 2) < (6, 0).
    std::stable_sort(mesh.edges.begin(), mesh.edges.end(), [](const auto& a, const auto& b) {
        return std::make_pair(a[1], a[0]) < std::make_pair(b[1], b[0]);
    });
}

std::string check_mesh(const text_mesh& mesh, const mesh_limits& limits)
{
    std::ostringstream problems;
    const int v_count = static_cast<int>(mesh.vertices.size());
    const int e_count = static_cast<int>(mesh.edges.size());
    const int f_count = static_cast<int>(mesh.faces.size());
    // limits gives the exact counts expected, not upper bounds.
    if (v_count != limits.vertices || e_count != limits.edges || f_count != limits.faces)
        problems << "counts " << v_count << ' ' << e_count << ' ' << f_count << ", wanted " << limits.vertices
                 << ' ' << limits.edges << ' ' << limits.faces << '\n';
    // V - E + F = 1 holds for a triangulated disc, meaning one open sheet with a single boundary.
    if (v_count - e_count + f_count != 1) problems << "V - E + F is " << v_count - e_count + f_count << '\n';
    for (const auto& v : mesh.vertices)
        for (int c : v)
            if (c < -64 || c > 63) problems << "coordinate " << c << " out of range\n";

    std::set<edge_key> listed;
    for (const auto& e : mesh.edges) {
        // Rejects indices outside 0..v_count-1 and edges that join a vertex to itself.
        if (e[0] < 0 || e[0] >= v_count || e[1] < 0 || e[1] >= v_count || e[0] == e[1])
            problems << "bad edge " << e[0] << ' ' << e[1] << '\n';
        // Duplicates are found in either direction, because the key is undirected.
        if (!listed.insert(undirected(e[0], e[1])).second) problems << "edge listed twice " << e[0] << ' ' << e[1] << '\n';
    }

    // With consistent winding, two faces that share an edge run along it in opposite directions.
    // So any directed edge used twice means a flipped face.
    std::map<edge_key, int> directed;  // directed edge -> uses
    std::map<edge_key, int> sides;     // undirected edge -> faces
    // Counts one use per corner, so this is the number of faces that touch each vertex.
    std::vector<int> faces_at(v_count, 0);
    for (const auto& f : mesh.faces) {
        bool valid = true;
        for (int c : f) valid = valid && c >= 0 && c < v_count;
        // A face with a bad index is skipped before faces_at or the maps use its indices.
        if (!valid || f[0] == f[1] || f[1] == f[2] || f[0] == f[2]) {
            problems << "bad face " << f[0] << ' ' << f[1] << ' ' << f[2] << '\n';
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            const int a = f[k], b = f[(k + 1) % 3];
            ++faces_at[a];
            if (++directed[{a, b}] > 1) problems << "winding not consistent at edge " << a << ' ' << b << '\n';
            ++sides[undirected(a, b)];
            if (!listed.count(undirected(a, b))) problems << "face edge not listed " << a << ' ' << b << '\n';
        }
    }
    for (const auto& e : listed)
        if (!sides.count(e)) problems << "listed edge on no face " << e.first << ' ' << e.second << '\n';

    // Edges that lie on exactly one face form the boundary. This map gives each boundary vertex
    // its neighbours along that boundary.
    std::map<int, std::vector<int>> boundary;
    for (const auto& [e, n] : sides) {
        if (n > 2) problems << "edge on " << n << " faces\n";
        if (n == 1) {
            boundary[e.first].push_back(e.second);
            boundary[e.second].push_back(e.first);
        }
    }
    // A mesh with no boundary fails this test, as does one where any boundary vertex has other
    // than two boundary neighbours.
    bool simple = !boundary.empty();
    for (const auto& [v, next] : boundary) simple = simple && next.size() == 2;
    if (simple) {
        // Walk the loop from its first vertex; it must visit every boundary vertex.
        int previous = -1, at = boundary.begin()->first, steps = 0;
        do {
            const auto& next = boundary[at];
            const int step = next[0] != previous ? next[0] : next[1];
            previous = at;
            at = step;
            ++steps;
        } while (at != boundary.begin()->first && steps <= v_count);
        simple = steps == static_cast<int>(boundary.size());
    }
    if (!simple) problems << "boundary is not one simple loop\n";

    // faces_at stays 0 for vertices used by no valid face, so unused vertices fail whenever
    // min_faces_per_vertex is above 0.
    for (int v = 0; v < v_count; ++v)
        if (faces_at[v] < limits.min_faces_per_vertex || faces_at[v] > limits.max_faces_per_vertex)
            problems << "vertex " << v << " on " << faces_at[v] << " faces\n";
    return problems.str();
}
