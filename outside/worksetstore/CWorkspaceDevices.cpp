#include "outside/worksetstore/CWorkspaceDevices.h"

#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/SwitchInfo.h"
#include "switchfacts/SwitchPort.h"

#include <map>

CWorkspaceDevices::CWorkspaceDevices() = default;
CWorkspaceDevices::~CWorkspaceDevices() = default;

void CWorkspaceDevices::BuildFrom(const std::vector<ModelDevice>& devices)
{
    // Records of devices that stay keep what was changed in them and not
    // saved yet (their access settings, a switch's edits): the new build
    // only brings what the configuration says.
    std::map<std::string, std::unique_ptr<ConfDeviceInfo>> before;
    for (auto& r : m_records)
        before[r->name] = std::move(r);
    m_records.clear();
    for (const ModelDevice& d : devices) {
        std::unique_ptr<ConfDeviceInfo> record;
        if (d.mainType == kSwitch) {
            auto sw = std::make_unique<SwitchInfo>(d.name, true);
            sw->setSwitchType(kSwitch, kSwitch);
            if (!d.manageIp.empty())
                sw->setManagementIP(d.manageIp, d.manageMask);
            sw->setSnmpString(d.snmpRo, d.snmpRw);
            for (const ModelPort& p : d.ports) {
                auto port = std::make_unique<SwitchPort>(p.name);
                port->status = p.up ? "up" : "down";
                if (p.bandwidth > 0)
                    port->setSpeed(std::to_string(p.bandwidth / 1000));   // Mbit/s, as the port keeps it
                if (sw->addSwitchPort(port.get(), false, nullptr))
                    (void)port.release();   // the switch owns it now
            }
            sw->clearFlags();   // as read from the configuration: nothing changed yet
            record = std::move(sw);
        } else {
            record = std::make_unique<ConfDeviceInfo>(d.mainType, d.name);
            record->subType = d.mainType;
        }
        const auto kept = before.find(d.name);
        if (kept != before.end() && kept->second->isGenericDevice() && !record->isSwitchInfo()) {
            kept->second->mainType = record->mainType;   // the generic type chosen for it stays
            record = std::move(kept->second);
        } else if (kept != before.end() && kept->second->isSwitchInfo() == record->isSwitchInfo()) {
            if (record->isSwitchInfo())
                static_cast<SwitchInfo*>(kept->second.get())->mergeSwitch(static_cast<SwitchInfo*>(record.get()), true, true);
            kept->second->mainType = record->mainType;
            kept->second->subType = record->subType;
            record = std::move(kept->second);
        }
        record->isConfigured = true;
        record->configFileName = d.configFileName;
        record->confSnmpRO = d.snmpRo;
        record->confSnmpRW = d.snmpRw;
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

SwitchInfo* CWorkspaceDevices::FindSwitch(const std::string& name) const
{
    ConfDeviceInfo* r = Find(name);
    return r && r->isSwitchInfo() ? static_cast<SwitchInfo*>(r) : nullptr;
}

SwitchInfo* CWorkspaceDevices::AttachSwitch(std::unique_ptr<SwitchInfo> sw)
{
    if (!sw)
        return nullptr;
    for (auto& r : m_records) {
        if (r->name != sw->name)
            continue;
        sw->isConfigured = r->isConfigured;
        sw->configFileName = r->configFileName;
        r = std::move(sw);
        return static_cast<SwitchInfo*>(r.get());
    }
    return nullptr;
}

int CWorkspaceDevices::GetMainType(const std::string& name) const
{
    const ConfDeviceInfo* r = Find(name);
    return r ? r->getMainType() : -1;
}
