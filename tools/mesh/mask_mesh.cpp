// The large mesh, a face mask. Its outline and features live in the (u, w)
// plane, u = model y (across the face) and w = model z (up the face); the
// relief h(u, w) stands out towards +x, the viewer's side in the
// mesh-reveal scene, and the whole mask leans back about the y axis (tilt).
//
// The mask is mirror-symmetric: the right half (u >= 0) is a Delaunay
// triangulation of well-spaced integer points, mirrored across the midline,
// with one triangle closing the top where the boundary crosses the midline
// between a mirrored pair. Counts: 53 boundary vertices (the chin on the
// midline, 26 pairs), 24 midline vertices (the chin included) and 177
// interior pairs: V = 430, and a disk with B = 53 gives F = 2V - B - 2 = 805
// and E = V + F - 1 = 1234.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "delaunay.h"
#include "mesh_build.h"
#include "mesh_shapes.h"

const char* const mask_mesh_header =
    "mesh_large: a sculpted face mask, made by tools/mesh/mesh_generate.\n"
    "A relief on a plane through the y axis that leans back by 0.25 radian\n"
    "from x = 0: the face looks towards +x (tilted up towards +z), y runs\n"
    "across it, z up it. Windings are listed with (c2 - c1) x (c1 - c0)\n"
    "pointing into the mask. Vertices, faces and edges are in reveal order, growing\n"
    "outward from the nose.";

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr int boundary_pairs = 26;        // plus the chin, 53 in all
constexpr int midline_inner = 23;         // midline vertices above the chin
constexpr int interior_half = 177;        // interior vertices right of the midline
constexpr int relax_rounds = 600;
// The reveal scene nods the mask about the model y axis by +-1 radian
// around a view 0.25 radian above its front; the mask leans back by that
// much so that it swings evenly about a frontal view.
constexpr double tilt = 0.25;

struct point2 {
    double u, w;
};

// The face is drawn in design units below, then scaled and lowered into
// the model so that the nodding mask stays on the screen.
constexpr double design_scale = 0.92;
constexpr double design_drop = 4.0;

// The outline: an egg, an ellipse over the top of the head (top at w = 46)
// and a superellipse of exponent 1.8 under the eyes, which narrows the
// cheeks into the chin (at w = -60) while staying convex.
point2 design_outline(double theta)
{
    const double s = std::sin(theta), c = std::cos(theta);
    if (s >= 0.0) return {40.0 * c, 46.0 * s};
    constexpr double power = 2.0 / 1.8;
    return {40.0 * std::copysign(std::pow(std::fabs(c), power), c), -60.0 * std::pow(-s, power)};
}

double bump(double du, double dw, double su, double sw)
{
    return std::exp(-(du * du) / (su * su) - (dw * dw) / (sw * sw));
}

// The relief, towards the viewer.
double design_relief(double u, double w)
{
    const double a = std::fabs(u);
    const double kw = w > 0.0 ? 57.0 : 78.0;
    const double dome = 1.0 - (u / 42.2) * (u / 42.2) - (w / kw) * (w / kw);
    double h = -35.0 + 44.0 * std::sqrt(std::max(0.0, dome));
    h += -13.0 * bump(a - 15.0, w - 2.0, 9.0, 6.0);    // eye sockets
    h += 5.0 * bump(a - 15.0, w - 1.5, 4.5, 3.0);      // closed lids
    h += 5.5 * bump(a - 15.0, w - 11.0, 12.0, 3.5);    // brow ridges
    h += 2.5 * bump(u, w - 8.0, 5.0, 5.0);             // between the brows
    const double along = std::clamp((6.0 - w) / 26.0, 0.0, 1.0);
    const double height = w >= -20.0 ? 16.0 * std::pow(along, 1.4) : 16.0 * bump(0.0, w + 20.0, 1.0, 3.5);
    h += height * bump(u, 0.0, 3.0 + 3.5 * along, 1.0); // nose
    h += 5.5 * bump(a - 6.0, w + 19.0, 3.5, 3.0);      // nostril wings
    h += 5.0 * bump(a - 22.0, w + 8.0, 9.0, 9.0);      // cheekbones
    h += -3.0 * bump(a - 13.0, w + 20.0, 5.0, 6.0);    // folds beside the nose
    h += 4.5 * bump(u, w + 31.0, 9.0, 2.5);            // upper lip
    h += 5.0 * bump(u, w + 37.0, 7.5, 3.0);            // lower lip
    h += -3.0 * bump(a - 10.0, w + 34.0, 3.0, 3.0);    // mouth corners
    h += 5.5 * bump(u, w + 50.0, 10.0, 6.0);           // chin
    return h;
}

// Wanted distance between neighbouring vertices: finer at the eyes, the
// nose and the mouth, where the relief changes fastest.
double design_spacing(double u, double w)
{
    const double a = std::fabs(u);
    const double detail = std::max({bump(a - 15.0, w - 3.0, 10.0, 8.0), bump(u, w + 8.0, 7.0, 15.0),
                                    bump(u, w + 34.0, 13.0, 7.0)});
    return 5.4 - 1.6 * detail;
}

// The design functions in model units: the mask plane's (u, w).
point2 outline(double theta)
{
    const point2 p = design_outline(theta);
    return {design_scale * p.u, design_scale * p.w - design_drop};
}
double relief(double u, double w) { return design_scale * design_relief(u / design_scale, (w + design_drop) / design_scale); }
double spacing(double u, double w) { return design_scale * design_spacing(u / design_scale, (w + design_drop) / design_scale); }

int round_to_int(double v) { return static_cast<int>(std::lround(v)); }

// Model x and z of the mask point (u, w), leaning back by tilt.
std::array<double, 2> model_xz(double u, double w)
{
    const double h = relief(u, w);
    return {std::cos(tilt) * h - std::sin(tilt) * w, std::sin(tilt) * h + std::cos(tilt) * w};
}

// How far rounding the model coordinates of (u, w) moves the vertex off the
// surface, along the surface normal. Movement along the surface is harmless;
// movement off it bends the faces around the vertex.
double rounding_lift(double u, double w)
{
    constexpr double d = 0.01;
    const double hu = (relief(u + d, w) - relief(u - d, w)) / (2 * d);
    const double hw = (relief(u, w + d) - relief(u, w - d)) / (2 * d);
    // Normal (1, -hu, -hw) in mask axes, turned by the lean into model axes.
    const double nx = std::cos(tilt) + std::sin(tilt) * hw, ny = -hu, nz = std::sin(tilt) - std::cos(tilt) * hw;
    const auto xz = model_xz(u, w);
    const double lift = (std::round(xz[0]) - xz[0]) * nx + (std::round(xz[1]) - xz[1]) * nz;
    return std::fabs(lift) / std::sqrt(nx * nx + ny * ny + nz * nz);
}

// Boundary points of the right half, k = 0 (the chin) to 26, equally spaced
// along the outline so that the mirrored points continue the spacing over
// the top of the head.
std::vector<point2> boundary_half()
{
    constexpr int steps = 20000;
    std::vector<point2> dense;
    std::vector<double> length{0.0};
    for (int i = 0; i <= steps; ++i) {
        dense.push_back(outline(-pi / 2 + pi * i / steps));
        if (i > 0) length.push_back(length.back() + std::hypot(dense[i].u - dense[i - 1].u, dense[i].w - dense[i - 1].w));
    }
    const double full = 2.0 * length.back();
    std::vector<point2> result;
    for (int k = 0; k <= boundary_pairs; ++k) {
        const double target = full * k / (2 * boundary_pairs + 1);
        const auto at = std::lower_bound(length.begin(), length.end(), target) - length.begin();
        result.push_back(dense[at]);
    }
    return result;
}

// Rounds the boundary points to integers so that the outline stays convex:
// every boundary point must remain on the convex hull, or the hull's
// triangulation would swallow it. Plain rounding dents the flatter stretches,
// so each point picks one of the nine integer positions around it, the
// choice as a whole nearest to the exact outline (a shortest path over the
// pairs of neighbouring choices) with no inward turn anywhere on the
// mirrored outline. The chin keeps u = 0 and picks only its w.
std::vector<point2> snap_convex(const std::vector<point2>& exact)
{
    constexpr int choices = 9;
    constexpr double unreachable = 1e18;
    const int n = static_cast<int>(exact.size());
    auto choice = [&](int k, int c) {
        const double u = k == 0 ? 0.0 : std::round(exact[k].u) + c % 3 - 1;
        return point2{u, std::round(exact[k].w) + c / 3 - 1};
    };
    auto cost = [&](int k, int c) {
        const point2 q = choice(k, c);
        return (q.u - exact[k].u) * (q.u - exact[k].u) + (q.w - exact[k].w) * (q.w - exact[k].w);
    };
    auto no_inward_turn = [](point2 a, point2 b, point2 c) {
        return (b.u - a.u) * (c.w - b.w) - (b.w - a.w) * (c.u - b.u) >= 0.0;
    };
    auto mirrored = [](point2 q) { return point2{-q.u, q.w}; };

    // best[k][a][b]: least cost of points 0..k with choices a at k - 1 and b at k.
    std::vector<std::array<std::array<double, choices>, choices>> best(n);
    std::vector<std::array<std::array<int, choices>, choices>> from(n);
    for (auto& table : best)
        for (auto& row : table) row.fill(unreachable);
    for (int a = 0; a < choices; ++a)
        for (int b = 0; b < choices; ++b)
            if (no_inward_turn(mirrored(choice(1, b)), choice(0, a), choice(1, b)))
                best[1][a][b] = cost(0, a) + cost(1, b);
    for (int k = 2; k < n; ++k)
        for (int a = 0; a < choices; ++a)
            for (int b = 0; b < choices; ++b) {
                if (best[k - 1][a][b] >= unreachable) continue;
                for (int c = 0; c < choices; ++c) {
                    if (!no_inward_turn(choice(k - 2, a), choice(k - 1, b), choice(k, c))) continue;
                    const double total = best[k - 1][a][b] + cost(k, c);
                    if (total < best[k][b][c]) {
                        best[k][b][c] = total;
                        from[k][b][c] = a;
                    }
                }
            }
    int a = -1, b = -1;
    double least = unreachable;
    for (int x = 0; x < choices; ++x)
        for (int y = 0; y < choices; ++y)
            if (best[n - 1][x][y] < least &&
                no_inward_turn(choice(n - 2, x), choice(n - 1, y), mirrored(choice(n - 1, y)))) {
                least = best[n - 1][x][y];
                a = x;
                b = y;
            }
    std::vector<point2> p(n);
    if (a < 0) {
        std::fprintf(stderr, "no convex rounding of the outline\n");
        std::exit(1);
    }
    for (int k = n - 1; k >= 1; --k) {
        p[k] = choice(k, b);
        if (k == 1) p[0] = choice(0, a);
        const int previous = from[k][a][b];
        b = a;
        a = previous;
    }
    return p;
}

// Midline points above the chin, spaced by the wanted spacing.
std::vector<point2> midline(double bottom, double top)
{
    constexpr int steps = 20000;
    std::vector<double> reach{0.0};
    for (int i = 1; i <= steps; ++i) {
        const double w = bottom + (top - bottom) * (i - 0.5) / steps;
        reach.push_back(reach.back() + (top - bottom) / steps / spacing(0.0, w));
    }
    std::vector<point2> result;
    for (int j = 1; j <= midline_inner; ++j) {
        // The last point keeps most of a spacing below the top of the outline.
        const double target = reach.back() * j / (midline_inner + 0.8);
        const auto at = std::lower_bound(reach.begin(), reach.end(), target) - reach.begin();
        result.push_back({0.0, bottom + (top - bottom) * at / steps});
    }
    return result;
}

double halton(int index, int base)
{
    double f = 1.0, r = 0.0;
    for (int i = index; i > 0; i /= base) {
        f /= base;
        r += f * (i % base);
    }
    return r;
}

// Signed distances of p inside the convex counter-clockwise polygon, per edge.
double inside_distance(const std::vector<point2>& polygon, point2 p, point2* push)
{
    double least = 1e9;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const point2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const double du = b.u - a.u, dw = b.w - a.w, len = std::hypot(du, dw);
        const point2 normal{-dw / len, du / len};
        const double d = (p.u - a.u) * normal.u + (p.w - a.w) * normal.w;
        if (d < least) {
            least = d;
            if (push) *push = normal;
        }
    }
    return least;
}

// Spreads the interior points evenly at the wanted spacing, pushed apart by
// each other, by their mirror images and by the fixed points, and kept a
// margin inside the half outline.
std::vector<point2> relax_interior(const std::vector<point2>& fixed, const std::vector<point2>& polygon)
{
    std::vector<point2> p;
    for (int i = 1; static_cast<int>(p.size()) < interior_half; ++i) {
        const double bottom = outline(-pi / 2).w, top = outline(pi / 2).w;
        const point2 q{outline(0.0).u * halton(i, 2), bottom + (top - bottom) * halton(i, 3)};
        if (inside_distance(polygon, q, nullptr) > 0.5 * spacing(q.u, q.w)) p.push_back(q);
    }
    for (int round = 0; round < relax_rounds; ++round) {
        std::vector<point2> moved = p;
        for (size_t i = 0; i < p.size(); ++i) {
            const double si = spacing(p[i].u, p[i].w);
            double fu = 0.0, fw = 0.0;
            auto repel = [&](point2 q) {
                const double reach = 1.3 * 0.5 * (si + spacing(q.u, q.w));
                const double du = p[i].u - q.u, dw = p[i].w - q.w, d = std::hypot(du, dw);
                if (d >= reach || d < 1e-9) return;
                fu += du / d * (reach - d) / reach;
                fw += dw / d * (reach - d) / reach;
            };
            for (size_t j = 0; j < p.size(); ++j) {
                if (j != i) repel(p[j]);
                repel({-p[j].u, p[j].w});
            }
            for (const point2& q : fixed) repel(q);
            point2 next{p[i].u + 0.25 * si * fu, p[i].w + 0.25 * si * fw};
            point2 normal{};
            const double margin = 0.55 * si;
            for (int k = 0; k < 4; ++k) {
                const double d = inside_distance(polygon, next, &normal);
                if (d >= margin) break;
                next.u += (margin - d) * normal.u;
                next.w += (margin - d) * normal.w;
            }
            moved[i] = next;
        }
        p = moved;
    }
    return p;
}

// The integer position near p whose rounded model point lies closest to
// the surface, a little displacement weighing against it; u stays at least
// min_u, and the point at least margin inside the polygon.
point2 settle(point2 p, int min_u, double margin, const std::vector<point2>& polygon)
{
    point2 best{std::max<double>(min_u, std::round(p.u)), std::round(p.w)};
    double least = 1e9;
    for (int du = -1; du <= 2; ++du)
        for (int dw = -1; dw <= 2; ++dw) {
            const point2 q{std::floor(p.u) + du, std::floor(p.w) + dw};
            const double shift = std::hypot(q.u - p.u, q.w - p.w);
            if (q.u < min_u || shift > 1.2 || inside_distance(polygon, q, nullptr) < margin) continue;
            const double cost = rounding_lift(q.u, q.w) + 0.1 * shift;
            if (cost < least) {
                least = cost;
                best = q;
            }
        }
    return best;
}

}  // namespace

text_mesh build_mask_mesh()
{
    // Half-plane points in this order: boundary (chin first), midline, interior.
    std::vector<point2> boundary = snap_convex(boundary_half());
    std::vector<point2> middle = midline(boundary[0].w, outline(pi / 2).w);
    for (point2& q : middle) q.w = round_to_int(q.w);

    std::vector<point2> polygon(boundary.begin(), boundary.end());
    polygon.push_back(middle.back());
    std::vector<point2> fixed = polygon;
    fixed.insert(fixed.end(), middle.begin(), middle.end() - 1);
    for (int k = 1; k <= boundary_pairs; ++k) fixed.push_back({-boundary[k].u, boundary[k].w});
    std::vector<point2> interior = relax_interior(fixed, polygon);

    std::vector<std::array<int, 2>> half;
    for (const point2& q : boundary) half.push_back({round_to_int(q.u), round_to_int(q.w)});
    for (const point2& q : middle) half.push_back({0, round_to_int(q.w)});
    for (const point2& q : interior) {
        const point2 s = settle(q, 1, 1.0, polygon);
        half.push_back({round_to_int(s.u), round_to_int(s.w)});
    }
    const int half_count = static_cast<int>(half.size());
    const int top_mid = boundary_pairs + midline_inner;  // the highest midline point
    const auto half_faces = delaunay_triangulate(half);

    // Mirror everything off the midline; mirrored vertex i sits at index mirror[i].
    std::vector<std::array<int, 2>> plane = half;
    std::vector<int> mirror(half_count);
    for (int i = 0; i < half_count; ++i) {
        if (half[i][0] == 0) {
            mirror[i] = i;
        } else {
            mirror[i] = static_cast<int>(plane.size());
            plane.push_back({-half[i][0], half[i][1]});
        }
    }
    std::vector<std::array<int, 3>> faces = half_faces;
    for (const auto& f : half_faces) faces.push_back({mirror[f[0]], mirror[f[1]], mirror[f[2]]});
    faces.push_back({boundary_pairs, top_mid, mirror[boundary_pairs]});

    text_mesh mesh;
    std::vector<double> key;
    for (const auto& q : plane) {
        const auto xz = model_xz(q[0], q[1]);
        mesh.vertices.push_back({round_to_int(std::clamp(xz[0], -64.0, 63.0)), q[0], round_to_int(std::clamp(xz[1], -64.0, 63.0))});
        // Growth from the nose, stretched to the outline so that it reaches
        // the whole rim at once.
        const double u = q[0] / design_scale, w = (q[1] + design_drop) / design_scale;
        const double du = u / 40.0, dw = (w + 8.0) / (w > -8.0 ? 54.0 : 52.0);
        key.push_back(std::hypot(du, dw) + 1e-4 * std::atan2(du, dw));
    }
    // Counter-clockwise in (u, w) is the winding whose cross product points
    // into the mask, away from its front; mirrored faces come out clockwise.
    for (const auto& f : faces) {
        const auto &a = plane[f[0]], &b = plane[f[1]], &c = plane[f[2]];
        const long turn = static_cast<long>(b[0] - a[0]) * (c[1] - a[1]) - static_cast<long>(b[1] - a[1]) * (c[0] - a[0]);
        mesh.faces.push_back(turn > 0 ? f : std::array<int, 3>{f[0], f[2], f[1]});
    }
    order_mesh(mesh, key);
    // Rounding after the lean must not turn a thin face over.
    for (int f = 0; f < static_cast<int>(mesh.faces.size()); ++f) {
        const auto n = face_cross(mesh, f);
        if (std::cos(tilt) * n[0] + std::sin(tilt) * n[2] >= 0.0) {
            std::fprintf(stderr, "mask face %d does not face into the mask\n", f);
            std::exit(1);
        }
    }
    return mesh;
}
