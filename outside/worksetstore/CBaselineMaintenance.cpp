/*
 * Removes devices, empties or deletes a workspace and exports its configuration files. The two
 * operations on a loaded workspace's contents share one pattern: files are renamed into an aside
 * folder, the database rows go in one transaction, and the aside folder is deleted only after that
 * succeeded; leaving the function earlier puts the files back. Then the stores must match the
 * database before the network is built again, because the build takes end systems from them.
 * Deleting a folder works on the disk alone, and exporting only reads the workspace.
 */
#include "outside/worksetstore/CBaselineMaintenance.h"

#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/SafePath.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/StoreTransaction.h"

#include <log4cpp/Category.hh>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Shared by the class that makes these folders and by DeleteWorkspaceFolder, which finds leftover
// ones by this prefix.
const std::string kAsidePrefix = ".removing-";

// Files moved aside into a folder of the workspace until the change they
// belong to is committed (then they go) or refused (then they return).
class FilesAside {
public:
    // A folder of its own for each change, so that what an interrupted
    // change left behind is never mixed with this one's files.
    explicit FilesAside(const std::string& workspace)
        : m_aside(fs::path(workspace) /
                  (kAsidePrefix + std::to_string(std::chrono::system_clock::now().time_since_epoch().count())))
    {
    }
    // Every return before Commit puts the files back through this destructor, so callers need no
    // clean-up of their own. After Commit the list is empty and nothing is renamed.
    ~FilesAside() { Restore(); }

    // A file that does not exist counts as moved, so callers may pass names without checking them
    // first.
    bool Move(const fs::path& file, std::string& error)
    {
        std::error_code ec;
        if (!fs::exists(file, ec))
            return true;
        fs::create_directories(m_aside, ec);
        // Numbered names (0, 1, 2 and so on) keep two files of the same name from different
        // folders apart. The result of creating the folder is not tested: if that failed, the
        // rename fails too and gives the reason.
        const fs::path to = m_aside / std::to_string(m_moved.size());
        fs::rename(file, to, ec);
        if (ec) {
            error = "'" + file.string() + "' cannot be removed: " + ec.message();
            return false;
        }
        // Noted only after the rename succeeded, so Restore handles just the files that really
        // moved.
        m_moved.emplace_back(file, to);
        return true;
    }
    void Restore()
    {
        std::error_code ec;
        for (auto it = m_moved.rbegin(); it != m_moved.rend(); ++it) {
            fs::rename(it->second, it->first, ec);
            if (ec)
                log4cpp::Category::getInstance("workspace")
                    .error("'%s' could not be put back from '%s'", it->first.c_str(), it->second.c_str());
        }
        // A file that could not go back stays in the aside folder; the remove below then fails on
        // the non-empty folder and leaves the file there.
        m_moved.clear();
        fs::remove(m_aside, ec);   // only when empty
    }
    void Commit()
    {
        std::error_code ec;
        // From here the files cannot return. If part of the folder resists deletion, its prefix
        // still lets DeleteWorkspaceFolder find it later.
        fs::remove_all(m_aside, ec);
        m_moved.clear();
    }

private:
    fs::path m_aside;
    std::vector<std::pair<fs::path, fs::path>> m_moved;
};

// The rows that belong to one device in the tables of the database.
bool DeleteDeviceRows(CAdoSqlEx& db, const std::string& name, const std::string& configFile)
{
    // Needs the caller's transaction, since a failure halfway leaves the earlier deletes done.
    // Only a negative result is a failure: zero rows is normal for a device without settings or
    // switch records.
    for (const char* sql : {"DELETE FROM devicesetting WHERE devicename = ?",
                            "DELETE FROM interfacesetting WHERE devicename = ?",
                            "DELETE FROM l2switchinfo WHERE devicename = ?",
                            "DELETE FROM l2switchport WHERE switchname = ?",
                            "DELETE FROM l2switchvlan WHERE switchname = ?", "DELETE FROM workspace_device WHERE name = ?"})
        if (db.Execute(sql, {name}) < 0)
            return false;
    // Properties are keyed by configuration file, not by device name; an end system passes an
    // empty file name and has none to delete.
    return configFile.empty() || db.Execute("DELETE FROM device_property WHERE config_file = ?", {configFile}) >= 0;
}

// The device-info files of a device.
std::vector<fs::path> DeviceFiles(CBaseline& baseline, const std::string& name, const std::string& configFile)
{
    // For the device "r1" with the file "r1.config" this gives r1.config in the configuration
    // folder, and r1.devInfo and r1.confDevInfo in the device-info folder. They need not exist,
    // and a name that cannot be joined inside its folder is left out.
    std::vector<fs::path> files;
    std::string path;
    if (!configFile.empty() && SafePath::JoinInside(baseline.GetFileSystem().GetConfigFileFolder(), configFile, path))
        files.emplace_back(path);
    for (const char* ext : {".devInfo", ".confDevInfo"})
        if (SafePath::JoinInside(baseline.GetFileSystem().GetDeviceInfoFolderName(), name + ext, path))
            files.emplace_back(path);
    return files;
}

} // namespace

bool CBaselineMaintenance::RemoveDevices(CBaseline& baseline, const std::vector<std::string>& names,
                                         std::vector<std::string>& unknown, std::string& error)
{
    CAdoSqlEx* db = baseline.GetAdoDB();
    if (!db || !baseline.GetNetwork()) {
        error = "The workspace is not open.";
        return false;
    }
    const GlobalNetworkInfo* model = baseline.GetNetwork()->GetGNI();
    CEndSystemStore& endSystems = *baseline.GetEndSystems();
    struct Gone {
        std::string name, configFile;
        bool endSystem;
    };
    std::vector<Gone> gone;
    for (const std::string& name : names) {
        // A name given twice is taken once: {"r1", "r1"} makes one entry, so its end system is not
        // deleted a second time.
        if (std::any_of(gone.begin(), gone.end(), [&](const Gone& g) { return g.name == name; }))
            continue;
        ConfDeviceInfo* device = model ? model->getDevice(name, false) : nullptr;
        const bool endSystem = endSystems.Find(name) != nullptr;
        // A device counts as configured only when it has a configuration file. If an end system
        // bears the same name, the one entry removes both; a name that is neither goes to unknown.
        if (device && !device->getConfigFileName().empty())
            gone.push_back({name, device->getConfigFileName(), endSystem});
        else if (endSystem)
            gone.push_back({name, std::string(), true});
        else
            unknown.push_back(name);
    }
    if (gone.empty()) {
        error = "None of the devices is in the workspace.";
        return false;
    }
    FilesAside aside(baseline.GetFolder());
    for (const Gone& g : gone)
        for (const fs::path& file : DeviceFiles(baseline, g.name, g.configFile))
            if (!aside.Move(file, error))
                return false;
    std::vector<std::string> goneNames;
    for (const Gone& g : gone)
        goneNames.push_back(g.name);
    const bool ok = worksetstore::RunInTransaction(
        db,
        [&] {
            // Any false in here fails the whole change. The two RemoveDevices calls answer how
            // much they changed, so 0 (no group or cloud held the devices) is a success and only a
            // negative number fails.
            for (const Gone& g : gone) {
                std::string why;
                if (!DeleteDeviceRows(*db, g.name, g.configFile) || (g.endSystem && !endSystems.Delete(g.name, why)))
                    return false;
            }
            return baseline.GetDeviceGroups()->RemoveDevices(goneNames) >= 0 &&
                   baseline.GetMplsClouds()->RemoveDevices(goneNames) >= 0;
        },
        error);
    if (!ok) {
        // The stores may have taken changes the database then dropped.
        endSystems.Load();
        // Loading gives every group a new GUID, so group pointers and ids taken before this point
        // no longer hold.
        baseline.GetDeviceGroups()->Load();
        baseline.GetMplsClouds()->Load();
        return false;
    }
    aside.Commit();
    if (!baseline.RebuildNetwork()) {
        error = baseline.GetLastErrorText();
        return false;
    }
    return true;
}

bool CBaselineMaintenance::Reset(CBaseline& baseline, std::string& error)
{
    CAdoSqlEx* db = baseline.GetAdoDB();
    if (!db) {
        error = "The workspace is not open.";
        return false;
    }
    FilesAside aside(baseline.GetFolder());
    std::error_code ec;
    for (const std::string& folder :
         {baseline.GetFileSystem().GetConfigFileFolder(), baseline.GetFileSystem().GetDeviceInfoFolderName()}) {
        // The entries are collected first, because moving them out while the iterator runs would
        // change the folder under it. Subfolders are moved whole.
        std::vector<fs::path> files;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            files.push_back(it->path());
        for (const fs::path& f : files)
            if (!aside.Move(f, error))
                return false;
    }
    // GetGroups returns a list of its own, so the loop below can delete groups while it walks over
    // them.
    CDeviceGroupManager& groups = *baseline.GetDeviceGroups();
    const bool ok = worksetstore::RunInTransaction(
        db,
        [&] {
            for (const char* table : {"devicesetting", "interfacesetting", "l2switchinfo", "l2switchport",
                                      "l2switchvlan", "workspace_device", "device_property", "mpls_cloud_device",
                                      "mpls_cloud", "end_system_interface", "end_system_route", "end_system"})
                if (db->Execute(std::string("DELETE FROM ") + table) < 0)
                    return false;
            // Groups one by one, so that each one's deletion is told.
            for (netmodel::DeviceList* g : groups.GetGroups())
                if (!groups.DeleteImmediately(g->GetGuid()))
                    return false;
            return true;
        },
        error);
    if (!ok) {
        // Only the groups were changed in memory. Clouds and end systems were deleted by SQL
        // alone, so their stores still hold what they held before the refused transaction.
        groups.Load();
        return false;
    }
    aside.Commit();
    // These two stores did not see their rows go, so they are read again. This must come before
    // the rebuild, or the deleted end systems would join the new network as hosts.
    baseline.GetMplsClouds()->Load();
    baseline.GetEndSystems()->Load();
    if (!baseline.RebuildNetwork()) {
        error = baseline.GetLastErrorText();
        return false;
    }
    return true;
}

bool CBaselineMaintenance::DeleteWorkspaceFolder(const std::string& folder, std::vector<std::string>& kept,
                                                 std::string& error)
{
    // This test comes before any deletion: names such as "Config" or "Documents" are common, and
    // in a folder that is no workspace they belong to something else.
    if (!CBaseline::IsWorkspaceFolder(folder)) {
        error = "'" + folder + "' is not a workspace folder.";
        return false;
    }
    std::error_code ec;
    const fs::path root(folder);
    // Only what the program keeps in a workspace: a file of the user's that
    // lies beside it stays.
    std::vector<std::string> names{"Config",         "DeviceInfo",         "Topology",
                                   "LiveAccessLog",  "Live",               "Documents",
                                   "Config_Delta",   CBaseline::kDatabaseName, "workspace.db-journal",
                                   "workspace.db-wal", "workspace.db-shm"};
    // Aside folders left by an interrupted change belong to the program as well, so they are added
    // to the names to delete.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind(kAsidePrefix, 0) == 0)
            names.push_back(it->path().filename().string());
    for (const std::string& name : names) {
        // A name that is not there is no error for remove_all, so a workspace without, say, "Live"
        // passes.
        fs::remove_all(root / name, ec);
        if (ec) {
            error = "'" + (root / name).string() + "' cannot be deleted: " + ec.message();
            return false;
        }
    }
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        kept.push_back(it->path().filename().string());
    // Directory iteration has no fixed order; sorting gives the caller a stable list.
    std::sort(kept.begin(), kept.end());
    if (kept.empty())
        fs::remove(root, ec);
    return true;
}

bool CBaselineMaintenance::ExportConfigFiles(CBaseline& baseline, const std::string& target, bool replace,
                                             std::vector<std::string>& written, std::vector<std::string>& existing,
                                             std::string& error)
{
    if (!baseline.GetNetwork()) {
        error = "The workspace is not open.";
        return false;
    }
    std::error_code ec;
    const std::string config = baseline.GetFileSystem().GetConfigFileFolder();
    // Compares the folders themselves, not their spelling, so a link or a path with ".." to the
    // configuration folder is caught too. Without this, files would be copied onto themselves.
    if (fs::exists(target, ec) && fs::equivalent(target, config, ec)) {
        error = "The network cannot be exported into the workspace's own configuration folder.";
        return false;
    }
    std::vector<std::string> files;
    // Devices without a configuration file, such as end systems, have nothing to copy and are left
    // out.
    for (ConfDeviceInfo* d : baseline.GetNetwork()->GetGNI()->getDevices(0, 0))
        if (!d->getConfigFileName().empty())
            files.push_back(d->getConfigFileName());
    if (files.empty()) {
        error = "The workspace has no device configurations to export.";
        return false;
    }
    fs::create_directories(target, ec);
    // Tests the outcome, because create_directories also answers false when the folder was there
    // already.
    if (!fs::is_directory(target, ec)) {
        error = "The folder '" + target + "' cannot be created.";
        return false;
    }
    // All targets are checked before the first copy, so a refusal writes nothing. With r1.config
    // and r2.config to export and r1.config already in target, existing becomes {"r1.config"};
    // without replace the call ends there, and with replace both are written and existing names
    // what was overwritten.
    std::vector<std::pair<std::string, std::string>> copies;
    for (const std::string& f : files) {
        std::string from, to;
        if (!SafePath::JoinInside(config, f, from) || !SafePath::JoinInside(target, f, to)) {
            error = "The file name '" + f + "' cannot be used.";
            return false;
        }
        if (fs::exists(to, ec))
            existing.push_back(f);
        copies.emplace_back(from, to);
    }
    // The error stays empty on purpose: it tells the caller to ask about replacing instead of
    // reporting a failure.
    if (!existing.empty() && !replace)
        return false;
    for (const auto& [from, to] : copies) {
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "'" + to + "' cannot be written: " + ec.message();
            return false;
        }
        written.push_back(fs::path(to).filename().string());
    }
    return true;
}
