#pragma once
// The files of one data set (a named snapshot of live data) of a workspace.
// A data set is the folder Live/<name>/ of the workspace (QXFileSystem), and
// keeps per device, named after the device:
//   Config/<device>.cfg           configuration file
//   Interface/<device>.ini        interfaces
//   Performance/<device>.ini      [CPU] / [Memory] Average
//   Ping/<device>.txt             ping result
//   Traceroute/<device>.ini       [Traceroute] Count, HopN.ipAddr
//   RouteTable/<device>.rt        live routing table (netaddrlib's text form)
//   VirtualRouteTable/<device>.rt simulated routing table
// A device name that cannot be one file name (separators, "..") gives no path.
// Without a file system the current workspace's is used (looked up at each
// call); without a workspace every path is empty.
#include <string>

class QXFileSystem;

class QXDataSet {
public:
    QXDataSet() = default;
    explicit QXDataSet(const QXFileSystem* fileSystem) : m_fs(fileSystem) {}

    void SetDataSet(const std::string& name) { m_name = name; }
    const std::string& GetDataSet() const { return m_name; }
    // "<workspace>/Live/<name>/", or empty.
    std::string GetDataSetFolder(const std::string& dataSet) const;

    // The configuration file path of this data set, whether or not it exists.
    std::string GetLiveConfigFilePath2(const std::string& deviceName, int kind = 1) const;
    // The files of the named data set; empty when the file does not exist.
    std::string GetLiveInterfaceFilePath(const std::string& dataSet, const std::string& deviceName, int kind = 0) const;
    std::string GetPerformanceDataFilePath(const std::string& dataSet, const std::string& deviceName, int kind = 0) const;
    std::string GetPingDataFilePath(const std::string& dataSet, const std::string& deviceName, int kind = 0) const;
    std::string GetTracerouteDataFilePath(const std::string& dataSet, const std::string& deviceName, int kind = 0) const;
    // The routing tables of this data set; empty when missing (or with
    // mustExist false, the path anyway). The middle argument is kept for callers.
    std::string GetLiveRoutingTablePathByHost(const std::string& deviceName, const std::string& = "",
                                              bool mustExist = true) const;
    std::string GetVirtualRoutingTablePathByHost(const std::string& deviceName, const std::string& = "",
                                                 bool mustExist = true) const;

    // The whole file as text; empty when it cannot be read.
    static std::string GetFileContent(const std::string& path);
    // The same, telling an unreadable file (false) from an empty one.
    static bool ReadFileContent(const std::string& path, std::string& out);

private:
    std::string FilePath(const std::string& dataSet, const char* sub, const std::string& device, const char* ext,
                         bool mustExist) const;

    const QXFileSystem* m_fs = nullptr;
    std::string m_name;
};
