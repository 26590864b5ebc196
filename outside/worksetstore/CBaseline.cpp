/*
 * Opens a workspace folder as a document: the network is built from its configuration files, while
 * edits, names and properties come from a database beside them. Load opens the database first,
 * because building the network reads device names and end systems from it, then lays the stored
 * switch records over the built model and lists the maps. Import and refresh go through the same
 * network object. Save writes properties, access settings and switch records in one transaction,
 * and the in-memory marks have to follow its outcome. The stores and m_info work on m_db, so
 * Unload lets go of them before closing it.
 */
#include "outside/worksetstore/CBaseline.h"

#include "outside/basekit/SafePath.h"
#include "outside/confparse/ConfigParser.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "platform/core/FileText.h"
#include "outside/worksetstore/CWorkspaceDevices.h"
#include "switchfacts/CL2InfoAccess.h"
#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/DeviceSetting.h"
#include "switchfacts/SwitchInfo.h"
#include "switchfacts/SwitchPort.h"
#include "switchfacts/Switchfacts.h"
#include "switchfacts/VlanInfo.h"
#include "switchfacts/DeviceSettingTables.h"
#include "platform/core/LocalTime.h"

#include <log4cpp/Category.hh>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Run at each open. IF NOT EXISTS leaves an existing table as it is, so a column added here does
// not reach older databases. device_property is keyed by configuration file and not by
// workspace_device, whose rows StoreDevices deletes and writes anew; the properties outlast that.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS baseline_property (name TEXT PRIMARY KEY, value TEXT);"
    "CREATE TABLE IF NOT EXISTS workspace_device (name TEXT PRIMARY KEY, main_type INTEGER,"
    " config_file TEXT);"
    "CREATE TABLE IF NOT EXISTS device_property (config_file TEXT, name TEXT, value TEXT,"
    " PRIMARY KEY (config_file, name));";

// A change to one port is enough for the whole record to be written, even when the switch's own
// flag is clear.
bool SwitchChanged(const SwitchInfo& sw)
{
    if (sw.flags.isModified())
        return true;
    for (const auto& [name, port] : sw.getPorts())
        if (port && port->flags.isModified())
            return true;
    return false;
}

// The marks that saving a switch changes (its rows' ids, the change
// flags), kept to be put back when the transaction it was written in rolls
// back: the next save then writes it again.
class SwitchMarks {
public:
    // Has to be built before the save, while the ids and flags are still the old ones. It keeps
    // plain pointers, so the switch, its ports and its VLANs must stay in place until Restore.
    explicit SwitchMarks(SwitchInfo* sw) : m_switch(sw), m_rowId(sw->rowId)
    {
        for (const auto& [name, port] : sw->getPorts())
            m_ports.emplace_back(port, port->rowId);
        for (VlanInfo* vlan : sw->getVlans())
            m_vlans.emplace_back(vlan, vlan->rowId);
    }

    // Puts the old row ids back, since the rows behind the new ones are gone after the rollback. A
    // switch that had id 0 and was given 7 returns to 0. Ports and VLANs are all marked changed,
    // including those that were not before.
    void Restore() const
    {
        m_switch->rowId = m_rowId;
        m_switch->flags.setModified(true);
        for (const auto& [port, rowId] : m_ports) {
            port->rowId = rowId;
            port->flags.setModified(true);
        }
        for (const auto& [vlan, rowId] : m_vlans) {
            vlan->rowId = rowId;
            vlan->flags.setModified(true);
        }
    }

private:
    SwitchInfo* m_switch;
    int m_rowId;
    std::vector<std::pair<SwitchPort*, int>> m_ports;
    std::vector<std::pair<VlanInfo*, int>> m_vlans;
};

// Other code appends file names directly to the result. An empty folder stays empty instead of
// becoming "/", the root, so Load can still refuse it.
std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

CBaseline::CBaseline() : Document(kNodeType) {}

CBaseline::~CBaseline()
{
    Unload();
}

// One of three signs is enough: the configuration folder, the topology folder or the database
// file. A folder without a database therefore counts too; Load creates the tables on first
// opening.
bool CBaseline::IsWorkspaceFolder(const std::string& folder)
{
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec))
        return false;
    const QXFileSystem probe(WithSlash(folder));
    return fs::is_directory(probe.GetConfigFileFolder(), ec) || fs::is_directory(probe.GetTopologyFolder(), ec) ||
           fs::is_regular_file(fs::path(folder) / kDatabaseName, ec);
}

bool CBaseline::Load()
{
    // A repeated Load starts from nothing, so unsaved changes of the open workspace are lost here.
    Unload();
    std::error_code ec;
    const std::string folder = WithSlash(GetFullName());
    if (folder.empty() || !fs::is_directory(folder, ec)) {
        SetLastErrorText("'" + GetFullName() + "' is not a workspace folder.");
        return false;
    }
    // The canonical form can come back without its closing slash, which is why WithSlash runs once
    // more below. If the path cannot be resolved, the folder is used as given.
    m_folder = fs::weakly_canonical(folder, ec).string();
    if (ec)
        m_folder = folder;
    m_folder = WithSlash(m_folder);
    m_fileSystem.SetCurrentBaselineFolder(m_folder);

    // OpenDatabase unloads by itself when it fails.
    if (!OpenDatabase())
        return false;

    // BuildNetwork leaves the unloading to its caller, because an import also uses it and must not
    // close the open workspace.
    if (!BuildNetwork()) {
        Unload();
        return false;
    }
    LoadStoredSwitches();
    // Must follow BuildNetwork, which clears the notice that this one appends to.
    NoteInterruptedRemovals();

    // A name set before Load wins, then the stored one, then the folder's. For "/data/campus/"
    // parent_path drops only the closing slash, and filename gives "campus".
    if (GetName().empty()) {
        const std::string stored = GetProperty("name");
        SetName(stored.empty() ? fs::path(m_folder).parent_path().filename().string() : stored);
    }
    m_info.SetAdoDB(&m_db);
    m_info.SetFolder(m_folder);
    RefreshMaps();
    // Comes last, so that no step of the loading leaves the document marked as changed.
    SetModified(false);
    return true;
}

bool CBaseline::BuildNetwork()
{
    // An open workspace's network is built again in place, so that its
    // device records keep what was changed and not saved yet.
    auto network = m_network ? std::move(m_network) : std::make_unique<CNetworkBase>();
    network->SetNameOverrides(LoadDeviceNames());
    network->SetEndSystems(m_endSystems->GetServers());
    const bool built = network->Rebuild(m_fileSystem.GetConfigFileFolder());
    // Put back before the result is checked, so that a failed rebuild does not take the network
    // away from an open workspace.
    m_network = std::move(network);
    if (!built) {
        SetLastErrorText("The configuration folder of the workspace cannot be read.");
        return false;
    }
    if (!StoreDevices())
        return false;
    // The notice describes the latest build only. Unread files are reported through it and do not
    // make the build fail.
    m_openNotice.clear();
    const std::vector<std::string>& unread = m_network->GetBuildReport().unread;
    if (!unread.empty()) {
        std::string names;
        for (const std::string& n : unread)
            names += (names.empty() ? "" : ", ") + n;
        m_openNotice = "The configuration folder holds files that are not read as device configurations: " + names +
                       ". Import them as device files to add their devices.";
        log4cpp::Category::getInstance("workspace").warn("%s: %s", m_folder.c_str(), m_openNotice.c_str());
    }
    return true;
}

void CBaseline::NoteInterruptedRemovals()
{
    // A removal of devices moves their files aside until its database change
    // is made; one that was interrupted leaves them there.
    std::error_code ec;
    std::string left;
    for (fs::directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind(".removing-", 0) == 0 && it->is_directory(ec))
            left += (left.empty() ? "" : ", ") + it->path().filename().string();
    if (left.empty())
        return;
    const std::string text = "An interrupted removal of devices left files in the workspace folder (" + left +
                             "). Look there for configuration files to import again, then delete the folder.";
    m_openNotice += (m_openNotice.empty() ? "" : "\n") + text;
    log4cpp::Category::getInstance("workspace").warn("%s: %s", m_folder.c_str(), text.c_str());
}

// Lays the saved layer-2 records over a freshly built network. Load alone calls it; later rebuilds
// reuse the network object and its records.
void CBaseline::LoadStoredSwitches()
{
    GlobalNetworkInfo* model = m_network->GetGNI();
    // Names and kinds are copied out first, so that the loop relies on neither the list nor its
    // device pointers while the model takes in new records.
    std::vector<std::pair<std::string, bool>> devices;   // name, is a switch
    for (ConfDeviceInfo* d : model->getAllDevices())
        devices.emplace_back(d->name, d->isSwitchInfo());
    for (const auto& [name, isSwitch] : devices) {
        auto sw = std::make_unique<SwitchInfo>(name, false);
        // Any answer but 1 leaves the device as the configuration built it.
        if (CL2InfoAccess::Instance()->LoadSwitchInfo(nullptr, sw.get(), false, &m_db) != 1)
            continue;
        // A row left from when the device was a switch of its own (or had a
        // generic device's layer-2 part) is not what it is now.
        if ((sw->getMainType() == CWorkspaceDevices::kSwitch) != isSwitch)
            continue;
        if (isSwitch) {
            // The saved switch with what the configuration says now. The
            // ports that the configuration no longer has and the user did not
            // make go from this workspace's tables here.
            const SwitchInfo* built = model->getSwitchfacts()->getOriginalSwitch(name);
            // Collected first and deleted afterwards, since deleting would change the port map
            // during the walk. With ports 1, 2 and 3 saved, 2 made by the user and only 1 in the
            // configuration, just port 3 goes.
            std::vector<std::string> gone;
            for (const auto& [portName, port] : sw->getPorts())
                if (!port->flags.isUserEditTag() && !built->getPorts().count(portName))
                    gone.push_back(portName);
            for (const std::string& portName : gone)
                sw->delSwitchPort(portName, &m_db);
            model->adoptSwitchRecord(std::move(sw));
            continue;
        }
        sw->setIsGeneric(true);
        sw->clearFlags();
        model->attachLayer2Part(std::move(sw));
    }
}

// Handles each path on its own: a refused file is reported with its reason and the rest go on. A
// true result means that the network was rebuilt, not that every file was stored, so callers must
// read report.refused.
bool CBaseline::ImportConfigFiles(const std::vector<std::string>& paths, ConfigImportReport& report)
{
    if (!IsLoaded()) {
        SetLastErrorText("The workspace is not open.");
        return false;
    }
    const std::string folder = m_fileSystem.GetConfigFileFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::vector<std::string> stored;
    for (const std::string& path : paths) {
        std::string text, error;
        ParsedConfig config;
        // Parsed before anything is written, so a file that is no configuration never reaches the
        // folder.
        if (!ConfigParser::ReadFile(path, text, error) || !ConfigParser::Parse(text, config, error)) {
            report.refused.push_back({path, error});
            continue;
        }
        // The device's own host name decides the stored name, not the source file's: "a1.txt" with
        // host name "core-1" is stored as "core-1" plus the extension, and without a host name as
        // "a1" plus it.
        const std::string host = config.hostname.empty() ? fs::path(path).stem().string() : config.hostname;
        const std::string name = host + WorkspaceModelBuilder::kConfigExtension;
        std::string target;
        // The host name is text from the imported file and may hold path characters, so JoinInside
        // decides whether it can name a file in this folder.
        if (host.empty() || !SafePath::JoinInside(folder, name, target)) {
            report.refused.push_back({path, "the host name \"" + host + "\" cannot name a file"});
            continue;
        }
        // The first file for a host wins within one import. Without this check the second would
        // replace it while both were reported as stored.
        if (std::find(stored.begin(), stored.end(), name) != stored.end()) {
            report.refused.push_back({path, "another file of this import is the configuration of \"" + host + "\""});
            continue;
        }
        if (!platform::ReplaceFileText(target, text, &error)) {
            report.refused.push_back({path, error});
            continue;
        }
        stored.push_back(name);
    }
    report.stored.insert(report.stored.end(), stored.begin(), stored.end());
    // Runs even when every file was refused. Files already stored stay in the folder if the
    // rebuild fails.
    return BuildNetwork();
}

bool CBaseline::OpenDatabase()
{
    const std::string path = m_folder + kDatabaseName;
    if (!m_db.Open(path)) {
        // The message is put together before Unload closes the database that supplies its second
        // half.
        SetLastErrorText("The workspace database '" + path + "' cannot be opened: " + m_db.GetLastError());
        Unload();
        return false;
    }
    // The access settings and layer-2 tables belong to the layer-2 library,
    // which creates what is missing; existing tables stay as they are.
    if (!m_db.ExecuteScript(kSchema) || !DeviceSettingTables::Create(&m_db) || !CL2InfoAccess::CreateTables(&m_db) ||
        !CDeviceGroupManager::CreateTables(&m_db) || !CMplsCloudStore::CreateTables(&m_db) ||
        !CEndSystemStore::CreateTables(&m_db)) {
        SetLastErrorText("The workspace database '" + path + "' cannot be set up: " + m_db.GetLastError());
        Unload();
        return false;
    }
    // Each store keeps working on m_db through this pointer, so they are created only once the
    // tables exist.
    m_groups = std::make_unique<CDeviceGroupManager>(&m_db);
    m_clouds = std::make_unique<CMplsCloudStore>(&m_db);
    m_endSystems = std::make_unique<CEndSystemStore>(&m_db);
    if (!m_groups->Load() || !m_clouds->Load() || !m_endSystems->Load()) {
        SetLastErrorText("The workspace database '" + path + "' cannot be read: " + m_db.GetLastError());
        Unload();
        return false;
    }
    return true;
}

bool CBaseline::StoreDevices()
{
    // The device table mirrors the configuration files; rebuilt as one change.
    if (!m_db.BeginTrans()) {
        SetLastErrorText("The workspace database cannot be written: " + m_db.GetLastError());
        return false;
    }
    // Zero deleted rows is a success, as on the first opening, whereas each INSERT below has to
    // write a row.
    bool ok = m_db.Execute("DELETE FROM workspace_device") >= 0;
    const GlobalNetworkInfo* model = m_network->GetGNI();
    for (ConfDeviceInfo* d : model->getDevices(0, 0)) {
        if (!ok)
            break;
        // The name is the table's primary key: two devices of the same name make the second INSERT
        // fail, and the whole change rolls back.
        ok = m_db.Execute("INSERT INTO workspace_device (name, main_type, config_file) VALUES (?, ?, ?)",
                          {d->name, d->getMainType(), d->getConfigFileName()}) > 0;
    }
    if (!ok) {
        // Read before the rollback, so that the text belongs to the statement that failed.
        SetLastErrorText("The workspace database cannot be written: " + m_db.GetLastError());
        m_db.RollbackTrans();
        return false;
    }
    if (!m_db.CommitTrans()) {
        SetLastErrorText("The workspace database cannot be written: " + m_db.GetLastError());
        return false;
    }
    return true;
}

// With no network or no changed files there is nothing to do, and the answer is true with rebuilt
// false.
bool CBaseline::RefreshNetwork(bool& rebuilt)
{
    rebuilt = false;
    if (!m_network || !m_network->ConfigFilesChanged())
        return true;
    if (!m_network->RebuildIfChanged()) {
        SetLastErrorText("The configuration folder of the workspace cannot be read.");
        return false;
    }
    // Set before the table is written: if StoreDevices fails, the caller gets false although the
    // network in memory is already new, and must still look at rebuilt.
    rebuilt = true;
    return StoreDevices();
}

bool CBaseline::Save()
{
    if (!IsLoaded()) {
        SetLastErrorText("The workspace is not open.");
        return false;
    }
    const std::string stamp = platform::formatLocalTime(std::time(nullptr), "%Y-%m-%d %H:%M:%S");
    // Properties, every changed access setting and every changed switch
    // record (or one not in the tables yet) as one change: all or nothing.
    if (!m_db.BeginTrans()) {
        SetLastErrorText("The workspace cannot be saved: " + m_db.GetLastError());
        return false;
    }
    // From here on ok carries the first failure; later writes are skipped and the transaction ends
    // in the rollback below.
    bool ok = SetProperty("name", GetName()) && SetProperty("saved", stamp);
    const GlobalNetworkInfo* model = m_network->GetGNI();
    // What was written, to be marked for the next save when the whole rolls back.
    std::vector<DeviceSetting*> settings;
    std::vector<SwitchMarks> switches;
    for (ConfDeviceInfo* device : model->getAllDevices()) {
        if (!ok)
            break;
        DeviceSetting* setting = device->peekDeviceSetting();
        if (setting && (setting->isModified() || setting->getNeedSave())) {
            // The second argument tells saveToDB whether this setting was part of an earlier save
            // that rolled back.
            ok = setting->saveToDB(&m_db, m_rolledBack.count(setting) != 0, true);
            settings.push_back(setting);
        }
    }
    // The switches and the generic devices' layer-2 parts.
    for (SwitchInfo* sw : model->getSwitchRecords()) {
        // A record without a row id above 0 is not in the tables yet and is written even when
        // nothing in it changed.
        if (!ok || (sw->rowId > 0 && !SwitchChanged(*sw)))
            continue;
        // Taken before the write and kept even if that write fails, so a switch that was saved
        // halfway is restored as well.
        switches.emplace_back(sw);
        ok = CL2InfoAccess::Instance()->SaveSwitchInfo(sw, false, &m_db) != 0;
    }
    // A failed commit takes the same way as a failed write, since in both cases none of the
    // changes may count as saved.
    if (!ok || !m_db.CommitTrans()) {
        SetLastErrorText("The workspace cannot be saved: " + m_db.GetLastError());
        m_db.RollbackTrans();
        // Their change marks went with the writes that rolled back.
        m_rolledBack.insert(settings.begin(), settings.end());
        for (const SwitchMarks& marks : switches)
            marks.Restore();
        return false;
    }
    // Everything is committed, so no setting is owed to an earlier rollback any more.
    m_rolledBack.clear();
    SetModified(false);
    return true;
}

// Takes the workspace apart from its users inward: m_info loses the database, the child nodes,
// network and stores go, and the database closes last. Load calls this on a fresh object too, so
// each step has to work with nothing open.
void CBaseline::Unload()
{
    m_info.SetAdoDB(nullptr);
    while (GetChildCount() > 0)
        RemoveChild(GetChild(GetChildCount() - 1));
    m_network.reset();
    m_groups.reset();
    m_clouds.reset();
    m_endSystems.reset();
    // Holds plain pointers to settings reached through the network's devices, so it must not
    // outlive the network.
    m_rolledBack.clear();
    m_openNotice.clear();
    m_db.Close();
}

// The list is a copy in child order, but the nodes still belong to this document; the pointers end
// with the next RefreshMaps or Unload.
std::vector<CMapNode*> CBaseline::GetMaps() const
{
    std::vector<CMapNode*> maps;
    for (std::size_t i = 0; i < GetChildCount(); ++i)
        if (GetChild(i)->GetNodeType() == CMapNode::kNodeType)
            maps.push_back(static_cast<CMapNode*>(GetChild(i)));
    return maps;
}

// Accepts the file name with or without its extension, matched exactly. If two maps fit, the first
// in child order is returned; nullptr if none does.
CMapNode* CBaseline::FindMap(const std::string& name) const
{
    for (CMapNode* m : GetMaps()) {
        const fs::path file = fs::path(m->GetFullName()).filename();
        if (file.string() == name || file.stem().string() == name)
            return m;
    }
    return nullptr;
}

void CBaseline::RefreshMaps()
{
    // GetMaps returns its own list, so removing children does not disturb this loop. The old nodes
    // go even when the folder is missing, which leaves the workspace without maps.
    for (CMapNode* m : GetMaps())
        RemoveChild(m);
    std::error_code ec;
    const std::string folder = m_fileSystem.GetTopologyFolder();
    if (folder.empty() || !fs::is_directory(folder, ec))
        return;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == kMapExtension)
            files.push_back(it->path());
    // Directory order is unspecified; sorting keeps the maps in the same order from one refresh to
    // the next.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        auto node = std::make_unique<CMapNode>();
        // Each refresh gives new ids, so a node's id must not be kept as a lasting reference to
        // its map.
        node->SetGuid(docbase::NewNodeId());
        node->SetName(f.stem().string());
        node->SetFullName(f.string());
        AddChild(std::move(node));
    }
}

// An empty answer can mean a closed database, a failed query, a missing property or one stored
// empty; the caller cannot tell them apart.
std::string CBaseline::GetProperty(const std::string& name)
{
    if (!m_db.IsOpen())
        return std::string();
    auto rows = m_db.DoQuery("SELECT value FROM baseline_property WHERE name = ?", {name});
    if (!rows || rows->IsEOF())
        return std::string();
    return rows->GetFieldString("value");
}

// Inserts or overwrites in one statement, so no earlier look-up is needed. Within Save it belongs
// to the open transaction and rolls back with it.
bool CBaseline::SetProperty(const std::string& name, const std::string& value)
{
    if (!m_db.IsOpen())
        return false;
    return m_db.Execute("INSERT INTO baseline_property (name, value) VALUES (?, ?)"
                        " ON CONFLICT(name) DO UPDATE SET value = excluded.value",
                        {name, value}) > 0;
}

// Maps configuration files to the names given to their devices. BuildNetwork hands it over before
// rebuilding; a failed query gives an empty map, and so no overrides.
std::map<std::string, std::string> CBaseline::LoadDeviceNames()
{
    std::map<std::string, std::string> names;
    auto rows = m_db.DoQuery("SELECT config_file, value FROM device_property WHERE name = ?", {kDeviceNameProperty});
    for (; rows && !rows->IsEOF(); rows->MoveNext())
        names[rows->GetFieldString("config_file")] = rows->GetFieldString("value");
    return names;
}

std::string CBaseline::GetDeviceProperty(const std::string& configFile, const std::string& name)
{
    if (!m_db.IsOpen())
        return std::string();
    auto rows = m_db.DoQuery("SELECT value FROM device_property WHERE config_file = ? AND name = ?",
                             {configFile, name});
    if (!rows || rows->IsEOF())
        return std::string();
    return rows->GetFieldString("value");
}

// An empty file name is refused, since such a row would belong to no configuration file. A changed
// device name reaches the network when BuildNetwork reads the names again.
bool CBaseline::SetDeviceProperty(const std::string& configFile, const std::string& name, const std::string& value)
{
    if (!m_db.IsOpen() || configFile.empty())
        return false;
    return m_db.Execute("INSERT INTO device_property (config_file, name, value) VALUES (?, ?, ?)"
                        " ON CONFLICT(config_file, name) DO UPDATE SET value = excluded.value",
                        {configFile, name, value}) > 0;
}

// True also when the file had no properties, since deleting zero rows is no failure.
bool CBaseline::RemoveDeviceProperties(const std::string& configFile)
{
    return m_db.IsOpen() && m_db.Execute("DELETE FROM device_property WHERE config_file = ?", {configFile}) >= 0;
}
