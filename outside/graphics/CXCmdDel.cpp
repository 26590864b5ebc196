/*
 * Init collects the components to remove, Do detaches them from the map into their entries, and
 * Undo inserts them again. Each entry keeps the index its component had, and the order of removal
 * and insertion is what makes those indices fit.
 */
#include "outside/graphics/CXCmdDel.h"

#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CNetMap.h"

#include <algorithm>

namespace graphics {

CXCmdDel::CXCmdDel(CNetMap* map, void*) : m_map(map) {}

CXCmdDel::~CXCmdDel() = default;

void CXCmdDel::Init(CCompBase* comp)
{
    if (m_done || !m_map || !comp || m_map->IndexOf(comp) < 0)
        return;
    // A link between two deleted devices is reached from both ends; it must get one entry, as it
    // can be detached only once.
    auto add = [this](CCompBase* c) {
        if (std::none_of(m_entries.begin(), m_entries.end(), [c](const Entry& e) { return e.comp == c; }))
            m_entries.push_back({c, -1, nullptr});
    };
    add(comp);
    // Labels on the links go too: a label must never outlive what it names.
    for (CCompLink* l : m_map->GetLinksOf(comp->GetId())) {
        add(l);
        for (CCompLabel* ll : m_map->GetLabelsOf(l->GetId()))
            add(ll);
    }
    for (CCompLabel* l : m_map->GetLabelsOf(comp->GetId()))
        add(l);
}

bool CXCmdDel::Do()
{
    if (!m_map)
        return false;
    if (m_done)
        return true;
    // Highest index first so the recorded indices stay valid for undo.
    std::vector<Entry*> order;
    for (auto& e : m_entries)
        order.push_back(&e);
    std::sort(order.begin(), order.end(),
              [this](Entry* a, Entry* b) { return m_map->IndexOf(a->comp) > m_map->IndexOf(b->comp); });
    for (Entry* e : order)
        e->held = m_map->DetachComponent(e->comp, &e->index);
    m_done = true;
    return true;
}

bool CXCmdDel::Undo()
{
    if (!m_map)
        return false;
    if (!m_done)
        return true;
    std::vector<Entry*> order;
    for (auto& e : m_entries)
        if (e.held)
            order.push_back(&e);
    // Lowest index first, the reverse of Do: components taken from 7, 5 and 2 return at 2, 5 and
    // 7, so each finds the places before it filled again.
    std::sort(order.begin(), order.end(), [](Entry* a, Entry* b) { return a->index < b->index; });
    for (Entry* e : order)
        m_map->InsertComponent(std::move(e->held), e->index);
    m_done = false;
    return true;
}

} // namespace graphics
