/*
 * Makes nodes from type numbers and registers the factory that does so while the library's static
 * objects are initialised. Create and GetNodeTypes name the same four types separately, so a new
 * node type has to be added to both.
 */
#include "resultdiff/NodeFactoryImpl.h"

#include "resultdiff/AnalysisTask.h"
#include "resultdiff/AnalysisTaskManager.h"
#include "resultdiff/DesignTask.h"
#include "resultdiff/DesignTaskManager.h"

#include <mutex>

NodeFactoryImpl::~NodeFactoryImpl() = default;

std::unique_ptr<docbase::Node> NodeFactoryImpl::Create(int nodeType)
{
    switch (nodeType) {
    case AnalysisTask::kNodeType: return std::make_unique<AnalysisTask>();
    case DesignTask::kNodeType: return std::make_unique<DesignTask>();
    case AnalysisTaskManager::kNodeType: return std::make_unique<AnalysisTaskManager>("Analysis Tasks", QXGuid2());
    case DesignTaskManager::kNodeType: return std::make_unique<DesignTaskManager>("Design Tasks", QXGuid2());
    default: return nullptr;
    }
}

std::vector<int> NodeFactoryImpl::GetNodeTypes() const
{
    return {AnalysisTask::kNodeType, DesignTask::kNodeType, AnalysisTaskManager::kNodeType,
            DesignTaskManager::kNodeType};
}

namespace resultdiff {

bool RegisterNodeFactory()
{
    static std::once_flag once;
    static bool registered = false;
    // The first call's answer is kept in the static, so a refusal is final and later calls return
    // false without trying again. If the lambda throws, the flag stays unset and the next call
    // runs it again.
    std::call_once(once, [] {
        registered = docbase::NodeFactoryRegistry::Instance().Register(std::make_unique<NodeFactoryImpl>());
    });
    return registered;
}

} // namespace resultdiff

namespace {

// The library's start: runs when the shared library is loaded. A refused
// registration does not stop the load.
struct LibraryStart {
    LibraryStart() { resultdiff::RegisterNodeFactory(); }
};
const LibraryStart kLibraryStart;

} // namespace
