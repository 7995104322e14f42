// The 3D engine: the object table, the vertex pipeline, the object renderer
// and the object scenes; what the rest of the system may use.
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
    uint16_t colour;     // 0xffff: meshes, spheres; 0: cube, cylinder; dot cube: its vertex-sprite ramp base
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

// ---- Objects, meshes and shapes ---------------------------------------------
// Seven objects are built once at start-up into fixed slots; every other slot
// stays all zero. Arrays belong to their record and are never freed.
constexpr int shape_dot_cube = 0;
constexpr int shape_cube = 1;
constexpr int shape_mesh_large = 2;
constexpr int shape_mesh_small = 3;
constexpr int shape_sphere_fine = 16;    // bumpy sphere c = d = 24, e = 48
constexpr int shape_sphere_coarse = 20;  // bumpy sphere c = d = 16, e = 64
constexpr int shape_cylinder = 24;

extern object3d object_table[object_slots];
extern int32_t saved_face_count;   // slot 1's counts as built
extern int32_t saved_edge_count;
// Faces around each vertex (mod 256) of the object whose normals were computed last.
extern uint8_t vertex_face_count[max_object_vertices];

// Builds slots 0, 1, 2, 4, 16, 20 and 24, then takes slot 1's counts.
void objects_build_all();
// Fills obj with shape shape_id; any id without a shape leaves obj as it was.
void object_build(object3d* obj, int32_t shape_id);
// Exchanges corner 0's and corner 2's vertex in every face; u, v stay put.
void object_flip_faces(object3d* obj);
// Unpacks a packed mesh (u16 V, E, F; V x u8 xyz; E x u16 pair; F x u16
// triple; little-endian), then computes both normals with flip. A mesh of
// more than max_object_vertices vertices is refused: false, obj left as it was.
bool object_load_mesh(object3d* obj, const uint8_t* mesh, int32_t flip);

// 8.8 normal of each face from (P2 - P1) x (P1 - P0); negated when flip is exactly 1.
void compute_face_normals(object3d* obj, int32_t flip);
// 8.8 normal of each vertex: the face-normal sum divided by the face count,
// then normalised; a vertex on no face gets (0, 0, 0).
void compute_vertex_normals(object3d* obj);

vec3i vec3_cross(vec3i a, vec3i b);                  // 32-bit wrapping
vec3i vec3_normalize(int32_t x, int32_t y, int32_t z); // 8.8; length truncated first, (0,0,0) stays
vec3i vec3_negate(int32_t x, int32_t y, int32_t z);
int32_t vec3_dot(vec3i a, vec3i b);                  // 32-bit wrapping

// 130 vertices, 256 textured faces (side, bottom cap, top cap); no pose.
void object_make_cylinder(object3d* obj);
// 24 x 24 grid with radius e + c sin(4a phi) + d sin(4b theta); pose (0, 0, 320).
void object_make_bumpy_sphere(object3d* obj, float a, float b, float c, float d, float e);

// ---- Vertex pipeline and renderer -------------------------------------------
// Per frame an object's vertices are rotated by Rz * Ry * Rx (8.8), translated
// and projected into the shared work arrays below; render_object then shades,
// orders and culls its faces and hands each to one of twelve triangle fills.
// Work arrays keep, beyond the current object's counts, what earlier objects
// left there.
constexpr int work_entries = 8192;

struct screen_vertex {
    int32_t sx;      // buffer row (screen column), may lie anywhere
    int32_t sy;      // buffer column (screen row 239 - sy)
    uint16_t shade;  // 0..255 shade, or the vertex colour in the vertex modes
};

struct mat3i {
    int32_t m[3][3];   // 8.8, row by column
};

struct envmap_coord {
    int32_t u, v;      // 0..255 texel space
};

extern vertex3d view_vertices[work_entries];     // view units: model units * 256
extern screen_vertex screen_vertices[work_entries];
extern vertex3d face_normals[work_entries];      // rotated, unit length 65536
extern vertex3d vertex_normals[work_entries];    // rotated, unit length 65536
extern vertex3d face_shade[work_entries];        // colour holds the face's shade
extern int32_t light_mode;                       // 0 integer shading, 1 float, else none

// Rz(angle_z) * Ry(angle_y) * Rx(angle_x) in single precision, each element
// times 256 truncated toward zero.
mat3i object_rotation_matrix(const object3d* obj);
void object_rotate_vertices(const object3d* obj);
void object_translate(const object3d* obj);
// Projects vertices with view z > 0; the others keep their old screen position.
void object_project(const object3d* obj);
void object_transform(const object3d* obj);
void object_rotate_face_normals(const object3d* obj);
void object_rotate_vertex_normals(const object3d* obj);
void shade_faces(const object3d* obj);
void shade_vertices(const object3d* obj);

// ---- Depth ordering -----------------------------------------------------------
extern int32_t face_keys[work_entries];          // -((z_a + z_b + z_c) >> 2), or -z per vertex
extern uint16_t face_sort_index[work_entries];   // face (or vertex) at each sorted position

void compute_face_keys(int32_t* keys, const object3d* obj);
// Ascending quicksort of keys[lo..hi], mirroring each exchange in face_sort_index.
void depth_sort(int32_t lo, int32_t hi, int32_t* keys);

// ---- Object renderer ------------------------------------------------------------
constexpr int32_t render_sprites = 0;
constexpr int32_t render_dots = 1;
constexpr int32_t render_wireframe = 2;
constexpr int32_t render_flat = 4;
constexpr int32_t render_gouraud = 8;
constexpr int32_t render_textured = 16;
constexpr int32_t render_envmap = 32;
constexpr int32_t render_fog = 64;
constexpr int32_t render_plasma = 128;
constexpr int32_t render_zbuffered = 256;        // added to a face mode
constexpr int32_t object_plasma_period = 438;
constexpr int zbuffer_cells = buffer_pixels;     // 76800
constexpr uint32_t zbuffer_empty = 0xffffffffu;

extern int32_t render_mode;
extern uint32_t zbuffer[zbuffer_cells];          // smaller is nearer
extern envmap_coord envmap_uv[work_entries];
extern int32_t plasma_phase;                     // (scene_time >> 3) % 438

void clear_zbuffer();
void render_object(object3d* obj, int32_t row_a, int32_t row_b, pixel16* dst, int32_t tex_shift,
                   const pixel16* tex0, const pixel16* tex1, const pixel16* tex2, int32_t depth);
// The face_count - n nearest faces Gouraud from gouraud_row, the n farthest
// flat from flat_row, n = face_count * fraction; both parts near to far.
void render_object_split(object3d* obj, int32_t flat_row, int32_t gouraud_row, float fraction, pixel16* dst);

// ---- Triangle fills ---------------------------------------------------------------
// Spans of buffer row sx + 1, y0 up to y1 - 1; only indices 0..76799 are
// written. The _z forms draw where the pixel's depth is below zbuffer.
void fill_triangle_flat(face3d face, pixel16* dst, const pixel16* palette);
void fill_triangle_flat_z(face3d face, pixel16* dst, const pixel16* palette);
void fill_triangle_gouraud(face3d face, pixel16* dst, const pixel16* palette);
void fill_triangle_gouraud_z(face3d face, pixel16* dst, const pixel16* palette);
void fill_triangle_textured(face3d face, pixel16* dst, int32_t tex_shift, const pixel16* texture);
void fill_triangle_textured_z(face3d face, pixel16* dst, int32_t tex_shift, const pixel16* texture);
void fill_triangle_envmap(face3d face, pixel16* dst, int32_t tex_shift, const pixel16* texture);
void fill_triangle_envmap_z(face3d face, pixel16* dst, int32_t tex_shift, const pixel16* texture);
void fill_triangle_plasma(face3d face, pixel16* dst, const pixel16* palette);
void fill_triangle_plasma_z(face3d face, pixel16* dst, const pixel16* palette);

// Depths above fog_threshold take palette_far; the plain fill also stores the
// depth's low byte into ripple_map_b up to fog_band_top, the _z fill always.
constexpr int32_t fog_threshold = 128000;
constexpr int32_t fog_band_top = 129999;
void fill_triangle_flat_fog(face3d face, pixel16* dst, const pixel16* palette_near, const pixel16* palette_far);
void fill_triangle_flat_fog_z(face3d face, pixel16* dst, const pixel16* palette_near, const pixel16* palette_far);

// ---- Vertex sprites, dots and lines ---------------------------------------------------
// The 16 x 16 vertex sprite at scale around buffer row x, column y, colours
// from ramp base colour; clipped to the buffer.
void draw_vertex_sprite(int32_t x, int32_t y, int32_t colour, float scale, pixel16* dst);
void put_pixel_clipped(int32_t x, int32_t y, int32_t colour, pixel16* dst);
// White line between two projected vertices, one buffer row further on.
void draw_line16(int32_t a, int32_t b, pixel16* dst);
// Byte 63 between two projected vertices on their own rows.
void draw_line8(int32_t a, int32_t b, uint8_t* dst);
// draw_line8 for depth 8, draw_line16 for depth 16, nothing otherwise.
void draw_line(edge3d edge, pixel16* dst, int32_t depth);

// ---- Object scenes ------------------------------------------------------------------------
// An object scene poses one object_table slot from scene_time, transforms and
// projects it and draws it into dst. The show uses ids 24, 20, 0, 3, 4 and
// 16; ids 1, 2 and 6 exist too; any other id reads and writes nothing.
extern int32_t object_done;   // set to 1 by object scene 24 from 40448 ms on; never cleared
void object_scene_draw(pixel16* dst, int32_t object_scene_id);
