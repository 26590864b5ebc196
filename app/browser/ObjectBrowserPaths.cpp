// The object browser's path ends: the source and destination chosen in the
// tree are put on the active layer-3 map, and once both are there the paths
// between them are shown.
#include "app/browser/ObjectBrowser.h"

#include "app/GuiCenterImpl.h"
#include "facetpack/ResourceIds.h"
#include "mapview/CTopologyView.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/QXContextHelper.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"

#include <log4cpp/Category.hh>

namespace {

constexpr int kLayer3Map = 1;

CTopologyView* Layer3(CTopologyBaseView* view)
{
    auto* map = dynamic_cast<CTopologyView*>(view);
    return map && map->GetNetMap() && map->GetNetMap()->GetMapType() == kLayer3Map ? map : nullptr;
}

// The active layer-3 map view, or a new layer-3 map when the active view is
// none or shows another kind of map.
CTopologyView* FindMap()
{
    auto active = [] { return dynamic_cast<CTopologyBaseView*>(GuiCenterImpl::Instance()->GetActiveView(true)); };
    if (CTopologyView* view = Layer3(active()))
        return view;
    CTopologyBaseView* made = GuiMapCenter::Instance()->NewMapWindow(kLayer3Map, 0);
    if (CTopologyView* view = Layer3(active()))
        return view;
    return Layer3(made);
}

std::string NameOf(const graphics::CCompDevice& device)
{
    return device.GetDevNmgrID().empty() ? device.GetName() : device.GetDevNmgrID();
}

// The name of the map device that carries the end mark (1 source, 2
// destination); the view keeps no other record of its ends.
QString MarkedEnd(const graphics::CNetMap& map, int mark)
{
    for (graphics::CCompDevice* d = map.GetNextDevice(nullptr); d; d = map.GetNextDevice(d))
        if (d->GetPathEndMark() == mark)
            return QString::fromStdString(NameOf(*d));
    return QString();
}

graphics::CCompDevice* FindOnMap(const CTopologyView& view, const QString& name)
{
    return name.isEmpty() ? nullptr : graphics::CMapCompFinder(view.GetNetMap()).FindDevice(name.toStdString(), false);
}

} // namespace

void ObjectBrowser::ChoosePathEnd(UINT id)
{
    QTreeView* tree = ActiveTree();
    const QModelIndex item = tree ? tree->currentIndex() : QModelIndex();
    if (!item.isValid())
        return;
    const bool source = id == ID_DIAGRAM_DEVICE_FROM_HERE;
    if (source) {
        m_previousSource = m_pathSource;
        m_pathSource = ItemText(item);
    } else {
        m_previousDestination = m_pathDestination;
        m_pathDestination = ItemText(item);
    }
    const QString& chosen = source ? m_pathSource : m_pathDestination;
    CTopologyView* view = Layer3(dynamic_cast<CTopologyBaseView*>(GuiCenterImpl::Instance()->GetActiveView(true)));
    if (m_pathSource.isEmpty() || m_pathDestination.isEmpty() || !view) {
        PlacePathEnd(chosen, source ? 1 : 2);
        return;
    }
    // The other end is the one the map shows, when it shows one.
    const QString other = MarkedEnd(*view->GetNetMap(), source ? 2 : 1);
    if (other.isEmpty())
        PlacePathEnd(chosen, source ? 1 : 2);
    else if (source)
        ShowPathOnMap(m_pathSource, other, 1);
    else
        ShowPathOnMap(other, m_pathDestination, 2);
}

void ObjectBrowser::PlacePathEnd(const QString& name, int kind)
{
    CTopologyView* view = FindMap();
    if (!view)
        return;
    if (!name.isEmpty())
        view->DiagramDevice(name.toStdString(), 0, 0, kind);
    const QString& previous = kind == 1 ? m_previousSource : m_previousDestination;
    const QString& current = kind == 1 ? m_pathSource : m_pathDestination;
    if (!previous.isEmpty() && previous != current)
        if (graphics::CCompDevice* old = FindOnMap(*view, previous))
            old->SetPathEndMark(0);
    view->viewport()->update();
    log4cpp::Category::getInstance("gui").info("Path %s set to '%s'", kind == 1 ? "source" : "destination",
                                               name.toStdString().c_str());
}

void ObjectBrowser::ShowPathOnMap(const QString& source, const QString& destination, int end)
{
    m_pathSource = source;
    m_pathDestination = destination;
    CTopologyView* view = FindMap();
    if (!view)
        return;
    // The end that was chosen goes on the map last.
    const std::pair<QString, int> order[] = {
        end == 1 ? std::pair{destination, 2} : std::pair{source, 1},
        end == 1 ? std::pair{source, 1} : std::pair{destination, 2},
    };
    graphics::CCompDevice* firstAdded = nullptr;
    for (const auto& [name, kind] : order) {
        if (name.isEmpty() || FindOnMap(*view, name))
            continue;
        graphics::CCompDevice* added = view->DiagramDevice(name.toStdString(), 0, 0, kind);
        if (!firstAdded)
            firstAdded = added;
    }
    if (source.isEmpty() || destination.isEmpty())
        return;
    graphics::CMapEditCtrl* edit = view->GetMapEditCtrl();
    edit->SelectClear();
    graphics::CCompDevice* from = FindOnMap(*view, source);
    graphics::CCompDevice* to = FindOnMap(*view, destination);
    if (!from || !to)
        return;
    from->SetPathEndMark(0);
    to->SetPathEndMark(0);
    edit->SetObjectSelect(from, graphics::CBaseEditControl::SELECT_ONLY);
    edit->SetObjectSelect(to, graphics::CBaseEditControl::SELECT_ADD);
    // Devices the paths bring come after the map's last one; with ends just
    // added, every device after the first of them is laid out.
    graphics::CNetMap* map = view->GetNetMap();
    const graphics::CCompDevice* last = firstAdded ? nullptr : map->GetLastDevice();
    QXContextHelper::Instance()->ShowPathsBetweenPoints(NameOf(*from).c_str(), NameOf(*to).c_str(), view, nullptr,
                                                        false);
    if (graphics::CCompDevice* next = map->GetNextDevice(last))
        view->AutoLayoutNewDevices(next, nullptr, 0, true);
    graphics::CCompDevice* chosen = FindOnMap(*view, end == 1 ? source : destination);
    if (chosen) {
        edit->SetObjectSelect(chosen, graphics::CBaseEditControl::SELECT_ADD);
        view->BlinkObject(chosen);
    }
    view->viewport()->update();
}
