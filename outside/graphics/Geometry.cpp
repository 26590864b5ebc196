/*
 * Measures distances from a point to segments and polylines, and turns curves into points that the
 * same functions can measure or bound.
 */
#include "outside/graphics/Geometry.h"

#include <cmath>
#include <limits>

namespace graphics {

double DistanceToSegment(GPoint p, GPoint a, GPoint b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // The nearest point as a fraction of the way from a to b, held to the segment. For a (0,0), b
    // (10,0) and p (13,4), t is 1.3, clamped to 1, and the distance is 5. A zero-length segment
    // uses a itself.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double cx = a.x + t * dx - p.x, cy = a.y + t * dy - p.y;
    return std::sqrt(cx * cx + cy * cy);
}

double DistanceToPolyline(GPoint p, const std::vector<GPoint>& pts)
{
    // Infinity keeps an empty line from passing a test for nearness.
    if (pts.empty())
        return std::numeric_limits<double>::infinity();
    if (pts.size() == 1)
        return DistanceToSegment(p, pts[0], pts[0]);
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < pts.size(); ++i)
        best = std::min(best, DistanceToSegment(p, pts[i - 1], pts[i]));
    return best;
}

std::vector<GPoint> FlattenBezier(GPoint p0, GPoint c1, GPoint c2, GPoint p3, int steps)
{
    std::vector<GPoint> out;
    // Both ends are included, hence one point more than steps, which must be at least 1.
    out.reserve(steps + 1);
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        out.push_back({int(std::lround(a * p0.x + b * c1.x + c * c2.x + d * p3.x)),
                       int(std::lround(a * p0.y + b * c1.y + c * c2.y + d * p3.y))});
    }
    return out;
}

GRect BoundsOf(const std::vector<GPoint>& pts)
{
    if (pts.empty())
        return {};
    GRect r{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const GPoint& p : pts)
        r = r.United({p.x, p.y, p.x, p.y});
    return r;
}

} // namespace graphics
