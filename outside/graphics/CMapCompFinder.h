#pragma once
// Look-ups on one map by name. It holds the map pointer only.
#include "outside/graphics/CCompBase.h"

#include <string>

namespace graphics {

class CNetMap;
class CCompDevice;
class CCompLabel;

class CMapCompFinder {
public:
    explicit CMapCompFinder(const CNetMap* map) : m_map(map) {}

    // The device whose workspace key is the name (case-sensitive); with
    // visibleOnly, hidden symbols are passed over.
    CCompDevice* FindDevice(const std::string& name, bool visibleOnly = false) const;
    // The label of that kind that belongs to the component id.
    CCompLabel* FindLabel(CompId ownerId, int labelKind = LABEL_DEVICE_NAME) const;
    // A non-device object (device group, path, text) by its object name.
    CCompBase* FindLinkObj(const std::string& name) const;

private:
    const CNetMap* m_map;
};

} // namespace graphics
