#pragma once
// The network of one workspace: the network model built from its
// configuration files (netfacts), whose records are the layer-2 library's
// device records, a view of those records (GetDevices), and what went wrong
// while building them. Owned by its baseline (CBaseline); the model lives
// until the next build replaces it, the view as long as the network.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "outside/netfacts/WorkspaceModelBuilder.h"
#include "outside/worksetstore/CEndSystemStore.h"

class GlobalNetworkInfo;
class CWorkspaceDevices;

class CNetworkBase {
public:
    CNetworkBase();
    ~CNetworkBase();
    CNetworkBase(const CNetworkBase&) = delete;
    CNetworkBase& operator=(const CNetworkBase&) = delete;

    // Builds the model from the configuration folder (replacing what was
    // built). False when the folder cannot be read; a missing folder builds
    // an empty network.
    bool Rebuild(const std::string& configFolder);
    // Builds again from the same folder when a configuration file was added,
    // removed or changed since the last build; true when it did. The new
    // model continues the old one's revision.
    bool RebuildIfChanged();
    // The configuration files as the last build saw them.
    bool ConfigFilesChanged() const;

    // Names that the user gave devices, by configuration file name: every
    // build renames the device of that file (when the name is free).
    void SetNameOverrides(std::map<std::string, std::string> byConfigFile);
    const std::map<std::string, std::string>& GetNameOverrides() const { return m_names; }
    // End systems that every build adds to the model as end hosts, after the
    // configured devices and before the LANs, with their interfaces, static
    // routes, community and management address; one whose name a configured
    // device has is left out (GetBuildReport().unread does not name it).
    void SetEndSystems(std::vector<EndSystem> hosts) { m_endSystems = std::move(hosts); }
    // Renames a device in the model and its record, and keeps the name for
    // later builds. False (nothing changed) when the model refuses.
    bool RenameDevice(const std::string& oldName, const std::string& newName);

    GlobalNetworkInfo* GetGNI() const { return m_model.get(); }
    CWorkspaceDevices& GetDevices() const { return *m_devices; }
    const WorkspaceBuildReport& GetBuildReport() const { return m_report; }

private:
    std::unique_ptr<GlobalNetworkInfo> m_model;
    std::unique_ptr<CWorkspaceDevices> m_devices;
    WorkspaceBuildReport m_report;
    std::string m_configFolder;
    std::string m_configState;   // names, sizes and times of the files
    std::map<std::string, std::string> m_names;
    std::vector<EndSystem> m_endSystems;
};
