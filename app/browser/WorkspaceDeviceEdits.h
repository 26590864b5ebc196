#pragma once
// Changes to the devices of the open workspace that the object browser and
// the property pane make: removing devices, renaming one, setting a stored
// property. Each publishes the device events (265) with their before phase
// and keeps the workspace's files in step: a removed device's configuration
// file is deleted, a name or property goes to the workspace database at once.
// Every operation answers false with a text for the user, changing nothing.
#include <string>
#include <vector>

namespace workspaceedits {

// Letters, digits, spaces, '.', '-' and '_' only.
bool IsValidDeviceName(const std::string& name);

bool RemoveDevices(const std::vector<std::string>& names, std::string& error);
bool RenameDevice(const std::string& oldName, const std::string& newName, std::string& error);

// A stored property of a device (empty when unset).
std::string GetDeviceProperty(const std::string& device, const std::string& property);
bool SetDeviceProperty(const std::string& device, const std::string& property, const std::string& value,
                       std::string& error);

} // namespace workspaceedits
