#pragma once
// The device lists of a workspace: documents kept as files in one folder.
// A list's file is named after the list (made one safe name inside the
// folder); a name that cannot be one is refused.
#include <memory>
#include <string>

#include "outside/docbase/DocumentManager.h"
#include "outside/netmodel/DeviceList.h"

namespace netmodel {

class DeviceListManage : public docbase::DocumentManager {
public:
    explicit DeviceListManage(std::string folder, int nodeType = DeviceList::kDeviceGroup);

    DeviceList* GetByName(const std::string& name, bool caseSensitive) const;
    // Names the list's file in the folder and adds it (saving it when save is
    // set). The list, or null when refused (the list is then dropped).
    DeviceList* AddDocument(std::unique_ptr<DeviceList> list, bool save);
    const std::string& GetFolder() const { return m_folder; }

private:
    std::string m_folder;
};

} // namespace netmodel
