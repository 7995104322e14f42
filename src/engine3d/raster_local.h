// What the renderer's own files share and the rest of the system does not
// need: the common triangle rasteriser that all twelve fills are built on,
// and the bounds that keep every table and work-array access in range.
//
// A fill describes itself by a small span record: the data its pixels need,
// which attributes it steps (raster_needs) and an overload of draw_span that
// writes one run of pixels. raster_triangle does the rest: corner order,
// 8.8 edge and span steps through recip_table, the one-row offset and the
// index guard.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine3d/object3d.h"
#include "tables/tables.h"

// Counts as far as the work arrays reach: 0..8192.
inline int32_t work_count(int32_t n) { return std::clamp(n, 0, work_entries); }

// palette_bank row r, with r held to 0..63.
inline const pixel16* bank_row(int32_t r) { return palette_bank[std::clamp(r, 0, palette_bank_rows - 1)]; }

// Integer to 8.8, wrapping in 32 bits as the target does.
inline int32_t to_8_8(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) << 8); }

// The longest edge width or span length that has a reciprocal.
constexpr int32_t raster_max_extent = recip_entries - recip_centre - 1;   // 2047

enum class uv_from { none, corners, envmap };

struct raster_needs {
    bool shade;     // screen_vertices shade, 8.8
    bool z;         // view_vertices z, integer
    uv_from uv;     // u, v in 8.8, from the corners or from envmap_uv
};

struct raster_attrs {
    int32_t y;       // 8.8 (edges only)
    int32_t shade;   // 8.8
    int32_t u, v;    // 8.8
    int32_t z;       // integer depth
};

// The pixels of one span that lie inside the buffer: indices first ..
// first + count - 1, with the attributes of the first of them already
// stepped as often as the span's earlier pixels (and the first) require.
struct span_run {
    uint32_t first;
    int32_t count;
    raster_attrs at;
    raster_attrs step;
};

namespace raster_detail {

struct corner_values {
    int32_t x;
    raster_attrs a;
};

struct edge_walk {
    raster_attrs at;
    raster_attrs step;
};

template <raster_needs N>
inline raster_attrs attrs_step(int32_t r, const raster_attrs& from, const raster_attrs& to)
{
    raster_attrs s{};
    s.y = mul_shift16(r, wrap_sub(to.y, from.y));
    if constexpr (N.shade) s.shade = mul_shift16(r, wrap_sub(to.shade, from.shade));
    if constexpr (N.uv != uv_from::none) {
        s.u = mul_shift16(r, wrap_sub(to.u, from.u));
        s.v = mul_shift16(r, wrap_sub(to.v, from.v));
    }
    if constexpr (N.z) s.z = mul_shift16(r, wrap_sub(to.z, from.z));
    return s;
}

// a + n * s for every stepped attribute, wrapping like n single additions.
template <raster_needs N>
inline raster_attrs attrs_advance(const raster_attrs& a, const raster_attrs& s, int32_t n)
{
    raster_attrs r = a;
    r.y = wrap_add(a.y, wrap_mul(s.y, n));
    if constexpr (N.shade) r.shade = wrap_add(a.shade, wrap_mul(s.shade, n));
    if constexpr (N.uv != uv_from::none) {
        r.u = wrap_add(a.u, wrap_mul(s.u, n));
        r.v = wrap_add(a.v, wrap_mul(s.v, n));
    }
    if constexpr (N.z) r.z = wrap_add(a.z, wrap_mul(s.z, n));
    return r;
}

template <raster_needs N>
inline bool load_corner(const face_corner& c, corner_values& out)
{
    if (static_cast<uint32_t>(c.vertex) >= static_cast<uint32_t>(work_entries)) return false;
    const screen_vertex& sv = screen_vertices[c.vertex];
    out.x = sv.sx;
    out.a = raster_attrs{};
    out.a.y = to_8_8(sv.sy);
    if constexpr (N.shade) out.a.shade = to_8_8(sv.shade);
    if constexpr (N.uv == uv_from::corners) {
        out.a.u = to_8_8(c.u);
        out.a.v = to_8_8(c.v);
    }
    if constexpr (N.uv == uv_from::envmap) {
        out.a.u = to_8_8(envmap_uv[c.vertex].u);
        out.a.v = to_8_8(envmap_uv[c.vertex].v);
    }
    if constexpr (N.z) out.a.z = view_vertices[c.vertex].z;
    return true;
}

template <raster_needs N>
inline edge_walk edge_from(const corner_values& p, const corner_values& q)
{
    // Widths are 0..2047 here; a zero-width edge's step is never used.
    int32_t r = recip_table[recip_centre + (q.x - p.x)];
    return edge_walk{p.a, attrs_step<N>(r, p.a, q.a)};
}

template <raster_needs N>
inline void edge_advance(edge_walk& e)
{
    e.at = attrs_advance<N>(e.at, e.step, 1);
}

// The span of projected row x between two edges, cut to the pixels whose
// index lies in 0..76799. Returns false when none does.
template <raster_needs N>
inline bool span_between(int32_t x, const edge_walk& e1, const edge_walk& e2, span_run& run)
{
    int32_t y_a = e1.at.y >> 8;
    int32_t y_b = e2.at.y >> 8;
    if (y_a == y_b) return false;
    const raster_attrs& start = y_a < y_b ? e1.at : e2.at;
    const raster_attrs& end = y_a < y_b ? e2.at : e1.at;
    int32_t y0 = std::min(y_a, y_b);
    int32_t len = std::max(y_a, y_b) - y0;   // both ends lie within +-2^23
    if (len > raster_max_extent) return false;

    // Row x lands on buffer row x + 1. The index is formed in 32 bits, as
    // the target forms it, so pixel k of the span sits at first + k modulo
    // 2^32; the guard keeps the k whose index is 0..76799.
    uint32_t first = (static_cast<uint32_t>(x) + 1u) * static_cast<uint32_t>(screen_height) + static_cast<uint32_t>(y0);
    uint32_t n = static_cast<uint32_t>(len);
    uint32_t k0 = 0;
    uint32_t k1 = n;
    if (first < static_cast<uint32_t>(buffer_pixels)) {
        k1 = std::min(n, static_cast<uint32_t>(buffer_pixels) - first);
    } else {
        k0 = 0u - first;   // pixels before the index wraps past 2^32
        if (k0 >= n) return false;
    }
    run.step = attrs_step<N>(recip_table[recip_centre + len], start, end);
    run.at = attrs_advance<N>(start, run.step, static_cast<int32_t>(k0 + 1));
    run.first = first + k0;
    run.count = static_cast<int32_t>(k1 - k0);
    return true;
}

}  // namespace raster_detail

// Draws a face with the span record fill, whose type names what it steps.
template <typename Span>
void raster_triangle(const face3d& face, const Span& fill)
{
    using namespace raster_detail;
    constexpr raster_needs needs = Span::needs;

    corner_values c[3];
    for (int k = 0; k < 3; ++k)
        if (!load_corner<needs>(face.corner[k], c[k])) return;

    // Three compare-exchanges on x; equal x values stay where they are.
    if (c[0].x > c[1].x) std::swap(c[0], c[1]);
    if (c[0].x > c[2].x) std::swap(c[0], c[2]);
    if (c[1].x > c[2].x) std::swap(c[1], c[2]);
    const corner_values& a = c[0];
    const corner_values& b = c[1];
    const corner_values& cc = c[2];
    if (static_cast<int64_t>(cc.x) - a.x > raster_max_extent) return;

    edge_walk ab = edge_from<needs>(a, b);
    edge_walk bc = edge_from<needs>(b, cc);
    edge_walk ac = edge_from<needs>(a, cc);
    span_run run;
    for (int32_t x = a.x; x < b.x; ++x) {
        if (span_between<needs>(x, ab, ac, run)) draw_span(fill, run);
        edge_advance<needs>(ab);
        edge_advance<needs>(ac);
    }
    for (int32_t x = b.x; x < cc.x; ++x) {
        if (span_between<needs>(x, bc, ac, run)) draw_span(fill, run);
        edge_advance<needs>(bc);
        edge_advance<needs>(ac);
    }
}

// The depth rule: a pixel is drawn only when its depth, unsigned, is below
// the stored one, which it then replaces.
inline bool depth_rule(uint32_t& cell, int32_t z)
{
    uint32_t d = static_cast<uint32_t>(z);
    if (d >= cell) return false;
    cell = d;
    return true;
}

// Palette index of a face's flat_shade, held to the row.
inline int32_t flat_index(const face3d& face) { return std::clamp(face.flat_shade, 0, palette_entries - 1); }

// Palette index of an 8.8 shade: its integer part held to 0..255.
inline int32_t shade_index(int32_t shade) { return std::clamp(shade >> 8, 0, palette_entries - 1); }
