#pragma once
// One workspace (baseline): a folder holding the configuration files
// (Config/), device-info files (DeviceInfo/), maps (Topology/*.xmap) and the
// workspace database "workspace.db". Loading opens the database, builds the
// network from the configuration files and lists the maps as child nodes
// (CMapNode). The baseline owns its file system object, database, network and
// map nodes; the workspace root (CWorkspaceRoot) owns the baseline.
#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/QXBaselineInfo.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/docbase/Document.h"
#include "outside/worksetstore/CDeviceGroupManager.h"
#include "outside/worksetstore/CEndSystemStore.h"
#include "outside/worksetstore/CMplsCloudStore.h"
#include "outside/worksetstore/CNetworkBase.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class DeviceSetting;

// A map file of the workspace; its full name is the file's path.
class CMapNode : public docbase::Document {
public:
    static constexpr int kNodeType = 257;
    CMapNode() : Document(kNodeType) {}
};

// What importing configuration files did: the names they were stored under,
// and each file that was refused with the reason.
struct ConfigImportReport {
    std::vector<std::string> stored;                 // "<host>.config"
    std::vector<WorkspaceBuildFailure> refused;      // file: the path as given
};

class CBaseline : public docbase::Document {
public:
    static constexpr int kNodeType = 256;
    static constexpr const char* kDatabaseName = "workspace.db";
    static constexpr const char* kMapExtension = ".xmap";

    CBaseline();
    ~CBaseline() override;

    // True when the folder looks like a workspace: an existing folder with a
    // configuration folder, a map folder or a workspace database.
    static bool IsWorkspaceFolder(const std::string& folder);

    // Loads the workspace of the full name (a folder). On failure the reason
    // is in GetLastErrorText() and the baseline holds nothing.
    bool Load() override;
    // After a load: what the user is to be told although it loaded (files of
    // the configuration folder that are not read); empty when nothing.
    const std::string& GetOpenNotice() const { return m_openNotice; }
    // Imports configuration files of any name: each is parsed and stored in
    // the configuration folder as "<host>.config" (the host name of the
    // text, else the file's name without extension), replacing a file of
    // that name; then the network is built again. A file that does not parse
    // is refused and nothing is stored for it. False when the workspace is
    // not open or the network cannot be built again (reason in
    // GetLastErrorText()). The network is replaced: for the open workspace
    // call CWorkspaceRoot::ImportConfigFiles, which installs the new one.
    bool ImportConfigFiles(const std::vector<std::string>& paths, ConfigImportReport& report);
    // Builds the network again from the configuration folder (after files
    // were removed), replacing it like ImportConfigFiles.
    bool RebuildNetwork() { return IsLoaded() && BuildNetwork(); }
    // Writes the workspace's properties to its database and clears the
    // modified flag; false (flag kept) when the database refuses.
    bool Save() override;
    bool IsLoaded() const { return m_db.IsOpen(); }
    // Builds the network again when a configuration file changed since it
    // was built, and lists its devices anew; true when it did. False with
    // the reason in GetLastErrorText() when the new build failed (the old
    // network stays).
    bool RefreshNetwork(bool& rebuilt);
    // Closes the database and forgets the network and maps.
    void Unload();

    // The folder with a trailing '/'.
    const std::string& GetFolder() const { return m_folder; }
    QXFileSystem& GetFileSystem() { return m_fileSystem; }
    CAdoSqlEx* GetAdoDB() { return m_db.IsOpen() ? &m_db : nullptr; }
    QXBaselineInfo& GetBaselineInfo() { return m_info; }
    CNetworkBase* GetNetwork() const { return m_network.get(); }

    // What the workspace keeps beside its files, in its database; null while
    // it is not loaded. End systems join the network model as end hosts at
    // every build: after changing them call RebuildNetwork (through the root
    // for the open workspace, CWorkspaceRoot::RebuildCurrentNetwork).
    CDeviceGroupManager* GetDeviceGroups() const { return m_groups.get(); }
    CMplsCloudStore* GetMplsClouds() const { return m_clouds.get(); }
    CEndSystemStore* GetEndSystems() const { return m_endSystems.get(); }

    // The map nodes in file-name order, and the one whose file name (without
    // folder, with or without extension) is name.
    std::vector<CMapNode*> GetMaps() const;
    CMapNode* FindMap(const std::string& name) const;
    // Lists the map folder again (after a map was saved into it).
    void RefreshMaps();

    // A property of the workspace database (empty when unset).
    std::string GetProperty(const std::string& name);
    bool SetProperty(const std::string& name, const std::string& value);

    // A property of one device, by its configuration file name (which stays
    // when the device is renamed); written at once. The property "Name" is
    // the name the user gave the device: every build of the network uses it.
    static constexpr const char* kDeviceNameProperty = "Name";
    std::string GetDeviceProperty(const std::string& configFile, const std::string& name);
    bool SetDeviceProperty(const std::string& configFile, const std::string& name, const std::string& value);
    // Forgets every property of a device whose file left the workspace.
    bool RemoveDeviceProperties(const std::string& configFile);

private:
    bool OpenDatabase();
    bool StoreDevices();
    bool BuildNetwork();
    // The switch records stored in the database become the model's: a
    // switch's with its saved edits, a generic device's as its layer-2 part.
    void LoadStoredSwitches();
    void NoteInterruptedRemovals();
    std::map<std::string, std::string> LoadDeviceNames();

    std::string m_folder;
    QXFileSystem m_fileSystem;
    CAdoSqlEx m_db;
    QXBaselineInfo m_info;
    std::unique_ptr<CNetworkBase> m_network;
    std::unique_ptr<CDeviceGroupManager> m_groups;
    std::unique_ptr<CMplsCloudStore> m_clouds;
    std::unique_ptr<CEndSystemStore> m_endSystems;
    // Settings whose last save was rolled back: the next save writes them whole.
    std::set<const DeviceSetting*> m_rolledBack;
    std::string m_openNotice;
};
