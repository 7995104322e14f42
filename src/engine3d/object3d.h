// Subsystem 3, the 3D engine: what the rest of the system may use.
//
// Axes are the view's: +x right, +y up, +z away from the viewer. Model
// normals are 8.8 fixed point and point into the object; face windings turn
// outward.
#pragma once

#include <cstdint>

#include "mainloop/display.h"

// ---- Object records ---------------------------------------------------------
struct vec3i {
    int32_t x, y, z;
};

struct vertex3d {
    int32_t x, y, z;     // model units
    uint16_t colour;     // 0xffff, or a vertex-sprite ramp base for the dot cube
};

struct face_corner {
    int32_t vertex;      // index into the object's vertices
    int32_t u, v;        // texture coordinates, 0..255 space
};

struct face3d {
    face_corner corner[3];   // winding order
    int32_t flat_shade;      // shade 0..255, written by the renderer before a flat or fog fill
};

struct edge3d {
    int32_t vertex_a, vertex_b;
    int32_t flags;           // 0xffff; nothing reads it
};

struct object3d {
    int32_t vertex_count;
    int32_t face_count;
    int32_t edge_count;
    vertex3d* vertices;
    face3d* faces;
    edge3d* edges;
    vec3i* model_face_normals;    // 8.8, one per face
    vec3i* model_vertex_normals;  // 8.8, one per vertex
    float angle_x, angle_y, angle_z;  // radians
    float pos_x, pos_y, pos_z;        // model units
};

constexpr int object_slots = 32;
constexpr int max_object_vertices = 8192;
constexpr int max_object_faces = 8192;
