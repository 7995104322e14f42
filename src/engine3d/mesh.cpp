// The packed-mesh loader: unpacks the compact byte format of the embedded
// meshes into an object record and gives it its normals. The asset is
// trusted; counts and indices are taken as they stand, except a vertex count
// that the normals' per-vertex counters cannot hold.
#include "engine3d/object3d.h"
#include "engine3d/objects_local.h"

namespace {

constexpr int mesh_header_bytes = 6;
constexpr int mesh_vertex_bytes = 3;
constexpr int mesh_edge_bytes = 4;
constexpr int mesh_face_bytes = 6;

int32_t read_u16(const uint8_t* p) { return p[0] | (p[1] << 8); }

// Byte b stands for (b - 128) >> 1, a flooring shift: 0 gives -64, 255 gives 63.
int32_t decode_coordinate(uint8_t b) { return (static_cast<int32_t>(b) - 128) >> 1; }

}  // namespace

bool object_load_mesh(object3d* obj, const uint8_t* mesh, int32_t flip)
{
    // The header lists vertices, edges, faces; the record orders them otherwise.
    const int32_t vertex_count = read_u16(mesh);
    if (vertex_count > max_object_vertices) return false;
    const int32_t edge_count = read_u16(mesh + 2);
    const int32_t face_count = read_u16(mesh + 4);
    object_alloc_mesh(obj, vertex_count, face_count);
    object_alloc_edges(obj, edge_count);

    const uint8_t* p = mesh + mesh_header_bytes;
    for (int32_t v = 0; v < vertex_count; ++v, p += mesh_vertex_bytes)
        obj->vertices[v] = {decode_coordinate(p[0]), decode_coordinate(p[1]), decode_coordinate(p[2]), 0xffff};
    for (int32_t e = 0; e < edge_count; ++e, p += mesh_edge_bytes)
        obj->edges[e] = {read_u16(p), read_u16(p + 2), 0xffff};
    for (int32_t f = 0; f < face_count; ++f, p += mesh_face_bytes)
        for (int c = 0; c < 3; ++c) obj->faces[f].corner[c].vertex = read_u16(p + 2 * c);

    compute_face_normals(obj, flip);
    compute_vertex_normals(obj);
    return true;
}
