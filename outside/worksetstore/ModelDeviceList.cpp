/*
 * Flattens the network model's devices into plain records, with a management address and a port
 * list filled in just for those that are switches.
 */
#include "outside/worksetstore/ModelDeviceList.h"

#include "outside/netfacts/GlobalNetworkInfo.h"

std::vector<ModelDevice> ListModelDevices(const GlobalNetworkInfo& model)
{
    std::vector<ModelDevice> out;
    for (ConfDeviceInfo* d : model.getDevices(0, 0)) {
        ModelDevice m;
        m.name = d->name;
        m.mainType = d->getMainType();
        m.configFileName = d->getConfigFileName();
        m.snmpRo = d->confSnmpRO;
        m.snmpRw = d->confSnmpRW;
        // A device that is not a SwitchInfo leaves manageIp, manageMask and ports as ModelDevice
        // sets them up.
        if (auto* sw = dynamic_cast<SwitchInfo*>(d)) {
            m.manageIp = GlobalNetworkInfo::getManageAddress(*sw);
            m.manageMask = GlobalNetworkInfo::getManageMask(*sw);
            for (const SwitchPort* p : sw->getSortSwitchPorts(true))
                m.ports.push_back({p->name, p->speed, p->liveStatus > 0});
        }
        out.push_back(std::move(m));
    }
    return out;
}
