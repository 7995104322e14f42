// The vertex pipeline: the 8.8 rotation matrix built once per call from the
// object's angles, rotation, translation and projection of the vertices,
// rotation of the normals and the shades they give. Everything per vertex
// and per face is 32-bit integer arithmetic over the shared work arrays.
#include <algorithm>
#include <cmath>

#include "engine3d/raster_local.h"

vertex3d view_vertices[work_entries];
screen_vertex screen_vertices[work_entries];
vertex3d face_normals[work_entries];
vertex3d vertex_normals[work_entries];
vertex3d face_shade[work_entries];
int32_t light_mode;

namespace {

constexpr int32_t screen_centre_x = 160;
constexpr int32_t screen_centre_y = 120;
constexpr float fixed_one = 256.0f;   // 8.8 unit and view units per model unit
constexpr uint16_t max_shade = 255;

struct vec3 {
    int32_t x, y, z;
};

inline int32_t row_times(const int32_t* r, int32_t x, int32_t y, int32_t z)
{
    return wrap_add(wrap_add(wrap_mul(r[0], x), wrap_mul(r[1], y)), wrap_mul(r[2], z));
}

// M * v in 32-bit wrapping integer arithmetic, no shift.
inline vec3 rotate(const mat3i& m, int32_t x, int32_t y, int32_t z)
{
    return vec3{row_times(m.m[0], x, y, z), row_times(m.m[1], x, y, z), row_times(m.m[2], x, y, z)};
}

inline void store(vertex3d& out, const vec3& v)
{
    out.x = v.x;
    out.y = v.y;
    out.z = v.z;
}

// Shade of a rotated normal's z (unit 65536): z >> 8 held to 0..255.
inline uint16_t shade_of(int32_t z)
{
    if (light_mode == 1) {
        float s = std::floor(static_cast<float>(z) / fixed_one);
        return static_cast<uint16_t>(std::clamp(s, 0.0f, static_cast<float>(max_shade)));
    }
    return static_cast<uint16_t>(std::clamp(z >> 8, 0, static_cast<int32_t>(max_shade)));
}

// An object without model normals (the dot cube) leaves out untouched.
void rotate_normals(const object3d* obj, const vec3i* model, int32_t count, vertex3d* out)
{
    if (model == nullptr) return;
    mat3i m = object_rotation_matrix(obj);
    int32_t n = work_count(count);
    for (int32_t i = 0; i < n; ++i) store(out[i], rotate(m, model[i].x, model[i].y, model[i].z));
}

inline bool shading_on() { return light_mode == 0 || light_mode == 1; }

}  // namespace

mat3i object_rotation_matrix(const object3d* obj)
{
    float cx = std::cos(obj->angle_x), sx = std::sin(obj->angle_x);
    float cy = std::cos(obj->angle_y), sy = std::sin(obj->angle_y);
    float cz = std::cos(obj->angle_z), sz = std::sin(obj->angle_z);
    float e[3][3] = {
        {cy * cz, cz * (sx * sy) - cx * sz, cz * (cx * sy) + sx * sz},
        {cy * sz, cx * cz + sz * (sx * sy), cz * (-sx) + sz * (cx * sy)},
        {0.0f, cy * sx, cx * cy},
    };
    mat3i m;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m.m[r][c] = to_int_sat(e[r][c] * fixed_one);
    m.m[2][0] = to_int_sat(sy * -fixed_one);
    return m;
}

void object_rotate_vertices(const object3d* obj)
{
    mat3i m = object_rotation_matrix(obj);
    int32_t n = work_count(obj->vertex_count);
    for (int32_t i = 0; i < n; ++i) {
        const vertex3d& v = obj->vertices[i];
        store(view_vertices[i], rotate(m, v.x, v.y, v.z));
    }
}

void object_translate(const object3d* obj)
{
    int32_t tx = to_int_sat(obj->pos_x * fixed_one);
    int32_t ty = to_int_sat(obj->pos_y * fixed_one);
    int32_t tz = to_int_sat(obj->pos_z * fixed_one);
    int32_t n = work_count(obj->vertex_count);
    for (int32_t i = 0; i < n; ++i) {
        vertex3d& v = view_vertices[i];
        v.x = wrap_add(v.x, tx);
        v.y = wrap_add(v.y, ty);
        v.z = wrap_add(v.z, tz);
    }
}

void object_project(const object3d* obj)
{
    int32_t n = work_count(obj->vertex_count);
    for (int32_t i = 0; i < n; ++i) {
        const vertex3d& v = view_vertices[i];
        // Behind or at the eye: the vertex keeps its earlier screen position.
        if (v.z <= 0) continue;
        screen_vertices[i].sx = wrap_add(to_8_8(v.x) / v.z, screen_centre_x);
        screen_vertices[i].sy = wrap_add(to_8_8(v.y) / v.z, screen_centre_y);
    }
}

void object_transform(const object3d* obj)
{
    object_rotate_vertices(obj);
    object_translate(obj);
    object_project(obj);
}

void object_rotate_face_normals(const object3d* obj)
{
    rotate_normals(obj, obj->model_face_normals, obj->face_count, face_normals);
}

void object_rotate_vertex_normals(const object3d* obj)
{
    rotate_normals(obj, obj->model_vertex_normals, obj->vertex_count, vertex_normals);
}

void shade_faces(const object3d* obj)
{
    if (!shading_on()) return;
    int32_t n = work_count(obj->face_count);
    for (int32_t i = 0; i < n; ++i) face_shade[i].colour = shade_of(face_normals[i].z);
}

void shade_vertices(const object3d* obj)
{
    if (!shading_on()) return;
    int32_t n = work_count(obj->vertex_count);
    for (int32_t i = 0; i < n; ++i) screen_vertices[i].shade = shade_of(vertex_normals[i].z);
}
