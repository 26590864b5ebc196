/*
 * Collects the devices drawn on a map with the paths of their map copy and workspace file, and
 * supplies the file helpers for the dialogs. Devices() only builds paths; whether a file is there
 * is left to Exists() and FileTime(). An empty path is a valid value throughout and means that
 * there is no file.
 */
#include "devicetools/dialogs/MapConfigFiles.h"

#include "devicetools/commands/WorkspaceConfigOps.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CNetMap.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "outside/topoview/MapUtil.h"

#include <QDateTime>
#include <QFileInfo>

#include <filesystem>

namespace fs = std::filesystem;

std::vector<MapDeviceFiles> MapConfigFiles::Devices(CTopologyBaseView* view)
{
    std::vector<MapDeviceFiles> devices;
    graphics::CNetMap* map = view ? view->GetNetMap() : nullptr;
    if (!map)
        return devices;
    const std::string mapFile = view->GetMapFilePath().GetFilePath();
    QXFileSystem* fileSystem = WorkspaceConfigOps::GetFileSystem();
    for (std::size_t i = 0; i < map->GetCompCount(); ++i) {
        auto* device = dynamic_cast<graphics::CCompDevice*>(map->GetComp(i));
        // The workspace key names the device; a device drawn without one goes by its name.
        const std::string name = device && !device->GetDevNmgrID().empty() ? device->GetDevNmgrID()
                                 : device                                 ? device->GetName()
                                                                          : std::string();
        // Also skips components that are not devices: the cast gives null and so an empty name.
        // Past this point device is not null.
        if (name.empty())
            continue;
        MapDeviceFiles d;
        d.name = name;
        // A positive type from the workspace wins; otherwise the type of the drawn device is used.
        const int known = view->GetWorkspaceDeviceType(d.name);
        d.type = known > 0 ? known : device->GetType();
        d.mapCopy = MapUtil::GetMapConfigPathOfDevice(mapFile, d.name);
        // Without a baseline workspaceFile stays empty.
        if (fileSystem && fileSystem->HasBaseline())
            d.workspaceFile = fileSystem->GetConfigFileFolder() + WorkspaceConfigOps::TransformHostName(d.name) + ".config";
        devices.push_back(std::move(d));
    }
    return devices;
}

bool MapConfigFiles::Exists(const std::string& path)
{
    // The error_code form does not throw for a path that cannot be examined; the file then counts
    // as missing.
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::string MapConfigFiles::FileTime(const std::string& path, const char* missing)
{
    if (!Exists(path))
        return missing;
    return QFileInfo(QString::fromStdString(path)).lastModified().toString("yyyy-MM-dd HH:mm:ss").toStdString();
}

bool MapConfigFiles::CopyOver(const std::string& source, const std::string& target)
{
    std::error_code ec;
    // The copy is first written beside the target, "x.config" as "x.config.part", so the old file
    // stays whole until the new one is complete.
    const std::string temp = target + ".part";
    // An error here is not tested, because copy_file() then fails as well and reports it.
    fs::create_directories(fs::path(target).parent_path(), ec);
    if (!fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec)) {
        fs::remove(temp, ec);
        return false;
    }
    // Replaces an existing target in one step. If it fails, the temporary file is removed and the
    // old target remains.
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}
