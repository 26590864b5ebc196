/*
 * Puts labelled devices and links on a map the caller supplies. A link stores the ids of its two
 * ends, so both devices must exist before it is made.
 */
#pragma once
// Small maps shared by the graphics tests.
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CNetMap.h"

namespace graphics::test {

inline CCompDevice* AddDevice(CNetMap& map, const std::string& name, int cx, int cy, int type = 1000)
{
    // The 40s are half extents: a device at (200, 200) covers 160 to 240.
    CCompDevice* d = map.AddDeviceComponent(RectAround({cx, cy}, 40, 40), type, type);
    d->SetDevNmgrID(name);
    map.ShowDeviceLabel(d, nullptr, name, 1);
    return d;
}

inline CCompLink* AddLink(CNetMap& map, CCompBase* a, CCompBase* b, COLORREF color = 0)
{
    auto l = std::make_unique<CCompLink>();
    l->SetEnds(a->GetId(), b->GetId());
    l->SetColor(color);
    return static_cast<CCompLink*>(map.AddNewComponent(std::move(l)));
}

} // namespace graphics::test
