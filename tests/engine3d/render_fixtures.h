// Shared set-up for the renderer's tests: the tables the fills read, a frame
// that shows which pixels were written, palettes and textures whose entries
// all differ, and triangles placed straight into the work arrays.
#pragma once

#include <cstdint>
#include <vector>

#include "engine3d/object3d.h"
#include "tables/tables.h"

inline void build_render_tables()
{
    static bool built = false;
    if (built) return;
    built = true;
    build_reciprocal_table();
    for (int32_t j = 0; j < sine_entries; ++j) build_sine_t_entries(j);
    // An asymmetric sprite: intensity (i + 2j + 1) % 16, so rows and columns
    // differ, texel (0, 0) is 1 and some texels are transparent.
    for (int i = 0; i < vertex_sprite_size; ++i)
        for (int j = 0; j < vertex_sprite_size; ++j)
            vertex_sprite_shape[vertex_sprite_size * i + j] = static_cast<uint8_t>((i + 2 * j + 1) % 16);
    for (int k = 0; k < vertex_sprite_colour_count; ++k) vertex_sprite_colours[k] = static_cast<pixel16>(0x8000 + 2 * k);
}

// Never a colour of the system (bit 0 set): marks a pixel nobody wrote.
constexpr pixel16 untouched = 0x0001;

using frame = std::vector<pixel16>;

inline frame blank_frame() { return frame(buffer_pixels, untouched); }

inline int32_t at(int32_t row, int32_t column) { return row * screen_height + column; }

inline int32_t written_count(const frame& f)
{
    int32_t n = 0;
    for (pixel16 p : f) n += p != untouched;
    return n;
}

// A palette whose entries tell every index apart.
struct probe_palette {
    pixel16 entry[palette_entries];
};

inline probe_palette make_probe_palette(int32_t salt = 0)
{
    probe_palette p;
    for (int k = 0; k < palette_entries; ++k) p.entry[k] = static_cast<pixel16>(0x4000 + salt * 0x400 + 2 * k);
    return p;
}

inline int32_t probe_index(pixel16 p, int32_t salt = 0) { return (p - 0x4000 - salt * 0x400) / 2; }

// A texture of side texels whose texel k holds 2k + 2: never 0, never equal.
inline std::vector<pixel16> make_probe_texture(int32_t side)
{
    std::vector<pixel16> t(side * side);
    for (int32_t k = 0; k < side * side; ++k) t[k] = static_cast<pixel16>(2 * k + 2);
    return t;
}

struct corner_spec {
    int32_t x, y;
    int32_t shade = 0;
    int32_t z = 0;
    int32_t u = 0, v = 0;
};

// Vertices first, first + 1, first + 2 get the corners; the face names them in order.
inline face3d place_triangle(const corner_spec& c0, const corner_spec& c1, const corner_spec& c2, int32_t first = 0)
{
    face3d face{};
    const corner_spec* c[3] = {&c0, &c1, &c2};
    for (int k = 0; k < 3; ++k) {
        int32_t v = first + k;
        screen_vertices[v] = screen_vertex{c[k]->x, c[k]->y, static_cast<uint16_t>(c[k]->shade)};
        view_vertices[v] = vertex3d{0, 0, c[k]->z, 0};
        face.corner[k] = face_corner{v, c[k]->u, c[k]->v};
    }
    return face;
}

// A triangle that draws only projected row x, the span y0 .. y1 - 1.
inline face3d single_row_span(int32_t x, int32_t y0, int32_t y1, int32_t z = 0)
{
    return place_triangle({x, y0, 0, z}, {x, y1, 0, z}, {x + 1, y0, 0, z});
}
