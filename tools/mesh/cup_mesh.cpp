// The small mesh, an open tulip cup about the model y axis: a pole at the
// bottom and rings of 8, 16, 24, 24, 32 and 32 vertices, the last one the
// rim with eight petals. V = 137 with 32 on the boundary gives
// F = 2V - B - 2 = 240 and E = V + F - 1 = 376. Neighbouring rings are
// zipped together by angle; the rim follows a ring of equal size, so every
// rim vertex lies on three faces.
#include <array>
#include <cmath>
#include <utility>

#include "mesh_build.h"
#include "mesh_shapes.h"

const char* const cup_mesh_header =
    "mesh_small: an open tulip cup about the y axis, made by\n"
    "tools/mesh/mesh_generate. The pole is at the bottom, the petalled rim\n"
    "the boundary. Windings are listed with (c2 - c1) x (c1 - c0) pointing\n"
    "out of the cup. Vertices, faces and edges are in reveal order, rising\n"
    "from the pole.";

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr std::array<int, 7> ring_sizes{1, 8, 16, 24, 24, 32, 32};
constexpr int petals = 8;

struct ring_vertex {
    int index;
    double turn;  // angle about the axis in turns, 0..1
};

// Whether the first face's cross product points away from the axis.
bool faces_point_outward(const text_mesh& mesh)
{
    const auto n = face_cross(mesh, 0);
    const auto& f = mesh.faces.front();
    long rx = 0, rz = 0;
    for (int k = 0; k < 3; ++k) {
        rx += mesh.vertices[f[k]][0];
        rz += mesh.vertices[f[k]][2];
    }
    return n[0] * rx + n[2] * rz > 0;
}

}  // namespace

text_mesh build_cup_mesh()
{
    text_mesh mesh;
    std::vector<double> key;
    std::vector<std::vector<ring_vertex>> rings;
    const int last = static_cast<int>(ring_sizes.size()) - 1;
    for (int k = 0; k <= last; ++k) {
        const double t = static_cast<double>(k) / last;
        std::vector<ring_vertex> ring;
        for (int i = 0; i < ring_sizes[k]; ++i) {
            // Odd rings start half a step round, so zipped triangles alternate.
            const double turn = (i + 0.5 * (k % 2)) / ring_sizes[k];
            const double phi = 2.0 * pi * turn;
            const double petal = std::cos(petals * phi) * t * t * t;
            const double radius = 40.0 * std::sin(t * 0.6 * pi) / std::sin(0.6 * pi) + 3.0 * petal;
            const double height = -48.0 + 86.0 * t + 7.0 * petal;
            ring.push_back({static_cast<int>(mesh.vertices.size()), turn});
            mesh.vertices.push_back({static_cast<int>(std::lround(radius * std::cos(phi))),
                                     static_cast<int>(std::lround(height)),
                                     static_cast<int>(std::lround(-radius * std::sin(phi)))});
            key.push_back(k + turn);
        }
        rings.push_back(ring);
    }
    // Zip each pair of neighbouring rings by angle: step along whichever ring
    // reaches its next vertex first. The pole ring of one vertex only fans.
    for (int k = 1; k <= last; ++k) {
        const auto& lower = rings[k - 1];
        const auto& upper = rings[k];
        const int a = static_cast<int>(lower.size()), b = static_cast<int>(upper.size());
        const int lower_steps = a > 1 ? a : 0;
        auto unwrapped = [](const std::vector<ring_vertex>& ring, int n) {
            const int size = static_cast<int>(ring.size());
            return ring[n % size].turn + n / size;
        };
        for (int i = 0, j = 0; i < lower_steps || j < b;) {
            const double next_upper = j < b ? unwrapped(upper, j + 1) : 2.0;
            const double next_lower = i < lower_steps ? unwrapped(lower, i + 1) : 2.0;
            if (next_upper <= next_lower) {
                mesh.faces.push_back({lower[i % a].index, upper[j % b].index, upper[(j + 1) % b].index});
                ++j;
            } else {
                mesh.faces.push_back({lower[i % a].index, upper[j % b].index, lower[(i + 1) % a].index});
                ++i;
            }
        }
    }
    // The zip winds every face alike; turn them all if that way faces inward.
    if (!faces_point_outward(mesh))
        for (auto& f : mesh.faces) std::swap(f[0], f[2]);
    order_mesh(mesh, key);
    return mesh;
}
