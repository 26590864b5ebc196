/*
 * Orders points lexicographically: (1, 9) precedes (2, 0), and (2, 0) precedes (2, 5).
 */
#include "switchfacts/ConnectionPoint.h"

bool ConnectionPoint::operator<(const ConnectionPoint& o) const
{
    return first != o.first ? first < o.first : second < o.second;
}
