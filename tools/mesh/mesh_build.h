// Steps shared by the mesh builders: listing the edges of a face set,
// putting a mesh into reveal order, and checking the invariants that the
// packed meshes must keep.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "mesh_text.h"

// Renumbers the vertices by ascending key, then lists the faces and the
// edges (taken afresh from the faces) in the order in which their last
// vertex is reached, so drawing a prefix of either list grows the mesh
// outward along the key.
void order_mesh(text_mesh& mesh, const std::vector<double>& vertex_key);

// (corner 2 - corner 1) x (corner 1 - corner 0) of face f, in model units.
std::array<long, 3> face_cross(const text_mesh& mesh, int f);

struct mesh_limits {
    int vertices, edges, faces;
    int min_faces_per_vertex, max_faces_per_vertex;
};

// Every broken invariant, one line each; empty when the mesh is sound: the
// counts, coordinates within -64..63, indices below the vertex count, no
// face naming a vertex twice, each edge listed once and every listed edge
// on a face and every face edge listed, a consistent winding, one boundary
// loop, V - E + F = 1, and the faces around every vertex within the limits.
std::string check_mesh(const text_mesh& mesh, const mesh_limits& limits);
