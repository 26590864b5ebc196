#pragma once
// The scrolling view of one Kel-map. It paints the map straight from the
// model (only what is visible), routes the mouse to the current drawing tool
// or to the edit control, and offers the editing, display and zoom
// operations of map windows. It owns its edit control, its drawing tools and
// the command targets registered with it; the map belongs to the document.
//
// Window messages reach WindowProc through GetMessageTarget(); WM_USER+61
// makes the view take up its map again (scroll sizes, zoom bar, repaint).
#include "outside/graphics/CCompBase.h"
#include "outside/graphics/CDrawTools.h"
#include "outside/graphics/IEditContainer.h"
#include "outside/topoview/CMapInternalFilePath.h"

#include "outside/basekit/QXGuid2.h"
#include "platform/ui/ScrollView.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace graphics {
class CNetMap;
class CMapEditCtrl;
class CCompDevice;
class CXCmdMultiple;
} // namespace graphics
namespace platform { class MessageTarget; }
class QTimer;

// The workspace model and network of the program (netfacts); the view only
// passes them on.
class GlobalNetworkInfo;
class CNetworkBase;
class CTopologyBaseView;
class CTopologyBaseDoc;

struct MapOpContext {
    CNetworkBase* network = nullptr;
    CTopologyBaseView* view = nullptr;
};

constexpr UINT WM_MAP_REFRESH = WM_USER + 61;
constexpr UINT ID_ZOOM_IN = 32819;
constexpr UINT ID_ZOOM_OUT = 32820;

class CTopologyBaseView : public platform::ScrollView, public graphics::IEditContainer {
    Q_OBJECT
public:
    static constexpr double kZoomStep = 1.25;

    explicit CTopologyBaseView(QWidget* parent = nullptr);
    ~CTopologyBaseView() override;

    // Accessors.
    graphics::CNetMap* GetNetMap() const { return m_map; }
    // Binds a map (or none): owner view, scroll sizes, edit control.
    virtual void SetNetMap(graphics::CNetMap* map);
    graphics::CMapEditCtrl* GetMapEditCtrl() const { return m_edit.get(); }
    drawtool::CDrawTools& GetDrawTools() { return m_tools; }
    CTopologyBaseDoc* GetTopologyDoc() const;
    // The workspace model, or null (the program's view answers).
    virtual GlobalNetworkInfo* GetCurrentGNI() const { return nullptr; }
    virtual CNetworkBase* GetCurrentNetwork() const { return nullptr; }
    // False without a network.
    bool GetMapOpContext(MapOpContext& context);
    const CMapInternalFilePath& GetMapFilePath() const { return m_mapPath; }
    void SetMapFilePath(const CMapInternalFilePath& path) { m_mapPath = path; }
    const QXGuid2& GetGuid() const { return m_guid; }
    void SetGuid(const QXGuid2& guid) { m_guid = guid; }

    // Command targets by type; the view owns them and offers every command to
    // them (in type order) before its own map and the frame.
    void RegisterCmdTarget(int type, std::unique_ptr<platform::CmdTarget> target);
    platform::CmdTarget* GetCmdByType(int type) const;
    bool OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;

    // Coordinates: a client point becomes a point at the map zoom.
    graphics::GPoint ClientToDoc(const QPoint& client) const;
    QPoint DocToClient(graphics::GPoint doc) const;
    graphics::CCompDevice* HitTestDevice(graphics::GPoint docPoint, double zoom) const;
    // 0 the selection tool, else a tool of the tool list.
    void SetDrawToolType(int type, bool keep);
    int GetDrawToolType() const { return m_tools.GetCurrentToolType(); }

    // Editing; each records into the group when one is given.
    int AutoLayout(graphics::CXCmdMultiple* group, int mode, int onlySelected, int keepFirst);
    int AutoLayoutNewDevices(graphics::CCompBase* first, graphics::CXCmdMultiple* group, int mode, bool select);
    int AutoLinkSelected(graphics::CXCmdMultiple* group, int lineWidth);
    int AutoLinkToOtherDevices(graphics::CCompDevice* device, int lineWidth, bool selectedOnly, bool redraw,
                               graphics::CXCmdMultiple* group);
    // Whether two devices are connected in the workspace (the program's view
    // answers; without a workspace nothing is).
    virtual bool AreDevicesConnected(const graphics::CCompDevice& a, const graphics::CCompDevice& b) const;
    // Checks the map; returns the number of faults found (links without an
    // end, labels without a device, devices outside the map).
    int KelMapVerify(graphics::CXCmdMultiple* group, bool repair);
    int KelMapValidate();
    void ReCropMapSize(graphics::CXCmdMultiple* group);
    void AdjustMapSize(graphics::CXCmdMultiple* group, graphics::CCompBase* comp);
    void OnDelete();
    bool OnMapSave();
    void OnFileUndo();
    void OnFileRedo();

    // Display.
    void BlinkObject(graphics::CCompBase* comp, int times = 3);
    bool IsBlinking() const;
    void CenterComp(graphics::CCompBase* comp);
    // Highlights the named devices; exclusive clears every other highlight.
    int HighlightDeviceList(const std::vector<std::string>& names, bool exclusive);
    void NoHighlightDeviceList();
    void NotifyPanZoomBar();
    void UpdateWndTitle();
    // Zooms to the factor, keeping the middle of the view in place.
    void OnSetZoom(double zoom);
    void OnZoom(UINT id);
    // The zoom at which the whole map fits the view.
    double GetFitZoom() const;
    void ShowChildWnd(bool show);
    bool IsChildWndShown() const { return m_childShown; }

    // Window messages.
    platform::MessageTarget* GetMessageTarget() const { return m_msgTarget.get(); }
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);

    // IEditContainer.
    void InvalidRect(const graphics::GRect& rect) override;
    void InvalidateAll() override;

    // Without a map yet, binds the document's current map.
    void OnInitialUpdate() override;
    void OnDraw(QPainter& painter) override;

signals:
    void zoomChanged(double zoom);
    void panZoomChanged();
    void childWindowsShown(bool shown);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // After undo and redo: the program's view restarts its monitoring here.
    virtual void OnAfterUndoRedo() {}
    // Files a finished group: an empty one is deleted.
    void FileGroup(std::unique_ptr<graphics::CXCmdMultiple> group);

    bool m_panning = false;
    bool m_panMode = false;

private:
    void UpdateScrollSizes();
    void MoveDevice(graphics::CCompDevice* dev, graphics::GPoint centre, graphics::CXCmdMultiple* group);
    int LayoutDevices(const std::vector<graphics::CCompDevice*>& devices, graphics::GPoint origin,
                      graphics::CXCmdMultiple* group);

    graphics::CNetMap* m_map = nullptr;
    std::unique_ptr<graphics::CMapEditCtrl> m_edit;
    drawtool::CDrawTools m_tools;
    std::map<int, std::unique_ptr<platform::CmdTarget>> m_targets;
    std::unique_ptr<platform::MessageTarget> m_msgTarget;
    CMapInternalFilePath m_mapPath;
    QXGuid2 m_guid{0};
    std::set<graphics::CompId> m_highlighted;
    QTimer* m_blinkTimer = nullptr; // child of the view
    graphics::CompId m_blinkId = 0;
    int m_blinkLeft = 0;
    bool m_childShown = true;
    QPoint m_panAnchor;
};
