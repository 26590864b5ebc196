#include "outside/worksetstore/CWorkspaceDevices.h"

#include "switchfacts/ConfDeviceInfo.h"

CWorkspaceDevices::CWorkspaceDevices() = default;
CWorkspaceDevices::~CWorkspaceDevices() = default;

void CWorkspaceDevices::BuildFrom(const std::vector<ModelDevice>& devices)
{
    m_records.clear();
    for (const ModelDevice& d : devices) {
        auto record = std::make_unique<ConfDeviceInfo>(d.mainType, d.name);
        record->isConfigured = true;
        m_records.push_back(std::move(record));
    }
}

void CWorkspaceDevices::Clear()
{
    m_records.clear();
}

ConfDeviceInfo* CWorkspaceDevices::GetAt(std::size_t index) const
{
    return index < m_records.size() ? m_records[index].get() : nullptr;
}

ConfDeviceInfo* CWorkspaceDevices::Find(const std::string& name) const
{
    for (const auto& r : m_records)
        if (r->name == name)
            return r.get();
    return nullptr;
}

int CWorkspaceDevices::GetMainType(const std::string& name) const
{
    const ConfDeviceInfo* r = Find(name);
    return r ? r->getMainType() : -1;
}
