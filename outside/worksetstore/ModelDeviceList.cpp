#include "outside/worksetstore/ModelDeviceList.h"

#include "outside/netfacts/GlobalNetworkInfo.h"

std::vector<ModelDevice> ListModelDevices(const GlobalNetworkInfo& model)
{
    std::vector<ModelDevice> out;
    for (netfacts::DeviceInfo* d : model.getDevices(0, 0)) {
        ModelDevice m;
        m.name = d->getName();
        m.mainType = d->getSecondaryTypeCode();
        m.configFileName = d->getConfigFileName();
        m.snmpRo = d->getSnmpRoCommunity();
        m.snmpRw = d->getSnmpRwCommunity();
        if (netfacts::SwitchInfo* sw = d->asSwitch()) {
            m.manageIp = sw->getManageIp();
            m.manageMask = sw->getManageMask();
            for (const auto& p : sw->getSwitchPorts())
                if (p)
                    m.ports.push_back({p->name, p->bandwidth, p->status > 0});
        }
        out.push_back(std::move(m));
    }
    return out;
}
