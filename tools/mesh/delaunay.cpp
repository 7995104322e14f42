// Bowyer-Watson insertion with 128-bit determinants: every predicate is
// exact, so ties (four points on one circle, points on a hull edge) are
// decided consistently instead of by rounding.
#include "delaunay.h"

#include <algorithm>
#include <cstdint>
#include <set>

namespace {

using wide = __int128;
using point = std::array<int64_t, 2>;

// A bounding triangle far enough out that its corners lie outside every
// circumcircle that matters for points within +-1000.
constexpr int64_t super_reach = 1 << 24;

int64_t orient(const point& a, const point& b, const point& c)
{
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

// Positive when d lies strictly inside the circle through the
// counter-clockwise triangle a, b, c.
bool in_circle(const point& a, const point& b, const point& c, const point& d)
{
    const wide ax = a[0] - d[0], ay = a[1] - d[1];
    const wide bx = b[0] - d[0], by = b[1] - d[1];
    const wide cx = c[0] - d[0], cy = c[1] - d[1];
    const wide det = (ax * ax + ay * ay) * (bx * cy - cx * by) - (bx * bx + by * by) * (ax * cy - cx * ay) +
                     (cx * cx + cy * cy) * (ax * by - bx * ay);
    return det > 0;
}

}  // namespace

std::vector<std::array<int, 3>> delaunay_triangulate(const std::vector<std::array<int, 2>>& points)
{
    const int n = static_cast<int>(points.size());
    std::vector<point> p;
    for (const auto& q : points) p.push_back({q[0], q[1]});
    p.push_back({-super_reach, -super_reach});
    p.push_back({super_reach, -super_reach});
    p.push_back({0, super_reach});

    std::vector<std::array<int, 3>> triangles{{n, n + 1, n + 2}};
    for (int i = 0; i < n; ++i) {
        // The cavity: triangles whose circumcircle holds the new point. Its
        // outline is the set of edges that only one of them owns.
        std::set<std::pair<int, int>> outline;
        std::vector<std::array<int, 3>> kept;
        for (const auto& t : triangles) {
            if (!in_circle(p[t[0]], p[t[1]], p[t[2]], p[i])) {
                kept.push_back(t);
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                const int a = t[k], b = t[(k + 1) % 3];
                auto twin = outline.find({b, a});
                if (twin != outline.end())
                    outline.erase(twin);
                else
                    outline.insert({a, b});
            }
        }
        for (const auto& [a, b] : outline) kept.push_back({a, b, i});
        triangles.swap(kept);
    }

    std::vector<std::array<int, 3>> result;
    for (const auto& t : triangles)
        if (t[0] < n && t[1] < n && t[2] < n && orient(p[t[0]], p[t[1]], p[t[2]]) > 0) result.push_back(t);
    return result;
}
