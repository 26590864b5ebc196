/*
 * Builds a workspace's network model beside the old one and swaps it in only once the folder has
 * been read, so a failed build leaves the network as it was. A build takes fixed steps:
 * configuration files, the user's names, end systems, LANs, and last the unsaved changes of the
 * old model. A text made from the files' names, sizes and times is stored with each successful
 * build and compared later to decide whether another is due. Name overrides and end systems are
 * only stored by their setters and show in the model after the next Rebuild().
 */
#include "outside/worksetstore/CNetworkBase.h"

#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CWorkspaceDevices.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// One line per configuration file: its name, size and modification time.
std::string ConfigState(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> lines;
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return std::string();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != WorkspaceModelBuilder::kConfigExtension)
            continue;
        std::error_code e2;
        const auto size = it->file_size(e2);
        const auto time = it->last_write_time(e2).time_since_epoch().count();
        lines.push_back(it->path().filename().string() + '\t' + std::to_string(size) + '\t'
                        + std::to_string(time));
    }
    // A directory is listed in no guaranteed order. Sorting makes the same files give the same
    // text, which the comparison in ConfigFilesChanged() relies on.
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& l : lines)
        out += l + '\n';
    return out;
}

void ApplyNames(GlobalNetworkInfo& model, const std::map<std::string, std::string>& names)
{
    if (names.empty())
        return;
    for (ConfDeviceInfo* d : model.getDevices(0, 0)) {
        const auto it = names.find(d->getConfigFileName());
        // A refused rename is passed over: the device then keeps the name it was built with, and
        // the build goes on.
        if (it != names.end() && it->second != d->name)
            model.renameDevice(d->name, it->second);
    }
}

// The store has checked the texts; one that is no address is left out.
void AddEndhost(GlobalNetworkInfo& model, const EndSystem& system)
{
    EndhostServer* host = model.addEndhost(system.name);
    if (!host)
        return;
    host->subType = system.subType;
    for (const EndSystemInterface& itf : system.interfaces)
        host->addIpAndMac(itf.name, itf.address, itf.mask, itf.mac);
    for (const EndSystemRoute& route : system.routes)
        host->addStaticRouting(route.destination, route.mask, route.gateway);
    host->setSnmpReadCommunity(system.snmpRo);
    host->setManageAddress(system.manageIp);
}

} // namespace

CNetworkBase::CNetworkBase()
    : m_model(std::make_unique<GlobalNetworkInfo>()), m_devices(std::make_unique<CWorkspaceDevices>())
{
    m_devices->SetModel(m_model.get());
}

CNetworkBase::~CNetworkBase() = default;

bool CNetworkBase::Rebuild(const std::string& configFolder)
{
    auto model = std::make_unique<GlobalNetworkInfo>();
    model->continueRevision(*m_model);
    WorkspaceBuildReport report;
    // Taken before the files are read: a file that changes during the build then differs from the
    // stored state, and the next check builds again.
    const std::string state = ConfigState(configFolder);
    std::error_code ec;
    if (std::filesystem::exists(configFolder, ec)) {
        if (!WorkspaceModelBuilder::ReadFolder(configFolder, *model, report))
            return false;
    }
    // The names come before the end systems, so an end system is matched against the names the
    // user gave and not those in the files.
    ApplyNames(*model, m_names);
    for (const EndSystem& system : m_endSystems)
        AddEndhost(*model, system);
    WorkspaceModelBuilder::BuildLans(*model);
    // The devices that stay keep what was changed in them and not saved yet
    // (their access settings, a switch's edits): the new build only brings
    // what the configuration says.
    model->takeOverFrom(*m_model);
    // The old model may be the installed one; the root swaps the installation.
    m_model = std::move(model);
    // The assignment above has freed the old model, to which the view still points, so the view
    // must be redirected before anything reads it.
    m_devices->SetModel(m_model.get());
    m_report = std::move(report);
    m_configFolder = configFolder;
    m_configState = state;
    return true;
}

bool CNetworkBase::ConfigFilesChanged() const
{
    // The folder is empty until a first build succeeds, and until then nothing counts as changed.
    // A folder that has since vanished gives an empty state, which differs if it held
    // configuration files.
    return !m_configFolder.empty() && ConfigState(m_configFolder) != m_configState;
}

bool CNetworkBase::RebuildIfChanged()
{
    if (!ConfigFilesChanged())
        return false;
    return Rebuild(m_configFolder);
}

void CNetworkBase::SetNameOverrides(std::map<std::string, std::string> byConfigFile)
{
    m_names = std::move(byConfigFile);
}

bool CNetworkBase::RenameDevice(const std::string& oldName, const std::string& newName)
{
    ConfDeviceInfo* device = m_model->getDevice(oldName, false);
    if (!device || !m_model->renameDevice(oldName, newName))
        return false;
    // Kept under the file name because that stays the same when the device is renamed. A device
    // without a configuration file is renamed in this model only.
    if (!device->getConfigFileName().empty())
        m_names[device->getConfigFileName()] = newName;
    return true;
}
