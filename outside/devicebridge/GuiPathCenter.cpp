/*
 * Keeps path entities in a map under running numbers and turns those numbers into entities, events
 * and property objects. AddPath takes an entity in and answers its number; RemovePath, PathChanged
 * and CreatePathProperty take that number and look the entity up. The property checks go the other
 * way, from a property object back to its path, one by identifier and one by number.
 */
#include "outside/devicebridge/GuiPathCenter.h"

#include "outside/basekit/EventDispatcher.h"
#include "outside/devicebridge/CPathProperty.h"
#include "outside/docbase/NodeId.h"
#include "outside/pathengine/DimeEntity.h"

GuiPathCenter* GuiPathCenter::Instance()
{
    static GuiPathCenter centre;
    return ResolveAdaptor(centre);
}

GuiPathCenter::GuiPathCenter() = default;
GuiPathCenter::~GuiPathCenter() = default;

const char* GuiPathCenter::GetDllKey() const
{
    return "GuiPathCenter";
}

bool GuiPathCenter::ShowPath(const std::string&, const std::string&)
{
    return false;
}

int GuiPathCenter::RunPathDiscovery(void*, int, int)
{
    return 0;
}
int GuiPathCenter::PathValues(int, int, int, int, int, int)
{
    return 0;
}
int GuiPathCenter::PathValues(int, int, int)
{
    return 0;
}

int GuiPathCenter::AddPath(std::unique_ptr<DimeEntity> path)
{
    if (!path)
        return 0;
    // CreatePathProperty passes this identifier to the property object, and IsPropertyOfPath
    // refuses an invalid one, so each kept path needs one.
    if (!path->GetGuid().IsValid())
        path->SetGuid(docbase::NewNodeId());
    // The first number is 1, which leaves 0 free to mean no path. The counter only goes up, so a
    // removed path's number is not given out again.
    m_paths[++m_lastNumber] = std::move(path);
    return m_lastNumber;
}

bool GuiPathCenter::RemovePath(int number)
{
    const auto it = m_paths.find(number);
    if (it == m_paths.end())
        return false;
    // Sent before the erase, because the erase destroys the entity the event carries.
    EventDispatcher::Instance()->DoBefore(kPathDocumentEvent, kDeleted, nullptr, it->second.get());
    m_paths.erase(it);
    return true;
}

void GuiPathCenter::PathChanged(int number)
{
    if (DimeEntity* path = FindPath(number))
        EventDispatcher::Instance()->DoAfter(kPathEvent, kChanged, nullptr, path);
}

DimeEntity* GuiPathCenter::FindPath(int number) const
{
    const auto it = m_paths.find(number);
    return it == m_paths.end() ? nullptr : it->second.get();
}

int GuiPathCenter::GetPathNumber(const docbase::Node* path) const
{
    for (const auto& [number, kept] : m_paths)
        if (kept.get() == path)
            return number;
    return 0;
}

std::unique_ptr<CBaseProperty> GuiPathCenter::CreatePathProperty(int path, bool, int)
{
    const DimeEntity* kept = FindPath(path);
    return kept ? std::make_unique<CPathProperty>(path, kept->GetGuid()) : nullptr;
}

bool GuiPathCenter::IsPropertyOfPath(const CBaseProperty* property, const QXGuid2& path) const
{
    const auto* shown = dynamic_cast<const CPathProperty*>(property);
    return shown && path.IsValid() && shown->GetPathGuid() == path;
}

bool GuiPathCenter::IsPropertyAffected(const CBaseProperty* property, const docbase::Node* object) const
{
    const auto* shown = dynamic_cast<const CPathProperty*>(property);
    if (!shown || !object)
        return false;
    // Starts at the path itself and climbs through its parents. A number no longer kept gives
    // null, so the loop does not run and the answer is false.
    for (const docbase::Node* node = FindPath(shown->GetPathNumber()); node; node = node->GetParent())
        if (node == object)
            return true;
    return false;
}
