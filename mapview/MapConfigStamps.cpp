/*
 * Turns the modification time of a device's configuration file into display text. The map and
 * workspace lookups each build a path their own way and then share one stat helper, with a fixed
 * phrase replacing the time when any step fails.
 */
#include "mapview/MapConfigStamps.h"

#include "devicetools/commands/WorkspaceConfigOps.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "outside/topoview/MapUtil.h"
#include "platform/core/LocalTime.h"

#include <sys/stat.h>

namespace {

// The stamp of an existing file; empty when there is none or its time cannot be told.
bool StampOf(const std::string& path, std::string& stamp)
{
    struct stat st {};
    // On failure the stamp is left as it was; callers go by the return value.
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return false;
    stamp = platform::formatLocalTime(st.st_mtime, "%Y-%m-%d %H:%M:%S");
    return true;
}

} // namespace

std::string GetMapConfigFileTime(const std::string& device, const CTopologyBaseView* view)
{
    if (!view)
        return "Not in map";
    const std::string path = MapUtil::GetMapConfigPathOfDevice(view->GetMapFilePath().GetFilePath(), device);
    std::string stamp;
    return StampOf(path, stamp) ? stamp : "Not in map";
}

std::string GetWorkspaceConfigFileTime(const std::string& device)
{
    const QXFileSystem* fs = GetCurrBaselineFileSystem();
    if (!fs)
        return "Not in workspace";
    // No separator is added between folder and file name, so the folder text has to end with one.
    // The host name is transformed first to give the file's base name.
    const std::string path = fs->GetConfigFileFolder() + WorkspaceConfigOps::TransformHostName(device) + ".config";
    std::string stamp;
    return StampOf(path, stamp) ? stamp : "Not in workspace";
}

std::string DuplexModeName(int duplex)
{
    static const std::pair<const char*, int> kRows[] = {{"Auto", 0}, {"Half", 1}, {"Full", 2}};
    for (const auto& [name, value] : kRows)
        if (value == duplex)
            return name;
    return "Auto";
}
