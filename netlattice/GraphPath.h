#pragma once
// The exported face of the path search. A host constructs a GraphPath for
// two endpoint names of the network model, builds the graph (initialize2),
// asks for paths one after the other (FindNext) and may Cancel from another
// thread. Paths are lists of pointers to link records that the GraphPath
// holds (in its PathGraph, which later searches between the same endpoints
// may share while the model is unchanged): they are valid while it lives.
// The model (IPathModel) is not owned.
#include <atomic>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "netlattice/GraphLinkInfo.h"
#include "netlattice/GraphPathFlatIndex.h"
#include "netlattice/IPathModel.h"
#include "netlattice/NetlatticeExport.h"
#include "netlattice/PathGraph.h"
#include "netlattice/PathSearch.h"
#include "netlattice/PathTrace.h"
#include "netlattice/SimPath.h"

class NETLATTICE_EXPORT GraphPath {
public:
    using Link_Info = GraphLinkInfo;
    using Path = std::list<Link_Info*>;
    using Callback = void (*)(std::list<Link_Info*>& path, double cost, void* user);

    // model null: the model that IPathModel::instance() gives when the graph
    // is built.
    GraphPath(const std::string& source, const std::string& destination,
              const std::list<std::string>& listA, const std::list<std::string>& listB,
              Callback callback, void* user, const IPathModel* model = nullptr);
    // The copy shares names, lists, callback and model, and builds its own
    // graph with its own initialize2.
    GraphPath(const GraphPath& other);
    GraphPath& operator=(const GraphPath&) = delete;
    virtual ~GraphPath();

    void Initialize() {}
    void Start() {}
    void initialize2();

    bool FindNext(std::list<Link_Info*>& path, double& cost);
    bool Finished() const;
    void Cancel();

    // How the last FindNext ended; a budget-ended search is not "no path".
    PathSearchOutcome LastOutcome() const;
    // Null until initialize2 created the search.
    const PathSearch* Search() const { return m_search.get(); }
    PathSearch* Search() { return m_search.get(); }
    const PathTrace& Trace() const { return m_trace; }

    // Finds up to maxPaths paths (a negative maxPaths: no limit) and appends
    // one SimPath per path to out, which is emptied first; the caller owns
    // the SimPath objects. outcome, when given, receives how the last
    // request for a path ended.
    static void CalcGraphPaths2(const std::string& source, const std::string& destination,
                                std::vector<SimPath*>& out, int maxPaths,
                                const std::list<std::string>& listA, const std::list<std::string>& listB,
                                PathSearchOutcome* outcome = nullptr, const IPathModel* model = nullptr);
    // Kept for hosts that call them; they do nothing.
    static void CalcGraphPaths(const std::string& source, const std::string& destination,
                               std::vector<SimPath*>& out, int maxPaths,
                               const std::list<std::string>& listA, const std::list<std::string>& listB);
    static void CalcGraphPaths(const std::string& source, const std::string& destination,
                               std::vector<std::vector<std::pair<std::string, int>>>& out, int maxPaths,
                               const std::list<std::string>& listA, const std::list<std::string>& listB);

private:
    bool Build(const IPathModel& model);
    std::vector<int> Indices(const std::list<std::string>& names) const;
    int AddNode(const NodeRef& node);
    int NodeIndex(std::string_view name) const { return m_graph->NodeIndex(name); }
    int RouterNode(const PathModelRouter* router);
    bool AddEndHost(const IPathModel& model, const std::string& name,
                    std::vector<std::string>& connectedLans);
    void AddEndHostLinks(int host, const std::vector<std::string>& connectedLans, bool& ok);
    void AddInterfaceLinks(const IPathModel& model);
    Link_Info* NewLinkInfo(const NodeRef& from, const NodeRef& to, const PathModelInterface* fromItf,
                           const PathModelInterface* toItf);
    static void AppendPathElement(const IPathModel* model, const NodeRef& node,
                                  const PathModelInterface* itf, SimPath* path);

    // Copies of the endpoint names: a caller's temporary must not dangle.
    std::string m_source;
    std::string m_destination;
    std::atomic<char> m_cancel{0};
    Callback m_callback;
    void* m_user;
    std::unique_ptr<PathSearch> m_search;
    // Nodes and link records; the search points into them.
    std::shared_ptr<PathGraph> m_graph;
    std::list<std::string> m_listA;
    std::list<std::string> m_listB;
    PathTrace m_trace;
    const IPathModel* m_model;

    // While building: the node that each router's name finds (plus one; 0
    // for none), looked up once per router.
    GraphPathFlatIndex<const void*, GraphPathPointerHash> m_routerNode;
};
