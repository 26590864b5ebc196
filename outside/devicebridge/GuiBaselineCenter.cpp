#include "outside/devicebridge/GuiBaselineCenter.h"

#include "outside/basekit/SafePath.h"
#include "outside/devicebridge/CDeviceTreeWnd.h"
#include "outside/devicebridge/CEmptyTreeWnd.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "platform/ui/MessageBox.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
std::unique_ptr<GuiBaselineCenter>& Slot()
{
    static std::unique_ptr<GuiBaselineCenter> centre;
    return centre;
}

// An orphan a parent has taken over is no longer ours to delete, nor one
// that is gone already (its new parent destroyed it): `watch` tells, without
// touching the orphan.
void ReleaseAdopted(std::unique_ptr<QWidget>& orphan, const QWidget* watch)
{
    if (orphan && (watch != orphan.get() || orphan->parent()))
        (void)orphan.release();
}
} // namespace

GuiBaselineCenter* GuiBaselineCenter::Instance()
{
    if (!Slot())
        Slot() = std::make_unique<GuiBaselineCenter>();
    return Slot().get();
}

void GuiBaselineCenter::Destroy()
{
    if (Slot())
        Slot()->OnDestroy();
    Slot().reset();
}

GuiBaselineCenter::GuiBaselineCenter() = default;

GuiBaselineCenter::~GuiBaselineCenter()
{
    ReleaseAdopted(m_orphanTree, m_treeWnd.data());
    ReleaseAdopted(m_orphanEmpty, m_emptyWnd.data());
}

const char* GuiBaselineCenter::GetDllKey() const
{
    return "GuiBaselineCenter";
}

bool GuiBaselineCenter::Cleanup()
{
    return CloseWorkspace(false);
}

bool GuiBaselineCenter::OpenWorkspace(const std::string& folder, bool showError)
{
    m_lastError.clear();
    if (QXRoot::Instance()->OpenBaseline(folder))
        return true;
    m_lastError = QXRoot::Instance()->GetLastError();
    if (showError)
        platform::MessageBox(nullptr, QString::fromStdString(m_lastError), QString(),
                             platform::MB_OK | platform::MB_ICONWARNING);
    return false;
}

bool GuiBaselineCenter::CloseWorkspace(bool save)
{
    if (QXRoot::Instance()->CloseCurrentBaseline(save))
        return true;
    m_lastError = QXRoot::Instance()->GetLastError();
    return false;
}

bool GuiBaselineCenter::OpenStartupFile(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code ec;
    std::string folder = path;
    if (fs::is_regular_file(path, ec) && fs::path(path).filename() == CBaseline::kDatabaseName)
        folder = fs::path(path).parent_path().string();
    if (!CBaseline::IsWorkspaceFolder(folder))
        return false;
    OpenWorkspace(folder, true);
    return true;
}

void GuiBaselineCenter::Adopt(QWidget* wnd, QWidget* parent, std::unique_ptr<QWidget>& orphan)
{
    if (parent)
        wnd->setParent(parent);
    else
        orphan.reset(wnd);
}

QWidget* GuiBaselineCenter::GetDeviceTreeWnd(QWidget* frame, IObjectBrowser* browser)
{
    ReleaseAdopted(m_orphanTree, m_treeWnd.data());
    if (m_treeWnd && m_treeWnd->GetBrowser() == browser)
        return m_treeWnd;
    // Another browser: a new window for it.
    if (m_treeWnd) {
        if (m_orphanTree.get() == m_treeWnd.data())
            m_orphanTree.reset();
        else
            m_treeWnd->deleteLater();
    }
    auto* wnd = new CDeviceTreeWnd(browser);
    Adopt(wnd, frame, m_orphanTree);
    m_treeWnd = wnd;
    return wnd;
}

QWidget* GuiBaselineCenter::GetEmptyTreeWnd(QWidget* frame, IObjectBrowser* browser)
{
    ReleaseAdopted(m_orphanEmpty, m_emptyWnd.data());
    if (m_emptyWnd && m_emptyWnd->GetBrowser() == browser)
        return m_emptyWnd;
    if (m_emptyWnd) {
        if (m_orphanEmpty.get() == m_emptyWnd.data())
            m_orphanEmpty.reset();
        else
            m_emptyWnd->deleteLater();
    }
    auto* wnd = new CEmptyTreeWnd(browser);
    Adopt(wnd, frame, m_orphanEmpty);
    m_emptyWnd = wnd;
    return wnd;
}

bool GuiBaselineCenter::OpenSearchResult(const std::string&, int)
{
    return false;
}

int GuiBaselineCenter::ImportDeviceFiles(const std::vector<std::string>& files)
{
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    if (!baseline)
        return -1;
    const std::string folder = baseline->GetFileSystem().GetConfigFileFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    int copied = 0;
    for (const std::string& file : files) {
        std::string target;
        if (!SafePath::JoinInside(folder, fs::path(file).filename().string(), target))
            continue;
        if (fs::copy_file(file, target, fs::copy_options::overwrite_existing, ec))
            ++copied;
    }
    if (copied > 0) {
        baseline->GetNetwork()->Rebuild(folder);
        baseline->SetModified(true);
        // The rebuilt model replaces the installed one.
        QXRoot::Instance()->GetWorkspaceRoot().ReinstallCurrent();
    }
    return copied;
}

bool GuiBaselineCenter::BackupWorkspace(const std::string&)
{
    m_lastError = "Backing up workspaces is not available.";
    return false;
}

bool GuiBaselineCenter::RestoreWorkspace(const std::string&, int)
{
    m_lastError = "Restoring workspaces is not available.";
    return false;
}

int GuiBaselineCenter::SnapshotDevice(const std::string&, QWidget*)
{
    return 0;
}

int GuiBaselineCenter::SnapshotDevices(const std::vector<std::string>&, QWidget*)
{
    return 0;
}

bool GuiBaselineCenter::ImportMapConfigFiles(const std::vector<std::string>& paths, int& count, QWidget*)
{
    count = ImportDeviceFiles(paths);
    return count > 0;
}
