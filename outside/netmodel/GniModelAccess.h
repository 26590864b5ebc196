#pragma once
// The route comparers' view (IGniAccess) of the workspace's network model
// (netfacts' GlobalNetworkInfo), read at each question. The model is not
// owned and must outlive the view; whoever installs it installs a new view
// when the model is replaced.
#include "outside/netmodel/GniAccess.h"

class GlobalNetworkInfo;

class GniModelAccess : public IGniAccess {
public:
    explicit GniModelAccess(const GlobalNetworkInfo& model) : m_model(model) {}
    ~GniModelAccess() override;

    bool getInterface(const std::string& address, GniInterface& out) const override;

private:
    const GlobalNetworkInfo& m_model;
};
