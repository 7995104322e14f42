// Renders a mesh's text form to a PNG for checking its look, the way the
// object renderer will see it: rotated by Rz * Ry * Rx, moved, projected
// with x * 256 / z + 160, back faces culled by their projected winding,
// faces drawn farthest first, shaded by the normal's z (light from the
// viewer), with the first edges of the list drawn over them in white.
//
//   mesh_preview <mesh.txt> <out.png> large|small <pose> [edges [faces [smooth]]]
//   <pose> is "scene <t>" for the large mesh's reveal-scene pose at scene
//   time t, or "angles <ax> <ay> <az> <pos_y> <pos_z>".
// "large" reverses the listed windings and keeps the normals, as the large
// mesh is built; "small" keeps the windings and negates the normals.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "mesh_text.h"
#include "png_file.h"

namespace {

using vec3 = std::array<double, 3>;

// The render buffer is 320 x 240 screen units. The PNG samples each unit zoom x zoom times, so it
// is 640 x 480 pixels.
constexpr int width = 320, height = 240, zoom = 2;

vec3 sub(const vec3& a, const vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
vec3 cross(const vec3& a, const vec3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// A zero-length vector stays zero instead of producing NaN, so degenerate faces shade as 0.
vec3 unit(const vec3& a)
{
    const double len = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    return len > 0.0 ? vec3{a[0] / len, a[1] / len, a[2] / len} : vec3{0, 0, 0};
}

// The angles are in radians. py and pz are added after rotation; there is no x offset.
struct pose {
    double ax, ay, az, py, pz;
};

// Used for both positions and normals; normals get no translation afterwards.
vec3 rotate(const pose& p, const vec3& v)
{
    const double cx = std::cos(p.ax), sx = std::sin(p.ax), cy = std::cos(p.ay), sy = std::sin(p.ay);
    const double cz = std::cos(p.az), sz = std::sin(p.az);
    const double m[3][3] = {{cy * cz, cz * sx * sy - cx * sz, cz * cx * sy + sx * sz},
                            {cy * sz, cx * cz + sz * sx * sy, -cz * sx + sz * cx * sy},
                            {-sy, cy * sx, cx * cy}};
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// x and y are screen units with y pointing up. shade is the view-space normal z, clamped at 0.
struct screen_point {
    double x, y, shade;
};

// Barycentric fill at zoom x zoom samples per buffer pixel; y is up.
void fill(rgba_image& image, const std::array<screen_point, 3>& c, bool smooth, double flat_shade)
{
    // This is twice the signed area. Dividing the weights by it makes them all non-negative inside
    // the triangle for either winding. Zero-area triangles are skipped to avoid dividing by zero.
    const double area = (c[1].x - c[0].x) * (c[2].y - c[0].y) - (c[2].x - c[0].x) * (c[1].y - c[0].y);
    if (area == 0.0) return;
    // The bounding box is in sample units, clamped to the image, so samples off the screen are
    // never tested.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({c[0].x, c[1].x, c[2].x}) * zoom)));
    const int x1 = std::min(width * zoom - 1, static_cast<int>(std::ceil(std::max({c[0].x, c[1].x, c[2].x}) * zoom)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({c[0].y, c[1].y, c[2].y}) * zoom)));
    const int y1 = std::min(height * zoom - 1, static_cast<int>(std::ceil(std::max({c[0].y, c[1].y, c[2].y}) * zoom)));
    for (int py = y0; py <= y1; ++py)
        for (int px = x0; px <= x1; ++px) {
            // Tests each sample at its centre, converted back to screen units.
            const double x = (px + 0.5) / zoom, y = (py + 0.5) / zoom;
            const double w0 = ((c[1].x - x) * (c[2].y - y) - (c[2].x - x) * (c[1].y - y)) / area;
            const double w1 = ((c[2].x - x) * (c[0].y - y) - (c[0].x - x) * (c[2].y - y)) / area;
            const double w2 = 1.0 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            const double s = smooth ? w0 * c[0].shade + w1 * c[1].shade + w2 * c[2].shade : flat_shade;
            // Image rows run downwards, so y is flipped.
            uint8_t* out = pixel_at(image, px, height * zoom - 1 - py);
            // Shade 0 gives 30 and shade 1 gives 255. The channel scaling tints the colour warm: g
            // = 255 gives (255, 216, 153).
            const auto g = static_cast<uint8_t>(std::clamp(30.0 + 225.0 * s, 0.0, 255.0));
            out[0] = g;
            out[1] = static_cast<uint8_t>(g * 0.85);
            out[2] = static_cast<uint8_t>(g * 0.6);
            out[3] = 255;
        }
}

void line(rgba_image& image, const screen_point& a, const screen_point& b)
{
    // The step count is the longest axis span in samples plus one. From (0,0) to (10,3) at zoom 2
    // this is 21 steps and 22 points. steps is at least 1, so a zero-length line does not divide
    // by zero.
    const int steps = static_cast<int>(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)) * zoom) + 1;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const int px = static_cast<int>((a.x + (b.x - a.x) * t) * zoom);
        const int py = static_cast<int>((a.y + (b.y - a.y) * t) * zoom);
        // Clips point by point, so a line may leave the screen and come back.
        if (px < 0 || py < 0 || px >= width * zoom || py >= height * zoom) continue;
        uint8_t* out = pixel_at(image, px, height * zoom - 1 - py);
        out[0] = out[1] = out[2] = out[3] = 255;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: mesh_preview <mesh.txt> <out.png> large|small scene <t> | angles ax ay az py pz [edges [faces [smooth]]]\n");
        return 2;
    }
    text_mesh mesh;
    if (!read_mesh_text(argv[1], mesh)) return 1;
    // Any word other than "large" is treated as small.
    const bool large = std::string(argv[3]) == "large";
    pose p{};
    int next = 5;
    // The scene pose depends only on t, with the mesh held 12 units up and 128 units in front of
    // the viewer.
    if (std::string(argv[4]) == "scene") {
        const double t = std::atof(argv[5]);
        p = {std::sin(t / 768.0) * 0.5, std::sin(t * 0.001953125) + 1.820758465,
             std::sin(t * 0.0009765625) * 0.5 + 1.570758465, 12.0, 128.0};
        next = 6;
    } else if (argc >= 10) {
        p = {std::atof(argv[5]), std::atof(argv[6]), std::atof(argv[7]), std::atof(argv[8]), std::atof(argv[9])};
        next = 10;
    }
    // With no count given, no edges and every face are drawn. Smaller counts preview a prefix of
    // the reveal order.
    const int edges = next < argc ? std::atoi(argv[next]) : 0;
    const int faces = next + 1 < argc ? std::atoi(argv[next + 1]) : static_cast<int>(mesh.faces.size());
    const bool smooth = next + 2 < argc && std::atoi(argv[next + 2]) != 0;

    const int vc = static_cast<int>(mesh.vertices.size());
    std::vector<vec3> view(vc);
    std::vector<screen_point> screen(vc);
    std::vector<vec3> vertex_normal(vc, vec3{0, 0, 0});
    std::vector<vec3> face_normal;
    for (const auto& f : mesh.faces) {
        vec3 q[3];
        for (int k = 0; k < 3; ++k)
            q[k] = {static_cast<double>(mesh.vertices[f[k]][0]), static_cast<double>(mesh.vertices[f[k]][1]),
                    static_cast<double>(mesh.vertices[f[k]][2])};
        // Uses the same cross product order as face_cross, so the sign agrees with the builders'
        // windings.
        vec3 n = unit(cross(sub(q[2], q[1]), sub(q[1], q[0])));
        if (!large) n = {-n[0], -n[1], -n[2]};
        face_normal.push_back(n);
        // Adds up the unit face normals at each corner; the sum is normalised when it is used.
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c < 3; ++c) vertex_normal[f[k]][c] += n[c];
    }
    for (int i = 0; i < vc; ++i) {
        const auto& v = mesh.vertices[i];
        const vec3 r = rotate(p, {static_cast<double>(v[0]), static_cast<double>(v[1]), static_cast<double>(v[2])});
        view[i] = {r[0], r[1] + p.py, r[2] + p.pz};
        // Perspective divide by view z, centred at (160, 120). The vertex shade is the rotated
        // normal's z, clamped at 0.
        screen[i] = {view[i][0] * 256.0 / view[i][2] + 160.0, view[i][1] * 256.0 / view[i][2] + 120.0,
                     std::max(0.0, rotate(p, unit(vertex_normal[i]))[2])};
    }

    std::vector<int> order;
    // Only the first `faces` faces enter the draw order, so culling and sorting see just that
    // prefix.
    for (int i = 0; i < faces && i < static_cast<int>(mesh.faces.size()); ++i) order.push_back(i);
    // The sum of the three z values is three times the mean depth. It serves only for comparison.
    auto depth = [&](int f) {
        const auto& c = mesh.faces[f];
        return view[c[0]][2] + view[c[1]][2] + view[c[2]][2];
    };
    // Farthest first, so nearer faces paint over farther ones. The stable sort keeps list order
    // when depths are equal.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return depth(a) > depth(b); });

    rgba_image image = make_image(width * zoom, height * zoom);
    // Sets only blue and alpha; red and green keep whatever make_image gave.
    for (size_t i = 0; i < image.pixels.size(); i += 4) image.pixels[i + 2] = 40, image.pixels[i + 3] = 255;
    for (int f : order) {
        auto c = mesh.faces[f];
        // Swapping corners 0 and 2 reverses the winding, as the large mesh is listed.
        if (large) std::swap(c[0], c[2]);
        const auto &a = screen[c[0]], &b = screen[c[1]], &d = screen[c[2]];
        // The screen-space cross of (a - b) and (d - b). Faces with turn >= 0 are culled, which
        // includes zero-area faces.
        const double turn = (a.x - b.x) * (d.y - b.y) - (d.x - b.x) * (a.y - b.y);
        if (turn >= 0.0) continue;
        fill(image, {a, b, d}, smooth, std::max(0.0, rotate(p, face_normal[f])[2]));
    }
    // Edges are drawn after every face, so they stay on top.
    for (int e = 0; e < edges && e < static_cast<int>(mesh.edges.size()); ++e)
        line(image, screen[mesh.edges[e][0]], screen[mesh.edges[e][1]]);
    return write_png(argv[2], image) ? 0 : 1;
}
