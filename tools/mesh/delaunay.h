// Delaunay triangulation of integer points in a plane, exact predicates.
#pragma once

#include <array>
#include <vector>

// Triangles of the convex hull of points (all distinct), each listed
// counter-clockwise; points on a circle are split in insertion order.
std::vector<std::array<int, 3>> delaunay_triangulate(const std::vector<std::array<int, 2>>& points);
