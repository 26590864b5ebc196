// The object browser's context menus and commands.
#include "app/browser/ObjectBrowser.h"

#include "app/browser/BrowserMenu.h"

#include "app/GuiCenterImpl.h"
#include "app/browser/DeviceKinds.h"
#include "app/browser/WorkspaceDeviceEdits.h"
#include "mapview/menus/MapContextMenu.h"
#include "facetpack/ResourceIds.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/basekit/EventDispatcher.h"
#include "outside/devicebridge/GuiBaselineCenter.h"
#include "outside/devicebridge/GuiDesignCenter.h"
#include "outside/devicebridge/GuiDeviceCenter.h"
#include "outside/devicebridge/GuiLiveAccessCenter.h"
#include "outside/devicebridge/QXContextHelper.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "platform/ui/MainFrameBase.h"
#include "platform/ui/MessageBox.h"

#include <QBrush>
#include <QFileDialog>
#include <QMenu>

namespace {

// These three work on an interface item and have their own case in RouteCommand, apart from the
// device commands.
constexpr UINT kTelnet = 33091;
constexpr UINT kPing = 33594;
constexpr UINT kTraceroute = 33593;

// The search starts at 1, so a marker counts only with some text before it: "Eth0 (shutdown)"
// matches at 5, "(shutdown)" alone does not.
bool IsDown(const QString& text)
{
    return text.indexOf(QLatin1String("(No IP Address)"), 1) > 0 || text.indexOf(QLatin1String("(shutdown)"), 1) > 0;
}

// The address between the last "(" and the last ")" of an interface text.
QString AddressOf(const QString& text)
{
    // In "Eth0 (abc)" the brackets are at 5 and 9, so three characters from 6 on are taken. A text
    // without brackets, or with nothing between them, gives an empty string.
    const int open = text.lastIndexOf(QLatin1Char('('));
    const int close = text.lastIndexOf(QLatin1Char(')'));
    return open >= 0 && open < close ? text.mid(open + 1, close - open - 1) : QString();
}

} // namespace

// The menu for several items appears only when the clicked item belongs to the selection. A click
// beside the selection gets the single menu, which selects that item first.
void ObjectBrowser::OnRightClick(const QModelIndex& item, const QPoint& globalPos, LRESULT* result)
{
    if (result)
        *result = 0;
    QTreeView* tree = ActiveTree();
    if (!tree || !item.isValid())
        return;
    if (tree->selectionModel()->isSelected(item) && SelectedItems().size() != 1) {
        // The selected items stay marked while the menu is open.
        const std::vector<QModelIndex> selected = SelectedItems();
        // The chosen command runs inside RunMenu and may remove rows, so the marked items are kept
        // as persistent indexes.
        std::vector<QPersistentModelIndex> marked(selected.begin(), selected.end());
        const QBrush mark = tree->palette().brush(QPalette::Highlight);
        for (const QPersistentModelIndex& entry : marked)
            tree->model()->setData(entry, mark, Qt::BackgroundRole);
        // The view may be destroyed while the menu or its command runs; QPointer then turns null.
        const QPointer<QTreeView> view(tree);
        RunMenu(MultiMenu(), globalPos);
        // Only items that still exist in the model now shown are unmarked. An empty QVariant takes
        // the background away again.
        for (const QPersistentModelIndex& entry : marked)
            if (view && entry.isValid() && entry.model() == view->model())
                view->model()->setData(entry, QVariant(), Qt::BackgroundRole);
        return;
    }
    RunMenu(SingleMenu(item), globalPos);
}

// Gives the ids of the menu OnRightClick would open, without opening it. It is no pure query:
// SingleMenu selects the item and runs OnClick. Separators are listed with their id too.
std::vector<UINT> ObjectBrowser::MenuCommands(const QModelIndex& item)
{
    QTreeView* tree = ActiveTree();
    BrowserMenu menu;
    if (tree && item.isValid())
        menu = tree->selectionModel()->isSelected(item) && SelectedItems().size() != 1 ? MultiMenu() : SingleMenu(item);
    std::vector<UINT> ids;
    for (const MenuItem& entry : menu.items)
        ids.push_back(entry.id);
    return ids;
}

// Chooses the menu by the item's picture: device, group or interface. For a device picture, the
// level tells a device from the type node above it.
BrowserMenu ObjectBrowser::SingleMenu(const QModelIndex& item)
{
    MenuItems menu;
    CNetworkBase* network = GetCurrentNetwork();
    // These tests come before the selection is touched, so an item that can have no menu leaves it
    // as it was.
    if (!network || !ActiveTree() || ItemImage(item) < 0)
        return menu;
    // Selecting for the menu: the item alone, and the property pane follows it.
    SelectOnly(item);
    OnClick(item, nullptr, 0);

    QXDeviceFactory* factory = QXDeviceFactory::Instance();
    const int image = ItemImage(item);
    const QModelIndex parent = item.parent();
    const bool topLevel = !parent.isValid();
    if (IsDeviceImage(image)) {
        const int type = DeviceTypeOfImage(image);
        QXDevice* reg = factory->GetRegister(type);
        if (!reg)
            return menu;
        const int main = reg->GetMainType();
        if (!topLevel) {
            // A cloud is no device of the model: it has no group to join.
            if (type == CMplsCloudStore::kDeviceType)
                menu = {MenuItem::Command(ID_ADD_MPLSCLOUD_PROPERTY, "Properties..."),
                        MenuItem::Command(ID_ADD_MPLSCLOUD_DELETE, "Remove from Workspace")};
            else if (main == CEndSystemStore::kMainType)
                menu = {MenuItem::Command(ID_MODIFY_SERVER, "Properties..."),
                        MenuItem::Command(ID_DELETE_SERVER, "Remove from Workspace")};
            else
                return DeviceMenu(ItemText(item).toStdString(), type);
            return menu;
        }
        // Type nodes offer no commands during a search; RouteCommand likewise ignores adding a
        // configuration or a cloud in that mode.
        if (m_searchMode)
            return menu;
        // This list and the one for manual adding overlap but differ: main type 1000 is in both,
        // 1009 only here and 1021 only there.
        if (main == 1000 || main == 1001 || main == 1002 || main == 1009 || main == 1030) {
            menu.push_back(MenuItem::Command(ID_ADD_DEVICE_CONFIG_FILE, "Add Device Configuration"));
        } else if (type == CEndSystemStore::kMainType) {
            // The main frame's end-system commands, and nothing more.
            return {MenuItem::Command(ID_NETWORK_ENDHOSTSERVERSETTING, "Add End System..."),
                    MenuItem::Command(ID_NETWORK_BATCHIMPORTSERVERS, "Batch Import End Systems..."),
                    MenuItem::Command(ID_NETWORK_BATCHEXPORTSERVERS, "Batch Export End Systems...")};
        } else if (type == CMplsCloudStore::kDeviceType) {
            menu.push_back(MenuItem::Command(ID_ADD_MPLSCLOUD, "Add MPLS Cloud..."));
        }
        const bool manual = main == 1000 || main == 1001 || main == 1002 || main == 1021 || main == 1030;
        if (manual && !ItemText(item).contains(QLatin1String("Cisco Wap"), Qt::CaseInsensitive))
            menu.push_back(MenuItem::Command(ID_ADD_DEVICE, "Add Device Manually"));
        return menu;
    }
    const int k = image - m_objectImageBase;
    if (k == kGroupImage || k == kSystemGroupImage)
        return GroupMenu(item);
    if (k == kInterfaceImage && !topLevel) {
        const GlobalNetworkInfo* model = network->GetGNI();
        ConfDeviceInfo* device = model ? model->getDevice(ItemText(parent).toStdString(), false) : nullptr;
        // No commands for an interface that is marked down or whose device is not in the model.
        if (!device || IsDown(ItemText(item)))
            return menu;
        const int parentType = DeviceTypeOfImage(ItemImage(parent));
        // The parent's device type decides which of the actions 8, 9 and 10 are offered; a type
        // without a registration is passed on as -1.
        const int sub = factory->GetRegister(parentType) ? parentType : -1;
        if (factory->IsValidAction(sub, 8))
            menu.push_back(MenuItem::Command(kTelnet, "Telnet/SSH"));
        if (factory->IsValidAction(sub, 9))
            menu.push_back(MenuItem::Command(kPing, "Ping"));
        if (factory->IsValidAction(sub, 10))
            menu.push_back(MenuItem::Command(kTraceroute, "Traceroute"));
    }
    return menu;
}

// One device below a type node is enough for the menu. Other selected items do no harm, because
// CollectSelectedDevices skips them when the command runs.
BrowserMenu ObjectBrowser::MultiMenu() const
{
    for (const QModelIndex& item : SelectedItems()) {
        if (item.parent().isValid() && IsDeviceImage(ItemImage(item)))
            return {MenuItem::Command(kMultiMap, "Map"),
                    MenuItem::Command(kMultiRemove, "Remove from Workspace"),
                    MenuItem::Command(kMultiAddToGroup, "Add to Device Group")};
    }
    return {};
}

// Shows the menu and carries out the choice before returning. RouteCommand is given no item and
// works on the tree's current one, which is why SingleMenu selects the item beforehand.
void ObjectBrowser::RunMenu(const BrowserMenu& items, const QPoint& globalPos)
{
    if (items.items.empty())
        return;
    // 0 stands for nothing chosen, so closing the menu runs no command, and neither does an entry
    // whose id is 0.
    UINT chosen = 0;
    // A runner, when set, picks the command in place of the popup; what follows is the same for
    // both.
    if (m_menuRunner) {
        chosen = m_menuRunner(items);
    } else {
        QMenu menu(m_owner);
        menumodel::Render(items.items, menu);
        if (QAction* action = menu.exec(globalPos))
            chosen = action->data().toUInt();
    }
    if (chosen && !RouteCommand(chosen, 0, nullptr, nullptr))
        ForwardCommand(chosen);
}

void ObjectBrowser::ForwardCommand(UINT id)
{
    // The owner window's routing ends at the main frame.
    if (IShellFrame* shell = GetMainShell())
        shell->GetFrame()->RouteFrameCommand(id);
}

// Keyed by name, so a device selected twice is handled once. Type nodes, interfaces, groups and
// unregistered types are passed over.
std::map<std::string, int> ObjectBrowser::CollectSelectedDevices() const
{
    std::map<std::string, int> devices;
    for (const QModelIndex& item : SelectedItems()) {
        const int image = ItemImage(item);
        if (!item.parent().isValid() || !IsDeviceImage(image))
            continue;
        const int type = DeviceTypeOfImage(image);
        if (QXDeviceFactory::Instance()->GetRegister(type))
            devices[ItemText(item).toStdString()] = type;
    }
    return devices;
}

// Serves the single device menu as well as the menu for several, since DeviceMenu gives its
// removal entry the same id. With no device selected, no question is asked.
void ObjectBrowser::RemoveSelectedDevices()
{
    const std::map<std::string, int> devices = CollectSelectedDevices();
    if (devices.empty())
        return;
    // Removing deletes the devices' configuration files: the user confirms first.
    const QString question = devices.size() == 1
        ? QStringLiteral("Are you sure you want to remove the device '%1' from the workspace?")
              .arg(QString::fromStdString(devices.begin()->first))
        : QStringLiteral("Are you sure you want to remove the %1 selected devices from the workspace?")
              .arg(devices.size());
    // Any answer but Yes leaves the workspace unchanged.
    if (platform::MessageBox(m_owner, question, QStringLiteral("Warning"),
                             platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    std::vector<std::string> names;
    for (const auto& [name, type] : devices)
        names.push_back(name);
    std::string error;
    if (!workspaceedits::RemoveDevices(names, error) && !error.empty())
        platform::MessageBox(m_owner, QString::fromStdString(error), QStringLiteral("Error"),
                             platform::MB_OK | platform::MB_ICONINFORMATION);
}

// True means that the id belongs to the browser, not that something was done; callers forward an
// id to the main frame only on false. That is why cases with an unfit item still return true.
bool ObjectBrowser::RouteCommand(UINT id, int, void*, void*)
{
    QTreeView* tree = ActiveTree();
    if (!tree)
        return false;
    const QModelIndex item = tree->currentIndex();
    switch (id) {
    case kMultiMap: {
        const std::map<std::string, int> devices = CollectSelectedDevices();
        if (!devices.empty())
            GuiCenterImpl::Instance()->AddDevicesToMap(devices, true);
        return true;
    }
    case kMultiAddToGroup: {
        std::vector<DeviceListItem> items;
        // Devices whose type does not allow action 40 are left out without a message, and if none
        // remain nothing is added to a group.
        for (const auto& [name, type] : CollectSelectedDevices())
            if (QXDeviceFactory::Instance()->IsValidAction(type, 40))
                items.push_back({name, type});
        IShellFrame* shell = GetMainShell();
        if (!items.empty())
            GuiDeviceCenter::Instance()->AddToDeviceList(items, shell ? shell->GetFrame() : nullptr, std::string());
        return true;
    }
    // Taken without any effect; returning true keeps them from reaching the main frame.
    case 2024:
    case 2028:
        return true;
    case kMultiRemove:
        RemoveSelectedDevices();
        return true;
    case ID_ADD_DEVICE_CONFIG_FILE: {
        if (m_searchMode || !item.isValid() || ItemData(item) <= 0)
            return true;
        QFileDialog dialog(m_owner, QString(), QString(), QStringLiteral("All Files (*.*)"));
        dialog.setObjectName(QStringLiteral("AddDeviceConfigDialog"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (platform::DoModal(dialog) != platform::IDOK || dialog.selectedFiles().isEmpty())
            return true;
        const QString path = dialog.selectedFiles().front();
        ConfigImportReport report;
        const bool built = QXRoot::Instance()->GetWorkspaceRoot().ImportConfigFiles({path.toStdString()}, report);
        // The tree is refilled whether or not the import worked. The item index taken at the top
        // may be stale from here on and must not be used again.
        Refill();
        // At most one message appears: the reason for a refused file comes before the general
        // error of the workspace.
        if (!report.refused.empty())
            platform::MessageBox(m_owner, QString::fromStdString(report.refused.front().reason));
        else if (!built)
            platform::MessageBox(m_owner, QString::fromStdString(QXRoot::Instance()->GetWorkspaceRoot().GetLastError()));
        return true;
    }
    case ID_ADD_MPLSCLOUD:
        // A negative result means that no cloud was stored, so the cloud items stay as they are.
        if (!m_searchMode && GuiDeviceCenter::Instance()->AddMplsCloud(std::string()) >= 0)
            RefreshMplsClouds();
        return true;
    case ID_ADD_MPLSCLOUD_PROPERTY:
        if (item.isValid() && GuiDeviceCenter::Instance()->AddMplsCloud(ItemText(item).toStdString()) >= 0)
            RefreshMplsClouds();
        return true;
    case ID_ADD_MPLSCLOUD_DELETE:
        DeleteMplsCloud(item);
        return true;
    case ID_DELETE_SERVER:
        DeleteEndSystem(item);
        return true;
    case ID_MODIFY_SERVER:
        EditEndSystem(item);
        return true;
    case ID_DEVICE_BAR_CONFIG_DESIGN_READER:
        if (item.isValid() && item.parent().isValid() && GuiDesignCenter::Instance()->CheckDesignReader(m_owner))
            GuiDesignCenter::Instance()->OpenDesignForDevice(ItemText(item).toStdString(), tree, 0, {}, -1);
        return true;
    case ID_SET_AS_IOS:
    case ID_DIAGRAM_DEVICE:
        // The device's type node gives the type.
        if (!m_searchMode && item.isValid() && item.parent().isValid())
            QXContextHelper::Instance()->ExecuteDeviceCommand(id, ItemText(item).toStdString().c_str(),
                                                              static_cast<int>(ItemData(item.parent())), nullptr);
        return true;
    case ID_OPEN_DEVICE_CONTENT_TREE:
        return true;
    case kTelnet:
    case kPing:
    case kTraceroute: {
        // The interface item supplies the address and its parent the device's name, so an item
        // without a parent cannot be used.
        if (!item.isValid() || ObjectOffset(item) != kInterfaceImage || !item.parent().isValid())
            return true;
        const std::string address = AddressOf(ItemText(item)).toStdString();
        if (address.empty())
            return true;
        if (id == kTelnet)
            GuiLiveAccessCenter::Instance()->OpenLiveCliOnAddress(ItemText(item.parent()).toStdString(), 0, address);
        else if (id == kPing)
            QXContextHelper::Instance()->PingAddress(address.c_str(), 1000);
        else
            GuiLiveAccessCenter::Instance()->TracerouteToAddress(address, 0, m_owner);
        return true;
    }
    default:
        // Reached only by ids without a case of their own. Group commands are tried last, and
        // their false sends the id on to the main frame.
        if (IsDeviceCommand(id)) {
            RunDeviceCommand(id, item);
            return true;
        }
        return RouteGroupCommand(id, item);
    }
}

BrowserMenu ObjectBrowser::DeviceMenu(const std::string& name, int type)
{
    MenuItems menu;
    // The map's device items, as on a layer-3 map; the workspace removal is
    // the browser's own, which asks first.
    MapContextMenu().AppendDeviceItems(menu, type, nullptr);
    // With the browser's own id, the map's removal entry ends in RemoveSelectedDevices and its
    // question.
    for (MenuItem& entry : menu)
        if (entry.id == ID_DELETE_DEVICE_CONFIG)
            entry.id = kMultiRemove;
    // Added only when the map's items brought no removal entry that was renamed above, so the menu
    // does not list it twice.
    if (!menumodel::HasCommand(menu, kMultiRemove))
        menu.push_back(MenuItem::Command(kMultiRemove, "Remove from Workspace"));
    // The design reader reads routers and switches only.
    CNetworkBase* network = GetCurrentNetwork();
    ConfDeviceInfo* record = network && network->GetGNI() ? network->GetGNI()->getDevice(name, true) : nullptr;
    // A dynamic_cast of null gives null, so a device missing from the model counts as not
    // readable.
    const bool readable = dynamic_cast<RouterInfo*>(record) || dynamic_cast<SwitchInfo*>(record);
    // During a search the entry keeps the state the map's menu gave it.
    for (MenuItem& entry : menu)
        if (entry.id == ID_DEVICE_BAR_CONFIG_DESIGN_READER && !m_searchMode)
            entry.enabled = readable;
    // LaunchExternalTool later receives only a command id, so the tools are loaded for this device
    // while its menu is built.
    QXContextHelper::Instance()->LoadExternalTools(name.c_str(), type);
    return menu;
}

// Both ends of the ranges belong to them: 33040 and 33062 are device commands, 33063 is not.
bool ObjectBrowser::IsDeviceCommand(UINT id)
{
    // The tools, the device commands and the device sheet (32776).
    return (id >= kFirstToolCommand && id <= kLastToolCommand) || (id >= 33040 && id <= 33062) || id == 33140 ||
           id == 33141 || id == 32776;
}

void ObjectBrowser::RunDeviceCommand(UINT id, const QModelIndex& item)
{
    // Tool commands are handled before the device is looked up, as they need nothing but their id.
    if (id >= kFirstToolCommand && id <= kLastToolCommand) {
        QXContextHelper::Instance()->LaunchExternalTool(id);
        return;
    }
    CNetworkBase* network = GetCurrentNetwork();
    const GlobalNetworkInfo* model = network ? network->GetGNI() : nullptr;
    const std::string name = ItemText(item).toStdString();
    // An item without a picture is not looked up. If the current model has no device of that name,
    // the command ends without a message.
    ConfDeviceInfo* device = model && ItemImage(item) >= 0 ? model->getDevice(name, true) : nullptr;
    if (!device)
        return;
    MapOpContext context;
    context.network = network;
    // The type comes from the model's record, not from the tree, and the context hands over the
    // network the device was found in.
    QXContextHelper::Instance()->ExecuteDeviceCommand(id, name.c_str(), devicekinds::SubTypeOf(*device), &context);
}

void ObjectBrowser::ExecuteCommand(UINT id)
{
    // These two ids go straight to ChoosePathEnd and do not pass through RouteCommand.
    if (id == ID_DIAGRAM_DEVICE_FROM_HERE || id == ID_DIAGRAM_DEVICE_FROM_HERE + 1) {
        ChoosePathEnd(id);
        return;
    }
    // As a command of the owner window: the browser first, then the frame.
    if (!RouteCommand(id, 0, nullptr, nullptr))
        ForwardCommand(id);
}

void ObjectBrowser::EditEndSystem(const QModelIndex& item)
{
    CNetworkBase* network = GetCurrentNetwork();
    if (!network || !item.isValid())
        return;
    const std::string name = ItemText(item).toStdString();
    // The tree can still show a host that the model no longer has, so the name is checked before
    // the editor opens.
    if (!network->GetGNI() || !network->GetGNI()->getDevice(name, true)) {
        platform::MessageBox(m_owner, QStringLiteral("The host does not exist in the workspace."));
        return;
    }
    GuiDeviceCenter::Instance()->EditEndSystem(m_owner, name);
}

void ObjectBrowser::DeleteMplsCloud(const QModelIndex& item)
{
    if (!GetCurrentNetwork() || !item.isValid())
        return;
    // The deletion can change the tree before it returns, so the item is held by a persistent
    // index.
    const QPersistentModelIndex kept = item;
    if (!GuiDeviceCenter::Instance()->DeleteMplsCloud(m_owner, ItemText(item).toStdString()))
        return;
    // During a search the row is taken out of the search tree here. The validity test comes first,
    // because the row may have gone with the deletion.
    if (m_searchMode && kept.isValid())
        m_searchTree->model()->removeRow(kept.row(), kept.parent());
    RefreshMplsClouds();
}

// Deletes in a fixed order: check, ask, announce beforehand, delete from the store, rebuild the
// model, announce afterwards. Each step that fails ends the method, so the final announcement is
// sent only for a host that is really gone.
void ObjectBrowser::DeleteEndSystem(const QModelIndex& item)
{
    CNetworkBase* network = GetCurrentNetwork();
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    if (m_searchMode || !network || !baseline || !baseline->GetEndSystems() || !item.isValid())
        return;
    const std::string name = ItemText(item).toStdString();
    // The host must be known to the model and to the end-system store, since the deletion works on
    // the store and the model is rebuilt from it.
    if (!network->GetGNI() || !network->GetGNI()->getDevice(name, true) || !baseline->GetEndSystems()->Find(name)) {
        platform::MessageBox(m_owner, QStringLiteral("The host does not exist in the workspace."));
        return;
    }
    if (platform::MessageBox(m_owner, QStringLiteral("Are you sure you want to delete the host?"), QString(),
                             platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    // A list even for one name, because ObjectBrowserManager reads the data of a device deletion
    // as a vector of names. It has to live until both announcements are done.
    std::vector<std::string> list{name};
    EventDispatcher* bus = EventDispatcher::Instance();
    // A subscriber can refuse here, and nothing has been changed yet at this point.
    if (!bus->DoBefore(265, 83, network->GetGNI(), &list))
        return;
    std::string error;
    CWorkspaceRoot& root = QXRoot::Instance()->GetWorkspaceRoot();
    // The store first; the model is built again without the host.
    if (!baseline->GetEndSystems()->Delete(name, error) || !root.RebuildCurrentNetwork()) {
        // The store's own text is preferred; when it is empty, as after a failed rebuild that left
        // none, the workspace's last error is shown.
        platform::MessageBox(m_owner, QString::fromStdString(error.empty() ? root.GetLastError() : error),
                             QStringLiteral("Error"), platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    // The network is fetched again because the rebuild may have replaced it; the pointer from the
    // start of the method should not be used any more.
    CNetworkBase* rebuilt = GetCurrentNetwork();
    bus->DoAfter(265, 83, rebuilt ? rebuilt->GetGNI() : nullptr, &list);
}
