/*
 * Holds the single root object and forwards workspace queries and commands to the CWorkspaceRoot
 * it owns. Instance creates the object on demand and Destroy takes it down. The two checks at the
 * end build on the same getters, so they reflect the state at the moment of the call.
 */
#include "outside/devicebridge/QXRoot.h"

#include "platform/ui/MessageBox.h"

#include <QString>

#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "outside/worksetstore/CWorkspaceRoot.h"

namespace {
// A static inside a function is set up on first use, so Instance also works when called during the
// start-up of other globals.
std::unique_ptr<QXRoot>& Slot()
{
    static std::unique_ptr<QXRoot> root;
    return root;
}
} // namespace

QXRoot* QXRoot::Instance()
{
    if (!Slot())
        Slot() = std::make_unique<QXRoot>();
    return Slot().get();
}

// OnDestroy runs while the object is still in the slot, so an Instance call made from it finds
// this object and does not create a second one. Without an object nothing happens; a later
// Instance call starts a fresh root.
void QXRoot::Destroy()
{
    if (Slot())
        Slot()->OnDestroy();
    Slot().reset();
}

QXRoot::QXRoot() : m_root(std::make_unique<CWorkspaceRoot>()) {}
// Defined here, where CWorkspaceRoot is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
QXRoot::~QXRoot() = default;

const char* QXRoot::GetDllKey() const
{
    return "QXRoot";
}

docbase::Node* QXRoot::GetCurrentNode() const
{
    return m_root->GetCurrentBaseline();
}

CBaseline* QXRoot::GetCurrentBaseline() const
{
    return m_root->GetCurrentBaseline();
}

CNetworkBase* QXRoot::GetCurrentNetwork() const
{
    return m_root->GetCurrentNetwork();
}

bool QXRoot::IsModified() const
{
    return m_root->IsModified();
}

bool QXRoot::OpenBaseline(const std::string& folder)
{
    return m_root->OpenBaseline(folder);
}

bool QXRoot::CloseCurrentBaseline(bool save)
{
    return m_root->CloseCurrentBaseline(save);
}

const std::string& QXRoot::GetLastError() const
{
    return m_root->GetLastError();
}

// The argument is ignored: the current network is the one checked. No network gives false, as does
// a single build failure.
bool QXRoot::CheckNetwork(int) const
{
    const CNetworkBase* network = GetCurrentNetwork();
    return network && network->GetBuildReport().failures.empty();
}

// Asks only whether a workspace and its network exist; build failures do not matter here, unlike
// in CheckNetwork. The owner id is not used.
bool QXRoot::CheckWorkspaceChange(const QXGuid2&)
{
    if (!GetCurrentBaseline() || !GetCurrentNetwork()) {
        platform::MessageBox(nullptr, QStringLiteral("Please open a workspace first."), {},
                             platform::MB_ICONINFORMATION);
        return false;
    }
    return true;
}
