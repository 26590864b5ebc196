// The map view's commands that reach into the workspace: locating a device
// in the network pane, an end system's settings, and deleting an end system
// or a device group, where the workspace's record goes in the same undo step
// as the map's symbol.
#include "mapview/CTopologyView.h"

#include "mapview/MapHost.h"
#include "mapview/WorkspaceGroups.h"

#include "facetpack/ResourceIds.h"
#include "outside/basekit/EventDispatcher.h"
#include "outside/devicebridge/GuiDeviceCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CXCmdExternal.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/netmodel/DeviceList.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "platform/ui/MessageBox.h"

#include <log4cpp/Category.hh>

using namespace graphics;

namespace {

// The before and after notifications of a removal both send this event and sub-event pair, so a
// subscriber can match the two calls; change them together.
constexpr int kDeviceEvent = 265;
constexpr int kDeleted = 83;
constexpr int kEndSystemType = 1004;

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("mapview.edits");
}

// Looked up again on each call, so an undo or redo step that runs later works on the baseline that
// is current then. The result can be null, and callers test it.
CBaseline* Workspace()
{
    return QXRoot::Instance()->GetCurrentBaseline();
}

// Removes the end system from the workspace, with the device events before
// and after; false (nothing changed) when refused.
bool RemoveEndSystem(const std::string& name)
{
    CBaseline* baseline = Workspace();
    CEndSystemStore* store = baseline ? baseline->GetEndSystems() : nullptr;
    // Checked before any event goes out, so subscribers hear nothing about an end system the store
    // does not hold.
    if (!store || !store->Find(name))
        return false;
    // Both notifications get the address of this list, so it has to live until DoAfter has
    // returned.
    std::vector<std::string> list{name};
    GlobalNetworkInfo* model = baseline->GetNetwork() ? baseline->GetNetwork()->GetGNI() : nullptr;
    // A false answer stops the removal while the store is still untouched, which keeps the promise
    // that a refusal changes nothing.
    if (!EventDispatcher::Instance()->DoBefore(kDeviceEvent, kDeleted, model, &list))
        return false;
    std::string error;
    if (!store->Delete(name, error)) {
        Log().warn("The end system '%s' cannot be removed from the workspace: %s", name.c_str(), error.c_str());
        return false;
    }
    baseline->SetModified(true);
    QXRoot::Instance()->GetWorkspaceRoot().RebuildCurrentNetwork();
    // The model is fetched again because the rebuild may have replaced it; the pointer read before
    // the deletion must not reach DoAfter.
    model = baseline->GetNetwork() ? baseline->GetNetwork()->GetGNI() : nullptr;
    EventDispatcher::Instance()->DoAfter(kDeviceEvent, kDeleted, model, &list);
    return true;
}

// The counterpart of RemoveEndSystem for undo. The record is taken by value because its id is
// changed before saving, while the caller's copy has to stay intact for further undo rounds.
bool RestoreEndSystem(EndSystem server)
{
    CBaseline* baseline = Workspace();
    CEndSystemStore* store = baseline ? baseline->GetEndSystems() : nullptr;
    if (!store)
        return false;
    // The copy still carries the id of the record that was deleted, so it is cleared before Save
    // sees it.
    server.id = 0;
    std::string error;
    // A negative result means failure; zero and above count as saved.
    if (store->Save(server, error) < 0) {
        Log().warn("The end system '%s' cannot be put back: %s", server.name.c_str(), error.c_str());
        return false;
    }
    baseline->SetModified(true);
    QXRoot::Instance()->GetWorkspaceRoot().RebuildCurrentNetwork();
    return true;
}

// Serves both the first deletion and its redo. Without a workspace it fails like a refused
// deletion, but the logged reason is then blank because the manager was never asked.
bool DeleteGroup(const std::string& name)
{
    CBaseline* baseline = Workspace();
    CDeviceGroupManager* groups = baseline ? baseline->GetDeviceGroups() : nullptr;
    std::string error;
    if (!groups || !groups->DeleteGroup(name, error)) {
        Log().warn("The device group '%s' cannot be deleted: %s", name.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Rebuilds a group from the text that SaveToString produced before the deletion, then hands
// ownership of the new list to the manager.
bool RestoreGroup(const std::string& text)
{
    CBaseline* baseline = Workspace();
    CDeviceGroupManager* groups = baseline ? baseline->GetDeviceGroups() : nullptr;
    auto group = std::make_unique<netmodel::DeviceList>();
    std::string error;
    // The order matters: the text is loaded before the list is moved into AddGroup. Only AddGroup
    // fills in the reason, so a missing workspace or unreadable text logs an empty one.
    if (!groups || !group->LoadFromString(text) || !groups->AddGroup(std::move(group), error)) {
        Log().warn("A deleted device group cannot be put back: %s", error.c_str());
        return false;
    }
    return true;
}

} // namespace

// The handlers capture this view, so they must not be called after it is gone.
void CTopologyView::RegisterWorkspaceEdits()
{
    platform::CommandMap& map = GetCommandMap();
    map.On(ID_LOCATE_DEVICE, [this] { OnLocateDevice(); });
    map.On(ID_MODIFY_SERVER, [this] { OnModifyEndSystem(); });
    map.On(ID_DELETE_SERVER, [this] { OnDeleteEndSystem(); });
    map.On(ID_DEL_DEVICE_GROUP, [this] { OnDeleteDeviceGroup(); });
}

void CTopologyView::OnLocateDevice()
{
    // The cast gives null both for an empty selection and for an object that is not a device, so
    // one test covers both.
    const auto* device = dynamic_cast<const CCompDevice*>(GetMapEditCtrl()->GetCurrentSelect());
    if (!device)
        return;
    // The workspace id is preferred, and the name steps in when it is empty: a symbol named R1
    // without an id is looked up as R1.
    if (IMapHost* host = GetMapHost())
        host->LocateDevice(device->GetDevNmgrID().empty() ? device->GetName() : device->GetDevNmgrID());
}

void CTopologyView::OnModifyEndSystem()
{
    CMapEditCtrl* edit = GetMapEditCtrl();
    const auto* device = edit->GetSelectCount() == 1 ? dynamic_cast<const CCompDevice*>(edit->GetCurrentSelect())
                                                     : nullptr;
    if (!device || device->GetType() != kEndSystemType)
        return;
    // The symbol's type alone is not enough: the current model must also hold a record under the
    // same id and with the same type, otherwise no editor opens.
    const ConfDeviceInfo* record = GetCurrentGNI() ? GetCurrentGNI()->getDevice(device->GetDevNmgrID(), false) : nullptr;
    if (record && record->getMainType() == kEndSystemType)
        GuiDeviceCenter::Instance()->EditEndSystem(this, device->GetDevNmgrID());
}

// The workspace record is removed first, and the command that can repeat or reverse this travels
// in the group passed to OnDelete. If the workspace refuses, the method returns before OnDelete,
// so symbol and record stay together.
void CTopologyView::OnDeleteEndSystem()
{
    CMapEditCtrl* edit = GetMapEditCtrl();
    // The selection is used below without a null test, which relies on exactly one object being
    // selected here.
    if (!GetNetMap() || edit->GetSelectCount() != 1 || edit->IsReadOnly())
        return;
    CCompBase* selected = edit->GetCurrentSelect();
    auto group = std::make_unique<CXCmdMultiple>();
    if (selected->GetType() == kEndSystemType) {
        if (platform::MessageBox(this, QStringLiteral("Are you sure you want to delete the end system?"), QString(),
                                 platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
            return;
        const auto* device = dynamic_cast<const CCompDevice*>(selected);
        const std::string name = device ? device->GetDevNmgrID() : std::string();
        const CEndSystemStore* store = Workspace() ? Workspace()->GetEndSystems() : nullptr;
        const EndSystem* server = store && !name.empty() ? store->Find(name) : nullptr;
        // The workspace's record goes and comes back with the symbol.
        if (server && GetCurrentGNI() && GetCurrentGNI()->getDevice(name, false)) {
            // Copied before the removal, because the found pointer refers to the store's own
            // record and must not be used once that is deleted.
            const EndSystem copy = *server;
            if (!RemoveEndSystem(name)) {
                platform::MessageBox(this, QStringLiteral("The end system cannot be removed from the workspace."));
                return;
            }
            // Name and record are captured by value, since undo and redo run long after these
            // locals are gone. The first function removes, the second restores.
            group->AddCommand(std::make_unique<CXCmdExternal>([name] { return RemoveEndSystem(name); },
                                                              [copy] { return RestoreEndSystem(copy); }));
        }
    }
    // Also reached for an object of another type, or an end system without a workspace record; the
    // group then starts empty and only the map side is deleted.
    OnDelete(std::move(group));
}

// Works through lookup, refusal of system groups, confirmation, snapshot and workspace deletion
// before touching the map, so every early return leaves the symbol in place.
void CTopologyView::OnDeleteDeviceGroup()
{
    CMapEditCtrl* edit = GetMapEditCtrl();
    CCompBase* object = edit->GetCurrentSelect();
    if (!GetNetMap() || !object || object->GetType() != TYPE_DEVICE_GROUP)
        return;
    const std::string name = object->GetObjName();
    const netmodel::DeviceList* found = workspacegroups::Find(name);
    if (!found) {
        platform::MessageBox(this, QStringLiteral("This Device Group doesn't exist in system anymore"),
                             QStringLiteral("Ferranox Deskhall"), platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    if (found->IsSystemCreated()) {
        platform::MessageBox(this, QStringLiteral("The system Device Group cannot be deleted."),
                             QStringLiteral("Error"), platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    if (platform::MessageBox(this, QStringLiteral("Are you sure you want to delete the device group?"),
                             QStringLiteral("Warning"), platform::MB_YESNO | platform::MB_ICONQUESTION) !=
        platform::IDYES)
        return;
    // The snapshot and the name must be taken before DeleteGroup, because the found group belongs
    // to the manager and may not be used afterwards.
    std::string text;
    found->SaveToString(text);
    // The group's own spelling is used from here on. The lookup ignores letter case, so a symbol
    // called core can stand for a group called Core.
    const std::string groupName = found->GetName();
    if (!DeleteGroup(groupName)) {
        platform::MessageBox(this, QStringLiteral("The device group cannot be deleted from the workspace."));
        return;
    }
    auto group = std::make_unique<CXCmdMultiple>();
    group->AddCommand(std::make_unique<CXCmdExternal>([groupName] { return DeleteGroup(groupName); },
                                                      [text] { return RestoreGroup(text); }));
    // The map commands use the same group as the workspace command, which makes them one undo
    // step. DelSelect and KelMapVerify borrow the pointer, so both must run before the group is
    // moved into the undo list.
    edit->DelSelect(group.get());
    CalcCompState();
    KelMapVerify(group.get(), false);
    edit->AddMultiCmdToUndoList(std::move(group));
    RefreshAllKelNote();
    NotifyPanZoomBar();
    if (IMapHost* host = GetMapHost())
        host->RemoveDeviceGroupItem(groupName);
}
