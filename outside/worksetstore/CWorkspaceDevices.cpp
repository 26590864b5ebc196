/*
 * Answers each query from the model last given to SetModel(), so an index or record pointer is
 * good only while that model lives. Without a model there are no devices and the lookups return
 * null.
 */
#include "outside/worksetstore/CWorkspaceDevices.h"

#include "outside/netfacts/GlobalNetworkInfo.h"
#include "switchfacts/Switchfacts.h"

std::size_t CWorkspaceDevices::GetCount() const
{
    return m_model ? m_model->getAllDevices().size() : 0;
}

ConfDeviceInfo* CWorkspaceDevices::GetAt(std::size_t index) const
{
    // GetCount() is 0 without a model, so this test also guards the dereference of m_model.
    return index < GetCount() ? m_model->getAllDevices()[index] : nullptr;
}

ConfDeviceInfo* CWorkspaceDevices::Find(const std::string& name) const
{
    return m_model ? m_model->getDevice(name, false) : nullptr;
}

SwitchInfo* CWorkspaceDevices::FindSwitch(const std::string& name) const
{
    return m_model ? m_model->getSwitchfacts()->getSwitch(name) : nullptr;
}

SwitchInfo* CWorkspaceDevices::AttachSwitch(std::unique_ptr<SwitchInfo> sw)
{
    return m_model ? m_model->attachLayer2Part(std::move(sw)) : nullptr;
}

int CWorkspaceDevices::GetMainType(const std::string& name) const
{
    const ConfDeviceInfo* r = Find(name);
    return r ? r->getMainType() : -1;
}
