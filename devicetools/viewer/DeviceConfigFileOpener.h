#pragma once
// Finds, shows, retrieves and compares one device's configuration files: the copy kept with a
// map, the workspace's own file, and the live configuration of a data set. Made on the stack for
// one request.
#include <string>

struct MapOpContext;

class DeviceConfigFileOpener {
public:
    DeviceConfigFileOpener(const char* name, int type, MapOpContext* context);

    // The map's copy when the context names a map view, else the workspace file; true when the
    // file exists. A map view whose copy path is set but names no file gives false.
    bool GetConfigFilePath(std::string& path) const;
    bool ShowConfigFile(int row, const char* findText) const;
    // The live file of the current data set (empty without one).
    std::string GetLiveConfigFilePath() const;
    bool LiveConfigExists() const;
    bool ShowLiveConfigFile() const;
    // Lets the user choose two data sets and compares the device's files of both.
    bool CompareDataSets(const char* dataSetHint) const;

    // The device's file of a data set; the workspace's configuration root folder (any letter case)
    // names the workspace itself. Empty when the workspace side does not know the device.
    std::string FileOfDataSet(const std::string& dataSet, bool& isWorkspace) const;

private:
    std::string m_name;
    int m_type;
    MapOpContext* m_context;
};
