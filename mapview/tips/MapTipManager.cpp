/*
 * Turns a hovered or chosen map object into a device, its port and a set of numbered variables,
 * and hands these to GuiDesignCenter, which shows the tip or opens the design. Hovering runs from
 * OnHover through RefreshTip to LabelTip, while OpenDesignReader picks a route by object type, and
 * the link, segment and path routes reduce their object to at most two devices for OpenForTwo or
 * OpenForDevice. Qualifies decides which devices take part. The manager also remembers the active
 * view and mirrors its zoom in the zoom box; a closing view must be reported to OnViewClosed so
 * that the remembered pointer is dropped.
 */
#include "mapview/tips/MapTipManager.h"

#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CCompPathLink.h"
#include "outside/graphics/CCompSwitchPort.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CSymbolManager.h"
#include "outside/netaddrlib/InterfaceTypeCfg.h"
#include "outside/netaddrlib/IpLocation.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/topoview/CTopologyBaseView.h"

#include <QComboBox>
#include <QCursor>
#include <QLineEdit>

#include <set>

using namespace graphics;

namespace {

constexpr int kSegmentLan = 1007;
constexpr int kSegmentWan = 1008;

bool IsSegment(int type)
{
    return type == kSegmentLan || type == kSegmentWan;
}

bool IsLayer3(int type)
{
    return type >= 1000 && type <= 1002;
}

// The embedded view of the pop-up map window places its tips beside itself.
bool IsEmbeddedView(const CTopologyBaseView* view)
{
    return view && view->inherits("CExTopView");
}

} // namespace

MapTipManager* MapTipManager::Instance()
{
    // Built on the first call and kept until the program ends, so the returned pointer can be
    // held.
    static MapTipManager manager;
    return &manager;
}

MapTipManager::AccessFacts MapTipManager::GetAccessFacts(const std::string& device) const
{
    // Without a lookup function the facts are default ones; callers test found before using the
    // other fields.
    return m_access ? m_access(device) : AccessFacts{};
}

bool MapTipManager::IsDesignReaderType(int type)
{
    // The device types whose devices have the design reader (action 21).
    switch (type) {
    case 1000: case 1001: case 1002: case 1009: case 1022: case 1025: case 1030: return true;
    default: return false;
    }
}

// Takes the first source that answers: the access facts, then the symbol, then the device's own
// type. Facts with type -1 and a symbol of type 1001 give 1001. A symbol that is found ends the
// search whatever type it holds, and -1 means no type is known.
int MapTipManager::DeviceTypeOf(const CCompDevice& device) const
{
    const AccessFacts facts = GetAccessFacts(device.GetDevNmgrID());
    if (facts.found && facts.type >= 0)
        return facts.type;
    if (const CSymbol* s = CSymbolManager::Instance()->FindSymbol(device.GetSymbolId()))
        return s->deviceType;
    return device.GetType() > 0 ? device.GetType() : -1;
}

bool MapTipManager::Qualifies(const CCompDevice* device) const
{
    // Null counts as not qualifying, so callers can pass the result of a failed cast or search
    // directly.
    return device && IsDesignReaderType(DeviceTypeOf(*device));
}

// ---- views and the zoom box ---------------------------------------------------

void MapTipManager::OnViewActivated(CTopologyBaseView* view)
{
    if (m_closing)
        return;
    // The box is brought back before the view is checked, so this happens even when the same view
    // is activated again.
    if (m_zoomBox) {
        m_zoomBox->setEnabled(true);
        m_zoomBox->setVisible(true);
    }
    // Activating the remembered view again sends no notifications.
    if (!view || !view->GetNetMap() || view == m_view)
        return;
    m_view = view;
    GuiDesignCenter::Instance()->OnMapViewChanging(0);
    GuiDesignCenter::Instance()->OnMapViewZoomed(view->GetNetMap()->GetZoom(), view);
    ShowZoom(view->GetNetMap()->GetZoom(), view);
}

void MapTipManager::OnViewClosed(CTopologyBaseView* view)
{
    // The design centre hears of each closed view, but m_view is cleared only if it was the one
    // closing; otherwise another view is still active.
    GuiDesignCenter::Instance()->OnMapViewClosed(view);
    if (m_view == view)
        m_view = nullptr;
}

void MapTipManager::NotifyDesignCenter()
{
    if (m_view)
        GuiDesignCenter::Instance()->OnMapViewClosed(m_view);
}

QString MapTipManager::ZoomText(double zoom)
{
    // Adding half a percent before the cut rounds to the nearest whole percent: 0.337 becomes 34.2
    // and shows as "34%". ShowZoom looks this exact text up in the box, so the format must match
    // the box's entries.
    return QStringLiteral("%1%").arg(int((zoom + 0.005) * 100));
}

void MapTipManager::ShowZoom(double zoom, CTopologyBaseView*)
{
    if (!m_zoomBox)
        return;
    const QString text = ZoomText(zoom);
    const int index = m_zoomBox->findText(text);
    if (m_zoomBox->isEditable()) {
        // findText gives -1 for a zoom that is not in the list. The selection then stays as it is,
        // and the edit text set below still shows the true value.
        if (index >= 0)
            m_zoomBox->setCurrentIndex(index);
        m_zoomBox->setEditText(text);
    } else {
        // A box without an edit field shows no entry for a zoom between entries.
        m_zoomBox->setCurrentIndex(index);
    }
}

void MapTipManager::HideTip(QWidget*, bool flag)
{
    GuiDesignCenter::Instance()->HideDesignTip(nullptr, flag ? 1 : 0);
}

// ---- tips ------------------------------------------------------------------------

std::string MapTipManager::DeviceText(const std::string& device) const
{
    // An empty text is returned when no network model is present or the device is unknown.
    if (!GlobalNetworkInfo::instance())
        return {};
    const AccessFacts facts = GetAccessFacts(device);
    if (!facts.found)
        return {};
    return "Management IP: " + facts.manageIp + "\r\nModel: " + facts.vendor + " " + facts.model;
}

std::string MapTipManager::InterfaceText(const std::string& device, const std::string& ifName) const
{
    const GlobalNetworkInfo* model = GlobalNetworkInfo::instance();
    if (!model)
        return {};
    // An unknown interface gives an empty text, and LabelTip still shows the tip with it.
    const AnInterfaceInfo* itf = model->getInterface(device, ifName, false);
    if (!itf)
        return {};
    const std::string address = IpLocation(itf->getAddress(), itf->getMask()).textFormByMaskLen();
    return "Interface IP: " + address + "\r\nDescription: connect to " + device + " " + ifName +
           "\r\nBandwidth: " + std::to_string(itf->getBandwidth());
}

void MapTipManager::OnHover(const CCompBase* object, CTopologyBaseView* view)
{
    // Objects are compared by address, so repeated moves over one object cause no work. RefreshTip
    // skips this test and can be called to show the same object again.
    if (object == m_hovered)
        return;
    m_hovered = object;
    RefreshTip(object, view);
}

void MapTipManager::RefreshTip(const CCompBase* object, CTopologyBaseView* view)
{
    if (object && object->GetType() == TYPE_LABEL)
        LabelTip(static_cast<const CCompLabel&>(*object), view, true);
    else
        GuiDesignCenter::Instance()->HideDesignTip(nullptr, 0);
}

// Serves both routes: with tooltip set it shows a tip at the cursor, and without it the design of
// the label's device is opened. Both need the same device and variables, so the checks apply to
// both.
void MapTipManager::LabelTip(const CCompLabel& label, CTopologyBaseView* view, bool tooltip)
{
    if (!GlobalNetworkInfo::instance() || !view || !view->GetNetMap())
        return;
    const CNetMap& map = *view->GetNetMap();
    // The label's device: the owner of the label, or the link end it sits at.
    std::string device;
    int type = -1;
    const CCompLink* link = map.GetLinkLineOfLabel(&label);
    // For a label on a link, end 1 means the link's to side and any other value its from side; a
    // label without a link belongs to its owner.
    const CompId ownerId = link ? (label.GetLinkEnd() == 1 ? link->GetToId() : link->GetFromId()) : label.GetOwnerId();
    if (const auto* owner = dynamic_cast<const CCompDevice*>(map.FindComp(ownerId))) {
        device = owner->GetDevNmgrID();
        type = DeviceTypeOf(*owner);
    }
    // An end that is not a device leaves the name empty, so ports and other components stop here.
    if (device.empty() || type == -1 || !IsDesignReaderType(type))
        return;

    Variables vars;
    const std::string& port = label.GetPortName();
    // The first value label of the same link with the same port supplies variable 3; the port's
    // full interface name becomes variable 1.
    if (link)
        for (const CCompLabel* value : map.GetLabelOfLink(link, LABEL_LINK_VALUE, 0))
            if (value->GetPortName() == port) {
                vars.emplace_back(3, value->GetText());
                break;
            }
    if (!port.empty())
        vars.emplace_back(1, InterfaceTypeCfg::Instance()->getFullIfNameFromBkn(port));

    // Each handled label kind sets its own tip kind and text. Other kinds return from the switch,
    // so -1 never reaches ShowDesignTip.
    int tipKind = -1;
    std::string text;
    switch (label.GetLabelKind()) {
    case 5: tipKind = 5; text = InterfaceText(device, port); break;
    case 6: tipKind = 1; text = InterfaceText(device, port); break;
    case 22:
        // The protocol's commands come from the interface's configuration,
        // which the workspace model does not keep: no command variables.
        tipKind = 2;
        text = DeviceText(device);
        break;
    case 23: case 24: tipKind = 6; text = InterfaceText(device, port); break;
    case 25: tipKind = 8; text = InterfaceText(device, port); break;
    case 26: tipKind = 7; text = InterfaceText(device, port); break;
    case 27: {
        tipKind = 9;
        text = InterfaceText(device, port);
        // The neighbour's name follows "neighbor " at the start of the value.
        const std::string& v = label.GetText();
        // rfind with position 0 tests the start only, and 9 is the length of "neighbor " with its
        // space: "neighbor R2" adds "R2". This can be a second entry numbered 3, after the link
        // value above.
        if (v.rfind("neighbor ", 0) == 0)
            vars.emplace_back(3, v.substr(9));
        break;
    }
    default: return;
    }
    if (tooltip) {
        const QPoint pos = QCursor::pos();
        ShowDesignTip(device, port, pos, -1, -1, view, vars, IsEmbeddedView(view) ? 2 : 0, text, tipKind, type);
    } else {
        GuiDesignCenter::Instance()->OpenDesignForDevice(device, view, 0, vars, 0);
    }
}

void MapTipManager::ShowDesignTip(const std::string& name, const std::string& port, QPoint pos, int x2, int y2,
                                  CTopologyBaseView* view, const Variables& variables, int placement,
                                  const std::string& text, int tipKind, int deviceType)
{
    // For an embedded view the caller's position and placement are replaced. A view at left 100
    // and 400 wide puts the tip at x = 522. At left 400 the result would be 822, which is over
    // 720, so x becomes -1 and x2 is 378, 22 pixels left of the view.
    if (IsEmbeddedView(view)) {
        const QRect w(view->mapToGlobal(QPoint(0, 0)), view->size());
        const int right = w.left() + w.width();
        pos = QPoint(right + 22, w.top());
        placement = 2;
        if (pos.x() > 720) {
            pos.setX(-1);
            x2 = w.left() - 22;
        }
    }
    // The rectangle carries two points, not an area: in the left-hand case its corners are (-1,
    // top) and (378, y2). It must not be normalized on the way, or the -1 marks would change
    // places.
    GuiDesignCenter::Instance()->ShowDesignTip(name, port, QRect(QPoint(pos.x(), pos.y()), QPoint(x2, y2)), view,
                                              variables, placement, text, tipKind, deviceType);
}

// ---- the design reader ------------------------------------------------------------

MapTipManager::Variables MapTipManager::DeviceVariables(const CNetMap& map, const CCompDevice& device) const
{
    Variables vars;
    // Each interface label on the device's links gives one variable numbered 1, holding the full
    // interface name.
    for (const CCompLabel* l : map.GetDeviceLinkLabels(&device, LABEL_INTERFACE))
        vars.emplace_back(1, InterfaceTypeCfg::Instance()->getFullIfNameFromBkn(l->GetText()));
    // Protocol labels ("interface<TAB>protocol") would add the interface's
    // commands for the protocol; the workspace model keeps none.
    return vars;
}

void MapTipManager::OpenForDevice(const CCompDevice* device, CTopologyBaseView* view, int value)
{
    // Null devices, types without a design reader and views without a map end here quietly, so
    // callers need not test for them.
    if (!Qualifies(device) || !view || !view->GetNetMap())
        return;
    GuiDesignCenter::Instance()->OpenDesignForDevice(device->GetDevNmgrID(), view, value,
                                                     DeviceVariables(*view->GetNetMap(), *device), 0);
}

// Opens a link design when two different devices qualify and a single device's design when just
// one does; with none nothing happens. The view must have a map here, because the two-device
// branch uses it unchecked.
void MapTipManager::OpenForTwo(const CCompDevice* a, const CCompDevice* b, CTopologyBaseView* view)
{
    const bool qa = Qualifies(a), qb = Qualifies(b);
    // Both ends can lead to one device, for example when two linked segments both reach the same
    // router; it is then opened once, as a device.
    if (qa && qb && a == b) {
        OpenForDevice(a, view, 0);
    } else if (qa && qb) {
        const CNetMap& map = *view->GetNetMap();
        GuiDesignCenter::Instance()->OpenDesignForLink(a->GetDevNmgrID(), b->GetDevNmgrID(), view,
                                                       DeviceVariables(map, *a), DeviceVariables(map, *b), 0);
    } else if (qa) {
        OpenForDevice(a, view, 0);
    } else if (qb) {
        OpenForDevice(b, view, 0);
    }
}

namespace {

// The layer-3 device behind a segment through the map's other visible links;
// each segment is searched once, so segments linked in a ring end the search.
const CCompDevice* Layer3BehindSegment(const CNetMap& map, const CCompDevice& segment, const CCompLink* except,
                                       std::set<CompId>& seen)
{
    if (!seen.insert(segment.GetId()).second)
        return nullptr;
    const CCompDevice* further = nullptr;
    const CCompLink* via = nullptr;
    for (const CCompLink* l : map.GetLinksOf(segment.GetId())) {
        // The link the search came in by is skipped, or it would lead straight back to where it
        // started.
        if (l == except || !l->IsVisible() || l->GetKind() != KIND_LINK)
            continue;
        const CompId other = l->GetFromId() == segment.GetId() ? l->GetToId() : l->GetFromId();
        const auto* d = dynamic_cast<const CCompDevice*>(map.FindComp(other));
        if (!d)
            continue;
        // A layer-3 device linked directly wins at once, even if a segment was met earlier in the
        // loop.
        if (IsLayer3(d->GetType()))
            return d;
        // Only the first neighbouring segment is remembered, and it is followed after the loop has
        // found no layer-3 device here.
        if (!further && IsSegment(d->GetType())) {
            further = d;
            via = l;
        }
    }
    return further ? Layer3BehindSegment(map, *further, via, seen) : nullptr;
}

const CCompDevice* Layer3End(const CNetMap& map, const CCompBase* end, const CCompLink& link)
{
    if (!end)
        return nullptr;
    // A link may end at a switch port; its parent component is then examined instead.
    if (end->GetType() == TYPE_SWITCH_PORT)
        end = end->GetParentComp();
    const auto* d = dynamic_cast<const CCompDevice*>(end);
    if (!d)
        return nullptr;
    const int t = d->GetType();
    // Type 1009 is accepted at the link's own end, but the search behind a segment stops only at
    // types 1000 to 1002.
    if (IsLayer3(t) || t == 1009)
        return d;
    if (IsSegment(t)) {
        // Each end starts with an empty set, so a segment visited for one end can be searched
        // again for the other.
        std::set<CompId> seen;
        return Layer3BehindSegment(map, *d, &link, seen);
    }
    return nullptr;
}

} // namespace

void MapTipManager::OpenForLink(const CCompLink& link, CTopologyBaseView* view)
{
    const CNetMap& map = *view->GetNetMap();
    const CCompBase* a = map.FindComp(link.GetFromId());
    const CCompBase* b = map.FindComp(link.GetToId());
    if (!a || !b)
        return;
    // An end without a suitable device is passed as null. For a link from R1 (1001) to a segment
    // (1007) that also links to R2 (1000), the ends resolve to R1 and R2, and their link design
    // opens.
    OpenForTwo(Layer3End(map, a, link), Layer3End(map, b, link), view);
}

void MapTipManager::OpenForSegment(const CCompDevice& segment, CTopologyBaseView* view)
{
    std::vector<const CCompDevice*> found;
    // Just the direct neighbours count, in map order, and the loop stops at the second that
    // qualifies, so a third has no effect.
    for (const CCompDevice* n : view->GetNetMap()->GetDirectNeighbors(&segment)) {
        if (Qualifies(n))
            found.push_back(n);
        if (found.size() == 2)
            break;
    }
    if (found.size() == 1)
        OpenForDevice(found[0], view, 0);
    else if (found.size() == 2)
        OpenForTwo(found[0], found[1], view);
}

void MapTipManager::OpenDesignReader(const CCompBase* object, CTopologyBaseView* view)
{
    // The link and segment routes use the view's map without testing it, so this check must stay
    // ahead of them.
    if (!object || !view || !view->GetNetMap())
        return;
    const int type = object->GetType();
    if (type == TYPE_LABEL) {
        LabelTip(static_cast<const CCompLabel&>(*object), view, false);
    } else if (type == TYPE_LINK) {
        OpenForLink(static_cast<const CCompLink&>(*object), view);
    } else if (type == TYPE_PATH_LINK) {
        // Opening a path acts as if its first component were hovered.
        OnPathHover(static_cast<const CCompPathLink*>(object), 0, view);
    } else if (const auto* d = dynamic_cast<const CCompDevice*>(object)) {
        // This tests the device's own type, while OpenForDevice tests the type from DeviceTypeOf;
        // a device opens only if both have the design reader.
        if (IsSegment(d->GetType()))
            OpenForSegment(*d, view);
        else if (IsDesignReaderType(d->GetType()))
            OpenForDevice(d, view, 0);
    }
}

void MapTipManager::OnPathHover(const CCompPathLink* path, int position, CTopologyBaseView* view)
{
    if (!path || !view || !view->GetNetMap())
        return;
    const auto& ids = path->GetLinkedComps();
    const int n = int(ids.size());
    if (n < 2)
        return;
    const CNetMap& map = *view->GetNetMap();
    // The check above leaves at least two components, so the bounds are in order and any position
    // lands on a real one.
    position = std::clamp(position, 0, n - 1);
    // The walk goes forward, except from the last component, where it goes back. With R1, switch,
    // R2 and a switch that does not qualify, position 0 finds R1 then R2, and position 2 finds R2
    // then R1. Position 1 finds R2 and then runs off the end, so R2 opens alone.
    const int step = position == n - 1 ? -1 : 1;
    auto qualifying = [&](int from) -> int {
        for (int i = from; i >= 0 && i < n; i += step)
            if (Qualifies(dynamic_cast<const CCompDevice*>(map.FindComp(ids[std::size_t(i)]))))
                return i;
        return -1;
    };
    const int first = qualifying(position);
    // The second search starts one step past the first hit, so the same position is never taken
    // twice.
    const int second = first < 0 ? -1 : qualifying(first + step);
    auto at = [&](int i) {
        return i < 0 ? nullptr : dynamic_cast<const CCompDevice*>(map.FindComp(ids[std::size_t(i)]));
    };
    OpenForTwo(at(first), at(second), view);
}

void MapTipManager::OnNoteDropped(const CCompDevice* device, int noteValue, CTopologyBaseView* view)
{
    // The note's value travels on as the value argument of OpenDesignForDevice, where the other
    // routes pass 0.
    OpenForDevice(device, view, noteValue);
}
