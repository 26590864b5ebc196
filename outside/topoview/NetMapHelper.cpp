/*
 * Searches for an unoccupied spot for a symbol by testing the wanted point, then square rings of
 * growing size around it. IsFree judges each candidate against the device symbols on the map;
 * labels and links do not block a place.
 */
#include "outside/topoview/NetMapHelper.h"

#include "outside/graphics/CNetMap.h"

using namespace graphics;

bool NetMapHelper::IsFree(const CNetMap* map, GPoint c)
{
    if (!map)
        return true;
    const int half = IconEdgeForSize(ICON_NORMAL) / 2;
    const GRect want = RectAround(c, half, half);
    for (CCompBase* comp : map->QueryRect(want, 1.0))
        if (comp->GetKind() == KIND_DEVICE && comp->GetRect().Intersects(want) &&
            !(comp->GetRect().right == want.left || comp->GetRect().left == want.right ||
              comp->GetRect().bottom == want.top || comp->GetRect().top == want.bottom))
            return false;
    return true;
}

GPoint NetMapHelper::GetAppropriatePos(GPoint& point, const CNetMap* map, int step, int tries)
{
    // A step of zero would put each candidate back on the starting point.
    if (step < 1)
        step = 1;
    if (IsFree(map, point))
        return point;
    GPoint last = point;
    for (int ring = 1; ring <= tries; ++ring) {
        const int d = ring * step;
        // Right, down, left, up first, then the rest of the ring's points.
        for (int k = 0; k <= 2 * ring; ++k) {
            // Runs outward from the middle of each side: 0, 1, -1 on ring 1 and 0, 1, -1, 2, -2 on
            // ring 2.
            const int i = (k + 1) / 2 * (k % 2 ? 1 : -1);
            const GPoint cands[] = {{point.x + d, point.y + i * step}, {point.x + i * step, point.y + d},
                                    {point.x - d, point.y + i * step}, {point.x + i * step, point.y - d}};
            for (GPoint c : cands) {
                // Places with negative coordinates are not tried, nor kept as the fallback.
                if (c.x < 0 || c.y < 0)
                    continue;
                last = c;
                if (IsFree(map, c)) {
                    point = c;
                    return point;
                }
            }
        }
    }
    point = last;
    return point;
}
