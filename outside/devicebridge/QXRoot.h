#pragma once
// The workspace root centre: the current workspace and its network, opening
// and closing through the workspace root of worksetstore (which publishes the
// workspace events 266/161 and 266/163), the import target and the network
// check. One process-wide object; Destroy() closes the workspace without
// events and frees it.
#include "outside/basekit/QXGuid2.h"
#include "outside/devicebridge/CQXAdaptorBase.h"

#include <memory>
#include <string>

class CBaseline;
class CNetworkBase;
class CWorkspaceRoot;
namespace docbase { class Node; }

class QXRoot : public CQXAdaptorBase {
public:
    static QXRoot* Instance();
    static void Destroy();

    QXRoot();
    ~QXRoot() override;

    const char* GetDllKey() const override;

    // The current node (the open workspace), or null.
    docbase::Node* GetCurrentNode() const;
    CBaseline* GetCurrentBaseline() const;
    CNetworkBase* GetCurrentNetwork() const;
    bool IsModified() const;

    bool OpenBaseline(const std::string& folder);
    // See CWorkspaceRoot::CloseCurrentBaseline.
    bool CloseCurrentBaseline(bool save);
    const std::string& GetLastError() const;

    // Where imported devices go: the open workspace's network, or null.
    CNetworkBase* GetImportTarget() const { return GetCurrentNetwork(); }
    // Whether the network can be used: a workspace is open and its files built
    // without failures (-1: the current network).
    bool CheckNetwork(int which) const;
    // Asked before anything changes the workspace: false (after telling the user why) when no
    // workspace is open or its network is not built. The owner id is kept for callers.
    virtual bool CheckWorkspaceChange(const QXGuid2& owner);

    CWorkspaceRoot& GetWorkspaceRoot() { return *m_root; }

private:
    std::unique_ptr<CWorkspaceRoot> m_root;
};

// The spelling some callers use for the same object.
using QXRootImpl = QXRoot;
