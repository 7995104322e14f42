// The object table and the shape factory: the seven objects built at
// start-up, the two hand-made shapes (dot cube and cube), and the winding
// reversal that turns the large mesh's and the spheres' faces outward.
#include "assets.h"
#include "engine3d/object3d.h"
#include "engine3d/objects_local.h"

object3d object_table[object_slots];
int32_t saved_face_count;
int32_t saved_edge_count;

namespace {

// Single-precision 3.14151693, the system's half turn.
constexpr float half_turn = 3.14151693f;

void set_pose(object3d* obj, float ax, float ay, float az, float px, float py, float pz)
{
    obj->angle_x = ax;
    obj->angle_y = ay;
    obj->angle_z = az;
    obj->pos_x = px;
    obj->pos_y = py;
    obj->pos_z = pz;
}

constexpr int dot_cube_side = 4;
constexpr int dot_cube_vertices = dot_cube_side * dot_cube_side * dot_cube_side;

// -48, -16, 16, 48 for t = 0..3, computed in double and truncated.
int32_t dot_cube_coordinate(int t) { return to_int_sat((t - 1.5) * 32.0); }

void make_dot_cube(object3d* obj)
{
    object_alloc_mesh(obj, dot_cube_vertices, 0);
    object_alloc_edges(obj, 0);
    for (int i = 0; i < dot_cube_side; ++i)
        for (int j = 0; j < dot_cube_side; ++j)
            for (int k = 0; k < dot_cube_side; ++k) {
                const int n = 16 * i + 4 * j + k;
                // The colour picks one of the vertex sprite's sixteen 16-entry ramps.
                const uint16_t colour = static_cast<uint16_t>((n & 15) << 4);
                obj->vertices[n] = {dot_cube_coordinate(k), dot_cube_coordinate(j), dot_cube_coordinate(i), colour};
            }
    set_pose(obj, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 256.0f);
}

constexpr int cube_vertices = 8;
constexpr int cube_faces = 12;
constexpr int cube_edges = 12;

constexpr int32_t cube_corners[cube_vertices][3] = {
    {-64, 64, -64}, {-64, -64, -64}, {64, -64, -64}, {64, 64, -64},
    {-64, 64, 64},  {-64, -64, 64},  {64, -64, 64},  {64, 64, 64},
};

// Two triangles per side: front (z = -64), back, x = 64, x = -64, y = 64, y = -64.
constexpr int32_t cube_face_vertices[cube_faces][3] = {
    {0, 1, 2}, {0, 2, 3}, {7, 6, 5}, {7, 5, 4}, {3, 2, 6}, {3, 6, 7},
    {4, 5, 1}, {4, 1, 0}, {4, 0, 3}, {4, 3, 7}, {1, 5, 6}, {1, 6, 2},
};

// Texture coordinates of even and of odd faces, corners 0, 1, 2.
constexpr int32_t cube_face_uv[2][3][2] = {
    {{8, 8}, {8, 248}, {248, 248}},
    {{8, 8}, {248, 248}, {248, 8}},
};

constexpr int32_t cube_edge_vertices[cube_edges][2] = {
    {0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
    {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7},
};

void make_cube(object3d* obj)
{
    object_alloc_mesh(obj, cube_vertices, cube_faces);
    object_alloc_edges(obj, cube_edges);
    for (int v = 0; v < cube_vertices; ++v)
        obj->vertices[v] = {cube_corners[v][0], cube_corners[v][1], cube_corners[v][2], 0};
    for (int f = 0; f < cube_faces; ++f)
        for (int c = 0; c < 3; ++c)
            obj->faces[f].corner[c] = {cube_face_vertices[f][c], cube_face_uv[f & 1][c][0], cube_face_uv[f & 1][c][1]};
    for (int e = 0; e < cube_edges; ++e)
        obj->edges[e] = {cube_edge_vertices[e][0], cube_edge_vertices[e][1], 0xffff};
    set_pose(obj, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 320.0f);
    compute_face_normals(obj, 1);
    compute_vertex_normals(obj);
}

}  // namespace

void object_alloc_mesh(object3d* obj, int32_t vertex_count, int32_t face_count)
{
    obj->vertex_count = vertex_count;
    obj->face_count = face_count;
    obj->vertices = new vertex3d[vertex_count]();
    obj->faces = new face3d[face_count]();
}

void object_alloc_edges(object3d* obj, int32_t edge_count)
{
    obj->edge_count = edge_count;
    obj->edges = new edge3d[edge_count]();
}

void object_flip_faces(object3d* obj)
{
    for (int32_t f = 0; f < obj->face_count; ++f) {
        face_corner* corner = obj->faces[f].corner;
        const int32_t first = corner[0].vertex;
        corner[0].vertex = corner[2].vertex;
        corner[2].vertex = first;
    }
}

void object_build(object3d* obj, int32_t shape_id)
{
    // The large mesh and the spheres are stored turned inward: their normals
    // come from the stored winding and the faces are reversed afterwards.
    switch (shape_id) {
    case shape_dot_cube:
        make_dot_cube(obj);
        break;
    case shape_cube:
        make_cube(obj);
        break;
    case shape_mesh_large:
        object_load_mesh(obj, mesh_large, 0);
        object_flip_faces(obj);
        set_pose(obj, 0.0f, -half_turn * 0.5f, half_turn * 0.5f, 0.0f, 14.0f, 128.0f);
        break;
    case shape_mesh_small:
        object_load_mesh(obj, mesh_small, 1);
        set_pose(obj, 0.0f, 0.0f, half_turn, 0.0f, 0.0f, 160.0f);
        break;
    case shape_sphere_fine:
        object_make_bumpy_sphere(obj, 1.5f, 2.0f, 24.0f, 24.0f, 48.0f);
        object_flip_faces(obj);
        break;
    case shape_sphere_coarse:
        object_make_bumpy_sphere(obj, 1.5f, 2.0f, 16.0f, 16.0f, 64.0f);
        object_flip_faces(obj);
        break;
    case shape_cylinder:
        object_make_cylinder(obj);
        break;
    default:
        break;
    }
}

void objects_build_all()
{
    object_build(&object_table[0], shape_dot_cube);
    object_build(&object_table[1], shape_mesh_large);
    object_build(&object_table[2], shape_mesh_small);
    object_build(&object_table[4], shape_cube);
    object_build(&object_table[16], shape_sphere_fine);
    object_build(&object_table[20], shape_sphere_coarse);
    object_build(&object_table[24], shape_cylinder);
    saved_face_count = object_table[1].face_count;
    saved_edge_count = object_table[1].edge_count;
}
