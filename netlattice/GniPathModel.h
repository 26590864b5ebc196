#pragma once
// The path graph's view of the workspace's network model (netfacts'
// GlobalNetworkInfo): routers, LANs, end hosts and interfaces with their
// connections, as the graph reads them. The view is taken when it is made and
// carries the model's revision; whoever installs it makes a new one when the
// model changes or is replaced. The model is not owned and must outlive the
// view.
#include "netlattice/PathModel.h"

class GlobalNetworkInfo;

class NETLATTICE_EXPORT GniPathModel : public PathModel {
public:
    explicit GniPathModel(const GlobalNetworkInfo& model);
    ~GniPathModel() override;

    const GlobalNetworkInfo& model() const { return m_model; }
    unsigned long long revision() const override { return m_revision; }

private:
    const GlobalNetworkInfo& m_model;
    unsigned long long m_revision;
};
