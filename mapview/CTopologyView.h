#pragma once
// The Kel-map view of every map window, on the topoview view base. It adds
// what makes the view part of the program: the zoom window with its zoom
// bar, the tooltip window, drops, the two command targets (map commands type
// 5, toolbar commands type 7), the event and message-bus registrations, the
// hooks the base calls, the private window messages of other parts, and the
// drawing bar's control handlers. It answers the workspace's network model.
//
// Ownership: the child frame owns the view (Qt parent). The view owns its
// zoom action, subscriber and receiver; the zoom window and tip window are
// its Qt children; the base owns the command targets and the path tool.
#include "mapview/IHostMapView.h"
#include "mapview/WorkspaceModel.h"
#include "outside/topoview/CTopologyBaseView.h"


#include <QPointer>

#include <memory>
#include <functional>
#include <mutex>
#include <optional>

class CBmpZoomBarAction;
class CMapCmdTarget;
class CXTTipWindowEx;
class CZoomWnd;
class QMimeData;
namespace platform {
class ChildFrame;
class MainFrameBase;
} // namespace platform
class QTimer;
class TopEventSubscriber;
class TopMessageReceiver;
class TextInPlaceEdit;
namespace graphics {
class CCompText;
class IMapWorkspace;
} // namespace graphics

class CTopologyView : public CTopologyBaseView, public IHostMapView {
    Q_OBJECT
public:
    // Private window messages of other parts.
    static constexpr UINT WM_BLINK_BY_NAME = WM_USER + 514;
    static constexpr UINT WM_VIEW_NOOP = WM_USER + 515;
    static constexpr UINT WM_EDIT_KELNOTE = WM_USER + 519;
    static constexpr UINT WM_EDIT_TEXT = WM_USER + 642;
    static constexpr UINT WM_EDIT_RICHTEXT = WM_USER + 643;
    // Ends a pan under way (the pan-and-zoom pane sends it).
    static constexpr UINT WM_STOP_PAN = WM_USER + 641;
    static constexpr int kMapCmdTarget = 5;
    static constexpr int kBarCmdTarget = 7;
    static constexpr int kTipEvent = 1311;
    static constexpr int kInitialDrawingTool = 71;

    explicit CTopologyView(QWidget* parent = nullptr);
    ~CTopologyView() override;

    // The workspace's network and model, and the base view's questions to it.
    CNetworkBase* GetCurrentNetwork() const override;
    GlobalNetworkInfo* GetCurrentGNI() const override;
    std::vector<std::string> GetWorkspaceNeighbors(const std::string& device, int kind,
                                                   const std::string& ifName) const override;
    int GetWorkspaceDeviceType(const std::string& device) const override;
    bool AreDevicesConnected(const graphics::CCompDevice& a, const graphics::CCompDevice& b) const override;
    const graphics::IMapWorkspace* GetMapWorkspace() const override;

    // Arms the edit control to place the device symbol (the drawing bar's
    // symbol ids: 1 router, 2 IOS, 3 firewall, 4 LAN, 5 WAN, 7 end system,
    // 43 load balancer, 45 switch, 51 MPLS cloud, 56 wireless AP), and the
    // symbol armed now (-1 none).
    void ArmDrawingSymbol(int symbolId);
    int GetArmedSymbol() const;

    void OnInitialUpdate() override;
    void SetNetMap(graphics::CNetMap* map) override;
    void OnActivateView(bool activate, platform::View* activated, platform::View* deactivated) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Restarts the periodic monitoring timer at the period (0 stops it).
    void SetMonitorTimer(int seconds) override;
    // Placing workspace devices (the adaptors' side).
    void AddDevicesToMap(const std::map<std::string, int>& devices, bool created) override;
    void AddUnknownDeviceOnLan(const std::string& name, QPoint& position) override;
    void VerifyMap() override;
    bool IsMonitorTimerRunning() const;

    // State the command targets read and write.
    int GetLastDrawingTool() const { return m_lastDrawingTool; }
    void SetLastDrawingTool(int tool) { m_lastDrawingTool = tool; }
    int GetMapState() const { return m_mapState; }
    void SetMapState(int state) { m_mapState = state; }
    bool IsPanFlag() const { return m_panMode; }
    void SetPanFlag(bool on) { m_panMode = on; }
    bool IsTipsFollowSelection() const { return m_tipsFollowSelection; }
    void SetTipsFollowSelection(bool on) { m_tipsFollowSelection = on; }
    virtual bool IsShowTip() const { return m_showTips; }
    void SetShowTip(bool on) { m_showTips = on; }
    CMapCmdTarget* GetMapCmdTarget() const;
    CZoomWnd* GetZoomWnd() const { return m_zoomWnd; }
    CXTTipWindowEx* GetTipWindow() const { return m_tip; }
    // Whether the map's file could not be written when it was opened.
    bool IsReadOnlyMap() const;

    // Hooks of the base view.
    // Places one workspace device on the map (at the add point, with its
    // label, one undo step); the component, or null when the workspace has no
    // such device or it is on the map already.
    virtual graphics::CCompDevice* DiagramDevice(const std::string& name, int, int, int placement);
    virtual void NotifyMapProperty(bool open);
    bool IsSelectedDeviceKind23() const;
    virtual void OnZoomChanged(double zoom);
    virtual void OnHoverTip(const graphics::CCompBase* path, int position);
    virtual void OnViewMoved();
    // 0 when nothing applies; see the table of the context states.
    int GetContextState() const;
    QPoint GetTipAnchor() const;
    // Whether the workspace knows a device group of the name (none
    // installed: the open workspace's device groups answer).
    static void SetDeviceGroupLookup(std::function<bool(const std::string&)> lookup);

    // The zoom window is shown only while it fits the view with 20 pixels
    // to spare both ways.
    void PlaceZoomWindow();
    // Zoom box text ("250%" or "250"): 5 % to 500 %; anything else says so.
    bool ZoomFromText(const QString& text);

    // A device command on the selected symbol (the device tools run it).
    void OnDeviceCommand(UINT id);
    // A new live console goes among the main window's tab groups (the
    // settings' DockCLI while there is one group, else the group the map is
    // not in); the map's tab is chosen again.
    void PlaceLiveConsole(platform::MainFrameBase& main, platform::ChildFrame* mapFrame);
    void RunAddressCommand(UINT id);

    // Labels back under their devices, sized to their text.
    void RealignDeviceLabels();

    // In-place editing of a text component (what +642 starts), and its end:
    // the text taken, one undo step with any growth of the map.
    bool StartTextEdit(graphics::CCompText* text);
    void EndInPlaceEdit();

    // The property pane shows the selection: with nothing selected the map,
    // with one object that object (but kind 7), with more nothing new. Clicks
    // and editing commands pass 0, the Property Window command 1.
    void UpdatePropertyBar(int flag);
    // Whether a pan drag is under way.
    bool IsPanning() const { return m_panning; }

    // Data dropped on the view: stencil symbols (and what the drop assistant
    // knows); false when the data holds nothing the view takes.
    bool DropData(const QMimeData* data, QPoint viewportPoint);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void OnAfterUndoRedo() override;

private:
    void RegisterCommands();
    void RegisterEditingCommands();
    void RegisterConfigCommands();
    void RegisterDeviceCommands();
    void RegisterWorkspaceEdits();
    // The context menus' own commands (menus/TopologyViewMenuCommands.cpp).
    void RegisterMenuCommands();
    void OnCopyObjects(bool cut);
    void OnPasteObjects();
    void OnExtendNeighbors(workspacemodel::NeighborScope scope);
    void OnExtendToDeviceGroup();
    void OnExtendGroupToDevices();
    // The named devices, placed near the rectangle where the map lacks them.
    std::vector<graphics::CCompDevice*> PlaceAround(const graphics::GRect& near, const std::vector<std::string>& names,
                                                    graphics::CXCmdMultiple* group);
    void OnNotAvailable(const char* what);
    void OnManualLink();
    void OnChangeOrder(UINT command);
    void OnMplsCloudProperties();
    void OnChangeText();
    void MoveSelectedLabel(int position);
    bool HasValidateObjects() const;
    void OnSaveMap();
    void OnSaveMapAs();
    void OnDeleteEndSystem();
    void OnModifyEndSystem();
    void OnDeleteDeviceGroup();
    void OnLocateDevice();
    void OnAddToRouteList();
    void OnRemoveFromRouteList();
    void OnPathBetweenSelection();
    void HoverTip(const QPoint& client);
    // The mouse paths (CTopologyViewMouse.cpp).
    void OnLeftDown(QMouseEvent* event);
    void OnLeftUp(QMouseEvent* event);
    void OnLeftDoubleClick(QMouseEvent* event);
    void OnRightDown(QMouseEvent* event);
    void OnMiddleDown(QMouseEvent* event);
    void OnMiddleUp();
    void OnMiddleDoubleClick(QMouseEvent* event);
    void StopPan();
    void PanStep(const QPoint& point);
    void SelectionFollowUp();
    void ShowDetailPopup(const QPoint& client, Qt::KeyboardModifiers mods);
    bool DoubleClickOpensConfig(graphics::CCompBase* under) const;
    void FloatPanZoomPane();
    void PortHoverFeedback(const graphics::CCompBase* previous);
    void ApplyCursor();
    std::vector<std::string> GetDeviceDetails(const std::string& device, int subType, int mapType) const override;
    void OnDrawingBarControl(UINT id);
    bool RefuseReadOnly() const;
    void MarkDocumentModified();

    std::mutex m_lock; // kept as the original keeps it; taken nowhere
    // While one of the context menu's Extend commands runs: which neighbours
    // it places (otherwise those over point-to-point links).
    std::optional<workspacemodel::NeighborScope> m_extendScope;
    bool m_tipsFollowSelection = true;
    bool m_showTips = true;
    int m_panCursor = 1;
    QPoint m_panAnchorPoint;
    int m_lastDrawingTool = kInitialDrawingTool;
    int m_mapState = 0;
    CZoomWnd* m_zoomWnd = nullptr; // child
    std::unique_ptr<CBmpZoomBarAction> m_zoomAction;
    CXTTipWindowEx* m_tip = nullptr; // child
    UINT m_timerId = 0;
    QTimer* m_monitorTimer = nullptr; // child; stops with the view
    std::unique_ptr<TopEventSubscriber> m_subscriber;
    std::unique_ptr<TopMessageReceiver> m_receiver;
    int m_receiverId = 0;
    bool m_active = false;
    bool m_readOnlyFile = false;
    const graphics::CCompBase* m_tipComp = nullptr; // compared only
    QPointer<TextInPlaceEdit> m_textEdit;
    int m_armedSymbol = -1;
    mutable std::unique_ptr<graphics::IMapWorkspace> m_workspace;
};
