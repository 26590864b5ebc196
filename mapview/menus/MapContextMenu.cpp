/*
 * Builds a map view's right-click menu as plain data, shows it and routes the picked id back to
 * the view. TrackAt calls Build, which branches on the number of selected objects; a single device
 * goes on to one builder when the network model knows it and to another when it does not. These
 * builders edit LoadMenuResource templates by id and by position, so the order of their edits
 * matters. The device-type registry, asked through Valid, decides which device items appear.
 * Building also leaves state for the later command: Set as ids are bound to device types and
 * external tools are loaded for the device.
 */
#include "mapview/menus/MapContextMenu.h"

#include "mapview/CTopologyView.h"
#include "mapview/WorkspaceModel.h"
#include "mapview/drop/DevicePlacement.h"
#include "mapview/menus/DeviceActionOfCommand.h"

#include "devicetools/commands/CContextHelper.h"
#include "devicetools/tools/ExternalTools.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/topoview/MapUtil.h"

#include <QHostAddress>
#include <QMenu>

#include <algorithm>
#include <filesystem>
#include <set>

using namespace graphics;

namespace {

// Handing out a reference to a function-local static lets SetChooserForTest replace the function
// that TrackAt reads. While it is empty, the real menu is shown.
std::function<UINT(const MenuItems&)>& Chooser()
{
    static std::function<UINT(const MenuItems&)> chooser;
    return chooser;
}

MenuItem Cmd(UINT id, const char* text)
{
    return MenuItem::Command(id, text);
}

// Keeps a menu from opening with a separator when the group about to be added is its first.
void AddSeparatorIfItems(MenuItems& m)
{
    if (!m.empty())
        m.push_back(MenuItem::Separator());
}

// A position past the end is ignored, so builders can edit a template that was never loaded (no
// workspace open) without checking first.
void RemoveAt(MenuItems& m, std::size_t position)
{
    if (position < m.size())
        m.erase(m.begin() + static_cast<long>(position));
}

void ReplaceAt(MenuItems& m, std::size_t position, MenuItem item)
{
    if (position < m.size())
        m[position] = std::move(item);
}

// The position is clamped to the end: inserting at 1 puts the item second in a menu of three, but
// first in an empty one.
void InsertAt(MenuItems& m, std::size_t position, MenuItem item)
{
    m.insert(m.begin() + static_cast<long>(std::min(position, m.size())), std::move(item));
}

bool Valid(int type, int action)
{
    return QXDeviceFactory::Instance()->IsValidAction(type, action);
}

MenuItem EditMenu()
{
    return MenuItem::Popup("Edit", {Cmd(57635, "Cut"), Cmd(57634, "Copy"), Cmd(57637, "Paste")});
}

MenuItem OrderMenu()
{
    return MenuItem::Popup("Order", {Cmd(32842, "Bring to Front"), Cmd(32843, "Send to Back"),
                                     Cmd(32844, "Bring Forward"), Cmd(32845, "Send Backward")});
}

MenuItem IconSizeMenu()
{
    return MenuItem::Popup("Device Icon Size",
                           {Cmd(34255, "Large Size"), Cmd(34256, "Normal Size"), Cmd(34257, "Small Size")});
}

void AppendTextItems(MenuItems& m, bool font, bool fill)
{
    if (font) {
        m.push_back(Cmd(34238, "Font"));
        m.push_back(Cmd(34253, "Text Color"));
    }
    if (fill) {
        m.push_back(Cmd(34254, "Background Color"));
        m.push_back(Cmd(34272, "Transparent Background"));
    }
}

// The items of an MPLS cloud of the workspace on a layer-3 map.
void AppendCloudItems(MenuItems& menu, bool& properties)
{
    // Both callers pass an empty menu, so the removal does nothing and the clamped insert puts the
    // Extend item first. The flag is cleared below because this menu brings its own Properties
    // item.
    RemoveAt(menu, 1);
    InsertAt(menu, 1, Cmd(32923, "Extend MPLS Cloud CEs"));
    menu.push_back(MenuItem::Separator());
    menu.push_back(Cmd(33953, "Properties..."));
    menu.push_back(MenuItem::Separator());
    menu.push_back(Cmd(33140, "Add to Device Group"));
    properties = false;
}

constexpr int kMplsCloudType = 1024;

bool IsTextType(int type)
{
    return type == 55 || type == 70 || type == 71 || type == 72;
}

} // namespace

// Passing an empty function brings the real menu back.
void MapContextMenu::SetChooserForTest(std::function<UINT(const MenuItems&)> chooser)
{
    Chooser() = std::move(chooser);
}

// Our definitions of the map menus; the builders edit them by id and by
// position, so the positions below are the ones the builders expect.
MenuItems MapContextMenu::LoadMenuResource(int id)
{
    // Position 1 of template 6680 is this sub-menu; BuildWorkspaceDevice reaches into it there to
    // drop the entries a device type does not allow.
    const MenuItem extend = MenuItem::Popup(
        "Extend", {Cmd(32920, "Extend Neighbors"), Cmd(32922, "Extend LAN Neighbors"),
                   Cmd(32921, "Extend WAN Neighbors"), Cmd(33109, "Extend BGP Neighbors"),
                   Cmd(33895, "Extend to Device Group")});
    switch (id) {
    case 3753: // empty selection, layer-3 map
        return {Cmd(57637, "Paste"), MenuItem::Separator(), Cmd(33108, "Map Device Group..."),
                Cmd(ID_KELMAP_AUTOLAYOUT, "Auto Layout")};
    case 3408: // empty selection, layer-2 map
        return {Cmd(57637, "Paste"), MenuItem::Separator(), Cmd(ID_KELMAP_AUTOLAYOUT, "Auto Layout")};
    case 6680: // one router-like device
        return {Cmd(32984, "Locate in Network Pane"), extend, MenuItem::Separator(), Cmd(ID_AUTO_LINK, "Auto Link"),
                Cmd(33655, "Send to Peer...")};
    case 6681: // one switch
        return {Cmd(32984, "Locate in Network Pane"), Cmd(33740, "Extend L2 Neighbors"),
                Cmd(33895, "Extend to Device Group"), Cmd(ID_AUTO_LINK, "Auto Link"), Cmd(33655, "Send to Peer...")};
    case 6679: // unclassified device
        return {Cmd(33115, "Resolve Unknown Device..."), Cmd(33116, "Discover Unknown Device...")};
    case 6683: // LAN, WAN or end system
        return {Cmd(32984, "Locate in Network Pane"), Cmd(32923, "Extend Neighbors"),
                Cmd(33895, "Extend to Device Group"), Cmd(33147, "Add to Subnet List"), MenuItem::Separator(),
                Cmd(33655, "Send to Peer..."), MenuItem::Separator(), Cmd(ID_AUTO_LINK, "Auto Link")};
    case 6682: // several layer-3 devices
        return {Cmd(ID_AUTO_LINK, "Auto Link"), Cmd(ID_CALC_PATH_GRAPH, "Calculate Shortest Path"),
                Cmd(32989, "Add to Monitor"), Cmd(33787, "New Design Task"), Cmd(33565, "Impact Analysis")};
    case 283: // several LAN-like objects
        return {Cmd(ID_AUTO_LINK, "Auto Link"), Cmd(33147, "Add to Subnet List")};
    case 272: // a button
        return {Cmd(ID_PROPERTY_WINDOW, "Properties")};
    // An unknown id gives an empty menu, on which the removals by id or position have no effect.
    default:
        return {};
    }
}

// A workspace counts as open only when the view can fill the operation context and that context
// holds a network.
bool MapContextMenu::HasWorkspace() const
{
    MapOpContext context;
    return m_view && m_view->GetMapOpContext(context) && context.network;
}

// The map's type, or 0 when there is no view or no map. The builders treat 2 as a layer-2 map, and
// BuildMulti accepts only 1.
int MapContextMenu::MapKind() const
{
    return m_view && m_view->GetNetMap() ? m_view->GetNetMap()->GetMapType() : 0;
}

// Returns an empty menu, which TrackAt does not show, when the view, its edit control or its map
// is missing. The helpers called from here use m_view unchecked and rely on this test.
MenuItems MapContextMenu::Build()
{
    if (!m_view || !m_view->GetMapEditCtrl() || !m_view->GetNetMap())
        return {};
    CMapEditCtrl* edit = m_view->GetMapEditCtrl();
    const int count = edit->GetSelectCount();
    if (count == 0)
        return HasWorkspace() ? LoadMenuResource(MapKind() == 2 ? 3408 : 3753) : MenuItems{};
    if (count > 1)
        return BuildMulti();
    CCompBase* comp = edit->GetCurrentSelect();
    if (!comp)
        return {};
    MenuItems menu = BuildSingle(comp);
    // The external tools know the device the menu is for.
    if (QXRoot::Instance()->GetCurrentNetwork() && comp->GetKind() == KIND_DEVICE && comp->GetType() != 1023) {
        // The cast relies on the kind test just above. Without a record in the model the tools are
        // loaded with type -1.
        const auto* d = static_cast<CCompDevice*>(comp);
        const GlobalNetworkInfo* model = m_view->GetCurrentGNI();
        const ConfDeviceInfo* record = model ? model->getDevice(d->GetDevNmgrID(), true) : nullptr;
        CContextHelper::LoadExternalTools(d->GetDevNmgrID(), record ? placement::RegistryTypeOf(*record) : -1);
    }
    return menu;
}

MenuItems MapContextMenu::BuildSingle(CCompBase* comp)
{
    // Stays true until a branch or device builder clears it, either because its menu has its own
    // Properties item or because the object gets none. It is read once, at the end.
    bool properties = true;
    MenuItems menu;
    const int type = comp->GetType();
    if (comp->GetKind() == KIND_DEVICE) {
        auto* d = static_cast<CCompDevice*>(comp);
        const GlobalNetworkInfo* model = m_view->GetCurrentGNI();
        if (model && model->getDevice(d->GetDevNmgrID(), false)) {
            // On a layer-2 map the cloud adds nothing here, so it ends up with the icon sizes and
            // the general Properties item only.
            menu = BuildWorkspaceDevice(d, properties);
        } else if (type == kMplsCloudType && workspacemodel::FindMplsCloud(d->GetDevNmgrID())) {
            // The workspace keeps its clouds beside the network model: a cloud it
            // keeps has the workspace cloud's items.
            if (MapKind() != 2)
                AppendCloudItems(menu, properties);
        } else {
            menu = BuildMapOnlyDevice(d, properties);
        }
        // An empty device menu gets no separator, so the icon sizes then come first.
        if (!menu.empty())
            menu.push_back(MenuItem::Separator());
        if (type != 1007 && type != 1008 && type != 1026)
            menu.push_back(IconSizeMenu());
    } else if (type == 1 || type == 4 || type == 6 || type == TYPE_KELNOTE) {
        menu.push_back(EditMenu());
    } else if (type == TYPE_BUTTON) {
        if (HasWorkspace())
            menu = LoadMenuResource(272);
    } else if (type == TYPE_LABEL) {
        menu = {EditMenu(), MenuItem::Separator()};
        AppendTextItems(menu, true, true);
        properties = false;
    } else if (type == TYPE_LINK) {
        menu = {EditMenu(), MenuItem::Separator()};
        const auto* link = dynamic_cast<const CCompLink*>(comp);
        // A link with no device name at either end is a plain drawn line: it can be restacked and
        // has no Properties item. With a name at one end or both, it keeps Properties and gets no
        // Order menu.
        if (link && link->GetDevName(0).empty() && link->GetDevName(1).empty()) {
            menu.push_back(OrderMenu());
            properties = false;
        }
    } else if (type == TYPE_DEVICE_GROUP) {
        if (HasWorkspace())
            menu = {Cmd(33894, "Extend to Device"), Cmd(33186, "Map Device Group"), MenuItem::Separator(),
                    Cmd(33182, "Highlight Devices"), Cmd(33183, "Highlight Exclusively"),
                    Cmd(33184, "Clear Highlight"), MenuItem::Separator(), Cmd(33181, "Properties...")};
    } else if (type == TYPE_FRAME) {
        menu = {EditMenu(), MenuItem::Separator(), OrderMenu()};
        AppendTextItems(menu, false, true);
        properties = false;
    } else if (type == 70 || type == 71 || type == 72) {
        menu = {EditMenu(), MenuItem::Separator(), OrderMenu()};
        AppendTextItems(menu, true, true);
        properties = false;
    }
    // These kinds lose the general Properties item whatever the branches above decided, so a new
    // branch for one of them has to add its own.
    const int kind = comp->GetKind();
    if (kind == 7 || kind == 8 || kind == 11 || kind == 16 || type == TYPE_KELNOTE)
        properties = false;
    // An object type that no branch handles still gets this item, unless its kind was ruled out
    // above.
    if (properties) {
        menu.push_back(MenuItem::Separator());
        menu.push_back(Cmd(ID_PROPERTY_WINDOW, "Properties"));
    }
    return menu;
}

// Needs a device the current model knows: the model and the record are used without a null test
// because BuildSingle has just made the same lookup. The case is chosen by the main type of the
// record's registry type, not by the type of the drawn object. Without a workspace no template is
// loaded, and the edits by position or id find nothing to change.
MenuItems MapContextMenu::BuildWorkspaceDevice(CCompDevice* device, bool& properties)
{
    const GlobalNetworkInfo* model = m_view->GetCurrentGNI();
    const ConfDeviceInfo* record = model->getDevice(device->GetDevNmgrID(), false);
    const int m = placement::RegistryTypeOf(*record);
    const int g = QXDeviceFactory::Instance()->GetMainType(m);
    const bool workspace = HasWorkspace();
    const bool layer2 = MapKind() == 2;
    MenuItems menu;
    switch (g) {
    case 1000: case 1001: case 1002: case 1021: case 1030:
        // A switch on a layer-2 map has its own template and leaves the case early. Passing the
        // view to AppendDeviceItems keeps the Set as entries out, as those need a map of type 1.
        if (g == 1001 && layer2) {
            if (workspace) {
                menu = LoadMenuResource(6681);
                menumodel::RemoveCommand(menu, 33895);
                menu.push_back(MenuItem::Separator());
                menu.push_back(Cmd(33729, "Show Ports..."));
                AppendDeviceItems(menu, m, m_view);
            }
            break;
        }
        if (workspace)
            menu = LoadMenuResource(6680);
        if (layer2) {
            // Replaces the whole Extend sub-menu with a single command; on an empty menu it does
            // nothing.
            ReplaceAt(menu, 1, Cmd(33740, "Extend L2 Neighbors"));
        } else if (menu.size() > 1 && menu[1].popup) {
            MenuItems& ext = menu[1].sub;
            // Pairs each Extend command with the registry action that permits it. A type allowing
            // only actions 3 and 7, for example, keeps Extend Neighbors and Extend to Device
            // Group.
            const std::pair<UINT, int> rules[] = {{32920, 3}, {32922, 4}, {32921, 5}, {33109, 6}, {33895, 7}};
            for (const auto& [id, action] : rules)
                if (!Valid(m, action))
                    menumodel::RemoveCommand(ext, id);
            // A sub-menu left without entries would open to nothing, so it goes as a whole.
            if (ext.empty())
                RemoveAt(menu, 1);
        }
        if (m > 0 && workspace) {
            AppendDeviceItems(menu, m, m_view);
            menumodel::RemoveCommand(menu, 33655);
        }
        break;
    case 1004: case 1007: case 1008:
        if (workspace) {
            menu = LoadMenuResource(6683);
            // Position 7 is Auto Link, the last of the template's eight items. It has to go before
            // the removal by id below: with seven items left, position 7 would be past the end and
            // Auto Link would stay.
            RemoveAt(menu, 7);
            menumodel::RemoveCommand(menu, 33895);
        }
        // Must run while Locate in Network Pane still holds position 0, since the removal of 32984
        // further down moves the Extend item from 1 to 0.
        if (layer2 && device->GetType() == 1004)
            ReplaceAt(menu, 1, Cmd(33740, "Extend L2 Neighbors"));
        menumodel::RemoveCommand(menu, 33147);
        if (g == 1007)
            menumodel::RemoveCommand(menu, 32984);
        // For this main type AppendDeviceItems adds a Properties item of its own, so the general
        // one is left out.
        if (g == 1004)
            properties = false;
        if (workspace) {
            AppendDeviceItems(menu, m, nullptr);
            menumodel::RemoveCommand(menu, 33655);
        }
        break;
    case 1009:
        if (!workspace)
            break;
        menu = LoadMenuResource(6681);
        if (!layer2) {
            // Position 1 of the switch template is Extend L2 Neighbors, which gives way to the
            // general Extend command on maps that are not layer 2.
            ReplaceAt(menu, 1, Cmd(32923, "Extend Neighbors"));
            AppendDeviceItems(menu, m, nullptr);
            menumodel::RemoveCommand(menu, 33655);
            menumodel::RemoveCommand(menu, 33895);
        } else {
            menumodel::RemoveCommand(menu, 33895);
            menu.push_back(MenuItem::Separator());
            menu.push_back(Cmd(33729, "Show Ports..."));
            AppendDeviceItems(menu, m, nullptr);
        }
        break;
    case 1024:
        if (!layer2)
            AppendCloudItems(menu, properties);
        break;
    default:
        break;
    }
    return menu;
}

// For devices drawn on the map that the current model does not know. There is no record to ask, so
// the registry is queried with the drawn object's own type.
MenuItems MapContextMenu::BuildMapOnlyDevice(CCompDevice* device, bool& properties)
{
    MenuItems menu;
    const int type = device->GetType();
    switch (type) {
    case 1000: case 1001: case 1002: case 1025: case 1030: case 1009:
        menu = LoadMenuResource(type == 1009 ? 6681 : 6680);
        menumodel::RemoveCommand(menu, 32887);
        menumodel::RemoveCommand(menu, 32984);
        // After the two removals by id, both templates are down to three items with Send to Peer
        // last: 6680 keeps the Extend sub-menu and a separator before it, 6681 two Extend
        // commands. Dropping position 0 twice leaves Send to Peer alone.
        RemoveAt(menu, 0);
        RemoveAt(menu, 0);
        if (Valid(type, 18))
            InsertAt(menu, 1, Cmd(34104, "Import Configuration File..."));
        break;
    case 1021: case 1036:
        // Unknown devices are offered resolving and discovery only when their id parses as an IPv4
        // address; for any other id the menu returns empty, before the configuration check.
        if (QHostAddress(QString::fromStdString(device->GetDevNmgrID())).protocol() != QAbstractSocket::IPv4Protocol)
            return menu;
        if (HasWorkspace())
            menu = LoadMenuResource(6679);
        break;
    case 1024:
        RemoveAt(menu, 1);
        properties = false;
        break;
    default:
        break;
    }
    const std::string config = MapUtil::GetMapConfigPathOfDevice(m_view->GetMapFilePath().GetFilePath(),
                                                                 device->GetDevNmgrID());
    // With the error code, a path that cannot be examined counts as missing instead of throwing.
    // Inserting at 1 puts Configuration between Send to Peer and Import Configuration File when
    // both are there.
    std::error_code ec;
    if (Valid(type, 18) && m_view->GetCurrentGNI() && !config.empty() && std::filesystem::exists(config, ec))
        InsertAt(menu, 1, Cmd(33052, "Configuration..."));
    return menu;
}

// Adds one entry per related type and binds its command id to that type through setas::Set, so the
// command can find the type again. A later build reuses the same ids and overwrites the bindings.
// AppendDeviceItems may call this twice for one menu; both calls use the same device type, so the
// ids mean the same in the sub-menu and in the flat list.
void MapContextMenu::AppendSetAs(MenuItems& menu, int deviceType, bool asPopup)
{
    // The related sub-types: those of the type's main type, in order.
    QXDeviceFactory* f = QXDeviceFactory::Instance();
    // Repeated sub-types are dropped with their order kept: a, b, a gives two entries, with ids
    // kFirstId and kFirstId + 1.
    std::vector<int> related;
    for (int sub : f->GetSubTypes(f->GetMainType(deviceType)))
        if (std::find(related.begin(), related.end(), sub) == related.end())
            related.push_back(sub);
    MenuItems items;
    for (int i = 0; i < setas::kMaxEntries && i < static_cast<int>(related.size()); ++i) {
        const UINT id = setas::kFirstId + static_cast<UINT>(i);
        setas::Set(id, related[i]);
        items.push_back(MenuItem::Command(id, "Set as " + f->GetSubTypeName(related[i])));
    }
    if (asPopup) {
        if (items.empty()) {
            // A disabled placeholder, so the sub-menu is not empty. The flat form adds nothing in
            // this case.
            MenuItem none = Cmd(1, "No related type");
            none.enabled = false;
            items.push_back(none);
        }
        menu.push_back(MenuItem::Popup("Change Device Type", std::move(items)));
    } else {
        menu.insert(menu.end(), items.begin(), items.end());
    }
}

// Appends the items the registry allows for the type, in a fixed order, and adds nothing for an
// unregistered type. Callers remove unwanted items afterwards by id, because positions depend on
// what was allowed.
void MapContextMenu::AppendDeviceItems(MenuItems& menu, int type, const CTopologyView* view)
{
    QXDeviceFactory* f = QXDeviceFactory::Instance();
    if (!f->GetRegister(type))
        return;
    const int main = f->GetMainType(type);
    // A null view counts as a map that permits type changes, whatever map is really shown; a given
    // view must show a map of type 1. Type 1021 never gets the entries.
    const bool setAs = type != 1021 && (!view || !view->GetNetMap() || view->GetNetMap()->GetMapType() == 1);
    if (Valid(type, 8) || Valid(type, 9) || Valid(type, 10)) {
        if (Valid(type, 8))
            menu.push_back(Cmd(33048, "Telnet/SSH...\tCtrl+T"));
        if (Valid(type, 9))
            menu.push_back(Cmd(33050, "Ping...\tCtrl+G"));
        if (Valid(type, 10))
            menu.push_back(Cmd(33057, "Traceroute...\tCtrl+R"));
        menu.push_back(MenuItem::Separator());
        menu.push_back(Cmd(33051, "Device Settings..."));
        if (setAs)
            AppendSetAs(menu, type, true);
    }
    if (Valid(type, 18)) {
        AddSeparatorIfItems(menu);
        menu.push_back(Cmd(33052, "Configuration...\tCtrl+Shift+E"));
        if (main == 1021)
            menu.push_back(Cmd(33058, "Replace with File..."));
        if (Valid(type, 21))
            menu.push_back(Cmd(33872, "Design Reader"));
        if (setAs)
            AppendSetAs(menu, type, false);
    }
    if (Valid(type, 12) || main == 1021)
        menu.push_back(Cmd(33059, "Remove from Workspace"));
    if (Valid(type, 49)) {
        AddSeparatorIfItems(menu);
        menu.push_back(Cmd(32776, "Modify Device..."));
    }
    if (Valid(type, 40))
        menu.push_back(Cmd(33140, "Add to Device Group"));
    if (Valid(type, 36) || Valid(type, 37) || Valid(type, 38) || Valid(type, 39)) {
        MenuItems tools;
        // Ids follow the position in the tool list: the first tool gets 20 and the tenth 29.
        // Further tools are left out, which keeps the ids within that range.
        for (const ExternalToolEntry& t : ExternalTools::ReadTools())
            if (tools.size() < 10)
                tools.push_back(MenuItem::Command(20 + static_cast<UINT>(tools.size()), t.title));
        if (!tools.empty())
            menu.push_back(MenuItem::Popup("Tools", std::move(tools)));
    }
    if (main == 1028) {
        menu.push_back(MenuItem::Separator());
        menu.push_back(Cmd(34173, "Properties..."));
    } else if (main == 1027) {
        menu.push_back(MenuItem::Separator());
        menu.push_back(Cmd(34174, "Properties..."));
    } else if (main == 1004) {
        AddSeparatorIfItems(menu);
        menu.push_back(Cmd(33128, "Properties..."));
    }
}

// First picks a base menu from what the selection has in common, then adds link, path and layout
// commands the base lacks. Two visible devices of type 1000 that pass IsL3Device, with a workspace
// open, get Auto Link, Calculate Shortest Path, the icon sizes, Manual Link and Auto Layout. The
// all_of tests hold for an empty list too, so this relies on Build calling it for several objects
// only.
MenuItems MapContextMenu::BuildMulti()
{
    if (MapKind() != 1)
        return {};
    CMapEditCtrl* edit = m_view->GetMapEditCtrl();
    const std::vector<CCompBase*> sel = edit->GetSelection();
    const GlobalNetworkInfo* model = m_view->GetCurrentGNI();
    const bool workspace = HasWorkspace();
    auto isDevice = [](const CCompBase* c) { return c->GetKind() == KIND_DEVICE; };
    // Gives null for objects that are not devices and when there is no model, so the callers need
    // test only the result.
    auto recordOf = [&](const CCompBase* c) {
        return model && isDevice(c) ? model->getDevice(static_cast<const CCompDevice*>(c)->GetDevNmgrID(), false)
                                    : nullptr;
    };
    // One device with a changeable icon size is enough to offer the sizes for the whole selection.
    auto iconRule = [&](MenuItems& m) {
        if (std::any_of(sel.begin(), sel.end(), [&](const CCompBase* c) {
                return isDevice(c) && c->GetType() != 1007 && c->GetType() != 1008 && c->GetType() != 1026;
            })) {
            AddSeparatorIfItems(m);
            m.push_back(IconSizeMenu());
        }
    };
    MenuItems menu;
    if (std::all_of(sel.begin(), sel.end(), [](const CCompBase* c) { return MapUtil::IsL3Device(c); })) {
        if (workspace) {
            menu = LoadMenuResource(6682);
            for (UINT id : {32989u, 33787u, 33565u})
                menumodel::RemoveCommand(menu, id);
        }
        // Goes by the registry type of each record; a single object without a record gives -1 and
        // sends the selection on to the next branches.
        iconRule(menu);
    } else if (model && std::all_of(sel.begin(), sel.end(), [&](const CCompBase* c) {
                   const ConfDeviceInfo* r = recordOf(c);
                   const int t = r ? placement::RegistryTypeOf(*r) : -1;
                   return t == 1004 || t == 1008 || t == 1009 || t == 1026;
               })) {
        if (workspace) {
            menu = LoadMenuResource(283);
            menumodel::RemoveCommand(menu, 33147);
        }
    } else if (sel.size() == 2 &&
               std::all_of(sel.begin(), sel.end(), [](const CCompBase* c) { return c->GetType() == TYPE_PATH_LINK; })) {
        menu.push_back(Cmd(ID_MERGE_PATH, "Merge Path"));
    } else {
        menu = {EditMenu(), MenuItem::Separator()};
        const bool text = std::any_of(sel.begin(), sel.end(), [](const CCompBase* c) { return IsTextType(c->GetType()); });
        const bool frame = std::any_of(sel.begin(), sel.end(), [](const CCompBase* c) { return c->GetType() == TYPE_FRAME; });
        // One text object is enough for the font items, while the background items also appear for
        // a frame.
        AppendTextItems(menu, text, text || frame);
        iconRule(menu);
    }
    if (workspace && sel.size() == 2 && recordOf(sel[0]) && recordOf(sel[1]) &&
        !menumodel::HasCommand(menu, ID_CALC_PATH_GRAPH))
        menu.push_back(Cmd(ID_CALC_PATH_GRAPH, "Calculate Shortest Path"));
    // One object that is no device, or one of type 1021 or 1036, rules out both link commands.
    // Manual Link also needs exactly two objects, its two ends.
    if (std::all_of(sel.begin(), sel.end(),
                    [&](const CCompBase* c) { return isDevice(c) && c->GetType() != 1021 && c->GetType() != 1036; })) {
        if (workspace && !menumodel::HasCommand(menu, ID_AUTO_LINK)) {
            menu.push_back(MenuItem::Separator());
            menu.push_back(Cmd(ID_AUTO_LINK, "Auto Link"));
        }
        if (sel.size() == 2 && !menumodel::HasCommand(menu, ID_MANUAL_LINK)) {
            menu.push_back(MenuItem::Separator());
            menu.push_back(Cmd(ID_MANUAL_LINK, "Manual Link"));
        }
    }
    // Auto Layout needs two visible devices: hidden ones are not counted, and the loop stops at
    // the second so the item is added once.
    int devices = 0;
    for (const CCompBase* c : sel)
        if (isDevice(c) && c->IsVisible() && ++devices == 2) {
            menu.push_back(Cmd(ID_KELMAP_AUTOLAYOUT, "Auto Layout"));
            break;
        }
    return menu;
}

// The coordinates are relative to the viewport. An id of 0 means nothing was chosen, so no command
// is sent.
void MapContextMenu::TrackAt(int x, int y)
{
    const MenuItems items = Build();
    if (items.empty() || !m_view)
        return;
    UINT chosen = 0;
    if (Chooser()) {
        chosen = Chooser()(items);
    } else {
        QMenu menu(m_view);
        menu.setObjectName(QStringLiteral("MapContextMenu"));
        menumodel::Render(items, menu);
        // The action belongs to the menu, so its id is read before the block ends. The command
        // below then runs with the menu already destroyed.
        if (QAction* a = menu.exec(m_view->viewport()->mapToGlobal(QPoint(x, y))))
            chosen = a->data().toUInt();
    }
    if (chosen)
        m_view->RouteCommand(chosen);
}
