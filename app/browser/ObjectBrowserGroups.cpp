// The object browser's device groups: the user groups below the device-group
// node, the system groups by category below the system-group node, their
// members when a group is expanded, and the group commands of the menus.
// A group item's data is the group's identifier in the workspace's device-
// group manager, which is asked for the group each time.
#include "app/browser/ObjectBrowser.h"

#include "app/browser/BrowserMenu.h"

#include "app/GuiCenterImpl.h"
#include "app/browser/DeviceKinds.h"
#include "facetpack/ResourceIds.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/devicebridge/GuiDeviceCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/graphics/CSymbolManager.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "outside/worksetstore/CBaseline.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <deque>
#include <map>

namespace {

const QString kDeviceGroupNode = QStringLiteral("Device Group");

// The label carries the count, so it has to be built anew whenever the count changes; a count of 3
// gives "System Device Group(3)".
QString SystemGroupText(int count)
{
    return QStringLiteral("System Device Group(%1)").arg(count);
}

} // namespace

// Null when there is no current network or no baseline. GroupOf and FillDeviceGroups both test for
// it before asking the manager for a group.
CDeviceGroupManager* ObjectBrowser::DeviceGroups() const
{
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    return GetCurrentNetwork() && baseline ? baseline->GetDeviceGroups() : nullptr;
}

// Goes by the item's picture, not its data. The two top-level nodes carry the same pictures as the
// groups below them, so the parent test is what keeps them out; category items pass.
bool ObjectBrowser::IsGroupItem(const QModelIndex& item) const
{
    const int k = ItemImage(item) - m_objectImageBase;
    return (k == kGroupImage || k == kSystemGroupImage) && item.parent().isValid();
}

// Looks the group up by the identifier kept in the item. The result is null for items that are no
// group and for groups the manager no longer has, so callers test it.
netmodel::DeviceList* ObjectBrowser::GroupOf(const QModelIndex& item) const
{
    CDeviceGroupManager* groups = IsGroupItem(item) ? DeviceGroups() : nullptr;
    return groups ? dynamic_cast<netmodel::DeviceList*>(groups->GetByKey(QXGuid2(ItemData(item)))) : nullptr;
}

// Works in two steps: user groups get their item at once, while system groups are first collected
// by category, because a category's item needs the first group of its finished list.
void ObjectBrowser::FillDeviceGroups()
{
    CDeviceGroupManager* groups = DeviceGroups();
    if (!groups)
        return;
    const QModelIndex userRoot = NewItem({}, kDeviceGroupNode, m_objectImageBase + kGroupImage, -1, true);
    // The count is known only after the loop over the groups, so the node starts with 0 and gets
    // its real label at the end.
    const QModelIndex systemRoot = NewItem({}, SystemGroupText(0), m_objectImageBase + kSystemGroupImage, -1);

    // System groups by their category key, in byte order: the part of the
    // name from "Island " on, or the name without its first character.
    std::map<std::string, std::deque<netmodel::DeviceList*>> categories;
    for (netmodel::DeviceList* group : groups->GetGroups()) {
        const std::string& name = group->GetName();
        if (!group->IsSystemCreated()) {
            NewItem(userRoot, QString::fromStdString(name), m_objectImageBase + kGroupImage, group->GetGuid().GetValue(),
                    false, true);
            ++m_deviceGroupCount;
            continue;
        }
        ++m_systemGroupCount;
        // The position decides the group's place. "#Island 4" has it at 1 and goes to the front of
        // category "Island 4", while "Edge - Island 4" has it at 7 and goes to the back of the
        // same category.
        const std::size_t p = name.find("Island ");
        // substr throws when the start lies beyond the end, so the start is limited to the name's
        // length and an empty name gives an empty key.
        if (p == std::string::npos)
            categories[name.substr(std::min<std::size_t>(1, name.size()))].push_back(group);
        else if (p == 1)
            categories[name.substr(p)].push_front(group);
        else if (p > 1)
            categories[name.substr(p)].push_back(group);
    }
    const int image = m_objectImageBase + kSystemGroupImage;
    // Each list has at least one group, since a key is made only together with its first entry;
    // front() therefore needs no test. The category item stands for that front group and carries
    // its identifier.
    for (const auto& [key, list] : categories) {
        // A category with a single group is itself the group's item, so it gets the same last
        // argument as the group items; with more groups its rows are those groups.
        const bool alone = list.size() == 1;
        const QModelIndex category = NewItem(systemRoot, QStringLiteral("#") + QString::fromStdString(key), image,
                                             list.front()->GetGuid().GetValue(), false, alone);
        // Starts at 1 because the category item already stands for the group at 0.
        for (std::size_t i = 1; i < list.size(); ++i) {
            const std::string& name = list[i]->GetName();
            const std::size_t p = name.find("Island ");
            // Drops the category and the three characters before it: in "Edge - Island 4" the
            // position is 7, the cut is 4 and the item reads "Edge". Without the word, or with it
            // before position 3, the full name stays.
            const std::size_t cut = p != std::string::npos && p >= 3 ? p - 3 : name.size();
            NewItem(category, QString::fromStdString(name.substr(0, cut)), image, list[i]->GetGuid().GetValue(), false,
                    true);
        }
    }
    // Counts the system groups themselves, not the categories they were sorted into.
    m_model->SetName(systemRoot, SystemGroupText(m_systemGroupCount));
}

// Only appends. RefillGroupMembers, RefreshGroupDevices and RefreshGroupItem empty the item first,
// or its members would be listed twice. Members that the model or the device factory does not know
// are left out.
void ObjectBrowser::FillGroupDevices(const QModelIndex& item, const netmodel::DeviceList& group)
{
    CNetworkBase* network = GetCurrentNetwork();
    const GlobalNetworkInfo* model = network ? network->GetGNI() : nullptr;
    if (!model)
        return;
    QXDeviceFactory* factory = QXDeviceFactory::Instance();
    for (const netmodel::DeviceEntry& entry : group.GetMembers()) {
        ConfDeviceInfo* device = model->getDevice(entry.name, false);
        QXDevice* reg = factory->GetRegister(entry.type);
        if (!device || !reg)
            continue;
        // A negative index is raised to 0, so such a device shows the first device picture; -1
        // added to the base count would point at a picture in front of the device range.
        const int image =
            std::max(graphics::CSymbolManager::Instance()->GetImageListIndex(reg->GetSubType()), 0) + m_baseImageCount;
        // A device item's data is its subtype, unlike a group item's, which is an identifier.
        NewItem(item, QString::fromStdString(entry.name), image, devicekinds::SubTypeOf(*device));
    }
}

void ObjectBrowser::RefillGroupMembers(const QModelIndex& item)
{
    netmodel::DeviceList* group = GroupOf(item);
    if (!group)
        return;
    // When the rows were not made yet, fetchMore makes them; going on to fill here as well would
    // add the members a second time.
    if (!m_model->ChildrenMade(item)) {
        m_model->fetchMore(item); // the first showing
        return;
    }
    RemoveChildren(item, [](const QModelIndex&) { return true; });
    FillGroupDevices(item, *group);
}

// Needs both roots, so it does nothing before the tree is filled. A system group added here goes
// directly below the system root under its full name.
void ObjectBrowser::AddDeviceGroupItem(netmodel::DeviceList* group)
{
    if (!group || !m_deviceGroupRoot.isValid() || !m_systemGroupRoot.isValid())
        return;
    const bool system = group->IsSystemCreated();
    const QModelIndex root = system ? m_systemGroupRoot : m_deviceGroupRoot;
    const QString name = QString::fromStdString(group->GetName());
    // A group whose name is already listed below the same root is ignored, and leaving before the
    // counters keeps them in step with the items.
    if (m_model->FindChild(root, name).isValid())
        return;
    NewItem(root, name, m_objectImageBase + (system ? kSystemGroupImage : kGroupImage), group->GetGuid().GetValue(),
            false, true);
    if (system)
        m_model->SetName(m_systemGroupRoot, SystemGroupText(++m_systemGroupCount));
    else
        ++m_deviceGroupCount;
}

// Finds the group by identifier, so a changed name does not matter. A group that was not expanded
// yet is passed over, as its members are read at the first showing.
void ObjectBrowser::RefreshGroupDevices(netmodel::DeviceList* group)
{
    if (!group)
        return;
    const long long id = group->GetGuid().GetValue();
    // The first item of the group whose members are shown: the system
    // categories first, then the user groups.
    for (const QPersistentModelIndex& root : {m_systemGroupRoot, m_deviceGroupRoot}) {
        // The root is tested in the loop condition because an invalid index stands for the top of
        // a Qt model, whose rows would be searched instead.
        for (int i = 0; root.isValid() && i < m_model->rowCount(root); ++i) {
            const QModelIndex item = m_model->index(i, 0, root);
            if (ItemData(item) != id || !m_model->ChildrenMade(item) || m_model->rowCount(item) == 0)
                continue;
            RemoveChildren(item, [](const QModelIndex&) { return true; });
            FillGroupDevices(item, *group);
            return;
        }
    }
}

// Serves user groups only. The identifier is compared, not the text, because the name may be the
// very thing that changed.
void ObjectBrowser::RefreshGroupItem(netmodel::DeviceList* group)
{
    if (!group || !m_deviceGroupRoot.isValid())
        return;
    const long long id = group->GetGuid().GetValue();
    for (int i = 0; i < m_model->rowCount(m_deviceGroupRoot); ++i) {
        const QModelIndex item = m_model->index(i, 0, m_deviceGroupRoot);
        if (ItemData(item) != id)
            continue;
        m_model->SetName(item, QString::fromStdString(group->GetName()));
        // Members are rebuilt only when they were made before; otherwise the first expansion reads
        // the current ones anyway.
        if (m_model->ChildrenMade(item)) {
            RemoveChildren(item, [](const QModelIndex&) { return true; });
            FillGroupDevices(item, *group);
        }
        return;
    }
}

// An empty name stands for every user group. Refilling changes only the rows below an item, so the
// loop over the groups keeps its positions.
void ObjectBrowser::RefreshGroupDevicesByName(const QString& name)
{
    for (int i = 0; m_deviceGroupRoot.isValid() && i < m_model->rowCount(m_deviceGroupRoot); ++i) {
        const QModelIndex item = m_model->index(i, 0, m_deviceGroupRoot);
        if ((name.isEmpty() || ItemText(item) == name) && m_model->rowCount(item) > 0)
            RefillGroupMembers(item);
    }
}

BrowserMenu ObjectBrowser::GroupMenu(const QModelIndex& item)
{
    if (item == m_deviceGroupRoot)
        return {MenuItem::Command(ID_ADD_DEVICE_GROUP, "New Device Group"),
                MenuItem::Command(ID_IMPORT_DEVGROUPS, "Batch Import..."),
                MenuItem::Command(ID_EXPORT_DEVGROUPS, "Batch Export...")};
    // The system root is the other top-level node with a group picture and has no commands.
    // RunMenu opens nothing for an empty menu.
    if (!item.parent().isValid())
        return {};
    const netmodel::DeviceList* group = GroupOf(item);
    if (!group)
        return {};
    MenuItems menu;
    if (!group->IsSystemCreated())
        menu.push_back(MenuItem::Command(ID_DEL_DEVICE_GROUP, "Delete"));
    menu.insert(menu.end(), {MenuItem::Command(ID_DEVICE_GROUP_PROPERTY, "Properties..."),
                             MenuItem::Command(kHighlightGroup, "Highlight Current Kel-map"),
                             MenuItem::Command(kHighlightGroupExclusive, "Highlight Exclusively"),
                             MenuItem::Command(kClearGroupHighlight, "Clear Current Kel-map Highlight"),
                             MenuItem::Separator(),
                             MenuItem::Command(ID_DEVICE_LIST_TOPOLOGYMAP, "Topology Map")});
    return menu;
}

// Returns true for each command it knows, even when the item is unfit and nothing happens, so that
// the caller does not forward the id to the main frame.
bool ObjectBrowser::RouteGroupCommand(UINT id, const QModelIndex& item)
{
    switch (id) {
    case ID_ADD_DEVICE_GROUP:
        GuiDeviceCenter::Instance()->NewDeviceGroup();
        return true;
    case ID_IMPORT_DEVGROUPS:
        GuiDeviceCenter::Instance()->ImportDeviceGroups(m_owner);
        return true;
    case ID_EXPORT_DEVGROUPS:
        GuiDeviceCenter::Instance()->ExportDeviceGroups(m_owner);
        return true;
    case ID_DEL_DEVICE_GROUP:
        DeleteDeviceGroup(item);
        return true;
    case ID_DEVICE_GROUP_PROPERTY: {
        const netmodel::DeviceList* group = GroupOf(item);
        if (!group)
            return true;
        // The tree may change while the group is being edited. A persistent index follows its row
        // or becomes invalid, where a plain one could point at the wrong item.
        const QPersistentModelIndex kept = item;
        const int answer = GuiDeviceCenter::Instance()->EditDeviceGroup(m_owner, group->GetName(), 0, 1);
        // Only a user group or a system group inside a category is refilled. A category is left
        // out because its rows can be groups, which the refill would remove.
        if (answer == 1 && !m_searchMode && kept.isValid() && m_model->rowCount(kept) > 0 &&
            (kept.parent() == m_deviceGroupRoot || kept.parent().parent() == m_systemGroupRoot))
            RefillGroupMembers(kept);
        return true;
    }
    case kHighlightGroup:
    case kHighlightGroupExclusive:
    case kClearGroupHighlight: {
        const netmodel::DeviceList* group = GroupOf(item);
        // Null when the active view is no topology view; the highlight commands then have nothing
        // to work on.
        auto* view = dynamic_cast<CTopologyBaseView*>(GuiCenterImpl::Instance()->GetActiveView(true));
        if (!group || !view)
            return true;
        if (id == kClearGroupHighlight) {
            view->NoHighlightDeviceList();
        } else {
            std::vector<std::string> names;
            for (const netmodel::DeviceEntry& entry : group->GetMembers())
                names.push_back(entry.name);
            view->HighlightDeviceList(names, id == kHighlightGroupExclusive);
        }
        view->viewport()->update();
        return true;
    }
    case ID_DEVICE_LIST_TOPOLOGYMAP: {
        // The group's own map: its members on a new layer-3 map.
        const netmodel::DeviceList* group = GroupOf(item);
        if (!group)
            return true;
        // Keyed by name, and emplace keeps the first entry, so a name listed twice reaches the map
        // once with its first type.
        std::map<std::string, int> devices;
        for (const netmodel::DeviceEntry& entry : group->GetMembers())
            devices.emplace(entry.name, entry.type);
        if (devices.empty())
            platform::MessageBox(m_owner, QStringLiteral("The Device Group has no device."));
        else
            GuiCenterImpl::Instance()->AddDevicesToMap(devices, true);
        return true;
    }
    default:
        return false;
    }
}

void ObjectBrowser::DeleteDeviceGroup(const QModelIndex& item)
{
    // The device centre asks, refuses system groups and deletes; the
    // manager's announcement (1288/83) then takes the item away.
    const netmodel::DeviceList* group = GroupOf(item);
    // The name is copied before the deletion, since the group may be gone afterwards. If the group
    // is not found, the item's text serves as the name.
    const std::string name = group ? group->GetName() : ItemText(item).toStdString();
    if (GuiDeviceCenter::Instance()->DeleteDeviceGroup(m_owner, name))
        RemoveDeletedDeviceGroup(name.c_str());
}
