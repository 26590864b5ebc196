// The device commands that work on configuration files.
#include "devicetools/commands/CContextHelper.h"

#include "devicetools/commands/LearnedDeviceAccess.h"
#include "devicetools/commands/WorkspaceConfigOps.h"
#include "devicetools/viewer/DeviceConfigFileOpener.h"
#include "netlattice/Netlattice.h"
#include "outside/basekit/QXDataSet.h"
#include "outside/devicebridge/GuiBaselineCenter.h"
#include "outside/devicebridge/GuiCenter.h"
#include "outside/devicebridge/GuiDeviceCenter.h"
#include "outside/devicebridge/GuiLiveAccessCenter.h"
#include "outside/worksetstore/CBaseline.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"
#include "switchfacts/DeviceSetting.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A null pointer reads as an empty string, since std::string must not be built from null. The
// callers below then need just one test for empty.
std::string Text(const char* text)
{
    return text ? std::string(text) : std::string();
}

void Inform(const QString& text)
{
    platform::MessageBox(CContextHelper::MainWindow(), text, {}, platform::MB_ICONINFORMATION);
}

void Tell(const std::string& text)
{
    platform::MessageBox(CContextHelper::MainWindow(), QString::fromStdString(text));
}

// Type 0 stands for "not given": it is looked up by name when a network is open. Any other value
// passes through, so 1000 stays 1000. The result can still be 0, because GetDeviceType returns 0
// for a device it cannot place.
int CompletedType(const std::string& name, int type)
{
    return type == 0 && WorkspaceConfigOps::GetNetwork() ? WorkspaceConfigOps::GetDeviceType(name) : type;
}

} // namespace

void CContextHelper::ShowConfigFile(const char* name, int type, MapOpContext* context)
{
    const std::string device = Text(name);
    DeviceConfigFileOpener(device.c_str(), CompletedType(device, type), context).ShowConfigFile(0, nullptr);
}

void CContextHelper::ShowLiveConfigFile(const char* name, int type)
{
    const std::string device = Text(name);
    DeviceConfigFileOpener(device.c_str(), CompletedType(device, type), nullptr).ShowLiveConfigFile();
}

void CContextHelper::CompareDeviceConfigFiles(const char* name, int type, MapOpContext* context,
                                              const char* dataSetHint)
{
    DeviceConfigFileOpener(name, type, context).CompareDataSets(dataSetHint);
}

// The checks run from cheap to costly: workspace, path text, host name in the file, and only then
// the write. Nothing on disk has changed when one of them refuses. Apart from the missing
// workspace, each refusal up to the host name comparison shows its own message.
bool CContextHelper::ReplaceDeviceConfigFile(const char* name, int type, const char* newPath, bool announce)
{
    if (!WorkspaceConfigOps::GetBaseline())
        return false;
    const std::string path = Text(newPath);
    if (path.empty()) {
        Tell("The new file path cannot be empty.");
        return false;
    }
    // A bare file name is refused: "r1.config" stops here, while "./r1.config" goes on.
    if (path.find('\\') == std::string::npos && path.find('/') == std::string::npos) {
        Tell("The new file path is invalid.");
        return false;
    }
    // The name comes from the content of the new file, not from its file name. A file that cannot
    // be read also gives an empty name and so ends with the same message.
    const std::string host = WorkspaceConfigOps::ParseHostName(path);
    if (host.empty()) {
        Tell("The hostname is not configured.");
        return false;
    }
    // The comparison is exact, including case, so a file for "r1" is refused for the device "R1".
    // It keeps one device's file from being overwritten with another device's configuration.
    if (host != Text(name)) {
        Tell("The hostname is different from the old one.");
        return false;
    }
    std::string error;
    if (!WorkspaceConfigOps::Instance()->ReplaceDeviceConfigFile(host, type, path, error) || !error.empty())
        return false;
    if (announce)
        Inform(QStringLiteral("Configuration files were modified, please rebuild the workspace."));
    return true;
}

bool CContextHelper::UpdateDeviceConfig(const char* name, int type)
{
    // The workspace is asked before the file dialog opens, so nobody picks a file for a change
    // that is then refused.
    if (!WorkspaceMayChange())
        return false;
    const QString path = QFileDialog::getOpenFileName(MainWindow(), {}, {}, QStringLiteral("All Files (*)"));
    if (path.isEmpty())
        return false;
    // The temporary string lives until the call has returned, so the pointer stays valid
    // throughout ReplaceDeviceConfigFile.
    return ReplaceDeviceConfigFile(name, type, path.toStdString().c_str(), true);
}

bool CContextHelper::OfferLiveConfigUpdate(const char* name, int type, std::string* path)
{
    const QString text = QStringLiteral("Retrival of live configuration succeeded,do you want to update it now?");
    int answer = platform::IDNO;
    // With a current script the question goes through platform::MessageBox as a plain Yes/No,
    // without the "View file..." button.
    if (platform::UiScript::Current()) {
        answer = platform::MessageBox(MainWindow(), text, QStringLiteral("Confirm"), platform::MB_YESNO);
    } else {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::NoButton, MainWindow());
        QPushButton* yes = box.addButton(QStringLiteral("Yes"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
        // QMessageBox connects each added button to itself and closes on a click. That connection
        // has to be cut before the button gets a slot of its own.
        QPushButton* view = box.addButton(QStringLiteral("View file..."), QMessageBox::ActionRole);
        // The viewer opens beside the question, which stays until Yes or No.
        QObject::disconnect(view, nullptr, &box, nullptr);
        const std::string device = Text(name);
        QObject::connect(view, &QPushButton::clicked, &box,
                         [device, type] { DeviceConfigFileOpener(device.c_str(), type, nullptr).ShowLiveConfigFile(); });
        box.exec();
        // Whatever ends the box other than the Yes button, such as the Escape key, counts as No.
        answer = box.clickedButton() == yes ? platform::IDYES : platform::IDNO;
    }
    if (answer != platform::IDYES)
        return false;
    // The caller's string is only read, never written back. A null or empty one means that the
    // path is looked up in the live-access centre's current data set.
    std::string file = path ? *path : std::string();
    if (file.empty()) {
        QXDataSet dataSet(WorkspaceConfigOps::GetFileSystem());
        dataSet.SetDataSet(GuiLiveAccessCenter::GetCurrentDataSetName());
        file = dataSet.GetLiveConfigFilePath2(Text(name), 1);
    }
    // The replacement checks the host name again, so a retrieved file naming another device is
    // refused. Its own message then appears first, followed by the general one below.
    if (!ReplaceDeviceConfigFile(name, type, file.c_str(), true)) {
        Tell("The systme failed to replace the configuration file.");
        return false;
    }
    return true;
}

void CContextHelper::ReplaceConfigFilesFromFolder(const std::vector<DeviceListItem>& devices, const char* folder)
{
    std::string base = Text(folder);
    // A separator is added only where the folder does not already end in one: "new" and "new/"
    // both lead to "new/R1.config" for a device whose transformed name is "R1".
    if (base.empty() || (base.back() != '\\' && base.back() != '/'))
        base += '/';
    bool replaced = false;
    for (const DeviceListItem& item : devices) {
        const std::string file = base + WorkspaceConfigOps::TransformHostName(item.name) + ".config";
        // The per-device announcement is off, so that one message after the loop covers all
        // devices. The first failure ends the loop; the devices before it keep their new files,
        // and those after it are not tried.
        if (!ReplaceDeviceConfigFile(item.name.c_str(), item.type, file.c_str(), false))
            break;
        replaced = true;
    }
    // One replaced file is enough for the message, even if a later device stopped the loop.
    if (replaced)
        Inform(QStringLiteral("Configuration files were modified, please rebuild the workspace."));
}

// The counters may be null and are only ever incremented, so a caller can sum them over several
// calls. A target that already exists changes neither of them. Success refreshes the object
// browser but does not rebuild the network model here.
void CContextHelper::AddConfigFile(const char* source, const char* displayName, const char* target, int type,
                                   int* added, int* failed)
{
    if (!WorkspaceMayChange())
        return;
    // The host name serves only as a test that the source is a usable configuration; the copy is
    // named by the target argument.
    const std::string host = WorkspaceConfigOps::ParseHostName(Text(source));
    if (host.empty()) {
        Tell("The hostname is not found in the configuration file '" + Text(source) + "'.");
        if (failed)
            ++*failed;
        return;
    }
    // With an error code the file calls report instead of throwing. If the existence test itself
    // fails, it yields false and the copy below decides.
    std::error_code ec;
    if (fs::exists(Text(target), ec)) {
        Tell("The configuration file '" + Text(displayName) + "' is existing!");
        return;
    }
    // No overwrite: a file that appeared since the check is kept, and the copy counts as failed.
    if (fs::copy_file(Text(source), Text(target), fs::copy_options::none, ec)) {
        GuiCenter::Instance()->RefreshObjectBrowser();
        if (added)
            ++*added;
    } else {
        if (failed)
            ++*failed;
        Tell("Add configuration file '" + Text(displayName) + "' failed.");
    }
    (void)type;
}

char CContextHelper::DeleteDeviceConfig(const char* name, int, bool showError)
{
    if (!WorkspaceConfigOps::GetBaseline() || Text(name).empty())
        return 0;
    if (!WorkspaceMayChange())
        return 0;
    // Files are not removed while live access is busy. This comes after the workspace check, so a
    // refused change never gets as far as this question.
    if (GuiLiveAccessCenter::Instance()->IsLiveAccessBusy(MainWindow()))
        return 0;
    std::string error;
    // DeleteDevices also rebuilds the model, so an error can come from the removal or from the
    // rebuild. The caller gets 0 either way, and the text is shown only on request.
    const bool done = WorkspaceConfigOps::Instance()->DeleteDevices({Text(name)}, error);
    if (showError && !error.empty())
        Tell(error);
    return done ? 1 : 0;
}

void CContextHelper::SnapshotCenterOp26AndSaveAccess(const std::string& name)
{
    if (!WorkspaceMayChange())
        return;
    if (GuiBaselineCenter::Instance()->SnapshotDevice(name, MainWindow()) == 1)
        GuiCenter::Instance()->RefreshObjectBrowser();
    // This runs whatever the snapshot returned, so logins learned before a failure are still
    // stored.
    SaveUnknownDeviceAccessInfo();
}

void CContextHelper::SnapshotCenterOp25AndSaveAccess(const std::vector<std::string>& names)
{
    if (!WorkspaceMayChange())
        return;
    if (GuiBaselineCenter::Instance()->SnapshotDevices(names, MainWindow()) == 1)
        GuiCenter::Instance()->RefreshObjectBrowser();
    SaveUnknownDeviceAccessInfo();
}

// Learned data is keyed by address, so each entry is first matched to a workspace device and then
// merged into that device's setting. Addresses without a device or a setting are skipped.
void CContextHelper::SaveUnknownDeviceAccessInfo()
{
    LearnedDeviceAccess& learned = LearnedDeviceAccess::Instance();
    for (const auto& [address, access] : learned.GetDevices()) {
        const std::string device = WorkspaceConfigOps::FindDeviceByAddress(address);
        if (DeviceSetting* setting = device.empty() ? nullptr : WorkspaceConfigOps::GetDeviceSetting(device)) {
            LearnedDeviceAccess::MergeInto(*setting, access);
            // A device reached through the appliance is tied to the home appliance, replacing any
            // appliance ID already set. Without a home appliance both values stay as they are.
            if (access.throughAppliance) {
                if (const SYSTEM_Appliance* home = ::Netlattice::Instance()->GetHomeAppliance()) {
                    setting->setApplianceID(home->ID);
                    setting->setMonitorMethod(1);
                }
            }
            setting->save(nullptr, false);
        }
    }
    // Clearing waits until the loop is over because the loop walks the map by reference. Entries
    // that matched no device are dropped as well.
    learned.Clear();
}

// Both handlers capture nothing, so they hold no pointer that could go stale while the centre
// keeps them.
void CContextHelper::InstallLiveAccessReports()
{
    GuiLiveAccessCenter::Instance()->SetShowConfigCommandProvider([](const std::string& name, int type) {
        return ::Netlattice::Instance()->GetDeviceShowRunCmd(name.c_str(), type);
    });
    GuiLiveAccessCenter::Instance()->SetRetrievalNotifier(
        [](const std::string& name, int type, int mode, const std::string& path, const std::string& error) {
            if (!error.empty()) {
                Tell(error);
                return;
            }
            // Retrievals in other modes end silently on success; their errors have already been
            // shown above.
            if (mode == 0) {
                // The offer takes a pointer to a changeable string, hence the copy. An empty path
                // is fine, as the offer then finds the file itself.
                std::string file = path;
                OfferLiveConfigUpdate(name.c_str(), type, &file);
            }
        });
}
