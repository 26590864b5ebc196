#include "netlattice/GniPathModel.h"

#include "outside/netfacts/GlobalNetworkInfo.h"

GniPathModel::GniPathModel(const GlobalNetworkInfo& model) : m_model(model), m_revision(model.getRevision())
{
    for (const RouterInfo* r : model.getRouters(0)) {
        auto out = std::make_unique<PathModelRouter>();
        out->name = r->getName();
        out->number = r->getNumber();
        out->inUse = r->isInUse();
        out->deviceType = r->getTypeCode();
        m_routerByNumber[out->number] = out.get();
        m_routers.push_back(std::move(out));
    }
    for (const LanInfo* l : model.getLans()) {
        auto out = std::make_unique<PathModelLan>();
        out->name = l->name;
        out->kind = l->kind;
        out->inUse = l->inUse;
        out->networkAddress = l->networkAddress;
        m_lans.push_back(std::move(out));
    }
    for (netfacts::DeviceInfo* d : model.getDevices(0, 0)) {
        auto out = std::make_unique<PathModelDevice>();
        out->name = d->getName();
        out->deviceKind = d->getDeviceType();
        if (EndhostServer* host = d->asEndhost())
            out->connectedLans = host->getConnectedLans();
        m_deviceByName[out->name] = out.get();
        m_devices.push_back(std::move(out));
    }
    for (const auto& [number, itf] : model.getInterfaceList()) {
        if (!itf)
            continue;
        auto out = std::make_unique<PathModelInterface>();
        out->number = number;
        out->name = itf->getName();
        out->routerNumber = itf->getRouterNumber();
        out->bandwidth = itf->getRoutingBandwidth();
        out->address = itf->getAddress();
        out->suppress = itf->getSuppress();
        for (const InterfaceConnection& c : itf->connections()) {
            PathModelConnection pc;
            pc.isSet = c.isSet;
            pc.kind = c.kind;
            pc.lanName = c.lanName;
            pc.endInterface[0] = c.endInterface[0];
            pc.endInterface[1] = c.endInterface[1];
            out->connections.push_back(pc);
        }
        m_interfaceByNumber[number] = out.get();
        m_interfaces.push_back(std::move(out));
    }
}

GniPathModel::~GniPathModel()
{
    const IPathModel* self = this;
    if (IPathModel::instance() == self)
        IPathModel::setInstance(nullptr);
}

std::vector<const PathModelRouter*> GniPathModel::getRouters() const
{
    std::vector<const PathModelRouter*> out;
    out.reserve(m_routers.size());
    for (const auto& r : m_routers)
        out.push_back(r.get());
    return out;
}

std::vector<const PathModelLan*> GniPathModel::getLans() const
{
    std::vector<const PathModelLan*> out;
    out.reserve(m_lans.size());
    for (const auto& l : m_lans)
        out.push_back(l.get());
    return out;
}

const PathModelDevice* GniPathModel::getDevice(const std::string& name) const
{
    const auto it = m_deviceByName.find(name);
    return it == m_deviceByName.end() ? nullptr : it->second;
}

std::vector<const PathModelInterface*> GniPathModel::getInterfaceList() const
{
    std::vector<const PathModelInterface*> out;
    out.reserve(m_interfaces.size());
    for (const auto& i : m_interfaces)
        out.push_back(i.get());
    return out;
}

const PathModelRouter* GniPathModel::getRouter(int routerNumber) const
{
    const auto it = m_routerByNumber.find(routerNumber);
    return it == m_routerByNumber.end() ? nullptr : it->second;
}

const PathModelInterface* GniPathModel::getInterface(int number) const
{
    const auto it = m_interfaceByNumber.find(number);
    return it == m_interfaceByNumber.end() ? nullptr : it->second;
}
