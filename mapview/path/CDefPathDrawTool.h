#pragma once
// The path tool of a map view (tool type 101): the user presses on a device,
// drags over the devices (and switch ports) the path passes and releases.
// The devices met become the hops; on a layer-3 map the path search of the
// workspace's model completes each stretch between two hops and the path is
// drawn on the map. The view then returns to the selection tool. The view's
// tool list owns the tool.
#include "outside/graphics/CScribbleDrawTool.h"

#include <string>
#include <vector>

class CTopologyView;
struct MapPath;

namespace drawtool {

class CDefPathDrawTool : public CScribbleDrawTool {
public:
    static constexpr int kToolType = 101;
    static constexpr int kPathKind = 8;

    struct Hop {
        std::string device;
        int deviceType = -1;
        std::string nextDevice;
        std::string entryPort;
        std::string exitPort;
    };

    CDefPathDrawTool();
    ~CDefPathDrawTool() override;

    void OnLButtonDown(platform::ScrollView* view, unsigned flags, graphics::GPoint point) override;
    void OnLButtonUp(platform::ScrollView* view, unsigned flags, graphics::GPoint point) override;
    void OnMouseMove(platform::ScrollView* view, unsigned flags, graphics::GPoint point) override;

    const std::vector<Hop>& GetHops() const { return m_hops; }

private:
    // The device (or switch port) under a client point: false when none.
    bool HitDevice(CTopologyView* view, graphics::GPoint client, Hop& hop, std::string& port) const;

    std::vector<Hop> m_hops;
};

// Completes the drawn hops with the path search over the workspace's model
// (each stretch between two hops that differ) into a map path. False with
// the reason the user reads when a hop is not in the workspace, the path
// starts and ends at one device, there is no path, or the search's step
// budget ended it first.
bool CompletePath(const std::vector<CDefPathDrawTool::Hop>& hops, const CTopologyView& view, MapPath& out,
                  std::string& reason);

} // namespace drawtool
