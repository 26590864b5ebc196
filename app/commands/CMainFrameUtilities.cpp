// The main frame's longer commands: the support-log archive, the device-name
// export, building the topology, mapping device groups and picked devices.
#include "app/CMainFrame.h"
#include "mapview/CTopologyView.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/devicebridge/GuiCenter.h"
#include "outside/devicebridge/GuiDeviceCenter.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "outside/graphics/CNetMap.h"
#include "platform/core/ZipArchive.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <log4cpp/Category.hh>

#include <filesystem>
#include <regex>

namespace fs = std::filesystem;

namespace {
// Carries out the main frame's longer commands, which share one pattern: check that a workspace is
// there, ask the user, do the work, report the result. The support log is gathered in a temporary
// folder and then zipped. The two topology commands rebuild the network from the configuration
// folder and reinstall it only on success. The mapping commands reduce their input to a map of
// device name to factory type and pass it to GuiCenter; a large pick from the device dialog goes
// through MapDeviceGroups instead.
log4cpp::Category& Gui()
{
    return log4cpp::Category::getInstance("gui");
}

void Warn(QWidget* parent, const QString& text)
{
    Gui().warn(text.toStdString());
    platform::MessageBox(parent, text, QString(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

// The device-factory type by which a map places a device: its sub type once
// one is known, else its main type.
int FactoryType(const ConfDeviceInfo& device)
{
    return device.getSubType() ? device.getSubType() : device.getMainType();
}

// The program's log files that go into the archive, by name pattern.
bool IsSupportLogName(const std::string& name)
{
    // The dot must follow the listed name directly, and anything may come after it: "gui.log.1"
    // matches, since case is ignored, but "GUI2.log" does not. The expression is static, so it is
    // compiled once.
    static const std::regex patterns(R"(^(crashinfo|UnknownOID|live_path_discover|Ferranox|GUI|Proxy Server)\..*)",
                                     std::regex::icase);
    return std::regex_match(name, patterns);
}
} // namespace

bool CMainFrame::WriteSupportLog(const std::string& zipPath, const std::string& logFolder,
                                 const std::string& liveAccessFolder, std::string& error)
{
    // Only the last suffix is cut off: "case.7.zip" gives "case.7". The result names both the work
    // subfolder and the top folder inside the archive.
    const std::string base = QFileInfo(QString::fromStdString(zipPath)).completeBaseName().toStdString();
    if (base.empty()) {
        error = "The name is invalid";
        return false;
    }
    // The files are gathered in a private work folder, never beside the
    // chosen file, so that nothing of the user's is replaced or deleted.
    QTemporaryDir work;
    if (!work.isValid()) {
        error = "The system failed to save the log file.";
        return false;
    }
    // QTemporaryDir deletes the work folder with its contents when it goes out of scope, so the
    // early returns below need no cleanup of their own.
    const fs::path folder = fs::path(work.path().toStdString()) / base;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A log folder that does not exist is no error: the archive is then made without the program's
    // logs.
    if (fs::is_directory(logFolder, ec)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(logFolder, ec)) {
            const std::string name = entry.path().filename().string();
            // The order matters: the copy is the last operand, so it is tried only for regular
            // files with a matching name, and only a failed copy enters the branch. One such
            // failure gives up the whole archive. Subfolders are not searched.
            if (entry.is_regular_file(ec) && IsSupportLogName(name) &&
                !fs::copy_file(entry.path(), folder / name, fs::copy_options::overwrite_existing, ec)) {
                error = "The system failed to save the log file.";
                return false;
            }
        }
    }
    // An empty path means there is no live-access folder to add. The result of this copy is not
    // examined, so it does not decide whether the archive is written.
    if (!liveAccessFolder.empty() && fs::is_directory(liveAccessFolder, ec))
        fs::copy(liveAccessFolder, folder / "LiveAccessLog",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    platform::ZipArchive zip;
    // The steps run left to right and stop at the first that fails. Closing is part of the test,
    // so an archive that cannot be finished counts as a failure too.
    if (!zip.create(zipPath) || !zip.addFolderTree(folder.string(), base) || !zip.close()) {
        error = "The support log '" + zipPath + "' cannot be written: " + zip.error();
        return false;
    }
    return true;
}

void CMainFrame::OnCreateTechSupportLog()
{
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    if (!baseline) {
        platform::MessageBox(this, QStringLiteral("Please open or create a workspace first."));
        return;
    }
    const QString path = platform::GetSaveFileName(this, QStringLiteral("Save As"), QStringLiteral("Log Files (*.zip)"),
                                                   QStringLiteral("zip"), QStringLiteral("TechSupportLog.zip"));
    if (path.isEmpty())
        return;
    // The dialog lets the user type another ending. "Log.ZIP" passes because case is ignored,
    // "Log.txt" is refused.
    if (QFileInfo(path).suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) != 0) {
        Warn(this, QStringLiteral("The file type should be ZIP"));
        return;
    }
    // A file called just ".zip" passes the suffix test but has nothing before the dot.
    // WriteSupportLog makes the same test for callers that do not come through this command.
    if (QFileInfo(path).completeBaseName().isEmpty()) {
        Warn(this, QStringLiteral("The name is invalid"));
        return;
    }
    std::string error;
    std::string liveAccess = baseline->GetFileSystem().GetLiveAccessLogFolder();
    if (!WriteSupportLog(path.toStdString(), QXFileSystem::GetSystemLogFolder(), liveAccess, error)) {
        Warn(this, QString::fromStdString(error));
        return;
    }
    // The archive can hold device session output: the user is told what went in.
    platform::MessageBox(this, QStringLiteral("The support log is saved as '%1'. It holds the program's logs and the "
                                              "workspace's live-access logs, which may show device output.")
                                   .arg(path));
}

void CMainFrame::OnExportDeviceNames()
{
    GlobalNetworkInfo* gni = GlobalNetworkInfo::instance();
    if (!gni) {
        platform::MessageBox(this, QStringLiteral("Please open or create a workspace first."));
        return;
    }
    const QString path = platform::GetSaveFileName(this, QStringLiteral("Save As"),
                                                   QStringLiteral("Text File (*.txt);;All Files (*)"),
                                                   QStringLiteral("txt"));
    if (path.isEmpty())
        return;
    QByteArray text;
    // The line ends are written as CR LF explicitly, and the file below is opened without text
    // mode, so they reach the disk unchanged on any platform. With no devices the file is empty.
    for (ConfDeviceInfo* device : gni->getDevices(0, 0))
        text += QByteArray::fromStdString(device->name) + "\r\n";
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed or
    // short write leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        Warn(this, QStringLiteral("'%1' cannot be written.").arg(path));
}

void CMainFrame::OnBuildTopology()
{
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    // The command ends without a message of its own when a check fails. The checks go from left to
    // right, so CheckNetwork is called only when a current network exists.
    if (!baseline || !QXRoot::Instance()->GetCurrentNetwork() || !QXRoot::Instance()->CheckNetwork(-1))
        return;
    SetStatusText("Building network topology");
    SetProgress(-1, 0);
    const bool ok = baseline->GetNetwork()->Rebuild(baseline->GetFileSystem().GetConfigFileFolder());
    // The rebuilt network is reinstalled only after success; a failed build skips this step and
    // changes just the status text.
    if (ok)
        QXRoot::Instance()->GetWorkspaceRoot().ReinstallCurrent();
    // Only a build that worked says so.
    SetStatusText(ok ? "Build network topology successfully" : "Build network topology failed");
    // Reached on both outcomes, so the progress display does not stay in its running state after a
    // failure.
    SetProgress(100, 100);
}

void CMainFrame::OnRebuildTopology()
{
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    // StopSearch stands last on purpose: a running search is asked to stop only once the other
    // conditions hold, and a refusal leaves the topology untouched.
    if (!QXRoot::Instance()->CheckNetwork(-1) || !baseline || !GuiCenter::Instance()->StopSearch())
        return;
    SetStatusText("Rebuilding network topology");
    SetProgress(-1, 0);
    const bool ok = baseline->GetNetwork()->Rebuild(baseline->GetFileSystem().GetConfigFileFolder());
    if (ok) {
        QXRoot::Instance()->GetWorkspaceRoot().ReinstallCurrent();
        SetStatusText("Rebuild network topology successfully");
        SetProgress(100, 100);
        // Comes after the reinstall, so that the map views redraw from the network now in place.
        // OnBuildTopology has no such step.
        RefreshMapViews();
        return;
    }
    SetStatusText("Rebuild network topology failed");
    SetProgress(100, 100);
    Warn(this, QStringLiteral("The configuration folder of the workspace cannot be read."));
}

void CMainFrame::MapDeviceGroups(const std::vector<std::vector<std::string>>* groups, CTopologyView* view)
{
    std::vector<std::vector<std::string>> picked;
    // Groups passed in are used as they are, without a dialog; null makes the user pick them.
    if (groups) {
        picked = *groups;
    } else {
        std::vector<std::vector<std::string>> other;
        bool colours = false;
        if (!GuiDeviceCenter::Instance()->PickDeviceGroups(picked, colours, view, "Map Device Group", 1, other, 0,
                                                           true))
            return;   // cancelled, or the centre said why there is nothing to pick
    }
    std::map<std::string, int> devices;
    GlobalNetworkInfo* gni = GlobalNetworkInfo::instance();
    for (const auto& group : picked)
        for (const std::string& name : group) {
            ConfDeviceInfo* device = gni ? gni->getDevice(name, true) : nullptr;
            // The groups are flattened here: a name that occurs in two groups is kept once,
            // because emplace ignores a key already present. A name without a known device still
            // goes in, with type 0.
            devices.emplace(name, device ? FactoryType(*device) : 0);
        }
    // Only a view that shows a layer 3 map can take the devices. No view, a view without a map, or
    // a map of another type all ask for a new map.
    const bool newMap = !view || !view->GetNetMap() || view->GetNetMap()->GetMapType() != GuiMapCenter::kLayer3Map;
    // An empty set, for example from groups without members, is reported in the same way as a map
    // that could not be made.
    if (devices.empty() || !GuiCenter::Instance()->AddDevicesToMap(devices, newMap))
        platform::MessageBox(this, QStringLiteral("The system failed to create the Kel-map to map the device group!"));
}

void CMainFrame::OnMapPickedDevices()
{
    GlobalNetworkInfo* gni = GlobalNetworkInfo::instance();
    if (!gni || !QXRoot::Instance()->GetCurrentBaseline()) {
        platform::MessageBox(this, QStringLiteral("Please open or create a workspace first."));
        return;
    }
    // The workspace's devices to pick from.
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("PickDevicesDialog"));
    dialog.setWindowTitle(QStringLiteral("Map Devices"));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("devices"));
    for (ConfDeviceInfo* device : gni->getDevices(0, 0)) {
        auto* item = new QListWidgetItem(QString::fromStdString(device->name), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Every device starts checked, so accepting the dialog at once maps the whole workspace.
        item->setCheckState(Qt::Checked);
        // The type is stored with the item, so the loop after the dialog needs no second device
        // lookup.
        item->setData(Qt::UserRole, FactoryType(*device));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (platform::DoModal(dialog) != platform::IDOK)
        return;
    std::map<std::string, int> devices;
    // The devices are keyed by the item's text, so two checked items with the same name become one
    // entry, with the type of the first.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            devices.emplace(list->item(i)->text().toStdString(), list->item(i)->data(Qt::UserRole).toInt());
    if (devices.empty())
        return;
    // The limit itself still takes the direct way: with a limit of 200, 200 devices go straight to
    // a new map and 201 go through MapDeviceGroups as a single group. That way looks the types up
    // again by name, and may add to the active view's map instead of making a new one.
    if (static_cast<int>(devices.size()) > CGlobalSet::Instance()->GetAutoLayoutLimition()) {
        std::vector<std::vector<std::string>> groups(1);
        for (const auto& [name, type] : devices)
            groups.front().push_back(name);
        MapDeviceGroups(&groups, GetActiveTopologyView());
        return;
    }
    // The map views place the devices; a view that cannot says so here.
    if (!GuiCenter::Instance()->AddDevicesToMap(devices, true))
        platform::MessageBox(this, QStringLiteral("Placing workspace devices on a map is not available in this version."));
}
