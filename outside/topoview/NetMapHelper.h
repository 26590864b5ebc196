#pragma once
// Finding room for a new symbol on a map.
#include "outside/graphics/GraphicsTypes.h"

namespace graphics { class CNetMap; }

class NetMapHelper {
public:
    // The first free place for a normal symbol centred at the point or, when
    // it is taken, on rings around it (step map units apart, at most tries
    // rings). The point is updated and returned; when every place is taken
    // the last one tried is used.
    static graphics::GPoint GetAppropriatePos(graphics::GPoint& point, const graphics::CNetMap* map, int step,
                                              int tries);
    static bool IsFree(const graphics::CNetMap* map, graphics::GPoint centre);
};
