#pragma once
// Small geometric helpers for hit tests.
#include "outside/graphics/GraphicsTypes.h"

#include <vector>

namespace graphics {

double DistanceToSegment(GPoint p, GPoint a, GPoint b);
double DistanceToPolyline(GPoint p, const std::vector<GPoint>& pts);
// Points along a cubic bezier, for hit tests and bounds.
std::vector<GPoint> FlattenBezier(GPoint p0, GPoint c1, GPoint c2, GPoint p3, int steps = 16);
GRect BoundsOf(const std::vector<GPoint>& pts);

} // namespace graphics
