// The procedural shapes: the textured cylinder with its two caps and the
// bumpy sphere. Both step angles in degrees held in single precision and
// divide them by 57.29716 (not 180/pi); every coordinate is truncated, so the
// precision of each step is written out and is part of the result.
#include <cmath>

#include "engine3d/object3d.h"
#include "engine3d/objects_local.h"

namespace {

constexpr float degrees_per_radian = 57.29716f;

constexpr int cylinder_ring = 64;                       // vertices per ring
constexpr int cylinder_vertices = 2 * cylinder_ring + 2;
constexpr int cylinder_faces = 4 * cylinder_ring;
constexpr int cylinder_ring_mask = cylinder_ring - 1;
constexpr int cylinder_bottom_centre = 2 * cylinder_ring;
constexpr int cylinder_top_centre = 2 * cylinder_ring + 1;
constexpr int cylinder_bottom_cap = 2 * cylinder_ring;  // first face of each cap
constexpr int cylinder_top_cap = 3 * cylinder_ring;
constexpr double cylinder_step_degrees = 5.625;
constexpr float two_half_turns = 6.283034f;            // twice 3.14151693

constexpr int sphere_grid = 24;                         // meridians, and latitudes per meridian
constexpr int sphere_vertices = sphere_grid * sphere_grid;
constexpr int sphere_band_faces = 2 * (sphere_grid - 1);
constexpr int sphere_faces = sphere_grid * sphere_band_faces;

// Cap texture position of rim vertex j, the cap centre at (128, 128).
face_corner cap_corner(int32_t vertex, int32_t j)
{
    const double b = static_cast<double>(static_cast<float>(j) * two_half_turns * 0.015625f);
    return {vertex, to_int_sat(std::cos(b) * 123.0 + 126.0), to_int_sat(std::sin(b) * 123.0 + 126.0)};
}

}  // namespace

void object_make_cylinder(object3d* obj)
{
    object_alloc_mesh(obj, cylinder_vertices, cylinder_faces);

    for (int r = 0; r < 2; ++r) {
        const int32_t y = to_int_sat(static_cast<float>(r) * 128.0f - 64.0f);
        float angle = 0.0f;
        for (int k = 0; k < cylinder_ring; ++k) {
            const double a = static_cast<double>(angle / degrees_per_radian);
            obj->vertices[cylinder_ring * r + k] = {to_int_sat(std::cos(a) * 32.0), y, to_int_sat(std::sin(a) * 32.0), 0};
            angle = static_cast<float>(static_cast<double>(angle) + cylinder_step_degrees);
        }
    }
    obj->vertices[cylinder_bottom_centre] = {0, -64, 0, 0};
    obj->vertices[cylinder_top_centre] = {0, 64, 0, 0};

    const int top = cylinder_ring;
    for (int k = 0; k < cylinder_ring; ++k) {
        const int n = (k + 1) & cylinder_ring_mask;
        // u reaches 255 on the last step, where the seam meets vertex 0 again.
        const int32_t u0 = (255 * k) >> 6;
        const int32_t u1 = (255 * (k + 1)) >> 6;
        obj->faces[2 * k] = {{{k, u0, 0}, {n, u1, 0}, {top + k, u0, 255}}, 0};
        obj->faces[2 * k + 1] = {{{top + k, u0, 255}, {n, u1, 0}, {top + n, u1, 255}}, 0};
        obj->faces[cylinder_bottom_cap + k] = {{{cylinder_bottom_centre, 128, 128}, cap_corner(n, n), cap_corner(k, k)}, 0};
        obj->faces[cylinder_top_cap + k] = {{cap_corner(top + k, k), cap_corner(top + n, n), {cylinder_top_centre, 128, 128}}, 0};
    }

    compute_face_normals(obj, 1);
    compute_vertex_normals(obj);
}

void object_make_bumpy_sphere(object3d* obj, float a, float b, float c, float d, float e)
{
    object_alloc_mesh(obj, sphere_vertices, sphere_faces);
    const double cd = c, dd = d, ed = e;

    float phi = 0.0f;
    for (int i = 0; i < sphere_grid; ++i) {
        const float phi_r = phi / degrees_per_radian;
        const float p = static_cast<float>(cd * std::sin(static_cast<double>(a * phi / degrees_per_radian * 4.0f)));
        const double cp = cosf(phi_r);
        const double sp = sinf(phi_r);
        float theta = 0.0f;
        for (int j = 0; j < sphere_grid; ++j) {
            const double bump = dd * std::sin(static_cast<double>(b * theta / degrees_per_radian * 4.0f));
            const double radius = static_cast<float>(ed + (static_cast<double>(p) + bump));
            const double t = static_cast<double>(theta / degrees_per_radian);
            const double ring = radius * std::sin(t);
            obj->vertices[sphere_grid * i + j] = {to_int_sat(cp * ring), to_int_sat(sp * ring), to_int_sat(radius * std::cos(t)), 0xffff};
            theta = static_cast<float>(static_cast<double>(theta) + 7.5);
        }
        phi = static_cast<float>(static_cast<double>(phi) + 15.0);
    }

    // Band i joins meridian i - 1 to meridian i; the last band closes the
    // grid from meridian 23 back to meridian 0.
    for (int i = 1; i <= sphere_grid; ++i) {
        const int32_t m0 = sphere_grid * ((i - 1) % sphere_grid);
        const int32_t m1 = sphere_grid * (i % sphere_grid);
        for (int j = 0; j < sphere_grid - 1; ++j) {
            face3d* pair = &obj->faces[sphere_band_faces * (i - 1) + 2 * j];
            pair[0].corner[0].vertex = m0 + j;
            pair[0].corner[1].vertex = m0 + j + 1;
            pair[0].corner[2].vertex = m1 + j;
            pair[1].corner[0].vertex = m1 + j;
            pair[1].corner[1].vertex = m0 + j + 1;
            pair[1].corner[2].vertex = m1 + j + 1;
        }
    }

    compute_face_normals(obj, 0);
    compute_vertex_normals(obj);

    obj->angle_x = obj->angle_y = obj->angle_z = 0.0f;
    obj->pos_x = obj->pos_y = 0.0f;
    obj->pos_z = 320.0f;
}
