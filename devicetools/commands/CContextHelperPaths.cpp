// The device commands that draw paths on maps.
#include "devicetools/commands/CContextHelper.h"

#include "devicetools/commands/WorkspaceConfigOps.h"
#include "netlattice/GraphPath.h"
#include "netlattice/SimPath.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompPathLink.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CNetMap.h"
#include "outside/netaddrlib/RoutingPath.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "outside/topoview/MapPathDisplay.h"
#include "platform/ui/MessageBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

#include <algorithm>
#include <ctime>
#include <random>
#include <set>

namespace {

// The hops of a routing path in order from its start device; each device is passed once, so a
// path with a loop ends where the loop closes.
MapPath ToMapPath(const RoutingPath& path)
{
    MapPath out;
    out.srcText = path.getSrcIp();
    out.destText = path.getDestIp();
    std::set<std::string> seen;
    std::string device = path.getStartDevice();
    std::string inPort;
    // The insert fails for a device already seen, which ends the walk: A to B to C to A gives the
    // hops A, B, C. Without it a looping path would never finish. An empty next device ends it
    // too.
    while (!device.empty() && seen.insert(device).second) {
        const auto hop = path.getHops().find(device);
        // A device without a hop entry is the last one known. It is still added, with an empty out
        // port, before the loop stops.
        MapPathHop step{device, inPort, hop == path.getHops().end() ? std::string() : hop->second.outInterface};
        out.hops.push_back(step);
        if (hop == path.getHops().end())
            break;
        device = hop->second.nextDevice;
        inPort.clear();
    }
    return out;
}

// Neighbouring elements with the same device name are folded into one hop: the first gives the in
// port, a following one the out port. (A, e0), (A, e1), (B, e0) becomes A with in e0 and out e1,
// then B with in e0 and no out port. With more than two in a row, the last one sets the out port.
MapPath ToMapPath(const SimPath& path)
{
    MapPath out;
    out.srcText = path.getSrcIp();
    out.destText = path.getDestIp();
    for (const PathElement& e : path.elements()) {
        if (out.hops.empty() || out.hops.back().device != e.name)
            out.hops.push_back({e.name, e.interfaceName, {}});
        else
            out.hops.back().outPort = e.interfaceName;
    }
    return out;
}

// Asks the number of paths to search; 0 when cancelled.
int AskMaximum(const std::string& source, const std::string& destination, QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName("CSetMaxPathDlg");
    dialog.setWindowTitle(QString::fromStdString("Paths from " + source + " to " + destination));
    auto* layout = new QFormLayout(&dialog);
    auto* count = new QSpinBox(&dialog);
    count->setObjectName("maximum");
    // The lowest choice is 1, so a result of 0 can only mean cancelled.
    count->setRange(1, 100);
    count->setValue(1);
    layout->addRow(QStringLiteral("Maximum number of paths:"), count);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return platform::DoModal(dialog) == platform::IDOK ? count->value() : 0;
}

} // namespace

unsigned CContextHelper::RoutingPathColour(unsigned seed)
{
    // The generator depends on the seed alone, so equal seeds give equal colours.
    std::minstd_rand random(seed);
    const unsigned red = random() % 255;
    // The bounds keep the sum of the three parts at 349 or less, which rules out colours close to
    // white. They also never reach 0, which would make the remainder undefined: with red 254,
    // green stays below 96, and with green 95, blue is taken modulo 1 and is 0.
    const unsigned green = random() % std::min(255u, 350 - red);
    const unsigned blue = random() % std::min(255u, 350 - red - green);
    // Red sits in the lowest byte: red 200, green 100 and blue 40 give 0x2864C8.
    return red | green << 8 | blue << 16;
}

bool CContextHelper::ShowRoutingPath(const RoutingPath* path, bool inActiveMap)
{
    if (!path) {
        platform::MessageBox(MainWindow(), QStringLiteral("The path does not exist"));
        return false;
    }
    CTopologyBaseView* view = ActiveLayer3View(!inActiveMap);
    // False is kept for a missing path, so having no view to draw on still returns true.
    if (!view)
        return true;
    const MapPath mapPath = ToMapPath(*path);
    std::vector<std::string> devicesBefore, ifsBefore, devicesNow, ifsNow;
    // The devices and interfaces must be listed before ShowPath draws, because the monitor
    // adjustment below compares the view's state before and after.
    view->GetDevicesAndIfs(devicesBefore, ifsBefore);
    graphics::CCompPathLink* shown = ShowPath(mapPath, mapPath.kind, 0, view, nullptr, 0);
    if (shown)
        shown->SetColor(RoutingPathColour(static_cast<unsigned>(std::time(nullptr))));
    view->GetDevicesAndIfs(devicesNow, ifsNow);
    view->AdjustInstantMonitorAfterUndoOrRedo(devicesNow, devicesBefore, ifsNow, ifsBefore);
    // A path with an empty start device has no hops, and front() must not be called on an empty
    // list. The first device may also not be found on the map, and then the view stays where it
    // is.
    if (!mapPath.hops.empty())
        if (graphics::CCompDevice* first = graphics::CMapCompFinder(view->GetNetMap()).FindDevice(mapPath.hops.front().device))
            view->CenterComp(first);
    view->update();
    return true;
}

void CContextHelper::ShowPathsBetweenPoints(const std::string& source, const std::string& destination,
                                            QWidget* parent, DimeEntity*, bool askMaximum)
{
    if (!WorkspaceConfigOps::GetNetwork())
        return;
    int maximum = 1;
    // Without the question the search is limited to one path; a cancelled dialog gives 0 and ends
    // the command before any search.
    if (askMaximum && (maximum = AskMaximum(source, destination, parent)) == 0)
        return;
    std::vector<SimPath*> found;
    GraphPath::CalcGraphPaths2(source, destination, found, maximum, {}, {});
    // The search hands over raw pointers. Taking them into unique_ptr at once frees them on every
    // way out.
    std::vector<std::unique_ptr<SimPath>> paths(found.begin(), found.end());
    if (paths.empty()) {
        platform::MessageBox(parent, QStringLiteral("There is no available path between the two points."));
        return;
    }
    std::vector<MapPath> shown;
    for (const auto& p : paths)
        shown.push_back(ToMapPath(*p)); // copies: the search's paths go with this call
    // ActiveLayer3View opens a new map when no layer-3 map is active; if there is still no view,
    // nothing is drawn.
    if (CTopologyBaseView* view = ActiveLayer3View())
        ShowPaths(shown, view, nullptr);
}
