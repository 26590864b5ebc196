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
#include "outside/worksetstore/CNetworkBase.h"

#include <string>
#include <vector>

// A map file of the workspace; its full name is the file's path.
class CMapNode : public docbase::Document {
public:
    static constexpr int kNodeType = 257;
    CMapNode() : Document(kNodeType) {}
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
    // Writes the workspace's properties to its database and clears the
    // modified flag; false (flag kept) when the database refuses.
    bool Save() override;
    bool IsLoaded() const { return m_db.IsOpen(); }
    // Closes the database and forgets the network and maps.
    void Unload();

    // The folder with a trailing '/'.
    const std::string& GetFolder() const { return m_folder; }
    QXFileSystem& GetFileSystem() { return m_fileSystem; }
    CAdoSqlEx* GetAdoDB() { return m_db.IsOpen() ? &m_db : nullptr; }
    QXBaselineInfo& GetBaselineInfo() { return m_info; }
    CNetworkBase* GetNetwork() const { return m_network.get(); }

    // The map nodes in file-name order, and the one whose file name (without
    // folder, with or without extension) is name.
    std::vector<CMapNode*> GetMaps() const;
    CMapNode* FindMap(const std::string& name) const;
    // Lists the map folder again (after a map was saved into it).
    void RefreshMaps();

    // A property of the workspace database (empty when unset).
    std::string GetProperty(const std::string& name);
    bool SetProperty(const std::string& name, const std::string& value);

private:
    bool OpenDatabase();
    bool StoreDevices();

    std::string m_folder;
    QXFileSystem m_fileSystem;
    CAdoSqlEx m_db;
    QXBaselineInfo m_info;
    std::unique_ptr<CNetworkBase> m_network;
};
