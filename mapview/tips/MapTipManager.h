#pragma once
// The one object between the map views and the design-reader centre: it
// keeps the current map view and the object last under the mouse, keeps the
// main frame's zoom box in step, shows the design tip of an interface label
// and opens the design reader for a map object, a position of a drawn path or
// a note dropped on a device. Views and the zoom box are watched pointers: a
// view that goes is simply no longer current.
#include "outside/devicebridge/GuiDesignCenter.h"
#include "outside/topoview/CTopologyBaseView.h"

#include <QComboBox>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <functional>
#include <string>

class QWidget;
namespace graphics {
class CCompBase;
class CCompDevice;
class CCompLabel;
class CCompLink;
class CCompPathLink;
class CNetMap;
} // namespace graphics

class MapTipManager {
public:
    using Variables = GuiDesignCenter::Variables;

    // What the tips know of a device's access settings; found is false when
    // the device has none.
    struct AccessFacts {
        bool found = false;
        std::string manageIp;
        std::string vendor;
        std::string model;
        int type = -1;
    };
    using AccessLookup = std::function<AccessFacts(const std::string& device)>;

    static MapTipManager* Instance();

    // The main frame's zoom combo (none until the frame sets it) and its close.
    void SetZoomBox(QComboBox* box) { m_zoomBox = box; }
    QComboBox* GetZoomBox() const { return m_zoomBox; }
    void SetClosing(bool closing) { m_closing = closing; }
    bool IsClosing() const { return m_closing; }
    // The access settings of the workspace's devices (the program installs
    // it with the workspace; none: no device has any).
    void SetAccessLookup(AccessLookup lookup) { m_access = std::move(lookup); }
    AccessFacts GetAccessFacts(const std::string& device) const;

    CTopologyBaseView* GetCurrentView() const { return m_view; }
    void OnViewActivated(CTopologyBaseView* view);
    void OnViewClosed(CTopologyBaseView* view);
    void NotifyDesignCenter();
    // Zoom box text "%d%%" of (zoom + 0.005) * 100.
    void ShowZoom(double zoom, CTopologyBaseView* view);
    static QString ZoomText(double zoom);
    void HideTip(QWidget* window, bool flag);
    void OnHover(const graphics::CCompBase* object, CTopologyBaseView* view);
    void RefreshTip(const graphics::CCompBase* object, CTopologyBaseView* view);
    // The message receiver forgets the hovered object.
    void ClearHovered() { m_hovered = nullptr; }
    void OpenDesignReader(const graphics::CCompBase* object, CTopologyBaseView* view);
    void OnPathHover(const graphics::CCompPathLink* path, int position, CTopologyBaseView* view);
    void OnNoteDropped(const graphics::CCompDevice* device, int noteValue, CTopologyBaseView* view);
    // Places the design tip (an embedded view's beside its window) and hands
    // it to the centre.
    void ShowDesignTip(const std::string& name, const std::string& port, QPoint pos, int x2, int y2,
                       CTopologyBaseView* view, const Variables& variables, int placement, const std::string& text,
                       int tipKind, int deviceType);

    // Tip texts (empty without a workspace model or access settings).
    std::string DeviceText(const std::string& device) const;
    std::string InterfaceText(const std::string& device, const std::string& ifName) const;
    // The device type of a map device: the access settings' type, else its
    // symbol's; -1 when it has none.
    int DeviceTypeOf(const graphics::CCompDevice& device) const;
    static bool IsDesignReaderType(int type);

private:
    MapTipManager() = default;
    void LabelTip(const graphics::CCompLabel& label, CTopologyBaseView* view, bool tooltip);
    Variables DeviceVariables(const graphics::CNetMap& map, const graphics::CCompDevice& device) const;
    void OpenForDevice(const graphics::CCompDevice* device, CTopologyBaseView* view, int value);
    void OpenForTwo(const graphics::CCompDevice* a, const graphics::CCompDevice* b, CTopologyBaseView* view);
    void OpenForLink(const graphics::CCompLink& link, CTopologyBaseView* view);
    void OpenForSegment(const graphics::CCompDevice& segment, CTopologyBaseView* view);
    bool Qualifies(const graphics::CCompDevice* device) const;

    bool m_closing = false;
    QPointer<QComboBox> m_zoomBox;
    const void* m_hovered = nullptr; // compared only
    QPointer<CTopologyBaseView> m_view;
    AccessLookup m_access;
};
