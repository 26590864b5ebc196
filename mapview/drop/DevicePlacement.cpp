/*
 * Places workspace devices on a map by name, then links and lays them out. Each entry point finds
 * positions, has a CDropAssistant create the components, selects what is to be linked, and files
 * the collected commands as an undo step. Several steps depend on the map's device order: the last
 * device is remembered before adding, and whatever follows it afterwards is new. The selection is
 * the input of the linking, so it is rebuilt just before each such call.
 */
#include "mapview/drop/DevicePlacement.h"

#include "mapview/CTopologyView.h"
#include "mapview/drop/CDropAssistant.h"

#include "outside/basekit/CConf.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CSymbolManager.h"
#include "outside/graphics/CXCmdMultiple.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/topoview/L2MapHelper.h"
#include "outside/topoview/NetMapHelper.h"

#include <algorithm>
#include <cstring>
#include <memory>

using namespace graphics;

namespace placement {

int AutoLinkWidth()
{
    CConf conf(QXFileSystem::GetCurrentUserFolder() + "Graphics.ini");
    // A missing or non-positive setting gives a width of 1.
    return std::max(1, conf.GetIntValue("Preference", "AutoLinkWidth", 1));
}

int RegistryTypeOf(const ConfDeviceInfo& record)
{
    // The records carry their registry type as their main type.
    return record.getMainType();
}

namespace {

CCompDevice* Find(CTopologyView* view, const std::string& name)
{
    return CMapCompFinder(view->GetNetMap()).FindDevice(name);
}

void File(CTopologyView* view, std::unique_ptr<CXCmdMultiple> group)
{
    // Moving the group ends the caller's access to it, so this has to follow the last recorded
    // command.
    if (!group->IsEmpty())
        view->GetMapEditCtrl()->AddMultiCmdToUndoList(std::move(group));
}

// Places one workspace device by its record at the row position; true when
// the drop assistant added it (x then moves past it).
bool PlaceInRow(CTopologyView* view, RowPlacer& rows, int count, const std::string& name, CXCmdMultiple* group)
{
    // Names without a record in the current model, or whose type has no symbol, are skipped before
    // a position is requested from the row.
    const GlobalNetworkInfo* model = view->GetCurrentGNI();
    const ConfDeviceInfo* record = model ? model->getDevice(name, false) : nullptr;
    if (!record)
        return false;
    const int type = RegistryTypeOf(*record);
    const CSymbol* symbol = CSymbolManager::Instance()->GetSymbolByDevType(type);
    if (!symbol)
        return false;
    const GPoint at = rows.Before(count);
    CDropAssistant assistant(view);
    if (!assistant.AddDevice(0, symbol->id, type, at.x, at.y, name, name, group))
        return false;
    // The next x depends on the right edge of the component as it stands on the map, so the device
    // is looked up again after the addition.
    if (CCompDevice* d = Find(view, name))
        rows.After(d->GetRect().right);
    return true;
}

} // namespace

GridSettings ReadGridSettings()
{
    CConf conf(QXFileSystem::GetCurrentUserFolder() + "Graphic.ini");
    GridSettings g;
    // The minimum of 1 is essential: RowPlacer::Before divides by this value. The spaces may be 0
    // but not negative.
    g.maxColumn = std::max(1, conf.GetIntValue("AutoDiagram", "MaxColumn", 10));
    g.hSpace = std::max(0, conf.GetIntValue("AutoDiagram", "HSpace", 70));
    g.vSpace = std::max(0, conf.GetIntValue("AutoDiagram", "VSpace", 70));
    return g;
}

int ReadLayoutLimit()
{
    return CGlobalSet::Instance()->GetAutoLayoutLimition();
}

GPoint RowPlacer::Before(int count)
{
    // A new row starts at every multiple of the column count. With 10 columns, a row space of 70
    // and a start y of 100, count 10 gives y 170 and count 20 gives 240; counts between them keep
    // the current row.
    if (count % m_grid.maxColumn == 0) {
        m_at.x = m_start.x;
        m_at.y = m_start.y + (count / m_grid.maxColumn) * m_grid.vSpace;
    }
    return m_at;
}

GPoint StartPoint(const CTopologyView* view, GPoint fixed)
{
    // The view's add point is used only when the map already holds components; an empty map uses
    // the fixed point. Both are kept at 70 or more, so a fixed 50, 50 becomes 70, 70.
    const CNetMap* map = view->GetNetMap();
    GPoint p = map && map->GetCompCount() > 0 ? view->GetAddPoint() : fixed;
    return {std::max(70, p.x), std::max(70, p.y)};
}

void DiagramDeviceGroups(CTopologyView* view, const std::vector<std::vector<std::string>>& lists, bool layoutAll)
{
    CNetMap* map = view->GetNetMap();
    if (!map || !view->GetCurrentGNI() || lists.empty())
        return;
    auto group = std::make_unique<CXCmdMultiple>();
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    // Maps of other types than 1 don't use the row grid. All lists are joined and handed to the L2
    // helper in one call, which does its own placing.
    if (map->GetMapType() != 1) {
        std::vector<std::string> all;
        for (const auto& list : lists)
            all.insert(all.end(), list.begin(), list.end());
        L2MapHelper::ExtendL2TopologyofDeviceGroup(all, {100, 100}, view, map, view->GetCurrentGNI(), group.get());
        if (!group->IsEmpty()) {
            File(view, std::move(group));
            edit->SelectClear();
        }
        return;
    }
    // This must be read before anything is placed, since it marks where the new devices begin.
    // With layoutAll it stays null, and the selection below starts from the beginning of the map.
    const CCompDevice* last = layoutAll ? nullptr : map->GetLastDevice();
    const bool hadDevices = map->GetLastDevice() != nullptr;
    RowPlacer rows(ReadGridSettings(), StartPoint(view, {50, 50}));
    int count = 0;
    // The count grows only for devices really added, so unknown names and duplicates leave no gaps
    // in the grid.
    for (const auto& list : lists)
        for (const std::string& name : list)
            if (PlaceInRow(view, rows, count, name, group.get()))
                ++count;
    const bool added = !group->IsEmpty();
    File(view, std::move(group));
    edit->SelectClear();
    for (CCompDevice* d = last ? map->GetNextDevice(last) : map->GetNextDevice(nullptr); d; d = map->GetNextDevice(d))
        edit->SetObjectSelect(d, CBaseEditControl::SELECT_ADD);
    view->AutoLinkSelected(nullptr, 1);
    edit->SelectClear();
    // Linking is done even when no device was added, but the layout is not, so existing positions
    // are left alone.
    if (!added)
        return;
    // A map that was empty is laid out as a whole, as everything on it is new. Otherwise only the
    // devices after the remembered one are arranged. At that point last is not null, because
    // hadDevices is true and layoutAll false.
    if (layoutAll || !hadDevices)
        view->AutoLayout(nullptr, 0, 1, 0);
    else if (CCompDevice* next = map->GetNextDevice(last))
        view->AutoLayoutNewDevices(next, nullptr, 0, true);
    view->viewport()->update();
}

GlobalNetworkInfo* AddDevicesByHostname(CTopologyView* view, const std::vector<std::string>& names,
                                        bool copyConfigs, bool layoutAll)
{
    GlobalNetworkInfo* model = view->GetCurrentGNI();
    CNetMap* map = view->GetNetMap();
    if (!model || !map)
        return nullptr;
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    auto group = std::make_unique<CXCmdMultiple>();
    CCompDevice* first = nullptr;
    if (map->GetMapType() == 1) {
        RowPlacer rows(ReadGridSettings(), StartPoint(view, {100, 100}));
        for (std::size_t i = 0; i < names.size(); ++i)
            if (PlaceInRow(view, rows, static_cast<int>(i), names[i], group.get()) && !first)
                first = Find(view, names[i]);
        // Configuration copies are the device tools' (not built here): nothing is copied.
        (void)copyConfigs;
    }
    edit->SelectClear();
    // Above the limit the devices stay in their rows, unlinked, because linking and layout are
    // both skipped.
    if (static_cast<int>(names.size()) <= ReadLayoutLimit()) {
        // Names are looked up on the map again, so devices that were there before the call are
        // linked too.
        for (const std::string& name : names)
            if (CCompDevice* d = Find(view, name))
                edit->SetObjectSelect(d, CBaseEditControl::SELECT_ADD);
        view->AutoLinkSelected(group.get(), 1);
        edit->SelectClear();
        if (layoutAll) {
            view->AutoLayout(group.get(), 0, 0, 0);
        } else if (first) {
            // Without layoutAll the layout covers the visible devices from the first new one to
            // the end of the map's order. If nothing new was placed there is no layout.
            for (CCompDevice* d = first; d; d = map->GetNextDevice(d))
                if (d->IsVisible())
                    edit->SetObjectSelect(d, CBaseEditControl::SELECT_ADD);
            view->AutoLayout(group.get(), 0, 1, 0);
        }
    }
    File(view, std::move(group));
    view->viewport()->update();
    return model;
}

int AddDevicesToMap(CTopologyView* view, const std::map<std::string, int>& devices, bool layoutAll)
{
    CNetMap* map = view->GetNetMap();
    if (!map || view->GetMapEditCtrl()->IsReadOnly())
        return 0;
    CMapEditCtrl* edit = view->GetMapEditCtrl();
    auto group = std::make_unique<CXCmdMultiple>();
    edit->SelectClear();
    // Null means that the map had no devices, which leads to a full layout further down.
    const CCompDevice* last = map->GetLastDevice();
    CCompDevice* firstAdded = nullptr;
    int count = 0;
    CDropAssistant assistant(view);
    for (const auto& [name, type] : devices) {
        if (CCompDevice* there = Find(view, name)) {
            // An existing device is pointed out only when it was the sole request; in a longer
            // list it is passed over quietly and not counted.
            if (devices.size() == 1) {
                view->BlinkObject(there);
                view->CenterComp(there);
            }
            continue;
        }
        // Each device starts from the same point, and GetAppropriatePos adjusts it against the
        // map, which by then includes the devices added before it.
        GPoint at{300, 300};
        NetMapHelper::GetAppropriatePos(at, map, 50, 10);
        if (!assistant.AddByStencilIndex(0, CDropAssistant::StencilIndexOf(type), name, at.x, at.y, group.get()))
            continue;
        // A return of 1 does not prove that a component was made, so only a device found on the
        // map is selected and counted.
        if (CCompDevice* d = Find(view, name)) {
            edit->SetObjectSelect(d, CBaseEditControl::SELECT_ADD);
            if (!firstAdded)
                firstAdded = d;
            ++count;
        }
    }
    view->AutoLinkSelected(group.get(), AutoLinkWidth());
    // The layout uses the same group as the additions and links, so undo also restores the
    // positions.
    if (layoutAll || !last) {
        edit->SelectClear();
        view->AutoLayout(group.get(), 0, 1, 0);
    } else if (CCompDevice* next = map->GetNextDevice(last)) {
        view->AutoLayoutNewDevices(next, group.get(), 0, true);
    }
    if (firstAdded)
        view->CenterComp(firstAdded);
    File(view, std::move(group));
    view->KelMapVerify(nullptr, false);
    view->viewport()->update();
    return count;
}

void AddUnknownDeviceOnLan(CTopologyView* view, const std::string& name, GPoint& point)
{
    CNetMap* map = view->GetNetMap();
    if (!map || view->GetMapEditCtrl()->IsReadOnly())
        return;
    // The point is the caller's own variable and is changed here, so a caller adding several
    // devices can carry it on to the next call.
    NetMapHelper::GetAppropriatePos(point, map, 50, 10);
    auto group = std::make_unique<CXCmdMultiple>();
    // The device and its links to the LAN are one undo step.
    view->AddUnknownDevice(name, point, group.get());
    view->ExtendNuknowDeviceOnLan(name, group.get());
    File(view, std::move(group));
    view->KelMapVerify(nullptr, false);
    view->viewport()->update();
}

LRESULT PlaceDevice(CTopologyView* view, WPARAM wParam, LPARAM lParam)
{
    // The message parameters carry pointers: wParam the record, lParam an optional place for the
    // result. Both are used only during the call.
    const auto* record = reinterpret_cast<const PlacementRecord*>(wParam);
    if (!record || !view->GetNetMap())
        return 1;
    // The name field is read within its size whatever the sender wrote.
    const std::string name(record->name, strnlen(record->name, sizeof record->name));
    CCompDevice* d = Find(view, name);
    // A device already on the map is returned as it is, without being moved. When the record's
    // group is null, AddByStencilIndex files an undo step of its own.
    if (!d) {
        CDropAssistant assistant(view);
        assistant.AddByStencilIndex(0, CDropAssistant::StencilIndexOf(record->deviceType), name, record->x,
                                    record->y, record->group);
        d = Find(view, name);
    }
    // The result can be null although 0 is returned: 0 means that the record was processed, so the
    // sender has to test the pointer.
    if (auto** out = reinterpret_cast<CCompDevice**>(lParam))
        *out = d;
    return 0;
}

} // namespace placement
