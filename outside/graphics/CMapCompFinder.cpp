/*
 * Linear searches over one map's components that give back the first match in the map's own order,
 * or null when there is no map or nothing fits. The pointers returned belong to the map, so a
 * caller must not delete them or keep them past the component's life.
 */
#include "outside/graphics/CMapCompFinder.h"

#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CNetMap.h"

namespace graphics {

CCompDevice* CMapCompFinder::FindDevice(const std::string& name, bool visibleOnly) const
{
    if (!m_map || name.empty())
        return nullptr;
    for (std::size_t i = 0; i < m_map->GetCompCount(); ++i) {
        CCompBase* c = m_map->GetComp(i);
        if (c->GetKind() != KIND_DEVICE || (visibleOnly && !c->IsVisible()))
            continue;
        // The kind test above is what makes this static_cast valid; without it, the cast could be
        // applied to a label or a link.
        auto* d = static_cast<CCompDevice*>(c);
        if (d->GetDevNmgrID() == name)
            return d;
    }
    return nullptr;
}

CCompLabel* CMapCompFinder::FindLabel(CompId ownerId, int labelKind) const
{
    if (!m_map)
        return nullptr;
    for (CCompLabel* l : m_map->GetLabelsOf(ownerId))
        if (l->GetLabelKind() == labelKind)
            return l;
    return nullptr;
}

CCompBase* CMapCompFinder::FindLinkObj(const std::string& name) const
{
    if (!m_map || name.empty())
        return nullptr;
    for (std::size_t i = 0; i < m_map->GetCompCount(); ++i) {
        CCompBase* c = m_map->GetComp(i);
        if (c->GetKind() != KIND_DEVICE && c->GetKind() != KIND_LABEL && c->GetName() == name)
            return c;
    }
    return nullptr;
}

} // namespace graphics
