/*
 * Carries out the user's commands on device groups, MPLS clouds and end systems, and keeps the
 * session's device list. A workspace command first gets the open workspace through OpenWorkspace,
 * then looks up the named object, runs a dialog or asks a question, and leaves the change to the
 * store concerned. Owner picks the window that dialogs and messages belong to, and Tell reports
 * results and failures. End-system edits go one step further and rebuild the network, since the
 * model does not show them before that. The device list needs no workspace.
 */
#include "outside/devicebridge/GuiDeviceCenter.h"

#include "outside/devicebridge/QXRoot.h"
#include "outside/devicebridge/dialogs/DeviceGroupDlg.h"
#include "outside/devicebridge/dialogs/DeviceGroupManagerDlg.h"
#include "outside/devicebridge/dialogs/EndSystemDlg.h"
#include "outside/devicebridge/dialogs/MplsCloudDlg.h"
#include "outside/devicebridge/dialogs/PickDeviceGroupsDlg.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "outside/worksetstore/DeviceGroupCsv.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>

#include <log4cpp/Category.hh>

#include <algorithm>

namespace {

// Callers without a parent get the active window, so that the box or dialog is attached to what
// the user is looking at. The answer is still null when no window of the program is active.
QWidget* Owner(QWidget* parent)
{
    return parent ? parent : QApplication::activeWindow();
}

// The open workspace; without one the user is told and null answered.
CBaseline* OpenWorkspace(QWidget* parent)
{
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    // A workspace without a group manager counts as none at all. Callers can therefore use
    // GetDeviceGroups() of the answer without testing it again.
    if (!baseline || !baseline->GetDeviceGroups())
        platform::MessageBox(Owner(parent), QStringLiteral("Please open or create a workspace first."));
    return baseline && baseline->GetDeviceGroups() ? baseline : nullptr;
}

// Null when the workspace has no network yet or the network has no model; the dialogs are handed
// the pointer as it is.
const GlobalNetworkInfo* Model(CBaseline& baseline)
{
    return baseline.GetNetwork() ? baseline.GetNetwork()->GetGNI() : nullptr;
}

void Tell(QWidget* parent, const std::string& text, bool failed)
{
    // Failures go to the log as well as to the user; plain information is only shown.
    if (failed)
        log4cpp::Category::getInstance("gui").warn(text);
    platform::MessageBox(Owner(parent), QString::fromStdString(text), failed ? QStringLiteral("Error") : QString(),
                         platform::MB_OK | (failed ? platform::MB_ICONWARNING : platform::MB_ICONINFORMATION));
}

const QString kCsvFilter = QStringLiteral("Device Groups (*.csv)");

} // namespace

GuiDeviceCenter* GuiDeviceCenter::Instance()
{
    static GuiDeviceCenter centre;
    return ResolveAdaptor(centre);
}

const char* GuiDeviceCenter::GetDllKey() const
{
    return "GuiDeviceCenter";
}

bool GuiDeviceCenter::PickDeviceGroups(std::vector<std::vector<std::string>>& lists, bool& applyColours, void*,
                                       const std::string& title, int, std::vector<std::vector<std::string>>& other,
                                       int, bool multi)
{
    // The outputs are reset before the first test, so a caller that gets false sees empty lists
    // and no colours, not values from an earlier call. The second list is not filled afterwards
    // and stays empty.
    lists.clear();
    other.clear();
    applyColours = false;
    CBaseline* baseline = OpenWorkspace(nullptr);
    if (!baseline)
        return false;
    // With no groups the dialog would have nothing to pick, so the user is told instead; this ends
    // in the same false as a cancel.
    if (baseline->GetDeviceGroups()->GetGroups().empty()) {
        Tell(nullptr, "The workspace has no device groups.", false);
        return false;
    }
    PickDeviceGroupsDlg dialog(*baseline->GetDeviceGroups(), QString::fromStdString(title), multi, Owner(nullptr));
    if (platform::DoModal(dialog) != platform::IDOK)
        return false;
    lists = dialog.GetPickedMembers();
    applyColours = dialog.IsApplyColours();
    return true;
}

bool GuiDeviceCenter::ManageDeviceGroups(bool)
{
    if (!OpenWorkspace(nullptr))
        return false;
    DeviceGroupManagerDlg dialog(Owner(nullptr));
    // The dialog's result is not used: true says that the manager was shown, not that something
    // was changed.
    platform::DoModal(dialog);
    return true;
}

int GuiDeviceCenter::EditDeviceGroup(QWidget* parent, const std::string& name, int, int)
{
    CBaseline* baseline = OpenWorkspace(parent);
    if (!baseline)
        return 0;
    CDeviceGroupManager& groups = *baseline->GetDeviceGroups();
    // A null group means a new one to the dialog. An empty name leads there on purpose, while a
    // name that is not found must be stopped first, or editing a vanished group would open the
    // dialog for a new one.
    netmodel::DeviceList* group = name.empty() ? nullptr : groups.FindGroup(name);
    if (!name.empty() && !group) {
        Tell(parent, "This Device Group does not exist in the workspace.", true);
        return 0;
    }
    DeviceGroupDlg dialog(groups, group, Model(*baseline), Owner(parent));
    return platform::DoModal(dialog) == platform::IDOK ? 1 : 0;
}

bool GuiDeviceCenter::DeleteDeviceGroup(QWidget* parent, const std::string& name)
{
    CBaseline* baseline = OpenWorkspace(parent);
    if (!baseline)
        return false;
    CDeviceGroupManager& groups = *baseline->GetDeviceGroups();
    netmodel::DeviceList* group = groups.FindGroup(name);
    if (!group) {
        platform::MessageBox(Owner(parent), QStringLiteral("This Device Group does not exist in the workspace."),
                             QStringLiteral("Error"), platform::MB_OK | platform::MB_ICONINFORMATION);
        return false;
    }
    // System groups are refused before the question, so the user is not asked to confirm something
    // that will not happen.
    if (group->IsSystemCreated()) {
        platform::MessageBox(Owner(parent), QStringLiteral("The system Device Group cannot be deleted."),
                             QStringLiteral("Error"), platform::MB_OK | platform::MB_ICONINFORMATION);
        return false;
    }
    // Anything other than Yes keeps the group, including closing the box.
    if (platform::MessageBox(Owner(parent), QStringLiteral("Are you sure you want to delete the device group?"),
                             QStringLiteral("Warning"), platform::MB_YESNO | platform::MB_ICONQUESTION) !=
        platform::IDYES)
        return false;
    std::string error;
    if (!groups.DeleteGroup(name, error)) {
        Tell(parent, "The device group cannot be deleted: " + error, true);
        return false;
    }
    return true;
}

bool GuiDeviceCenter::ImportDeviceGroups(QWidget* parent)
{
    CBaseline* baseline = OpenWorkspace(parent);
    if (!baseline)
        return false;
    const QString path = platform::GetOpenFileName(Owner(parent), QStringLiteral("Import Device Groups"), kCsvFilter);
    // An empty path means that the file dialog was cancelled; that ends quietly, without a
    // message.
    if (path.isEmpty())
        return false;
    DeviceGroupCsv::ImportReport report;
    std::string error;
    if (!DeviceGroupCsv::Import(*baseline->GetDeviceGroups(), path.toStdString(), report, error)) {
        Tell(parent, error, true);
        return false;
    }
    std::string text = std::to_string(report.added) + " device groups were added, " + std::to_string(report.merged) +
                       " were there already and took the file's devices.";
    // Skipped lines do not make the import fail: they are listed under the counts, their number is
    // logged, and the answer is still true. With 2 groups added, 1 merged and 1 line skipped, the
    // user sees both counts, then "Not imported:" and that line.
    if (!report.skipped.empty()) {
        text += "\nNot imported:";
        for (const std::string& line : report.skipped)
            text += "\n" + line;
        log4cpp::Category::getInstance("gui").warn("device group import of %s skipped %zu lines",
                                                   path.toStdString().c_str(), report.skipped.size());
    }
    Tell(parent, text, false);
    return true;
}

bool GuiDeviceCenter::ExportDeviceGroups(QWidget* parent)
{
    CBaseline* baseline = OpenWorkspace(parent);
    if (!baseline)
        return false;
    const QString path = platform::GetSaveFileName(Owner(parent), QStringLiteral("Export Device Groups"), kCsvFilter,
                                                   QStringLiteral("csv"), QStringLiteral("DeviceGroups.csv"));
    if (path.isEmpty())
        return false;
    std::string error;
    // The store's groups are only read here; on failure the message names the path and the reason,
    // since the user chose the place.
    if (!DeviceGroupCsv::Export(*baseline->GetDeviceGroups(), path.toStdString(), error)) {
        Tell(parent, "The device groups cannot be written to '" + path.toStdString() + "': " + error, true);
        return false;
    }
    Tell(parent, "The device groups were exported to '" + path.toStdString() + "'.", false);
    return true;
}

int GuiDeviceCenter::AddMplsCloud(const std::string& name)
{
    CBaseline* baseline = OpenWorkspace(nullptr);
    if (!baseline)
        return -1;
    CMplsCloudStore& clouds = *baseline->GetMplsClouds();
    // The result of Find goes to the dialog without a check of its own, unlike in EditDeviceGroup.
    // The answer keeps a missing workspace (-1) apart from a cancel (0).
    MplsCloudDlg dialog(clouds, name.empty() ? nullptr : clouds.Find(name), Model(*baseline), Owner(nullptr));
    return platform::DoModal(dialog) == platform::IDOK ? 1 : 0;
}

bool GuiDeviceCenter::DeleteMplsCloud(QWidget* parent, const std::string& name)
{
    CBaseline* baseline = OpenWorkspace(parent);
    if (!baseline)
        return false;
    if (platform::MessageBox(Owner(parent), QStringLiteral("Are you sure you want to delete the MPLS cloud?"),
                             QString(), platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDNO)
        return false;
    std::string error;
    // The store has the last word: it can still refuse after the user agreed, and its reason is
    // shown as it stands.
    if (!baseline->GetMplsClouds()->Delete(name, error)) {
        Tell(parent, error, true);
        return false;
    }
    return true;
}

std::optional<GuiDeviceCenter::ServerRecord> GuiDeviceCenter::EditServerSettings()
{
    CBaseline* baseline = OpenWorkspace(nullptr);
    if (!baseline)
        return std::nullopt;
    // The null server asks the dialog for a new end system; EditEndSystem passes an existing one
    // instead.
    EndSystemDlg dialog(*baseline->GetEndSystems(), nullptr, Model(*baseline), Owner(nullptr));
    if (platform::DoModal(dialog) != platform::IDOK)
        return std::nullopt;
    // The model shows the new server once the network is built with it.
    CWorkspaceRoot& root = QXRoot::Instance()->GetWorkspaceRoot();
    // By now the end system is stored, so a failed rebuild is reported but does not turn the
    // result into a failure: the caller still gets the record's name and id.
    if (!root.RebuildCurrentNetwork())
        Tell(nullptr, "The end system was stored, but the network cannot be built again: " + root.GetLastError(),
             true);
    return ServerRecord{dialog.GetServer().name, dialog.GetServer().id};
}

bool GuiDeviceCenter::EditEndSystem(QWidget* parent, const std::string& name)
{
    CBaseline* baseline = OpenWorkspace(parent);
    // The test of the workspace must come first, as the store is reached through it. One null then
    // covers both cases: without a workspace the user has already been told, while an unknown name
    // answers false without a message.
    const EndSystem* server = baseline ? baseline->GetEndSystems()->Find(name) : nullptr;
    if (!server)
        return false;
    EndSystemDlg dialog(*baseline->GetEndSystems(), server, Model(*baseline), Owner(parent));
    if (platform::DoModal(dialog) != platform::IDOK)
        return false;
    CWorkspaceRoot& root = QXRoot::Instance()->GetWorkspaceRoot();
    // As with a new end system, the edit is already stored at this point, so the answer stays true
    // even if the network cannot be rebuilt.
    if (!root.RebuildCurrentNetwork())
        Tell(parent, "The end system was stored, but the network cannot be built again: " + root.GetLastError(), true);
    return true;
}

bool GuiDeviceCenter::AddToDeviceList(const std::vector<DeviceListItem>& items, QWidget*, const std::string&)
{
    for (const DeviceListItem& item : items) {
        // Names are compared exactly, against the list as it grows, so repeats within the same
        // call are dropped too: adding A, A, B and an empty name to an empty list leaves A and B.
        // A known device keeps its first entry, type included.
        const bool known = std::any_of(m_deviceList.begin(), m_deviceList.end(),
                                       [&](const DeviceListItem& d) { return d.name == item.name; });
        if (!known && !item.name.empty())
            m_deviceList.push_back(item);
    }
    return true;
}

bool GuiDeviceCenter::RemoveFromDeviceList(const std::vector<DeviceListItem>& items)
{
    // Comparing sizes tells whether something was really removed: from A and B, removing A and X
    // goes from 2 to 1 and answers true, while removing X alone answers false.
    const auto before = m_deviceList.size();
    for (const DeviceListItem& item : items)
        m_deviceList.erase(std::remove_if(m_deviceList.begin(), m_deviceList.end(),
                                          [&](const DeviceListItem& d) { return d.name == item.name; }),
                           m_deviceList.end());
    return m_deviceList.size() != before;
}
