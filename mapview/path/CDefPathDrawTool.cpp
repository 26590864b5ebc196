/*
 * Turns a mouse stroke over a map into a routed path. The press and each move go through
 * HitDevice, which names the device under the cursor, and the results collect in m_hops. The
 * release takes that list, links each hop to the next and, on a map of type 1, gives it to
 * CompletePath, which fills each stretch from the workspace's graph search. ShowPath then draws
 * the result, or a message box gives the reason it failed. Every handler calls its scribble base
 * first.
 */
#include "mapview/path/CDefPathDrawTool.h"

#include "mapview/CTopologyView.h"
#include "mapview/drop/DevicePlacement.h"

#include "netlattice/GraphPath.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompSwitch.h"
#include "outside/graphics/CCompSwitchPort.h"
#include "outside/graphics/CNetMap.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/topoview/MapPathDisplay.h"
#include "platform/ui/MessageBox.h"

#include <memory>

using namespace graphics;

namespace drawtool {

CDefPathDrawTool::CDefPathDrawTool() : CScribbleDrawTool(kToolType, 0, 3, MakeRGB(255, 0, 0)) {}

CDefPathDrawTool::~CDefPathDrawTool() = default;

// Leaves port untouched for a device that is not a switch, so callers pass in an empty string.
bool CDefPathDrawTool::HitDevice(CTopologyView* view, GPoint client, Hop& hop, std::string& port) const
{
    const CNetMap* map = view->GetNetMap();
    if (!map)
        return false;
    const GPoint doc = view->ClientToDoc(QPoint(client.x, client.y));
    CCompDevice* device = view->HitTestDevice(doc, map->GetZoom());
    if (!device)
        return false;
    const CCompSwitchPort* hitPort = nullptr;
    // A switch counts only where one of its ports is hit; its body between ports gives false, as
    // empty ground does.
    if (device->GetType() == TYPE_SWITCH) {
        const auto* sw = dynamic_cast<const CCompSwitch*>(device);
        hitPort = sw ? sw->HitTestPort(doc, map->GetZoom()) : nullptr;
        if (!hitPort)
            return false;
        port = hitPort->GetPortName();
    }
    hop.device = hitPort ? hitPort->GetSwitchName() : device->GetDevNmgrID();
    // The name found here is the key for every later model lookup, so an empty id falls back to
    // the device's own name.
    if (hop.device.empty())
        hop.device = device->GetName();
    // A device the workspace does not know still becomes a hop, with its symbol's type;
    // CompletePath refuses it later.
    const GlobalNetworkInfo* model = view->GetCurrentGNI();
    if (const ConfDeviceInfo* record = model ? model->getDevice(hop.device, false) : nullptr)
        hop.deviceType = placement::RegistryTypeOf(*record);
    else
        hop.deviceType = device->GetType();
    return true;
}

void CDefPathDrawTool::OnLButtonDown(platform::ScrollView* view, unsigned flags, GPoint point)
{
    CScribbleDrawTool::OnLButtonDown(view, flags, point);
    auto* map = dynamic_cast<CTopologyView*>(view);
    if (!map || !map->GetCurrentGNI())
        return;
    // A press on empty ground leaves the list empty, and the first device met in the drag then
    // becomes the first hop.
    m_hops.clear();
    Hop hop;
    std::string port;
    if (!HitDevice(map, point, hop, port))
        return;
    hop.entryPort = port;
    m_hops.push_back(hop);
}

void CDefPathDrawTool::OnMouseMove(platform::ScrollView* view, unsigned flags, GPoint point)
{
    // Read before the base handler runs, so the test below uses the state in which the move
    // arrived.
    const bool held = IsDrawing();
    CScribbleDrawTool::OnMouseMove(view, flags, point);
    auto* map = dynamic_cast<CTopologyView*>(view);
    if (!held || !map || !map->GetCurrentGNI())
        return;
    Hop hop;
    std::string port;
    if (!HitDevice(map, point, hop, port))
        return;
    // Only the last hop is compared, so a stroke over A, B and A again gives three hops. On one
    // switch, entering at p1 and passing p2 and p3 keeps entryPort p1 and ends with exitPort p3.
    if (m_hops.empty() || m_hops.back().device != hop.device) {
        hop.entryPort = port;
        m_hops.push_back(hop);
    } else if (!port.empty()) {
        // Moving between ports of one switch keeps one hop.
        m_hops.back().exitPort = port;
    }
}

void CDefPathDrawTool::OnLButtonUp(platform::ScrollView* view, unsigned flags, GPoint point)
{
    CScribbleDrawTool::OnLButtonUp(view, flags, point);
    auto* map = dynamic_cast<CTopologyView*>(view);
    if (!map)
        return;
    map->viewport()->update();
    std::vector<Hop> hops;
    // The swap empties m_hops for the next stroke, whichever way this one ends.
    hops.swap(m_hops);
    for (std::size_t i = 0; i + 1 < hops.size(); ++i)
        hops[i].nextDevice = hops[i + 1].device;
    // CompletePath reads the first and last hop unchecked, so an empty list must stop here.
    if (!hops.empty() && map->GetNetMap() && map->GetNetMap()->GetMapType() == 1) {
        MapPath path;
        std::string reason;
        if (CompletePath(hops, *map, path, reason))
            ShowPath(path, kPathKind, 0, map, nullptr, 0);
        else
            platform::MessageBox(map, QString::fromStdString(reason));
    }
    // Layer-2 maps hand the path to the map centre's layer-2 display, which
    // this program does not have: the stroke draws nothing there.
    map->SetDrawToolType(0, false);
}

namespace {

// Adds a hop, or merges it into the last one when the device is the same. The first in port stays
// and a later non-empty out port wins: (s1, p1, none) and then (s1, p9, p2) give s1 with p1 and
// p2.
void Append(MapPath& out, const std::string& device, const std::string& inPort, const std::string& outPort)
{
    if (!out.hops.empty() && out.hops.back().device == device) {
        if (!outPort.empty())
            out.hops.back().outPort = outPort;
        return;
    }
    out.hops.push_back({device, inPort, outPort});
}

} // namespace

// Needs at least one hop. When a later stretch fails, out keeps the stretches already added, so
// use it only on true.
bool CompletePath(const std::vector<CDefPathDrawTool::Hop>& hops, const CTopologyView& view, MapPath& out,
                  std::string& reason)
{
    out = MapPath();
    out.kind = CDefPathDrawTool::kPathKind;
    const GlobalNetworkInfo* model = view.GetCurrentGNI();
    if (!model) {
        reason = "No workspace is open: the path cannot be found.";
        return false;
    }
    for (const auto& hop : hops)
        if (!model->getDevice(hop.device, false)) {
            reason = "The device " + hop.device + " is not in the workspace: no path leads to it.";
            return false;
        }
    // Only the two ends count: A, B, A is refused, and so is a single hop.
    if (hops.front().device == hops.back().device) {
        reason = "The path starts and ends at " + hops.front().device + ": draw it from one device to another.";
        return false;
    }
    Append(out, hops.front().device, hops.front().entryPort, hops.front().exitPort);
    for (std::size_t i = 0; i + 1 < hops.size(); ++i) {
        const std::string& from = hops[i].device;
        const std::string& to = hops[i + 1].device;
        if (from == to)
            continue;
        std::vector<SimPath*> found;
        PathSearchOutcome outcome = PathSearchOutcome::NotRun;
        GraphPath::CalcGraphPaths2(from, to, found, 1, {}, {}, &outcome);
        // Takes ownership of the raw results at once, so each return below frees them.
        std::vector<std::unique_ptr<SimPath>> owned(found.begin(), found.end());
        if (owned.empty()) {
            if (outcome == PathSearchOutcome::BudgetExhausted)
                reason = "The path search from " + from + " to " + to +
                         " ended at its step limit before it found a path; no path is shown.";
            else
                reason = "There is no path from " + from + " to " + to + " in the workspace.";
            return false;
        }
        // The elements carry an in port only. One that repeats the device appended last merges
        // into it.
        for (const PathElement& e : owned.front()->elements())
            Append(out, e.name, e.interfaceName, {});
        // The source is the first non-empty one and the destination is overwritten by each
        // stretch: A, B, C takes its source from A to B and its destination from B to C.
        if (out.srcText.empty())
            out.srcText = owned.front()->getSrcIp();
        out.destText = owned.front()->getDestIp();
        Append(out, to, hops[i + 1].entryPort, hops[i + 1].exitPort);
    }
    return true;
}

} // namespace drawtool
