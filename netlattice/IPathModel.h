#pragma once
// The narrow view of the network model that the path graph needs. The store
// feeds it from the workspace's model; PathModel is a plain in-memory one.
// Lists may hold null entries (the graph build skips them with a trace line).
#include <memory>
#include <string>
#include <vector>

#include "netlattice/NetlatticeExport.h"
#include "netlattice/PathModelTypes.h"

class PathGraphCache;

class NETLATTICE_EXPORT IPathModel {
public:
    IPathModel();
    virtual ~IPathModel();
    IPathModel(const IPathModel&) = delete;
    IPathModel& operator=(const IPathModel&) = delete;

    // A number that changes whenever the model changes, so that a graph
    // built on it is kept while it holds. kNoRevision: the model counts no
    // changes, and every search builds its graph anew.
    static constexpr unsigned long long kNoRevision = ~0ull;
    virtual unsigned long long revision() const { return kNoRevision; }
    // The graphs that searches built on this model.
    PathGraphCache& graphCache() const { return *m_graphCache; }

    virtual std::vector<const PathModelRouter*> getRouters() const = 0;   // model order
    virtual std::vector<const PathModelLan*> getLans() const = 0;         // model order
    virtual const PathModelDevice* getDevice(const std::string& name) const = 0;
    // Every interface, in interface-number order.
    virtual std::vector<const PathModelInterface*> getInterfaceList() const = 0;
    virtual const PathModelRouter* getRouter(int routerNumber) const = 0;
    virtual const PathModelInterface* getInterface(int number) const = 0;
    // The connections of an interface, in the model's order, into out (which
    // is emptied first, so that one buffer serves every interface).
    virtual void getConnections(const PathModelInterface& itf,
                                std::vector<const PathModelConnection*>& out) const;
    virtual std::vector<std::string> getConnectedLans(const PathModelDevice& device) const;

    // The workspace's current model, or null. Not owned; whoever installs it
    // clears it before the model goes away.
    static const IPathModel* instance();
    static void setInstance(const IPathModel* model);

private:
    std::unique_ptr<PathGraphCache> m_graphCache;
};
