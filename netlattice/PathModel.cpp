/*
 * Stores the network model and answers look-ups on it. Each add puts a heap record into an owning
 * vector and, except for LANs, into an index by number or name. Adds and the non-const finds raise
 * the revision, which tells users of the model that what they derived from it may be out of date.
 * The const getters leave it alone and return pointers to the model's own records.
 */
#include "netlattice/PathModel.h"

#include <algorithm>

PathModel::PathModel() = default;
PathModel::~PathModel() = default;

PathModelRouter& PathModel::addRouter(const std::string& name, int number, int deviceType)
{
    ++m_revision;
    auto r = std::make_unique<PathModelRouter>();
    r->name = name;
    r->number = number;
    r->deviceType = deviceType;
    // Taken before the move; the reference stays good because only the owning pointer moves, not
    // the record.
    PathModelRouter& ref = *r;
    m_routers.push_back(std::move(r));
    // A repeated number points the look-up to the new router, while the earlier one stays in
    // m_routers and is still listed by getRouters.
    m_routerByNumber[number] = &ref;
    return ref;
}

PathModelLan& PathModel::addLan(const std::string& name, int kind, uint32_t networkAddress)
{
    ++m_revision;
    auto l = std::make_unique<PathModelLan>();
    l->name = name;
    l->kind = kind;
    l->networkAddress = networkAddress;
    PathModelLan& ref = *l;
    m_lans.push_back(std::move(l));
    return ref;
}

PathModelDevice& PathModel::addEndHost(const std::string& name, std::vector<std::string> connectedLans)
{
    PathModelDevice& d = addDevice(name, 3);
    d.connectedLans = std::move(connectedLans);
    return d;
}

PathModelDevice& PathModel::addDevice(const std::string& name, int deviceKind)
{
    ++m_revision;
    auto d = std::make_unique<PathModelDevice>();
    d->name = name;
    d->deviceKind = deviceKind;
    PathModelDevice& ref = *d;
    m_devices.push_back(std::move(d));
    // The latest device of a name wins the look-up; an earlier one is still owned, so references
    // to it hold.
    m_deviceByName[name] = &ref;
    return ref;
}

PathModelInterface& PathModel::addInterface(int number, const std::string& name, int routerNumber,
                                            long long bandwidth, uint32_t address)
{
    ++m_revision;
    auto i = std::make_unique<PathModelInterface>();
    i->number = number;
    i->name = name;
    i->routerNumber = routerNumber;
    i->bandwidth = bandwidth;
    i->address = address;
    PathModelInterface& ref = *i;
    m_interfaces.push_back(std::move(i));
    m_interfaceByNumber[number] = &ref;
    // Interfaces usually come in number order: then this is an append.
    auto& order = m_interfacesInOrder;
    // Example: after 10 and 30, number 40 is appended, while 20 goes through the binary search and
    // lands before 30.
    if (order.empty() || order.back().first < number) {
        order.push_back({number, &ref});
    } else {
        const auto at = std::lower_bound(order.begin(), order.end(), number,
                                         [](const auto& e, int n) { return e.first < n; });
        // A repeated number takes over the entry, so getInterfaceList shows only the newest record
        // of that number.
        if (at != order.end() && at->first == number)
            at->second = &ref;
        else
            order.insert(at, {number, &ref});
    }
    return ref;
}

// Each end gets its own copy of the connection, so a later change to one does not reach the other.
// An unknown number is passed over, and the other end still gets its copy.
void PathModel::connectPointToPoint(int interfaceA, int interfaceB)
{
    PathModelConnection c;
    c.kind = 5;
    c.endInterface[0] = interfaceA;
    c.endInterface[1] = interfaceB;
    if (PathModelInterface* a = findInterface(interfaceA))
        a->connections.push_back(c);
    // An interface joined to itself gets the connection once, not twice.
    if (interfaceB != interfaceA)
        if (PathModelInterface* b = findInterface(interfaceB))
            b->connections.push_back(c);
}

// The LAN name is stored without a check that such a LAN exists. The second end stays at -1,
// because the other side is a LAN and not an interface.
void PathModel::connectToLan(int interfaceNumber, const std::string& lanName, int kind)
{
    PathModelConnection c;
    c.kind = kind;
    c.lanName = lanName;
    c.endInterface[0] = interfaceNumber;
    if (PathModelInterface* i = findInterface(interfaceNumber))
        i->connections.push_back(c);
}

PathModelRouter* PathModel::findRouter(int number)
{
    // The caller gets a record it may change, so the revision rises in advance, even when nothing
    // is found. For reading alone, getRouter keeps the revision and with it whatever was built for
    // it.
    ++m_revision;
    const auto it = m_routerByNumber.find(number);
    return it == m_routerByNumber.end() ? nullptr : it->second;
}

PathModelInterface* PathModel::findInterface(int number)
{
    ++m_revision;
    const auto it = m_interfaceByNumber.find(number);
    return it == m_interfaceByNumber.end() ? nullptr : it->second;
}

std::vector<const PathModelRouter*> PathModel::getRouters() const
{
    std::vector<const PathModelRouter*> out;
    out.reserve(m_routers.size());
    for (const auto& r : m_routers)
        out.push_back(r.get());
    return out;
}

std::vector<const PathModelLan*> PathModel::getLans() const
{
    std::vector<const PathModelLan*> out;
    out.reserve(m_lans.size());
    for (const auto& l : m_lans)
        out.push_back(l.get());
    return out;
}

const PathModelDevice* PathModel::getDevice(const std::string& name) const
{
    const auto it = m_deviceByName.find(name);
    return it == m_deviceByName.end() ? nullptr : it->second;
}

std::vector<const PathModelInterface*> PathModel::getInterfaceList() const
{
    std::vector<const PathModelInterface*> out;
    out.reserve(m_interfacesInOrder.size());
    for (const auto& [number, itf] : m_interfacesInOrder)
        out.push_back(itf);
    return out;
}

const PathModelRouter* PathModel::getRouter(int routerNumber) const
{
    const auto it = m_routerByNumber.find(routerNumber);
    return it == m_routerByNumber.end() ? nullptr : it->second;
}

const PathModelInterface* PathModel::getInterface(int number) const
{
    const auto it = m_interfaceByNumber.find(number);
    return it == m_interfaceByNumber.end() ? nullptr : it->second;
}
