// Test support for the 3D records: comparisons of integer vectors and
// vertex positions that print both sides when they differ.
#pragma once

#include <gtest/gtest.h>

#include "engine3d/object3d.h"

inline ::testing::AssertionResult vec_is(vec3i got, vec3i want)
{
    if (got.x == want.x && got.y == want.y && got.z == want.z) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ") instead of ("
                                         << want.x << ", " << want.y << ", " << want.z << ")";
}

inline ::testing::AssertionResult vertex_is(const vertex3d& v, vec3i want) { return vec_is({v.x, v.y, v.z}, want); }

// Frees what a builder allocated for an object that a test built on its own
// (the table's objects live, as in the show, until the process ends).
inline void release_object(object3d& obj)
{
    delete[] obj.vertices;
    delete[] obj.faces;
    delete[] obj.edges;
    delete[] obj.model_face_normals;
    delete[] obj.model_vertex_normals;
    obj = {};
}
