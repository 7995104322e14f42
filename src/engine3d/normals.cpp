// Integer vector helpers and the model normals every faced object gets once
// at build time: one per face from its winding, one per vertex as the
// normalised average of the faces around it. Normals are 8.8 fixed point.
#include <cmath>

#include "engine3d/object3d.h"

uint8_t vertex_face_count[max_object_vertices];

vec3i vec3_cross(vec3i a, vec3i b)
{
    return {wrap_sub(wrap_mul(a.y, b.z), wrap_mul(a.z, b.y)),
            wrap_sub(wrap_mul(a.z, b.x), wrap_mul(a.x, b.z)),
            wrap_sub(wrap_mul(a.x, b.y), wrap_mul(a.y, b.x))};
}

int32_t vec3_dot(vec3i a, vec3i b)
{
    return wrap_add(wrap_add(wrap_mul(a.x, b.x), wrap_mul(a.y, b.y)), wrap_mul(a.z, b.z));
}

vec3i vec3_negate(int32_t x, int32_t y, int32_t z)
{
    return {wrap_sub(0, x), wrap_sub(0, y), wrap_sub(0, z)};
}

vec3i vec3_normalize(int32_t x, int32_t y, int32_t z)
{
    // A squared length past 31 bits wraps negative; its square root is NaN,
    // which converts to a length of 0 and so to the zero vector.
    const int32_t s = wrap_add(wrap_add(wrap_mul(x, x), wrap_mul(y, y)), wrap_mul(z, z));
    const int32_t len = to_int_sat(std::sqrt(static_cast<double>(s)));
    if (len == 0) return {0, 0, 0};
    return {(x << 8) / len, (y << 8) / len, (z << 8) / len};
}

void compute_face_normals(object3d* obj, int32_t flip)
{
    obj->model_face_normals = new vec3i[obj->face_count]();
    for (int32_t f = 0; f < obj->face_count; ++f) {
        const face3d& face = obj->faces[f];
        const vertex3d& p0 = obj->vertices[face.corner[0].vertex];
        const vertex3d& p1 = obj->vertices[face.corner[1].vertex];
        const vertex3d& p2 = obj->vertices[face.corner[2].vertex];
        const vec3i a = {wrap_sub(p2.x, p1.x), wrap_sub(p2.y, p1.y), wrap_sub(p2.z, p1.z)};
        const vec3i b = {wrap_sub(p1.x, p0.x), wrap_sub(p1.y, p0.y), wrap_sub(p1.z, p0.z)};
        const vec3i n = vec3_cross(a, b);
        vec3i unit = vec3_normalize(n.x, n.y, n.z);
        if (flip == 1) unit = vec3_negate(unit.x, unit.y, unit.z);
        obj->model_face_normals[f] = unit;
    }
}

void compute_vertex_normals(object3d* obj)
{
    vec3i* sums = new vec3i[obj->vertex_count]();
    obj->model_vertex_normals = sums;
    for (uint8_t& count : vertex_face_count) count = 0;

    for (int32_t f = 0; f < obj->face_count; ++f) {
        const vec3i n = obj->model_face_normals[f];
        for (const face_corner& corner : obj->faces[f].corner) {
            vec3i& sum = sums[corner.vertex];
            sum = {wrap_add(sum.x, n.x), wrap_add(sum.y, n.y), wrap_add(sum.z, n.z)};
        }
        for (const face_corner& corner : obj->faces[f].corner) ++vertex_face_count[corner.vertex];
    }

    // The average is truncated before it is normalised, and that truncation
    // shows in the result (five faces summing to (512, 512, 256) give (170, 170, 85)).
    for (int32_t v = 0; v < obj->vertex_count; ++v) {
        const int32_t count = vertex_face_count[v];
        if (count == 0) {
            sums[v] = {0, 0, 0};
            continue;
        }
        const vec3i s = sums[v];
        sums[v] = vec3_normalize(s.x / count, s.y / count, s.z / count);
    }
}
