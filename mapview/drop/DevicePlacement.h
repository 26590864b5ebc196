#pragma once
// Putting workspace devices on a map view in one step: rows of the
// [AutoDiagram] grid ("Graphic.ini": MaxColumn, HSpace, VSpace), lists of
// host names, (name, type) pairs, device groups, an unknown device on a LAN,
// and the placement message of the map commands. Each operation is one undo
// step (an empty one is dropped). GUI thread only.
#include "outside/graphics/GraphicsTypes.h"

#include "platform/core/WinTypes.h"

#include <map>
#include <string>
#include <vector>

class CTopologyView;
class GlobalNetworkInfo;
namespace graphics { class CXCmdMultiple; }

namespace placement {

// The view message that places one device by a placement record.
constexpr UINT WM_PLACE_DEVICE = WM_USER + 524;
// [Deskhall] AutoLayoutLimition: above it, placed devices are neither
// linked nor laid out.
constexpr int kDefaultLayoutLimit = 200;

// The record of WM_PLACE_DEVICE (wParam); lParam receives the symbol.
struct PlacementRecord {
    int deviceType = 0;
    int x = 0;
    int y = 0;
    char name[256] = {};
    graphics::CXCmdMultiple* group = nullptr;
};

struct GridSettings {
    int maxColumn = 10;
    int hSpace = 70;
    int vSpace = 70;
};
// Read at every use; MaxColumn is kept at 1 or more, the spaces at 0 or more.
GridSettings ReadGridSettings();
int ReadLayoutLimit();

// The rows of the grid: before the count-th device, a new row starts every
// MaxColumn devices; after a device is placed x moves past its right edge.
class RowPlacer {
public:
    RowPlacer(const GridSettings& grid, graphics::GPoint start) : m_grid(grid), m_start(start), m_at(start) {}
    graphics::GPoint Before(int count);
    void After(int rightEdge) { m_at.x = rightEdge + m_grid.hSpace; }

private:
    GridSettings m_grid;
    graphics::GPoint m_start;
    graphics::GPoint m_at;
};

// The add point when the map holds components, else the fixed point; each
// coordinate at least 70.
graphics::GPoint StartPoint(const CTopologyView* view, graphics::GPoint fixed);

// Device lists (of device groups) in rows from (50, 50), linked and laid out.
void DiagramDeviceGroups(CTopologyView* view, const std::vector<std::vector<std::string>>& lists, bool layoutAll);
// Host names in rows from (100, 100) on a layer-3 map; unknown names keep
// their grid place. With copyConfigs each added device's workspace
// configuration file is copied into the map's folder. Returns the model, or
// null without one.
GlobalNetworkInfo* AddDevicesByHostname(CTopologyView* view, const std::vector<std::string>& names,
                                        bool copyConfigs, bool layoutAll);
// (name, device type) pairs near (300, 300); the number of symbols added.
int AddDevicesToMap(CTopologyView* view, const std::map<std::string, int>& devices, bool layoutAll);
void AddUnknownDeviceOnLan(CTopologyView* view, const std::string& name, graphics::GPoint& point);
// WM_PLACE_DEVICE: 1 without a record, else 0.
LRESULT PlaceDevice(CTopologyView* view, WPARAM wParam, LPARAM lParam);

} // namespace placement

class ConfDeviceInfo;
namespace placement {
// The device-type registry's type of a workspace record (its main type).
int RegistryTypeOf(const ConfDeviceInfo& record);
// The line width of automatic links ("Graphics.ini" [Preference] AutoLinkWidth).
int AutoLinkWidth();
} // namespace placement
