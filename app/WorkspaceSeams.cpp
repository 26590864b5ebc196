#include "app/WorkspaceSeams.h"
#include "app/NetlatticeClientTables.h"
#include "app/WorkspacePathSearch.h"
#include "app/WorkspaceSyncModel.h"

#include <QDir>
#include <QFileSystemWatcher>

#include <memory>

#include "mapview/tips/MapTipManager.h"
#include "netlattice/GniPathModel.h"
#include "netlattice/Netlattice.h"
#include "outside/datasteward/Netlattice.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/netmodel/GniModelAccess.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CWorkspaceDevices.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/DeviceSetting.h"

namespace {

class Seams {
public:
    Seams()
    {
        QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, [] { WorkspaceSeams::Refresh(); });
        QObject::connect(&m_watcher, &QFileSystemWatcher::fileChanged, [] { WorkspaceSeams::Refresh(); });
        // Every installation of the workspace's model: open, close, import, rebuild.
        CWorkspaceRoot& root = QXRoot::Instance()->GetWorkspaceRoot();
        root.SetInstallHook([this](CBaseline* baseline) { Attach(baseline); });
        Attach(root.GetCurrentBaseline());
    }

    ~Seams()
    {
        QXRoot::Instance()->GetWorkspaceRoot().SetInstallHook(nullptr);
        Attach(nullptr);
    }

    void Attach(CBaseline* baseline)
    {
        const QStringList watched = m_watcher.files() + m_watcher.directories();
        if (!watched.isEmpty())
            m_watcher.removePaths(watched);
        Reinstall(baseline);
        if (!baseline)
            return;
        const QString folder = QString::fromStdString(baseline->GetFileSystem().GetConfigFileFolder());
        m_watcher.addPath(folder);
        WatchFiles(folder);
    }

    void WatchFiles(const QString& folder)
    {
        QStringList files;
        for (const QString& name : QDir(folder).entryList({QStringLiteral("*.config")}, QDir::Files))
            files << QDir(folder).filePath(name);
        if (!files.isEmpty())
            m_watcher.addPaths(files);
    }

    // Replaces the views of the model; the old ones go only after the new
    // ones are in, so that no reader sees a view of a model that is gone.
    void Reinstall(CBaseline* baseline)
    {
        CNetworkBase* network = baseline ? baseline->GetNetwork() : nullptr;
        GlobalNetworkInfo* model = network ? network->GetGNI() : nullptr;
        std::unique_ptr<GniPathModel> paths = model ? std::make_unique<GniPathModel>(*model) : nullptr;
        std::unique_ptr<GniModelAccess> access = model ? std::make_unique<GniModelAccess>(*model) : nullptr;
        std::unique_ptr<WorkspaceSyncModel> sync =
            network ? std::make_unique<WorkspaceSyncModel>(network->GetDevices()) : nullptr;
        IPathModel::setInstance(paths.get());
        SetCurrentGNI(access.get());
        WorkspaceSyncModel::Install(sync.get());
        InstallAccessLookup(network ? &network->GetDevices() : nullptr);
        // The store's router records follow the workspace's devices.
        Netlattice* store = Netlattice::Instance();
        store->SetGlobalNetworkInfo(model);
        if (model)
            store->ReloadNetlattice();
        m_paths = std::move(paths);
        m_access = std::move(access);
        m_sync = std::move(sync);
    }

    // The map tips read the access settings of the workspace's device records.
    static void InstallAccessLookup(CWorkspaceDevices* devices)
    {
        if (!devices) {
            MapTipManager::Instance()->SetAccessLookup(nullptr);
            return;
        }
        MapTipManager::Instance()->SetAccessLookup([devices](const std::string& name) {
            MapTipManager::AccessFacts facts;
            ConfDeviceInfo* record = devices->Find(name);
            const DeviceSetting* setting = record ? record->getDeviceSetting(nullptr) : nullptr;
            if (!setting)
                return facts;
            facts.found = true;
            facts.manageIp = setting->getManageIpAddr().textForm();
            facts.vendor = setting->getVendor();
            facts.model = setting->getModel();
            facts.type = setting->getType();
            return facts;
        });
    }

    // The root's rebuild installs the new model, and so comes back to Attach.
    static bool Refresh() { return QXRoot::Instance()->GetWorkspaceRoot().RefreshCurrentNetwork(); }

private:
    QFileSystemWatcher m_watcher;
    std::unique_ptr<GniPathModel> m_paths;
    std::unique_ptr<GniModelAccess> m_access;
    std::unique_ptr<WorkspaceSyncModel> m_sync;
};

std::unique_ptr<Seams>& Current()
{
    static std::unique_ptr<Seams> seams;
    return seams;
}

std::unique_ptr<NetlatticeClientTables>& ClientTables()
{
    static std::unique_ptr<NetlatticeClientTables> tables;
    return tables;
}

} // namespace

void WorkspaceSeams::Install()
{
    // The sync library's client store is the object store's tables.
    if (!ClientTables()) {
        ClientTables() = std::make_unique<NetlatticeClientTables>(*Netlattice::Instance());
        datasteward::Netlattice::Instance()->SetTables(ClientTables().get());
    }
    WorkspacePathSearch::Install();
    if (!Current())
        Current() = std::make_unique<Seams>();
}

void WorkspaceSeams::Remove()
{
    Current().reset();
    WorkspacePathSearch::Remove();
    datasteward::Netlattice::Instance()->SetTables(nullptr);
    ClientTables().reset();
    Netlattice::Release();
}

bool WorkspaceSeams::CleanupStore()
{
    if (!Netlattice::m_pNetlattice)
        return true;
    Netlattice* store = Netlattice::Instance();
    // Access data the store took in (downloads, edits) is kept before it is
    // emptied. The router records are not: each open builds them anew from
    // the workspace, and their editors save what the user changes.
    bool saved = true;
    if (store->IsSysInfoModified())
        saved = store->SaveData(0);
    store->CleanContent();
    return saved;
}

bool WorkspaceSeams::Refresh()
{
    return Current() && Seams::Refresh();
}
