/*
 * Finds a workspace device's type, configuration file and access setting, and changes the
 * configuration files behind them. Lookups start from the current baseline or network of QXRoot
 * and give null, 0 or an empty string when none is open. Operations that replace, add or delete
 * configuration files change the disk first and then call Rebuild, which reads the configuration
 * folder again and reinstalls the current workspace. Their callers get a reason through the error
 * string, as no messages are shown here.
 */
#include "devicetools/commands/WorkspaceConfigOps.h"

#include "outside/basekit/QXFileSystem.h"
#include "outside/basekit/SafePath.h"
#include "outside/confparse/ConfigParser.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "outside/netaddrlib/IpAddress.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "outside/worksetstore/CWorkspaceDevices.h"
#include "platform/core/FileText.h"
#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/DeviceSetting.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// The pointer is returned by reference, so that SetInstance can write the same static that
// Instance reads.
WorkspaceConfigOps*& Installed()
{
    static WorkspaceConfigOps* ops = nullptr;
    return ops;
}

// The text goes to a ".part" file beside the target, which then takes over the target's name. The
// target itself is therefore never open with half of the new text in it.
bool WriteWhole(const std::string& path, const std::string& content)
{
    const std::string temp = path + ".part";
    {
        // The inner block closes the stream before the rename, since Windows does not rename a
        // file that is still open this way.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!(out << content) || !out.flush())
            return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec)
        fs::remove(temp, ec);
    return !ec;
}
} // namespace

// An installed object takes precedence; passing null to SetInstance brings the built-in one back.
// Installed objects are not deleted here, so their owner must keep them alive while they are in
// use.
WorkspaceConfigOps* WorkspaceConfigOps::Instance()
{
    static WorkspaceConfigOps own;
    return Installed() ? Installed() : &own;
}

void WorkspaceConfigOps::SetInstance(WorkspaceConfigOps* ops)
{
    Installed() = ops;
}

CBaseline* WorkspaceConfigOps::GetBaseline()
{
    return QXRoot::Instance()->GetCurrentBaseline();
}

CNetworkBase* WorkspaceConfigOps::GetNetwork()
{
    return QXRoot::Instance()->GetCurrentNetwork();
}

QXFileSystem* WorkspaceConfigOps::GetFileSystem()
{
    CBaseline* baseline = GetBaseline();
    return baseline ? &baseline->GetFileSystem() : nullptr;
}

// The parsed model is asked first, but only a main type above 0 counts. Otherwise the workspace's
// device list decides, and its negative answer becomes 0, the value callers treat as unknown.
int WorkspaceConfigOps::GetDeviceType(const std::string& name)
{
    CNetworkBase* network = GetNetwork();
    if (!network || name.empty())
        return 0;
    if (network->GetGNI())
        if (ConfDeviceInfo* device = network->GetGNI()->getDevice(name, false))
            if (device->getMainType() > 0)
                return device->getMainType();
    const int main = network->GetDevices().GetMainType(name);
    return main < 0 ? 0 : main;
}

bool WorkspaceConfigOps::IsKnownDevice(const std::string& name)
{
    CNetworkBase* network = GetNetwork();
    return network && !name.empty() && network->GetDevices().Find(name) != nullptr;
}

// As with the type, the model comes before the device list, and an empty name in the model falls
// through to the list.
std::string WorkspaceConfigOps::GetConfigFileName(const std::string& name)
{
    CNetworkBase* network = GetNetwork();
    if (!network || name.empty())
        return {};
    if (network->GetGNI())
        if (ConfDeviceInfo* device = network->GetGNI()->getDevice(name, false))
            if (!device->getConfigFileName().empty())
                return device->getConfigFileName();
    ConfDeviceInfo* record = network->GetDevices().Find(name);
    return record ? record->getConfigFileName() : std::string();
}

// Empty without a workspace, for an unknown device or for one without a file name. The replace and
// delete operations rely on this to refuse such devices before touching the disk.
std::string WorkspaceConfigOps::GetWorkspaceConfigPath(const std::string& name)
{
    QXFileSystem* fileSystem = GetFileSystem();
    const std::string file = GetConfigFileName(name);
    return fileSystem && !file.empty() ? fileSystem->GetConfigFilePath(file, GetDeviceType(name), false)
                                       : std::string();
}

DeviceSetting* WorkspaceConfigOps::GetDeviceSetting(const std::string& name)
{
    CNetworkBase* network = GetNetwork();
    ConfDeviceInfo* record = network ? network->GetDevices().Find(name) : nullptr;
    return record ? record->getDeviceSetting(GetFileSystem()) : nullptr;
}

std::string WorkspaceConfigOps::FindDeviceByAddress(const std::string& address)
{
    CNetworkBase* network = GetNetwork();
    if (!network || !IpAddress::isValidIpAddress(address))
        return {};
    const IpAddress wanted(address);
    CWorkspaceDevices& devices = network->GetDevices();
    // Management addresses are compared first and win over the interface model asked below. Both
    // sides are compared in the text form of IpAddress, not as the caller wrote them.
    for (std::size_t i = 0; i < devices.GetCount(); ++i) {
        ConfDeviceInfo* record = devices.GetAt(i);
        DeviceSetting* setting = record ? record->getDeviceSetting(GetFileSystem()) : nullptr;
        if (setting && setting->getManageIpAddr().textForm() == wanted.textForm())
            return record->name;
    }
    if (GlobalNetworkInfo* model = network->GetGNI())
        if (const ConfDeviceInfo* device = model->getDeviceByAddress(address))
            return device->name;
    return {};
}

// A file that cannot be read, one that cannot be parsed and one without a host name all give an
// empty string; callers cannot tell them apart.
std::string WorkspaceConfigOps::ParseHostName(const std::string& path)
{
    std::string text;
    std::string error;
    return ConfigParser::ReadFile(path, text, error) ? ParseHostNameFromText(text) : std::string();
}

std::string WorkspaceConfigOps::ParseHostNameFromText(const std::string& text)
{
    ParsedConfig parsed;
    std::string error;
    return ConfigParser::Parse(text, parsed, error) ? parsed.hostname : std::string();
}

// Turns a host name into a single file name component. AddDeviceFile names its files with it, so
// code that looks for files by host name has to use the same transformation.
std::string WorkspaceConfigOps::TransformHostName(const std::string& name)
{
    return SafePath::MakeComponent(name);
}

bool WorkspaceConfigOps::Rebuild(std::string& error)
{
    QXFileSystem* fileSystem = GetFileSystem();
    CNetworkBase* network = GetNetwork();
    if (!fileSystem || !network) {
        error = "No workspace is open.";
        return false;
    }
    // The model is rebuilt before the workspace is reinstalled, so views are never sent to a model
    // that failed to build.
    if (!network->Rebuild(fileSystem->GetConfigFileFolder())) {
        error = "The workspace's configuration folder could not be read.";
        return false;
    }
    // Every view of the old model goes over to the new one.
    QXRoot::Instance()->GetWorkspaceRoot().ReinstallCurrent();
    return true;
}

bool WorkspaceConfigOps::ReplaceDeviceConfigFile(const std::string& name, int, const std::string& path,
                                                 std::string& error)
{
    const std::string target = GetWorkspaceConfigPath(name);
    if (target.empty()) {
        error = "The device " + name + " is not in the workspace.";
        return false;
    }
    std::error_code ec;
    // Choosing the workspace's own file leaves nothing to copy, so this succeeds without a write
    // or a rebuild.
    if (fs::equivalent(path, target, ec))
        return true;
    std::string content;
    // The new content is read completely before the target is touched, so an unreadable source
    // leaves the old file in place.
    if (!ConfigParser::ReadFile(path, content, error))
        return false;
    if (!WriteWhole(target, content)) {
        error = "The configuration file " + target + " could not be written.";
        return false;
    }
    return Rebuild(error);
}

int WorkspaceConfigOps::ReplaceDeviceConfigText(const std::string& path, const std::string& content,
                                                std::string& newPath, std::string& error)
{
    // The path is handed back unchanged and is set even when the write or the rebuild fails. The
    // result is 0 for success and -1 for failure.
    newPath = path;
    if (!WriteWhole(path, content)) {
        error = "The configuration file " + path + " could not be written.";
        return -1;
    }
    return Rebuild(error) ? 0 : -1;
}

// Stops at the first file that cannot be removed. With A, B, C and a failure at B, A's file is
// gone and C's is untouched. A name listed twice fails the second time, because removing a missing
// file returns false.
bool WorkspaceConfigOps::DeleteDevices(const std::vector<std::string>& names, std::string& error)
{
    for (const std::string& name : names) {
        const std::string path = GetWorkspaceConfigPath(name);
        std::error_code ec;
        if (path.empty() || !fs::remove(path, ec)) {
            error = "The configuration file of " + name + " could not be removed.";
            // The rebuild is needed here too, so that the model drops the devices already deleted.
            // If it fails as well, its message replaces the one above.
            Rebuild(error);
            return false;
        }
    }
    return Rebuild(error);
}

bool WorkspaceConfigOps::SetDeviceType(const std::string& name, int type, std::string& error)
{
    DeviceSetting* setting = GetDeviceSetting(name);
    if (!setting) {
        error = "The device " + name + " has no access setting.";
        return false;
    }
    // The type is stored in the device's access setting, not in its configuration file, so no
    // rebuild follows.
    setting->setType(type);
    if (!setting->save(nullptr, false)) {
        error = "The access setting of " + name + " could not be saved.";
        return false;
    }
    return true;
}

bool WorkspaceConfigOps::AddDeviceFile(const std::string& path, int, std::string& error)
{
    QXFileSystem* fileSystem = GetFileSystem();
    const std::string host = ParseHostName(path);
    if (!fileSystem || host.empty()) {
        error = fileSystem ? "The hostname is not configured." : "No workspace is open.";
        return false;
    }
    // The target is named after the host name in the file, whatever the source file is called.
    const std::string target = fileSystem->GetConfigFilePath(TransformHostName(host) + ".config");
    std::error_code ec;
    if (target.empty() || fs::exists(target, ec)) {
        error = "The configuration file '" + host + ".config' is existing!";
        return false;
    }
    // Without an overwrite option the copy fails if the target has appeared since the check, so an
    // existing file is kept.
    if (!fs::copy_file(path, target, ec)) {
        error = "The configuration file could not be copied into the workspace.";
        return false;
    }
    // The new device becomes part of the model only through this rebuild. If it fails, the copied
    // file stays in the folder.
    return Rebuild(error);
}
