/*
 * Checks and carries out device edits on the open workspace: removal, renaming, and reading or
 * writing one stored property. The editing functions start with OpenBaseline and report failure
 * through Refuse, which fills the caller's error text, logs it and yields false. Devices are
 * looked up by name in the network model, while their properties are stored under the
 * configuration file name. A rename touches both places, so its steps run in a fixed order between
 * a before and an after event.
 */
#include "app/browser/WorkspaceDeviceEdits.h"

#include "app/browser/DeviceEvents.h"
#include "app/browser/DeviceKinds.h"
#include "outside/basekit/EventDispatcher.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/docbase/CHostName.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CWorkspaceRoot.h"

#include <log4cpp/Category.hh>

#include <regex>

namespace workspaceedits {

namespace {

using deviceevents::kRenamed;
constexpr int kDeviceEvent = deviceevents::kDevices;

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("gui");
}

bool Refuse(std::string& error, const std::string& text)
{
    // The text goes to the log as an argument, not as the format, because it may contain a device
    // name with a percent sign.
    error = text;
    Log().warn("Device change refused: %s", text.c_str());
    return false;
}

// On null the error is already set and logged, so callers just return false. A baseline without a
// network counts as no workspace, which lets callers use GetNetwork() unchecked.
CBaseline* OpenBaseline(std::string& error)
{
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    if (!baseline || !baseline->GetNetwork())
        Refuse(error, "No workspace is open.");
    return baseline && baseline->GetNetwork() ? baseline : nullptr;
}

} // namespace

bool IsValidDeviceName(const std::string& name)
{
    // Built once, on first use. The plus sign refuses the empty name; "core-sw_1.lab" passes and
    // "core/1" does not.
    static const std::regex pattern("^[0-9a-zA-Z \\.\\-_]+$");
    return std::regex_match(name, pattern);
}

bool RemoveDevices(const std::vector<std::string>& names, std::string& error)
{
    CBaseline* baseline = OpenBaseline(error);
    if (!baseline)
        return false;
    GlobalNetworkInfo* model = baseline->GetNetwork()->GetGNI();
    // All names are checked before anything is removed, so one unknown name refuses the whole
    // request and leaves the workspace as it was.
    for (const std::string& name : names)
        if (!model->getDevice(name, false))
            return Refuse(error, "The device '" + name + "' does not exist in the workspace.");
    // The workspace removes files, settings, layer-2 rows, properties and
    // group places in one go, and publishes the device events.
    CWorkspaceRoot& root = QXRoot::Instance()->GetWorkspaceRoot();
    std::vector<std::string> unknown;
    if (!root.RemoveDevices(names, unknown))
        return Refuse(error, "The devices cannot be removed: " + root.GetLastError());
    Log().info("Removed %zu device(s) from the workspace", names.size());
    return true;
}

bool RenameDevice(const std::string& oldName, const std::string& newName, std::string& error)
{
    CBaseline* baseline = OpenBaseline(error);
    if (!baseline)
        return false;
    CNetworkBase* network = baseline->GetNetwork();
    ConfDeviceInfo* device = network->GetGNI()->getDevice(oldName, false);
    if (!device)
        return Refuse(error, "The device '" + oldName + "' does not exist in the workspace.");
    // Comes before the name checks: keeping the same name succeeds even if it breaks the pattern,
    // and it is not reported as a duplicate of itself. No event is sent and nothing is written.
    if (newName == oldName)
        return true;
    if (!IsValidDeviceName(newName))
        return Refuse(error, "The device name may hold only letters, digits, spaces, '.', '-' and '_'.");
    if (network->GetGNI()->getDevice(newName, false))
        return Refuse(error, "A device named '" + newName + "' already exists in the workspace.");
    // The configuration file name is the key the new name is stored under, so without one the
    // rename could not be recorded.
    if (device->getConfigFileName().empty())
        return Refuse(error, "The device '" + oldName + "' has no configuration file to keep its name with.");
    // Holds the old name for both events, since after the rename the model no longer supplies it.
    // A handler that declines in DoBefore stops the rename before anything is written.
    docbase::CHostName old(oldName, devicekinds::SubTypeOf(*device));
    if (!EventDispatcher::Instance()->DoBefore(kDeviceEvent, kRenamed, &old, device))
        return Refuse(error, "The device cannot be renamed now.");
    // Stored first: a name the database did not take is not given.
    if (!baseline->SetDeviceProperty(device->getConfigFileName(), CBaseline::kDeviceNameProperty, newName))
        return Refuse(error, "The workspace database cannot be written.");
    // If the model refuses the name, the stored property is set back to the old one, so that
    // database and model do not disagree.
    if (!network->RenameDevice(oldName, newName)) {
        baseline->SetDeviceProperty(device->getConfigFileName(), CBaseline::kDeviceNameProperty, oldName);
        return Refuse(error, "The device cannot be renamed.");
    }
    baseline->SetModified(true);
    // Every view of the model (path search, comparers, object store) takes the new name.
    QXRoot::Instance()->GetWorkspaceRoot().ReinstallCurrent();
    Log().info("Renamed device '%s' to '%s'", oldName.c_str(), newName.c_str());
    EventDispatcher::Instance()->DoAfter(kDeviceEvent, kRenamed, &old, device);
    return true;
}

// A missing workspace, network or device gives an empty string, with no error text and no log
// entry.
std::string GetDeviceProperty(const std::string& deviceName, const std::string& property)
{
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    CNetworkBase* network = baseline ? baseline->GetNetwork() : nullptr;
    ConfDeviceInfo* device = network ? network->GetGNI()->getDevice(deviceName, false) : nullptr;
    return device ? baseline->GetDeviceProperty(device->getConfigFileName(), property) : std::string();
}

bool SetDeviceProperty(const std::string& deviceName, const std::string& property, const std::string& value,
                       std::string& error)
{
    CBaseline* baseline = OpenBaseline(error);
    if (!baseline)
        return false;
    ConfDeviceInfo* device = baseline->GetNetwork()->GetGNI()->getDevice(deviceName, false);
    if (!device)
        return Refuse(error, "The device '" + deviceName + "' does not exist in the workspace.");
    // Refuses a line break anywhere in the value, even at its end; an empty value passes.
    if (value.find_first_of("\r\n") != std::string::npos)
        return Refuse(error, "The value must be one line.");
    if (!baseline->SetDeviceProperty(device->getConfigFileName(), property, value))
        return Refuse(error, "The workspace database cannot be written.");
    baseline->SetModified(true);
    return true;
}

} // namespace workspaceedits
