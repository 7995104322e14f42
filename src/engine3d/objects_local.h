// Shared by the object builders (objects, mesh, shapes): the allocation of a
// record's arrays, zero-filled so that fields no builder writes read as 0.
#pragma once

#include "engine3d/object3d.h"

// Sets the vertex and face counts and allocates both arrays.
void object_alloc_mesh(object3d* obj, int32_t vertex_count, int32_t face_count);
// Sets the edge count and allocates the edge array.
void object_alloc_edges(object3d* obj, int32_t edge_count);
