// The object scenes: each poses one object_table slot from scene_time, runs
// the vertex pipeline on it and hands it to the object renderer in the mode
// that its time window asks for. Poses are double-precision expressions,
// evaluated left to right and stored in single precision; a field that a
// window does not write keeps what the previous frame (or the builder) left,
// so a pose can depend on the times of the frames before it.
#include <algorithm>
#include <cmath>

#include "assets.h"
#include "engine3d/object3d.h"

int32_t object_done;

namespace {

// The angle unit of every pose here: deliberately not pi.
constexpr double half_turn = 3.14151693;
constexpr double quarter_turn = 1.570758465;   // half_turn / 2

constexpr int32_t pixel_depth = 16;
constexpr int32_t envmap_shift = 2;             // 64 x 64 texels
constexpr int32_t cylinder_shift = 1;           // 128 x 128 texels

// value / 180.0 / 3.14151693, left to right in double precision.
inline double angle_from(double value) { return value / 180.0 / half_turn; }

// a - b in 32-bit wrapping integer arithmetic, then widened to double.
inline double int_diff(int32_t a, int32_t b) { return static_cast<double>(wrap_sub(a, b)); }

inline float single(double v) { return static_cast<float>(v); }

// Stores the three rotation angles, each rounded to single precision.
void set_angles(object3d& obj, double x, double y, double z)
{
    obj.angle_x = single(x);
    obj.angle_y = single(y);
    obj.angle_z = single(z);
}

void draw_plain(object3d& obj, int32_t mode, int32_t row_a, int32_t row_b, pixel16* dst, int32_t depth)
{
    render_mode = mode;
    render_object(&obj, row_a, row_b, dst, 0, nullptr, nullptr, nullptr, depth);
}

// The floating drift of both bumpy spheres around (0, 0, 384), by phase a.
void drift(object3d& obj, double a)
{
    obj.pos_y = single(std::sin(a * 0.0078125) * 24.0);
    obj.pos_x = single(std::sin(a / 144.0) * 64.0);
    obj.pos_z = single(std::sin(a / 192.0) * 96.0 + 384.0);
}

// ---- Object scene 0: the dot cube as vertex sprites ---------------------------
constexpr int32_t dot_cube_slot = 0;

void dot_cube(pixel16* dst, int32_t t)
{
    object3d& obj = object_table[dot_cube_slot];
    const double time = t;
    set_angles(obj, angle_from(time * 0.5), angle_from(time * 0.25), angle_from(time));
    // Waits off the left edge, slides to the centre and later leaves to the right.
    obj.pos_x = -320.0f;
    if (t > 11592) {
        obj.pos_x = single(int_diff(t, 11592) / 12.0 - 320.0);
        if (obj.pos_x > 0.0f) obj.pos_x = 0.0f;
    }
    if (t > 23552) obj.pos_x = single(int_diff(t, 23552) * 0.125);
    object_transform(&obj);
    draw_plain(obj, render_sprites, 0, 0, dst, pixel_depth);
}

// ---- Object scenes 1 and 2: the small mesh, wireframe or flat -------------------
constexpr int32_t small_mesh_slot = 2;
constexpr int32_t byte_depth = 8;

void small_mesh_wireframe(pixel16* dst, int32_t t)
{
    object3d& obj = object_table[small_mesh_slot];
    const double time = t;
    set_angles(obj, 0.0, angle_from(time), angle_from(time * 0.5));
    object_transform(&obj);
    // dst is taken as a byte buffer at this depth.
    draw_plain(obj, render_wireframe, 0, 0, dst, byte_depth);
}

void small_mesh_flat(pixel16* dst, int32_t t)
{
    object3d& obj = object_table[small_mesh_slot];
    const double time = t;
    set_angles(obj, angle_from(time), angle_from(time / 3.0), angle_from(time * 0.5));
    object_transform(&obj);
    draw_plain(obj, render_flat, 1, 0, dst, pixel_depth);
}

// ---- Object scene 3: the mesh reveal ---------------------------------------------------
// Edges appear one by one, then flat faces over them; the shading turns
// smooth from the nearest faces to the farthest, and the faces vanish again.
constexpr int32_t large_mesh_slot = 1;
constexpr int32_t flat_row = 3;
constexpr int32_t gouraud_row = 0;
constexpr double mesh_turn_centre = 1.820758465;   // quarter_turn + 0.25, as a decimal of its own

struct reveal_counts {
    int32_t edges, faces;
};

reveal_counts mesh_reveal_counts(int32_t t)
{
    reveal_counts c{saved_edge_count, saved_face_count};
    if (t < 10752) {
        // Negative before 6656, which draws no edge.
        c.edges = to_int_sat(int_diff(t, 6656) * 0.000244140625 * saved_edge_count);
    } else if (t >= 13184 && t < 21376) {
        c.faces = to_int_sat(int_diff(t, 13184) * 0.0001220703125 * saved_face_count);
    } else if (t >= 45880) {
        c.faces = std::max(0, to_int_sat((int_diff(t, 45879) * -0.00048828125 + 1.0) * saved_face_count));
    }
    // A scene time far outside the show wraps the differences above; the
    // mesh never has more edges or faces than it was built with.
    c.edges = std::min(c.edges, saved_edge_count);
    c.faces = std::min(c.faces, saved_face_count);
    return c;
}

// The share of faces still flat in the split pass: 1.0 at 26424, 0.0 from 34616.
float mesh_reveal_fraction(int32_t t)
{
    if (t > 34615) return 0.0f;
    return single(int_diff(t, 26424) * -0.0001220703125 + 1.0);
}

void mesh_reveal(pixel16* dst, int32_t t)
{
    object3d& obj = object_table[large_mesh_slot];
    const double time = t;
    obj.pos_z = 128.0f;
    obj.pos_y = 12.0f;
    set_angles(obj, std::sin(time / 768.0) * 0.5, std::sin(time * 0.001953125) + mesh_turn_centre,
               std::sin(time * 0.0009765625) * 0.5 + quarter_turn);
    object_transform(&obj);
    reveal_counts c = mesh_reveal_counts(t);
    obj.edge_count = c.edges;
    obj.face_count = c.faces;
    // Bounds inclusive; the wireframe and flat passes overlap from 13184 to 21376.
    if (t <= 21376) draw_plain(obj, render_wireframe, 0, 0, dst, pixel_depth);
    if (t >= 13184 && t <= 26423) draw_plain(obj, render_flat, flat_row, 0, dst, pixel_depth);
    if (t >= 26424 && t <= 35638) render_object_split(&obj, flat_row, gouraud_row, mesh_reveal_fraction(t), dst);
    if (t >= 35639 && obj.face_count != 0) draw_plain(obj, render_gouraud, gouraud_row, 0, dst, pixel_depth);
}

// ---- Object scene 4: the plasma cube ----------------------------------------------
constexpr int32_t cube_slot = 4;

void plasma_cube(pixel16* dst, int32_t t)
{
    object3d& obj = object_table[cube_slot];
    const double time = t;
    set_angles(obj, angle_from(time * 0.25), angle_from(time * 0.5), angle_from(time / 3.0));
    if (t > 10240) obj.pos_x = single(int_diff(t, 10240) / 6.0);
    object_transform(&obj);
    draw_plain(obj, render_plasma, 0, 0, dst, pixel_depth);
}

// ---- Object scene 6: the unbuilt slot 5 -----------------------------------------------
// Its counts are all 0, so the z-buffered call only clears the z-buffer.
constexpr int32_t empty_slot = 5;

void empty_envmap(pixel16* dst, int32_t t)
{
    object3d& obj = object_table[empty_slot];
    obj.angle_x = single(half_turn);
    obj.angle_y = single(angle_from(static_cast<double>(t) * 0.5));
    object_transform(&obj);
    render_mode = render_zbuffered + render_envmap;
    render_object(&obj, 0, 0, dst, envmap_shift, envmap_texture, nullptr, nullptr, pixel_depth);
}

// ---- Object scene 16: the fog sphere of the credits ------------------------------------
constexpr int32_t fog_sphere_slot = 16;

void fog_sphere(pixel16* dst, int32_t t)
{
    object3d& obj = object_table[fog_sphere_slot];
    const double time = t;
    obj.angle_x = single(angle_from(time));
    obj.angle_y = single(angle_from(time * 0.5));
    if (t < 6144) {
        obj.pos_y = 0.0f;
        obj.pos_x = single(time / 6144.0 * 760.0 - 760.0);
        obj.pos_z = 768.0f;
    } else if (t < 8192) {
        // pos_x and pos_y stay where the slide-in's last frame left them.
        obj.pos_z = single(int_diff(t, 6144) * 0.00048828125 * -384.0 + 768.0);
    } else {
        drift(obj, int_diff(8192, t) * 0.25);
    }
    object_transform(&obj);
    draw_plain(obj, render_fog, 3, 1, dst, pixel_depth);
}

// ---- Object scene 20: the env-mapped sphere of the tunnel -------------------------------
constexpr int32_t envmap_sphere_slot = 20;
constexpr int32_t envmap_sphere_end = 16384;

void envmap_sphere(pixel16* dst, int32_t t)
{
    if (t >= envmap_sphere_end) return;
    object3d& obj = object_table[envmap_sphere_slot];
    const double time = t;
    obj.angle_x = single(angle_from(time));
    obj.angle_y = single(angle_from(time * 0.5));
    drift(obj, time * 0.25);
    // Flies away: about 8065 units farther by t = 16383, the last frame drawn.
    if (t > 8192)
        obj.pos_z = single(static_cast<double>(obj.pos_z) + int_diff(t, 8192) / (int_diff(16448, t) * 0.015625));
    object_transform(&obj);
    render_mode = render_envmap;
    render_object(&obj, 3, 1, dst, envmap_shift, envmap_texture, nullptr, nullptr, pixel_depth);
}

// ---- Object scene 24: the textured cylinder -------------------------------------------------
constexpr int32_t cylinder_slot = 24;
constexpr int32_t cylinder_done_time = 40448;
constexpr double cylinder_near_z = 186.09090909090924;     // the fly-in's last pos_z, at t = 2047
constexpr double cylinder_swing_centre = 1.5058823529411764; // 2048 / 1360: where the turn about y ends, at 16384 ms

// Each stretch of time writes only its own fields; the rest carry over from
// the last frame of the stretches before.
void pose_cylinder(object3d& obj, int32_t t)
{
    const double time = t;
    if (t < 12288) {
        // Before 12288 ms: a full turn about z every 2047 ms, lying on its side.
        obj.angle_x = single(-quarter_turn);
        obj.angle_z = single((time / 2047.0 + time / 2047.0) * half_turn);
        if (t < 2048) obj.pos_z = single(time / -1.1 + 2047.0);   // flies in
    } else if (t < 14336) {
        // From 12288 ms: it stands up.
        obj.angle_x = single(int_diff(t, 12288) * 0.00048828125 * half_turn * 0.5 - quarter_turn);
    } else if (t < 16384) {
        // From 14336 ms: it turns about y.
        obj.angle_y = single(int_diff(14336, t) / 1360.0);
    } else if (t < 24576) {
        // From 16384 ms: it swings about x and y.
        const double a = int_diff(16384, t);
        obj.angle_x = single(std::sin((a * 0.000244140625 + a * 0.000244140625) * half_turn));
        obj.angle_y = single(std::sin((a * 0.00048828125 + a * 0.00048828125) * half_turn) - cylinder_swing_centre);
    } else if (t < cylinder_done_time) {
        // From 24576 ms: it tumbles away.
        obj.angle_x = single(int_diff(t, 24576) * 0.001953125);
        obj.pos_z = single(int_diff(t, 24576) / 2.5 + cylinder_near_z);
    } else {
        // From 40448 ms: drawn once more as it was; the timeline leaves its scene
        // on this.
        object_done = 1;
    }
}

void cylinder(pixel16* dst, int32_t t)
{
    object3d& obj = object_table[cylinder_slot];
    pose_cylinder(obj, t);
    object_transform(&obj);
    render_mode = render_textured;
    render_object(&obj, 0, 0, dst, cylinder_shift, cylinder_texture_0, cylinder_texture_1, cylinder_texture_2,
                  pixel_depth);
}

}  // namespace

void object_scene_draw(pixel16* dst, int32_t object_scene_id)
{
    const int32_t t = scene_time;
    switch (object_scene_id) {
    case 0: dot_cube(dst, t); break;
    case 1: small_mesh_wireframe(dst, t); break;
    case 2: small_mesh_flat(dst, t); break;
    case 3: mesh_reveal(dst, t); break;
    case 4: plasma_cube(dst, t); break;
    case 6: empty_envmap(dst, t); break;
    case 16: fog_sphere(dst, t); break;
    case 20: envmap_sphere(dst, t); break;
    case 24: cylinder(dst, t); break;
    default: break;   // no object scene: nothing is read or written
    }
}
