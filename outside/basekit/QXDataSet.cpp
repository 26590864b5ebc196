/*
 * Builds the path of a device's file from a data set name, a subfolder and an extension, and reads
 * such files as text. The public getters differ in subfolder, extension and existence check, and
 * go through FilePath, which takes the folder from GetDataSetFolder. Some use the name set by
 * SetDataSet, others the name passed in. An empty string is the failure signal for every path.
 */
#include "outside/basekit/QXDataSet.h"
#include "platform/core/FileText.h"

#include "outside/basekit/QXFileSystem.h"
#include "outside/basekit/SafePath.h"

#include <filesystem>
#include <fstream>
#include <sstream>

std::string QXDataSet::GetDataSetFolder(const std::string& dataSet) const
{
    const QXFileSystem* fs = m_fs ? m_fs : GetCurrBaselineFileSystem();
    // An empty name must stop here: GetLiveConfigFolder would answer it with the Live folder
    // itself.
    if (!fs || dataSet.empty())
        return std::string();
    return fs->GetLiveConfigFolder(dataSet);
}

std::string QXDataSet::FilePath(const std::string& dataSet, const char* sub, const std::string& device,
                                const char* ext, bool mustExist) const
{
    const std::string folder = GetDataSetFolder(dataSet);
    const std::string name = SafePath::MakeComponent(device);
    // A device name that MakeComponent changes is refused, not used in its changed form, which
    // could belong to another device.
    if (folder.empty() || name.empty() || name != device)
        return std::string();
    // The folder already ends in a slash: "/ws/Live/s1/" with "Config", "r1" and ".cfg" gives
    // "/ws/Live/s1/Config/r1.cfg".
    const std::string path = folder + sub + "/" + name + ext;
    std::error_code ec;
    // With ec, a failed check does not throw; it counts as a missing file.
    if (mustExist && !std::filesystem::exists(path, ec))
        return std::string();
    return path;
}

std::string QXDataSet::GetLiveConfigFilePath2(const std::string& deviceName, int) const
{
    return FilePath(m_name, "Config", deviceName, ".cfg", false);
}

std::string QXDataSet::GetLiveInterfaceFilePath(const std::string& ds, const std::string& dev, int) const
{
    return FilePath(ds, "Interface", dev, ".ini", true);
}

std::string QXDataSet::GetPerformanceDataFilePath(const std::string& ds, const std::string& dev, int) const
{
    return FilePath(ds, "Performance", dev, ".ini", true);
}

std::string QXDataSet::GetPingDataFilePath(const std::string& ds, const std::string& dev, int) const
{
    return FilePath(ds, "Ping", dev, ".txt", true);
}

std::string QXDataSet::GetTracerouteDataFilePath(const std::string& ds, const std::string& dev, int) const
{
    return FilePath(ds, "Traceroute", dev, ".ini", true);
}

std::string QXDataSet::GetLiveRoutingTablePathByHost(const std::string& dev, const std::string&, bool mustExist) const
{
    return FilePath(m_name, "RouteTable", dev, ".rt", mustExist);
}

std::string QXDataSet::GetVirtualRoutingTablePathByHost(const std::string& dev, const std::string&,
                                                        bool mustExist) const
{
    return FilePath(m_name, "VirtualRouteTable", dev, ".rt", mustExist);
}

bool QXDataSet::ReadFileContent(const std::string& path, std::string& out)
{
    return platform::ReadFileText(path, out);
}

std::string QXDataSet::GetFileContent(const std::string& path)
{
    std::string text;
    return ReadFileContent(path, text) ? text : std::string();
}
