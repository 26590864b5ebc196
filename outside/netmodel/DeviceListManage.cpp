/*
 * Finds device lists by name and adds new ones, setting each list's file path from its name before
 * passing ownership to the base manager.
 */
#include "outside/netmodel/DeviceListManage.h"

#include "outside/basekit/SafePath.h"

namespace netmodel {

DeviceListManage::DeviceListManage(std::string folder, int nodeType)
    : docbase::DocumentManager(nodeType), m_folder(std::move(folder))
{
}

DeviceList* DeviceListManage::GetByName(const std::string& name, bool caseSensitive) const
{
    // A document of another type under that name gives null.
    return dynamic_cast<DeviceList*>(docbase::DocumentManager::GetByName(name, caseSensitive));
}

DeviceList* DeviceListManage::AddDocument(std::unique_ptr<DeviceList> list, bool save)
{
    if (!list)
        return nullptr;
    std::string path;
    if (!SafePath::JoinInside(m_folder, list->GetName() + ".dlist", path))
        return nullptr;
    list->SetFullName(path);
    // Taken before the move, which leaves the unique_ptr empty.
    DeviceList* raw = list.get();
    return AddChild(std::move(list), save) ? raw : nullptr;
}

} // namespace netmodel
