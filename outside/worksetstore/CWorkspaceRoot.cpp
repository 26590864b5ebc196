/*
 * Keeps the one open workspace and points the process-wide current folder, database record and
 * network model at it. Each operation that may replace the model ends in Install(), because those
 * globals hold plain pointers into the baseline. Changes that other parts follow are framed by two
 * events: DoBefore(), which can still stop the operation, and DoAfter(), sent once the new state
 * is installed. Failures leave their reason in m_lastError.
 */
#include "outside/worksetstore/CWorkspaceRoot.h"

#include "outside/basekit/EventDispatcher.h"
#include "outside/basekit/QXBaselineInfo.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CBaselineMaintenance.h"
#include "outside/worksetstore/CDeviceEventFollower.h"

#include <algorithm>

// The follower gets a function rather than a pointer, so it finds whichever baseline is open when
// it asks, or null.
CWorkspaceRoot::CWorkspaceRoot()
    : m_follower(std::make_unique<CDeviceEventFollower>([this] { return m_current.get(); }))
{
}

CWorkspaceRoot::~CWorkspaceRoot()
{
    // No events at destruction: subscribers may be gone already.
    m_follower.reset();
    // Without the hook, the Install() below clears the globals but no longer calls into a host
    // that may be gone.
    m_installHook = nullptr;
    if (m_current) {
        // The globals are cleared while the baseline still exists; the other way round they would
        // point at freed objects for a moment.
        Install(nullptr);
        m_current.reset();
    }
}

bool CWorkspaceRoot::OpenBaseline(const std::string& folder)
{
    m_lastError.clear();
    if (!CBaseline::IsWorkspaceFolder(folder)) {
        m_lastError = "'" + folder + "' is not a workspace folder.";
        return false;
    }
    if (m_current && !CloseCurrentBaseline(true)) {
        if (m_lastError.empty())
            m_lastError = "The current workspace cannot be closed.";
        return false;
    }
    // The new baseline stays local until it has loaded and no subscriber objects. On either
    // failure it is freed here, before any global has pointed at it.
    auto baseline = std::make_unique<CBaseline>();
    baseline->SetGuid(docbase::NewNodeId());
    baseline->SetFullName(folder);
    if (!baseline->Load()) {
        m_lastError = baseline->GetLastErrorText();
        return false;
    }
    EventDispatcher* bus = EventDispatcher::Instance();
    if (!bus->DoBefore(kWorkspaceEvent, kOpened, this, baseline.get())) {
        m_lastError = "Opening the workspace was refused.";
        return false;
    }
    m_current = std::move(baseline);
    // Installed before the after event, so that subscribers already find the new workspace through
    // the root and the globals.
    Install(m_current.get());
    bus->DoAfter(kWorkspaceEvent, kOpened, this, m_current.get());
    return true;
}

bool CWorkspaceRoot::CloseCurrentBaseline(bool save)
{
    if (!m_current)
        return true;
    EventDispatcher* bus = EventDispatcher::Instance();
    if (!bus->DoBefore(kWorkspaceEvent, kClosing, this, m_current.get())) {
        m_lastError = "Closing the workspace was refused.";
        return false;
    }
    // Saving comes after the subscribers' consent and before anything is taken down, so a failed
    // save leaves the workspace open and installed.
    if (save && m_current->IsModified() && !m_current->Save()) {
        m_lastError = m_current->GetLastErrorText();
        return false;
    }
    // Moved to a local so that the root already has no current workspace during the after event,
    // while the subscribers can still read the closing baseline. It is freed on return.
    std::unique_ptr<CBaseline> closing = std::move(m_current);
    Install(nullptr);
    bus->DoAfter(kWorkspaceEvent, kClosing, this, closing.get());
    return true;
}

bool CWorkspaceRoot::ImportConfigFiles(const std::vector<std::string>& paths, ConfigImportReport& report)
{
    m_lastError.clear();
    if (!m_current) {
        m_lastError = "No workspace is open.";
        return false;
    }
    const bool built = m_current->ImportConfigFiles(paths, report);
    // Done on failure too, so that the installed model is the one the baseline holds now.
    Install(m_current.get());
    if (!built)
        m_lastError = m_current->GetLastErrorText();
    return built;
}

bool CWorkspaceRoot::RefreshCurrentNetwork()
{
    if (!m_current)
        return false;
    bool rebuilt = false;
    // The result tells only whether a new model was built. False also covers a failure, whose
    // reason is left in m_lastError.
    if (!m_current->RefreshNetwork(rebuilt))
        m_lastError = m_current->GetLastErrorText();
    if (rebuilt)
        Install(m_current.get());
    return rebuilt;
}

bool CWorkspaceRoot::RebuildCurrentNetwork()
{
    m_lastError.clear();
    if (!m_current) {
        m_lastError = "No workspace is open.";
        return false;
    }
    const bool built = m_current->RebuildNetwork();
    Install(m_current.get());
    if (!built)
        m_lastError = m_current->GetLastErrorText();
    return built;
}

bool CWorkspaceRoot::RemoveDevices(const std::vector<std::string>& names, std::vector<std::string>& unknown)
{
    m_lastError.clear();
    if (!m_current || !m_current->GetNetwork()) {
        m_lastError = "No workspace is open.";
        return false;
    }
    EventDispatcher* bus = EventDispatcher::Instance();
    // Subscribers get a copy. What they do to it does not alter which devices are removed, since
    // the call below uses names.
    std::vector<std::string> gone = names;
    void* model = m_current->GetNetwork()->GetGNI();
    if (!bus->DoBefore(kDeviceEvent, kDevicesDeleted, model, &gone)) {
        m_lastError = "Removing the devices was refused.";
        return false;
    }
    const bool removed = CBaselineMaintenance::RemoveDevices(*m_current, names, unknown, m_lastError);
    Install(m_current.get());
    if (!removed)
        return false;
    // The after event names only the devices that were found: with R1, R2 and X asked for and X
    // unknown, it carries R1 and R2.
    std::erase_if(gone, [&](const std::string& n) { return std::find(unknown.begin(), unknown.end(), n) != unknown.end(); });
    // The model is fetched again because the removal builds a new one, and the pointer taken for
    // the before event may be stale.
    bus->DoAfter(kDeviceEvent, kDevicesDeleted, m_current->GetNetwork()->GetGNI(), &gone);
    return true;
}

bool CWorkspaceRoot::ResetCurrent()
{
    m_lastError.clear();
    if (!m_current || !m_current->GetNetwork()) {
        m_lastError = "No workspace is open.";
        return false;
    }
    // The names are copied out first, as the after event still needs them when the devices are
    // gone.
    std::vector<std::string> gone;
    for (ConfDeviceInfo* d : m_current->GetNetwork()->GetGNI()->getDevices(0, 0))
        gone.push_back(d->name);
    EventDispatcher* bus = EventDispatcher::Instance();
    if (!bus->DoBefore(kDeviceEvent, kDevicesDeleted, m_current->GetNetwork()->GetGNI(), &gone)) {
        m_lastError = "Resetting the workspace was refused.";
        return false;
    }
    const bool reset = CBaselineMaintenance::Reset(*m_current, m_lastError);
    Install(m_current.get());
    if (reset)
        bus->DoAfter(kDeviceEvent, kDevicesDeleted, m_current->GetNetwork()->GetGNI(), &gone);
    return reset;
}

CNetworkBase* CWorkspaceRoot::GetCurrentNetwork() const
{
    return m_current ? m_current->GetNetwork() : nullptr;
}

bool CWorkspaceRoot::IsModified() const
{
    return m_current && m_current->IsModified();
}

void CWorkspaceRoot::Install(CBaseline* baseline)
{
    QXFileSystem::Instance()->SetCurrentBaselineFolder(baseline ? baseline->GetFolder() : std::string());
    SetCurrBaselineInfo(baseline ? &baseline->GetBaselineInfo() : nullptr);
    GlobalNetworkInfo::setInstance(baseline && baseline->GetNetwork() ? baseline->GetNetwork()->GetGNI() : nullptr);
    // The hook runs last, when folder, record and model all belong to the same baseline.
    if (m_installHook)
        m_installHook(baseline);
}
