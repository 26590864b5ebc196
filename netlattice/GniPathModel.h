#pragma once
// The path graph's view of the workspace's network model (netfacts'
// GlobalNetworkInfo): routers, LANs, end hosts and interfaces with their
// connections, as the graph reads them. The view is taken when it is made and
// carries the model's revision; whoever installs it makes a new one when the
// model changes or is replaced. The model is not owned and must outlive the
// view.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "netlattice/IPathModel.h"

class GlobalNetworkInfo;

class NETLATTICE_EXPORT GniPathModel : public IPathModel {
public:
    explicit GniPathModel(const GlobalNetworkInfo& model);
    ~GniPathModel() override;

    const GlobalNetworkInfo& model() const { return m_model; }
    unsigned long long revision() const override { return m_revision; }

    std::vector<const PathModelRouter*> getRouters() const override;
    std::vector<const PathModelLan*> getLans() const override;
    const PathModelDevice* getDevice(const std::string& name) const override;
    std::vector<const PathModelInterface*> getInterfaceList() const override;
    const PathModelRouter* getRouter(int routerNumber) const override;
    const PathModelInterface* getInterface(int number) const override;

private:
    const GlobalNetworkInfo& m_model;
    unsigned long long m_revision;
    std::vector<std::unique_ptr<PathModelRouter>> m_routers;
    std::vector<std::unique_ptr<PathModelLan>> m_lans;
    std::vector<std::unique_ptr<PathModelDevice>> m_devices;
    std::vector<std::unique_ptr<PathModelInterface>> m_interfaces;   // by number
    std::unordered_map<int, const PathModelRouter*> m_routerByNumber;
    std::unordered_map<int, const PathModelInterface*> m_interfaceByNumber;
    std::unordered_map<std::string, const PathModelDevice*> m_deviceByName;
};
