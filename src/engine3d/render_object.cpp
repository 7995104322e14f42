// The object renderer: one object3d, already transformed and projected by
// its object scene, drawn in one of fifteen render modes (vertex sprites,
// dots, wireframe, six depth-sorted face modes and their six z-buffered
// twins), and the split renderer that hands the nearer part of the sorted
// faces to the Gouraud fill and the rest to the flat fill.
#include <algorithm>
#include <cstdlib>

#include "engine3d/raster_local.h"
#include "tables/tables.h"

// Read once per render_object call; any value other than the fifteen listed modes draws nothing.
int32_t render_mode;
// Each z-buffered object starts from clear_zbuffer, so depths compare only within one object;
// depth_rule keeps the smaller unsigned depth per cell.
uint32_t zbuffer[zbuffer_cells];
// One u, v pair per vertex, written by compute_envmap_uv and read by the environment-map fills
// through load_corner.
envmap_coord envmap_uv[work_entries];
int32_t plasma_phase;

namespace {

// Sprite scale is (93000 - z) / 24576: z = 68424 gives 1.0, z = 93000 gives 0, and a deeper vertex
// gives a negative value.
constexpr int32_t sprite_full_size_depth = 93000;   // scale 0 here, 1.0 at 93000 - 24576
constexpr double sprite_depth_per_scale = 24576.0;
// Face 5 takes row 4 + (5 >> 1) = 6, so each pair of faces shares one palette bank row.
constexpr int32_t plasma_first_row = 4;             // faces 2k and 2k + 1 take row 4 + k
// With 200 faces, faces 136..199 use tex2, 72..135 use tex1 and 0..71 use tex0; with 64 faces or
// fewer every face uses tex2.
constexpr int32_t textures_per_part = 64;           // the last 64 faces tex2, the 64 before tex1
constexpr int32_t envmap_centre = 127;
constexpr int32_t envmap_mask = 255;

inline bool face_in_work_arrays(const face3d& f)
{
    // The unsigned comparison rejects negative vertex indices as well as those past the work
    // arrays.
    for (const face_corner& c : f.corner)
        if (static_cast<uint32_t>(c.vertex) >= static_cast<uint32_t>(work_entries)) return false;
    return true;
}

// The painter's modes skip a face unless its projected corners turn one way:
// c = (x0 - x1)(y2 - y1) - (x2 - x1)(y0 - y1) < 0, so collinear corners are skipped.
inline bool faces_viewer(const face3d& f)
{
    // Checked before screen_vertices is indexed; a face with an out-of-range corner is never
    // drawn.
    if (!face_in_work_arrays(f)) return false;
    const screen_vertex& p0 = screen_vertices[f.corner[0].vertex];
    const screen_vertex& p1 = screen_vertices[f.corner[1].vertex];
    const screen_vertex& p2 = screen_vertices[f.corner[2].vertex];
    // Example: p0 = (0, 0), p1 = (10, 0), p2 = (10, 10) gives (-10)(10) - (0)(0) = -100, so the
    // face is drawn; reversing its winding makes c positive and skips it.
    int32_t c = wrap_sub(wrap_mul(wrap_sub(p0.sx, p1.sx), wrap_sub(p2.sy, p1.sy)),
                         wrap_mul(wrap_sub(p2.sx, p1.sx), wrap_sub(p0.sy, p1.sy)));
    return c < 0;
}

// Bundles render_object's palette rows and textures so that fill_face can pick what each mode
// needs.
struct face_job {
    int32_t row_a, row_b;
    int32_t tex_shift;
    const pixel16* tex0;
    const pixel16* tex1;
    const pixel16* tex2;
};

const pixel16* texture_for_face(int32_t f, int32_t count, const face_job& job)
{
    if (f >= count - textures_per_part) return job.tex2;
    if (f >= count - 2 * textures_per_part) return job.tex1;
    return job.tex0;
}

// face_shade is written only by shade_faces, which does nothing unless light_mode is 0 or 1;
// otherwise the face keeps whatever colour an earlier call left there.
inline void set_flat_shade(face3d& face, int32_t f) { face.flat_shade = face_shade[f].colour; }

// One face f of obj in face mode `mode` (with or without the z-buffer flag).
void fill_face(object3d* obj, int32_t f, int32_t count, int32_t mode, pixel16* dst, const face_job& job)
{
    face3d& face = obj->faces[f];
    // The z-buffer flag only chooses the _z twin; the mode without it chooses the fill.
    bool z = (mode & render_zbuffered) != 0;
    switch (mode & ~render_zbuffered) {
    case render_flat:
        set_flat_shade(face, f);
        if (z) fill_triangle_flat_z(face, dst, bank_row(job.row_a));
        else fill_triangle_flat(face, dst, bank_row(job.row_a));
        break;
    case render_gouraud:
        if (z) fill_triangle_gouraud_z(face, dst, bank_row(job.row_a));
        else fill_triangle_gouraud(face, dst, bank_row(job.row_a));
        break;
    case render_textured:
        if (z) fill_triangle_textured_z(face, dst, job.tex_shift, texture_for_face(f, count, job));
        else fill_triangle_textured(face, dst, job.tex_shift, texture_for_face(f, count, job));
        break;
    case render_envmap:
        if (z) fill_triangle_envmap_z(face, dst, job.tex_shift, job.tex0);
        else fill_triangle_envmap(face, dst, job.tex_shift, job.tex0);
        break;
    case render_fog:
        set_flat_shade(face, f);
        if (z) fill_triangle_flat_fog_z(face, dst, bank_row(job.row_a), bank_row(job.row_b));
        else fill_triangle_flat_fog(face, dst, bank_row(job.row_a), bank_row(job.row_b));
        break;
    case render_plasma:
        if (z) fill_triangle_plasma_z(face, dst, bank_row(plasma_first_row + (f >> 1)));
        else fill_triangle_plasma(face, dst, bank_row(plasma_first_row + (f >> 1)));
        break;
    }
}

void compute_envmap_uv(const object3d* obj)
{
    int32_t n = work_count(obj->vertex_count);
    for (int32_t v = 0; v < n; ++v) {
        // Normal components are shifted right by 9, centred on 127 and folded into 0..255: x =
        // 65536 gives 128 + 127 = 255, x = -65536 gives |-1| = 1.
        envmap_uv[v].u = std::abs((vertex_normals[v].x >> 9) + envmap_centre) & envmap_mask;
        envmap_uv[v].v = std::abs((vertex_normals[v].y >> 9) + envmap_centre) & envmap_mask;
    }
}

// What each face mode computes before its faces are drawn.
void prepare_face_mode(const object3d* obj, int32_t mode)
{
    // The z-buffered modes always need face normals, because render_zbuffered_faces culls by their
    // rotated z. The painter's modes cull by screen winding instead.
    bool z = (mode & render_zbuffered) != 0;
    switch (mode & ~render_zbuffered) {
    case render_flat:
    case render_fog:
        object_rotate_face_normals(obj);
        shade_faces(obj);
        break;
    case render_gouraud:
        if (z) object_rotate_face_normals(obj);
        object_rotate_vertex_normals(obj);
        shade_vertices(obj);
        break;
    case render_envmap:
        if (z) object_rotate_face_normals(obj);
        object_rotate_vertex_normals(obj);
        compute_envmap_uv(obj);
        break;
    case render_textured:
    case render_plasma:
        if (z) object_rotate_face_normals(obj);
        break;
    }
}

void sort_faces(const object3d* obj, int32_t count)
{
    // compute_face_keys fills face_keys, then depth_sort orders positions 0..count-1, and the
    // callers read face_sort_index in that order.
    compute_face_keys(face_keys, obj);
    depth_sort(0, count - 1, face_keys);
}

void render_sorted(object3d* obj, int32_t mode, pixel16* dst, const face_job& job)
{
    prepare_face_mode(obj, mode);
    int32_t count = work_count(obj->face_count);
    sort_faces(obj, count);
    // Faces are filled in sorted order, so a later face paints over an earlier one where they
    // overlap.
    for (int32_t k = 0; k < count; ++k) {
        int32_t f = face_sort_index[k];
        if (faces_viewer(obj->faces[f])) fill_face(obj, f, count, mode, dst, job);
    }
}

void render_zbuffered_faces(object3d* obj, int32_t mode, pixel16* dst, const face_job& job)
{
    prepare_face_mode(obj, mode);
    // With the depth test deciding visibility, faces are drawn in stored order and no sort is
    // needed.
    clear_zbuffer();
    int32_t count = work_count(obj->face_count);
    for (int32_t f = 0; f < count; ++f)
        if (face_normals[f].z >= 0) fill_face(obj, f, count, mode, dst, job);
}

void copy_vertex_colours(const object3d* obj)
{
    int32_t n = work_count(obj->vertex_count);
    // The model colour replaces the shade field, so sprites and dots take their colour from the
    // vertex record and not from lighting.
    for (int32_t v = 0; v < n; ++v) screen_vertices[v].shade = obj->vertices[v].colour;
}

void render_sprites_sorted(const object3d* obj, pixel16* dst)
{
    int32_t n = work_count(obj->vertex_count);
    for (int32_t v = 0; v < n; ++v) {
        // The key is the negated view depth. face_sort_index starts as the identity so that, after
        // sorting, it names the vertex to draw at each position.
        face_keys[v] = wrap_sub(0, view_vertices[v].z);
        face_sort_index[v] = static_cast<uint16_t>(v);
    }
    depth_sort(0, n - 1, face_keys);
    for (int32_t k = 0; k < n; ++k) {
        int32_t v = face_sort_index[k];
        const screen_vertex& s = screen_vertices[v];
        // Formed in double after a wrapping 32-bit subtraction, then scaled by 24576.
        double depth_left = static_cast<double>(wrap_sub(sprite_full_size_depth, view_vertices[v].z));
        float scale = static_cast<float>(depth_left / sprite_depth_per_scale);
        draw_vertex_sprite(s.sx, s.sy, s.shade, scale, dst);
    }
}

void render_vertex_mode(const object3d* obj, int32_t mode, pixel16* dst, int32_t depth)
{
    copy_vertex_colours(obj);
    if (mode == render_sprites) {
        render_sprites_sorted(obj, dst);
    } else if (mode == render_dots) {
        int32_t n = work_count(obj->vertex_count);
        for (int32_t v = 0; v < n; ++v) put_pixel_clipped(screen_vertices[v].sx, screen_vertices[v].sy, screen_vertices[v].shade, dst);
    } else {
        // Wireframe walks the full edge_count; the dot cube has no edges and so draws nothing
        // here.
        for (int32_t e = 0; e < obj->edge_count; ++e) draw_line(obj->edges[e], dst, depth);
    }
}

}  // namespace

void clear_zbuffer()
{
    std::fill_n(zbuffer, zbuffer_cells, zbuffer_empty);
}

void render_object(object3d* obj, int32_t row_a, int32_t row_b, pixel16* dst, int32_t tex_shift,
                   const pixel16* tex0, const pixel16* tex1, const pixel16* tex2, int32_t depth)
{
    // scene_time 80 gives phase 10 modulo object_plasma_period; the phase is refreshed on every
    // object drawn.
    plasma_phase = (scene_time >> 3) % object_plasma_period;
    int32_t mode = render_mode;
    face_job job{row_a, row_b, tex_shift, tex0, tex1, tex2};
    switch (mode) {
    case render_sprites:
    case render_dots:
    case render_wireframe:
        render_vertex_mode(obj, mode, dst, depth);
        break;
    case render_flat:
    case render_gouraud:
    case render_textured:
    case render_envmap:
    case render_fog:
    case render_plasma:
        render_sorted(obj, mode, dst, job);
        break;
    case render_zbuffered + render_flat:
    case render_zbuffered + render_gouraud:
    case render_zbuffered + render_textured:
    case render_zbuffered + render_envmap:
    case render_zbuffered + render_fog:
    case render_zbuffered + render_plasma:
        render_zbuffered_faces(obj, mode, dst, job);
        break;
    default:
        break;   // any other mode draws nothing
    }
}

void render_object_split(object3d* obj, int32_t flat_row, int32_t gouraud_row, float fraction, pixel16* dst)
{
    // Both halves are drawn with different fills, so face and vertex normals and both sets of
    // shades are computed before sorting.
    object_rotate_face_normals(obj);
    object_rotate_vertex_normals(obj);
    shade_vertices(obj);
    shade_faces(obj);
    int32_t count = work_count(obj->face_count);
    sort_faces(obj, count);
    // A fraction beyond 0..1 (or NaN) is held so that every position is visited once.
    int32_t split = std::clamp(to_int_sat(static_cast<float>(count) * fraction), 0, count);
    // With 100 faces and fraction 0.3, split is 30: positions 99..30 are Gouraud-filled first,
    // then 29..0 are flat-filled. Each loop runs from the high position down.
    for (int32_t k = count - 1; k >= split; --k) {
        face3d& face = obj->faces[face_sort_index[k]];
        if (faces_viewer(face)) fill_triangle_gouraud(face, dst, bank_row(gouraud_row));
    }
    for (int32_t k = split - 1; k >= 0; --k) {
        int32_t f = face_sort_index[k];
        face3d& face = obj->faces[f];
        if (!faces_viewer(face)) continue;
        // The flat fill reads flat_shade, so it is set from face_shade just before the face is
        // drawn.
        set_flat_shade(face, f);
        fill_triangle_flat(face, dst, bank_row(flat_row));
    }
}
