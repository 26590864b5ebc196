/*
 * Owns the components of a map in paint order and keeps several lookups beside them: by id, links
 * by end, labels by owner, and a spatial index. Adding, inserting and detaching maintain the list
 * and the lookups together, and a component's z-order equals its position in the list. Geometry
 * changes go through the move, rectangle and change methods here, which also pull attached links
 * along and refresh the index. Edits end in one notification that marks the document modified. Hit
 * tests and rectangle queries take view coordinates and divide them by the zoom.
 */
#include "outside/graphics/CNetMap.h"

#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompPathLink.h"
#include "outside/graphics/CCompSwitch.h"
#include "outside/graphics/CMapFile.h"
#include "outside/graphics/CMapSpatialIndex.h"

#include <algorithm>
#include <set>
#include <unordered_set>

namespace graphics {

namespace {
// Hit tests forgive this many map units around thin objects.
constexpr int kHitTolerance = 3;

// Lists the ids a link is filed under in m_linksByEnd. Index and Unindex both use it, so they
// reach the same entries. Ends with id 0 are left out, and a link from a component to itself gives
// its id once.
std::vector<CompId> EndsOf(const CCompLink* link)
{
    if (auto* path = dynamic_cast<const CCompPathLink*>(link))
        return path->GetLinkedComps();
    std::vector<CompId> ends;
    if (link->GetFromId())
        ends.push_back(link->GetFromId());
    if (link->GetToId() && link->GetToId() != link->GetFromId())
        ends.push_back(link->GetToId());
    return ends;
}

bool IsSwitchType(int type)
{
    return type == TYPE_SWITCH || type == 1009;
}
} // namespace

CNetMap::CNetMap() : docbase::Document(kNodeType), m_index(std::make_unique<CMapSpatialIndex>()) {}

// Defined here because destroying the unique_ptr to CMapSpatialIndex needs the complete type,
// which this file includes.
CNetMap::~CNetMap() = default;

CCompBase* CNetMap::GetComp(std::size_t index) const
{
    return index < m_comps.size() ? m_comps[index].get() : nullptr;
}

CCompBase* CNetMap::FindComp(CompId id) const
{
    auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

// Takes constant time: the z-order is the expected position, and the slot is compared with the
// pointer, so a detached component or one from another map gives -1. The pointer is dereferenced
// and must still be alive.
long CNetMap::IndexOf(const CCompBase* comp) const
{
    if (!comp)
        return -1;
    const std::size_t z = comp->GetZOrder();
    if (z < m_comps.size() && m_comps[z].get() == comp)
        return long(z);
    return -1;
}

CCompDevice* CNetMap::GetLastDevice() const
{
    for (auto it = m_comps.rbegin(); it != m_comps.rend(); ++it)
        if ((*it)->GetKind() == KIND_DEVICE)
            return static_cast<CCompDevice*>(it->get());
    return nullptr;
}

// Passing null starts the walk: i is -1, so the scan begins at slot 0. A component that is not on
// this map ends the walk instead of restarting it.
CCompDevice* CNetMap::GetNextDevice(const CCompBase* after) const
{
    long i = after ? IndexOf(after) : -1;
    if (after && i < 0)
        return nullptr;
    for (std::size_t j = std::size_t(i + 1); j < m_comps.size(); ++j)
        if (m_comps[j]->GetKind() == KIND_DEVICE)
            return static_cast<CCompDevice*>(m_comps[j].get());
    return nullptr;
}

// Returns a copy, so a caller can change the map while it loops over the result.
std::vector<CCompLink*> CNetMap::GetLinksOf(CompId id) const
{
    auto it = m_linksByEnd.find(id);
    return it == m_linksByEnd.end() ? std::vector<CCompLink*>{} : it->second;
}

std::vector<CCompLabel*> CNetMap::GetLabelsOf(CompId id) const
{
    auto it = m_labelsByOwner.find(id);
    return it == m_labelsByOwner.end() ? std::vector<CCompLabel*>{} : it->second;
}

// Follows plain links and skips paths. Parallel links to one device give it once, and a link back
// to the device itself gives nothing.
std::vector<CCompDevice*> CNetMap::GetDirectNeighbors(const CCompDevice* device) const
{
    std::vector<CCompDevice*> out;
    if (!device)
        return out;
    for (CCompLink* link : GetLinksOf(device->GetId())) {
        if (link->GetKind() != KIND_LINK)
            continue;
        const CompId other = link->GetFromId() == device->GetId() ? link->GetToId() : link->GetFromId();
        if (auto* d = dynamic_cast<CCompDevice*>(FindComp(other)); d && d != device &&
            std::find(out.begin(), out.end(), d) == out.end())
            out.push_back(d);
    }
    return out;
}

// Keeps the wanted id if it is free, so ids held by links and labels stay valid; 0 or a taken id
// gets the next free one. Keeping 7 while m_nextId is 3 moves m_nextId to 8, so later ids continue
// above it.
CompId CNetMap::TakeId(CompId wanted)
{
    if (wanted != 0 && !m_byId.count(wanted)) {
        m_nextId = std::max(m_nextId, wanted + 1);
        return wanted;
    }
    while (m_byId.count(m_nextId))
        ++m_nextId;
    return m_nextId++;
}

// Enters a component into the lookups. Its id, ends and owner must be set before this call,
// because the entries are filed under them.
void CNetMap::Index(CCompBase* comp)
{
    m_byId[comp->GetId()] = comp;
    if (auto* link = dynamic_cast<CCompLink*>(comp)) {
        for (CompId end : EndsOf(link))
            m_linksByEnd[end].push_back(link);
        SyncLink(link);
    } else if (comp->GetType() == TYPE_LABEL) {
        if (auto* label = dynamic_cast<CCompLabel*>(comp); label && label->GetOwnerId())
            m_labelsByOwner[label->GetOwnerId()].push_back(label);
    }
    // Comes last because SyncLink may have moved a link's points, and the index must hold the
    // resulting bounds.
    m_index->Insert(comp, comp->GetBounds());
}

// Undoes Index from the ids the component holds now. Its id, ends and owner must therefore be the
// same as when it was indexed, or the old entries would keep a pointer to it.
void CNetMap::Unindex(CCompBase* comp)
{
    m_index->Remove(comp);
    if (auto* link = dynamic_cast<CCompLink*>(comp)) {
        for (CompId end : EndsOf(link)) {
            auto it = m_linksByEnd.find(end);
            if (it == m_linksByEnd.end())
                continue;
            auto& v = it->second;
            v.erase(std::remove(v.begin(), v.end(), link), v.end());
            if (v.empty())
                m_linksByEnd.erase(it);
        }
    } else if (comp->GetType() == TYPE_LABEL) {
        if (auto* label = dynamic_cast<CCompLabel*>(comp)) {
            auto it = m_labelsByOwner.find(label->GetOwnerId());
            if (it != m_labelsByOwner.end()) {
                auto& v = it->second;
                v.erase(std::remove(v.begin(), v.end(), label), v.end());
                if (v.empty())
                    m_labelsByOwner.erase(it);
            }
        }
    }
    m_byId.erase(comp->GetId());
}

// Restores the rule that z-order equals position, from the first shifted slot on. IndexOf fails
// for components whose number is out of date.
void CNetMap::Renumber(std::size_t from)
{
    for (std::size_t i = from; i < m_comps.size(); ++i)
        m_comps[i]->SetZOrder(i);
}

// Takes ownership and puts the component on top of the paint order. The returned pointer stays
// valid while the map holds the component, since the list stores owning pointers and not the
// objects. The id may differ from the one it came with if that was taken.
CCompBase* CNetMap::AddNewComponent(std::unique_ptr<CCompBase> comp)
{
    if (!comp)
        return nullptr;
    comp->SetId(TakeId(comp->GetId()));
    CCompBase* raw = comp.get();
    raw->SetZOrder(m_comps.size());
    m_comps.push_back(std::move(comp));
    Index(raw);
    MarkChanged();
    return raw;
}

CCompDevice* CNetMap::AddDeviceComponent(const GRect& rect, int symbolId, int deviceType)
{
    // A rectangle dragged up or to the left is turned the right way round first, so an empty one
    // here has no area in either direction.
    const GRect r = rect.Normalized();
    if (r.IsEmpty())
        return nullptr;
    std::unique_ptr<CCompDevice> dev = IsSwitchType(deviceType) ? std::make_unique<CCompSwitch>(deviceType, symbolId)
                                                                : std::make_unique<CCompDevice>(deviceType, symbolId);
    dev->SetRect(r);
    // The icon size follows the drawn width; a width between the small and large edges leaves the
    // size the device was constructed with.
    if (r.Width() <= IconEdgeForSize(ICON_SMALL))
        dev->SetIconSize(ICON_SMALL, false);
    else if (r.Width() >= IconEdgeForSize(ICON_LARGE))
        dev->SetIconSize(ICON_LARGE, false);
    return static_cast<CCompDevice*>(AddNewComponent(std::move(dev)));
}

// Reuses the first name label the device owns and creates one just when it is to be shown. Hiding
// keeps the label on the map as an invisible component, so a later call finds it again.
CCompLabel* CNetMap::ShowDeviceLabel(CCompDevice* device, void* /*view*/, const std::string& text, int show)
{
    if (!device || IndexOf(device) < 0)
        return nullptr;
    CCompLabel* label = nullptr;
    for (CCompLabel* l : GetLabelsOf(device->GetId()))
        if (l->GetLabelKind() == LABEL_DEVICE_NAME) {
            label = l;
            break;
        }
    if (!label) {
        if (!show)
            return nullptr;
        auto l = std::make_unique<CCompLabel>();
        l->SetOwnerId(device->GetId());
        label = static_cast<CCompLabel*>(AddNewComponent(std::move(l)));
    }
    const GRect d = device->GetRect();
    // The label leaves the index while its text and rectangle change, and returns with the final
    // bounds. Inserting without removing first would do nothing and keep the old bounds.
    m_index->Remove(label);
    label->SetText(text);
    // The label starts 2 units below the device and is 14 high before AdjustSize: a device bottom
    // of 100 gives 102 to 116.
    label->SetRect({d.left, d.bottom + 2, d.right, d.bottom + 16});
    label->AdjustSize();
    label->SetVisible(show != 0);
    m_index->Insert(label, label->GetBounds());
    MarkChanged();
    return label;
}

// Hands ownership to the caller, with the old position in indexOut, or -1 and null if the
// component is not on the map. Links and labels of the component stay filed under its id, so they
// are found again if InsertComponent brings it back.
std::unique_ptr<CCompBase> CNetMap::DetachComponent(CCompBase* comp, long* indexOut)
{
    const long i = IndexOf(comp);
    if (indexOut)
        *indexOut = i;
    if (i < 0)
        return nullptr;
    Unindex(comp);
    std::unique_ptr<CCompBase> out = std::move(m_comps[std::size_t(i)]);
    m_comps.erase(m_comps.begin() + i);
    Renumber(std::size_t(i));
    MarkChanged();
    return out;
}

CCompBase* CNetMap::InsertComponent(std::unique_ptr<CCompBase> comp, long index)
{
    if (!comp)
        return nullptr;
    comp->SetId(TakeId(comp->GetId()));
    // A negative index or one past the end appends on top.
    const std::size_t at = index < 0 || std::size_t(index) > m_comps.size() ? m_comps.size() : std::size_t(index);
    CCompBase* raw = comp.get();
    m_comps.insert(m_comps.begin() + long(at), std::move(comp));
    Renumber(at);
    Index(raw);
    // A device coming back pulls its links' ends to where it is.
    SyncLinksOf(raw->GetId());
    MarkChanged();
    return raw;
}

// Recomputes a link's points and device names from the components at its ends. It leaves the
// spatial index alone, so the caller must update that afterwards.
void CNetMap::SyncLink(CCompLink* link)
{
    auto centre = [this](CompId id, const std::string& port) -> std::pair<bool, GPoint> {
        CCompBase* c = FindComp(id);
        if (!c)
            return {false, {}};
        // A named port that the switch does not have falls back to the centre of the switch.
        if (!port.empty())
            if (auto* sw = dynamic_cast<CCompSwitch*>(c))
                if (CCompSwitchPort* p = sw->FindPort(port))
                    return {true, p->GetRect().Center()};
        return {true, c->GetRect().Center()};
    };
    if (auto* path = dynamic_cast<CCompPathLink*>(link)) {
        std::vector<GPoint> pts;
        for (CompId id : path->GetLinkedComps())
            if (auto [ok, p] = centre(id, {}); ok)
                pts.push_back(p);
        // A path needs two points to be drawn, so with fewer of its components on the map it keeps
        // its previous points.
        if (pts.size() >= 2)
            path->SetPoints(std::move(pts));
    } else {
        auto [okA, a] = centre(link->GetFromId(), link->GetFromPort());
        auto [okB, b] = centre(link->GetToId(), link->GetToPort());
        const auto& pts = link->GetPoints();
        // An end whose component is missing stays at its last known point, so a link does not jump
        // while its device is detached.
        if (!okA && !pts.empty())
            a = pts.front();
        if (!okB && !pts.empty())
            b = pts.back();
        // With both ends missing, a link that already has two points is left as it is.
        if (okA || okB || pts.size() < 2)
            link->SetEndPoints(a, b);
        auto* da = dynamic_cast<CCompDevice*>(FindComp(link->GetFromId()));
        auto* db = dynamic_cast<CCompDevice*>(FindComp(link->GetToId()));
        link->SetDevNames(da ? da->GetDevNmgrID() : std::string(), db ? db->GetDevNmgrID() : std::string());
    }
}

// Each link is synced before its index entry, so a query finds it at its new place. It does not
// report a change; the callers do that once at the end.
void CNetMap::SyncLinksOf(CompId id)
{
    for (CCompLink* link : GetLinksOf(id)) {
        SyncLink(link);
        m_index->Update(link, link->GetBounds());
    }
}

void CNetMap::MoveComponents(const std::vector<CCompBase*>& comps, int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    // The set stops a label from moving twice when it is selected together with its device.
    std::unordered_set<CCompBase*> moving(comps.begin(), comps.end());
    std::vector<CCompBase*> all(comps.begin(), comps.end());
    // Labels follow their device unless they move on their own.
    for (CCompBase* c : comps)
        if (c && c->GetKind() == KIND_DEVICE)
            for (CCompLabel* l : GetLabelsOf(c->GetId()))
                if (moving.insert(l).second)
                    all.push_back(l);
    for (CCompBase* c : all) {
        if (!c || IndexOf(c) < 0)
            continue;
        c->Offset(dx, dy);
        m_index->Update(c, c->GetBounds());
    }
    // Links are synced in a second pass, once everything has been offset. Doing it in the first
    // would draw a link between two moving devices to the old place of the second one.
    for (CCompBase* c : all)
        if (c && IndexOf(c) >= 0)
            SyncLinksOf(c->GetId());
    MarkChanged();
}

void CNetMap::SetComponentRect(CCompBase* comp, const GRect& rect)
{
    if (IndexOf(comp) < 0)
        return;
    comp->SetRect(rect);
    ComponentChanged(comp);
}

// To be called after a component on the map was changed directly. A link is first fitted to its
// ends, then its bounds go to the index, and then links attached to the component follow. Ends and
// owners are not refiled here.
void CNetMap::ComponentChanged(CCompBase* comp)
{
    if (IndexOf(comp) < 0)
        return;
    if (auto* link = dynamic_cast<CCompLink*>(comp))
        SyncLink(link);
    m_index->Update(comp, comp->GetBounds());
    SyncLinksOf(comp->GetId());
    MarkChanged();
}

std::vector<CCompBase*> CNetMap::QueryRect(const GRect& rect, double zoom) const
{
    if (zoom <= 0)
        zoom = 1.0;
    const GRect r = rect.Normalized();
    // The conversion to int cuts off fractions, so the rectangle grows by one unit on each side to
    // lose nothing at the edge. At zoom 2, a span of 11 to 21 becomes 4 to 11.
    const GRect q{int(r.left / zoom) - 1, int(r.top / zoom) - 1, int(r.right / zoom) + 1, int(r.bottom / zoom) + 1};
    std::vector<CCompBase*> found;
    // A view of most of the map walks the components in order: cheaper than
    // collecting and sorting nearly all of them from the index.
    const double mapArea = double(m_size.cx) * m_size.cy;
    // On a map of 2000 by 1500 the limit is 750,000 square units, so a query of 1000 by 800 walks
    // the list. The list is already in paint order and needs no sort.
    if (mapArea > 0 && double(q.Width()) * q.Height() >= mapArea / 4) {
        found.reserve(m_comps.size());
        for (const auto& c : m_comps)
            if (c->IsVisible() && c->GetBounds().Intersects(q))
                found.push_back(c.get());
        return found;
    }
    found = m_index->Query(q);
    // The index also holds hidden components and returns them in no order, so they are filtered
    // and sorted here to match the other branch.
    found.erase(std::remove_if(found.begin(), found.end(), [](CCompBase* c) { return !c->IsVisible(); }),
                found.end());
    std::sort(found.begin(), found.end(),
              [](const CCompBase* a, const CCompBase* b) { return a->GetZOrder() < b->GetZOrder(); });
    return found;
}

CCompBase* CNetMap::HitTest(GPoint point, double zoom) const
{
    if (zoom <= 0)
        zoom = 1.0;
    const GPoint p{int(point.x / zoom), int(point.y / zoom)};
    // Tolerance in screen pixels stays the same at every zoom.
    const int tol = std::max(1, int(kHitTolerance / zoom));
    std::vector<CCompBase*> cands = m_index->Query(GRect{p.x, p.y, p.x, p.y}.Inflated(tol));
    // Links are painted under everything else, so they are hit last.
    auto layer = [](const CCompBase* c) { return c->GetKind() == KIND_LINK || c->GetKind() == KIND_PATH ? 0 : 1; };
    CCompBase* best = nullptr;
    // The pairs compare the layer first and the z-order second: a device at z-order 2 wins over a
    // link at 9.
    for (CCompBase* c : cands)
        if (c->IsVisible() && c->HitTest(p, tol) &&
            (!best || std::make_pair(layer(c), c->GetZOrder()) > std::make_pair(layer(best), best->GetZOrder())))
            best = c;
    return best;
}

// Looks at devices alone and without tolerance, so a label or link lying over a device does not
// hide it. Among overlapping devices the topmost wins.
CCompDevice* CNetMap::HitTestDevice(GPoint point, double zoom) const
{
    if (zoom <= 0)
        zoom = 1.0;
    const GPoint p{int(point.x / zoom), int(point.y / zoom)};
    CCompDevice* best = nullptr;
    for (CCompBase* c : m_index->Query({p.x, p.y, p.x, p.y}))
        if (c->GetKind() == KIND_DEVICE && c->IsVisible() && c->HitTest(p, 0) &&
            (!best || c->GetZOrder() > best->GetZOrder()))
            best = static_cast<CCompDevice*>(c);
    return best;
}

void CNetMap::SetZoom(double zoom)
{
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
}

void CNetMap::SetMapSize(GSize size)
{
    // Both sides stay at least 1, which keeps the map area positive for QueryRect.
    m_size = {std::max(1, size.cx), std::max(1, size.cy)};
}

GSize CNetMap::GetZoomSize() const
{
    return {int(m_size.cx * m_zoom), int(m_size.cy * m_zoom)};
}

// Covers hidden components too. The first rectangle is taken as it is, so the default one does not
// take part in the union; an empty map returns that default.
GRect CNetMap::GetContentBounds() const
{
    GRect b;
    bool first = true;
    for (const auto& c : m_comps) {
        const GRect r = c->GetBounds();
        b = first ? r : b.United(r);
        first = false;
    }
    return b;
}

void CNetMap::ApplyDeviceBackColor(CCompBase* comp)
{
    // Devices without a colour of their own take the map's.
    if (auto* d = dynamic_cast<CCompDevice*>(comp); d && !d->HasBackColor())
        d->SetBackColor(m_backColor);
}

// Drops the lookups and then the components they point to, and restarts ids at 1. It reports no
// change and keeps the change listener and change mark.
void CNetMap::Clear()
{
    m_index->Clear();
    m_linksByEnd.clear();
    m_labelsByOwner.clear();
    m_byId.clear();
    m_comps.clear();
    m_nextId = 1;
    m_zoom = 1.0;
    m_size = {2000, 1500};
    m_mapType = 1;
    m_locked = m_monitoring = m_showCheckFail = false;
    m_backColor = 0xffffff;
    m_compare.clear();
    m_categories.clear();
    m_legendSize = {};
    m_pass = 0;
    m_note.clear();
}

void CNetMap::SetMapNote(const std::string& note)
{
    // Setting the same text again does not mark the document modified.
    if (note == m_note)
        return;
    m_note = note;
    MarkChanged();
}

// The lookups and the index hold raw pointers into m_comps, so they must change hands together
// with it. The change listener stays with its map, and neither map reports a change.
void CNetMap::SwapContents(CNetMap& other)
{
    std::swap(m_comps, other.m_comps);
    std::swap(m_byId, other.m_byId);
    std::swap(m_linksByEnd, other.m_linksByEnd);
    std::swap(m_labelsByOwner, other.m_labelsByOwner);
    std::swap(m_index, other.m_index);
    std::swap(m_nextId, other.m_nextId);
    std::swap(m_zoom, other.m_zoom);
    std::swap(m_size, other.m_size);
    std::swap(m_mapType, other.m_mapType);
    std::swap(m_locked, other.m_locked);
    std::swap(m_monitoring, other.m_monitoring);
    std::swap(m_showCheckFail, other.m_showCheckFail);
    std::swap(m_backColor, other.m_backColor);
    std::swap(m_changeMark, other.m_changeMark);
    std::swap(m_compare, other.m_compare);
    std::swap(m_categories, other.m_categories);
    std::swap(m_legendSize, other.m_legendSize);
    std::swap(m_pass, other.m_pass);
    std::swap(m_note, other.m_note);
}

// The flags are set before the listener runs, so it sees the map as modified. It runs inside the
// edit that calls this, which is why the edits call it after their own updates.
void CNetMap::MarkChanged()
{
    SetModified();
    m_changeMark = 1;
    if (m_changeListener)
        m_changeListener();
}

// Returns how many devices differ and keeps the details by name in m_compare. Two differing
// devices with the same name count as 2 but share one entry. The check marks are set without
// reporting a document change.
int CNetMap::CompareAllDevicesBetweenMapAndWorkspace(const IMapWorkspace& workspace)
{
    m_compare.clear();
    int changed = 0;
    for (CCompDevice* d = GetNextDevice(nullptr); d; d = GetNextDevice(d)) {
        const std::string& name = d->GetDevNmgrID().empty() ? d->GetName() : d->GetDevNmgrID();
        // A device without a name cannot be looked up, so it gets no result and keeps its previous
        // check mark.
        if (name.empty())
            continue;
        MapCompareResult res;
        const std::optional<MapWorkspaceDevice> ws = workspace.FindDevice(name);
        if (!ws) {
            res.differences.push_back("The workspace has no device \"" + name + "\".");
            res.groups["Device"].push_back({"Device", "", name, ""});
        } else {
            if (ws->deviceType != d->GetType()) {
                res.differences.push_back("Device type " + std::to_string(d->GetType()) + " in the map, " +
                                          std::to_string(ws->deviceType) + " in the workspace.");
                res.groups["Device Type"].push_back(
                    {"Device Type", "", std::to_string(d->GetType()), std::to_string(ws->deviceType)});
            }
            // Without a known neighbour list the link check is skipped; otherwise each link on the
            // map would be reported as missing in the workspace.
            if (ws->neighborsKnown) {
                // Sets remove repeated names and give the differences a sorted order. With A and B
                // on the map and B and C in the workspace, A is reported as only in the map and C
                // as only in the workspace.
                std::set<std::string> onMap, inWs(ws->neighbors.begin(), ws->neighbors.end());
                for (CCompDevice* n : GetDirectNeighbors(d))
                    onMap.insert(n->GetDevNmgrID().empty() ? n->GetName() : n->GetDevNmgrID());
                for (const std::string& n : onMap)
                    if (!inWs.count(n)) {
                        res.differences.push_back("Link to \"" + n + "\" only in the map.");
                        res.groups["Link"].push_back({"Link", n, "Yes", "No"});
                    }
                for (const std::string& n : inWs)
                    if (!onMap.count(n)) {
                        res.differences.push_back("Link to \"" + n + "\" only in the workspace.");
                        res.groups["Link"].push_back({"Link", n, "No", "Yes"});
                    }
            }
        }
        res.changed = !res.differences.empty();
        d->SetCheckFailed(res.changed);
        changed += res.changed ? 1 : 0;
        // A name twice on the map keeps the first verdict that failed.
        auto [it, fresh] = m_compare.emplace(name, res);
        if (!fresh && res.changed && !it->second.changed)
            it->second = res;
    }
    return changed;
}

void CNetMap::ClearCompareResults()
{
    m_compare.clear();
    for (CCompDevice* d = GetNextDevice(nullptr); d; d = GetNextDevice(d))
        d->SetCheckFailed(false);
}

void CNetMap::AddColorCategory(const CColorCategory& category)
{
    // A category with a known name is replaced in place, so it keeps its row in the legend.
    if (CColorCategory* c = FindColorCategory(category.name))
        *c = category;
    else
        m_categories.push_back(category);
    CalculateColorCategorysPosition();
    MarkChanged();
}

// The pointer leads into the vector and may become invalid when a category is added or removed.
CColorCategory* CNetMap::FindColorCategory(const std::string& name)
{
    for (CColorCategory& c : m_categories)
        if (c.name == name)
            return &c;
    return nullptr;
}

bool CNetMap::RemoveColorCategory(const std::string& name)
{
    auto it = std::find_if(m_categories.begin(), m_categories.end(),
                           [&](const CColorCategory& c) { return c.name == name; });
    if (it == m_categories.end())
        return false;
    m_categories.erase(it);
    CalculateColorCategorysPosition();
    MarkChanged();
    return true;
}

// Lays out one row per category and returns the legend's full size. The text width is estimated
// from the name length: names of 5 and 10 characters give a width of 14 + 6 + 70 = 90, rows
// starting at 8 and 26, and a size of 106 by 52.
GSize CNetMap::CalculateColorCategorysPosition()
{
    // Rows of a colour swatch and the name: 18 units high, 8 units padding.
    constexpr int kRow = 18, kPad = 8, kSwatch = 14, kChar = 7;
    int width = 0;
    for (const CColorCategory& c : m_categories)
        width = std::max(width, kSwatch + 6 + int(c.name.size()) * kChar);
    int y = kPad;
    for (CColorCategory& c : m_categories) {
        c.legendRect = {kPad, y, kPad + width, y + kRow};
        y += kRow;
    }
    m_legendSize = m_categories.empty() ? GSize{} : GSize{width + 2 * kPad, y + kPad};
    return m_legendSize;
}

bool CNetMap::MoveLabelYPos(void*, CCompLabel* label, int position)
{
    if (!label || IndexOf(label) < 0 || position < 0 || position > 3)
        return false;
    CCompBase* owner = FindComp(label->GetOwnerId());
    if (!owner || owner->GetKind() != KIND_DEVICE)
        return false;
    const GRect d = owner->GetRect();
    const GRect l = label->GetRect();
    const int h = l.Height();
    // Position 3 keeps this value, just below the device. For a device from 100 to 140 and a label
    // 14 high, positions 0 to 3 give tops of 100, 126, 84 and 142.
    int top = d.bottom + 2;
    switch (position) {
    case 0: top = d.top; break;
    case 1: top = d.bottom - h; break;
    case 2: top = d.top - 2 - h; break;
    default: break;
    }
    SetComponentRect(label, {l.left, top, l.right, top + h});
    return true;
}

CCompBase* CNetMap::OnPassComponent(GPoint point)
{
    CCompBase* hit = HitTest(point, m_zoom);
    // The id is stored instead of the pointer, so GetPassComponent returns null once the component
    // has left the map.
    m_pass = hit ? hit->GetId() : 0;
    return hit;
}

CCompBase* CNetMap::GetPassComponent() const
{
    return FindComp(m_pass);
}

// Labels can belong to devices as well; for those the cast gives null.
CCompLink* CNetMap::GetLinkLineOfLabel(const CCompLabel* label) const
{
    if (!label)
        return nullptr;
    return dynamic_cast<CCompLink*>(FindComp(label->GetOwnerId()));
}

std::vector<CCompLabel*> CNetMap::GetLabelOfLink(const CCompLink* link, int labelKind, int) const
{
    std::vector<CCompLabel*> out;
    if (!link)
        return out;
    for (CCompLabel* l : GetLabelsOf(link->GetId()))
        if (l->GetLabelKind() == labelKind)
            out.push_back(l);
    return out;
}

std::vector<CCompLabel*> CNetMap::GetDeviceLinkLabels(const CCompDevice* device, int labelKind) const
{
    std::vector<CCompLabel*> out;
    if (!device)
        return out;
    for (CCompLink* link : GetLinksOf(device->GetId())) {
        if (link->GetKind() != KIND_LINK)
            continue;
        // 0 stands for the from end and 1 for the to end, matching GetLinkEnd of the label. A link
        // from the device to itself has both ends here, so its labels are taken whatever their
        // end.
        const int end = link->GetFromId() == device->GetId() ? 0 : 1;
        for (CCompLabel* l : GetLabelOfLink(link, labelKind))
            if (l->GetLinkEnd() == end || (link->GetFromId() == link->GetToId()))
                out.push_back(l);
    }
    return out;
}

CCompLink* CNetMap::AddClusterLink(CCompBase* groupObj, CCompBase* cluster, const std::string& fromName,
                                   const std::string& toName, int count, void*, int)
{
    if (!groupObj || !cluster || groupObj == cluster || IndexOf(groupObj) < 0 || IndexOf(cluster) < 0)
        return nullptr;
    auto l = std::make_unique<CCompLink>();
    l->SetEnds(groupObj->GetId(), cluster->GetId());
    l->SetName(fromName + " - " + toName);
    l->SetWidth(count > 1 ? 2 : 1);
    // The link goes in before its label: adding it assigns the id the label needs as owner, and
    // places its points so that the centre below is meaningful.
    auto* link = static_cast<CCompLink*>(AddNewComponent(std::move(l)));
    auto label = std::make_unique<CCompLabel>();
    label->SetOwnerId(link->GetId());
    label->SetLabelKind(LABEL_COUNT);
    label->SetText(std::to_string(count));
    const GPoint mid = link->GetRect().Center();
    label->SetRect(RectAround(mid, 10, 7));
    label->AdjustSize();
    AddNewComponent(std::move(label));
    return link;
}

bool CNetMap::Load()
{
    std::string error;
    if (!CMapFile::Read(GetFullName(), *this, error)) {
        SetLastErrorText(error);
        return false;
    }
    // Adding components marks the map as changed, so the flags are reset after reading.
    SetModified(false);
    m_changeMark = 0;
    return true;
}

bool CNetMap::Save()
{
    std::string error;
    if (!CMapFile::Write(GetFullName(), *this, error)) {
        SetLastErrorText(error);
        return false;
    }
    // Reached after a successful write, so a failed save leaves the map marked as modified.
    SetModified(false);
    m_changeMark = 0;
    return true;
}

} // namespace graphics
