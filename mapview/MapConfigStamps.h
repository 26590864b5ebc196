#pragma once
// The texts the configuration-file dialogs of the device tools show: when a
// device's configuration file in the map and in the workspace last changed,
// and the name of a duplex value.
#include <string>

class CTopologyBaseView;

// "%Y-%m-%d %H:%M:%S" of the device's file in the view's map, local time;
// "Not in map" without a view, a map path or the file.
std::string GetMapConfigFileTime(const std::string& device, const CTopologyBaseView* view);
// The same for the device's file in the open workspace; "Not in workspace"
// without a workspace or the file.
std::string GetWorkspaceConfigFileTime(const std::string& device);
// "Auto" 0, "Half" 1, "Full" 2; any other value "Auto".
std::string DuplexModeName(int duplex);
