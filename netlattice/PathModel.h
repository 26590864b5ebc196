#pragma once
// An in-memory network model for the path graph: routers, LANs, end hosts
// and interfaces with their connections. It owns its records; pointers it
// hands out stay valid until it is destroyed (records are never moved).
#include <memory>
#include <unordered_map>
#include <utility>
#include <string>
#include <vector>

#include "netlattice/IPathModel.h"

class NETLATTICE_EXPORT PathModel : public IPathModel {
public:
    PathModel();
    ~PathModel() override;
    PathModel(const PathModel&) = delete;
    PathModel& operator=(const PathModel&) = delete;

    PathModelRouter& addRouter(const std::string& name, int number, int deviceType = 2);
    PathModelLan& addLan(const std::string& name, int kind = 7, uint32_t networkAddress = 0);
    PathModelDevice& addEndHost(const std::string& name, std::vector<std::string> connectedLans);
    PathModelDevice& addDevice(const std::string& name, int deviceKind);
    // Interface numbers are unique; a repeated number replaces the look-up.
    PathModelInterface& addInterface(int number, const std::string& name, int routerNumber,
                                     long long bandwidth, uint32_t address = 0);

    // Convenience wiring. Each adds the connection to the named interfaces.
    void connectPointToPoint(int interfaceA, int interfaceB);   // both ends get it
    void connectToLan(int interfaceNumber, const std::string& lanName, int kind = 7);

    // Records to change in place: the model counts them as changed.
    PathModelRouter* findRouter(int number);
    PathModelInterface* findInterface(int number);
    // Counts a change made through a reference that an add returned.
    void touch() { ++m_revision; }
    unsigned long long revision() const override { return m_revision; }

    std::vector<const PathModelRouter*> getRouters() const override;
    std::vector<const PathModelLan*> getLans() const override;
    const PathModelDevice* getDevice(const std::string& name) const override;
    std::vector<const PathModelInterface*> getInterfaceList() const override;
    const PathModelRouter* getRouter(int routerNumber) const override;
    const PathModelInterface* getInterface(int number) const override;

private:
    std::vector<std::unique_ptr<PathModelRouter>> m_routers;
    std::vector<std::unique_ptr<PathModelLan>> m_lans;
    std::vector<std::unique_ptr<PathModelDevice>> m_devices;
    std::vector<std::unique_ptr<PathModelInterface>> m_interfaces;
    std::unordered_map<int, PathModelRouter*> m_routerByNumber;
    std::unordered_map<int, PathModelInterface*> m_interfaceByNumber;
    std::vector<std::pair<int, PathModelInterface*>> m_interfacesInOrder;   // by number
    std::unordered_map<std::string, PathModelDevice*> m_deviceByName;
    unsigned long long m_revision = 0;
};
