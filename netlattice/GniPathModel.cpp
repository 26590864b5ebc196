/*
 * Copies routers, LANs, devices and interfaces with their connections from the network model into
 * path-model records, all in the constructor, and withdraws itself as the installed instance when
 * destroyed.
 */
#include "netlattice/GniPathModel.h"

#include "outside/netfacts/GlobalNetworkInfo.h"

GniPathModel::GniPathModel(const GlobalNetworkInfo& model) : m_model(model), m_revision(model.getRevision())
{
    for (const RouterInfo* r : model.getRouters(0))
        addRouter(r->name, r->getNumber(), DeviceTypeCode::CodeOf(*r)).inUse = r->isInUse();
    for (const LanInfo* l : model.getLans())
        addLan(l->name, l->kind, l->networkAddress).inUse = l->inUse;
    for (const ConfDeviceInfo* d : model.getDevices(0, 0)) {
        PathModelDevice& device = addDevice(d->name, DeviceTypeCode::KindOf(*d));
        // Only an end-host server supplies connected LANs; for another device the cast gives null
        // and the list is left alone.
        if (const auto* host = dynamic_cast<const EndhostServer*>(d))
            device.connectedLans = host->getConnectedLans();
    }
    for (const auto& [number, itf] : model.getInterfaceList()) {
        if (!itf)
            continue;
        PathModelInterface& out = addInterface(number, itf->getName(), itf->getRouterNumber(),
                                               itf->getRoutingBandwidth(), itf->getAddress());
        out.suppress = itf->getSuppress();
        for (const InterfaceConnection& c : itf->connections()) {
            PathModelConnection pc;
            pc.isSet = c.isSet;
            pc.kind = c.kind;
            pc.lanName = c.lanName;
            pc.endInterface[0] = c.endInterface[0];
            pc.endInterface[1] = c.endInterface[1];
            out.connections.push_back(pc);
        }
    }
}

GniPathModel::~GniPathModel()
{
    // Without this the global instance would point at a destroyed view. The comparison leaves
    // another view alone if that one has been installed meanwhile.
    const IPathModel* self = this;
    if (IPathModel::instance() == self)
        IPathModel::setInstance(nullptr);
}
