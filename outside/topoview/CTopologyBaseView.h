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
class CCompLabel;
class CEmbedEdit;
class CXCmdAddComp;
class CXCmdMultiple;
struct CColorCategory;
class IMapWorkspace;
} // namespace graphics
class CBezierTracer;
class CDeviceDetailWnd;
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

class CTopologyBaseView : public platform::ScrollView, public graphics::IEditContainer {
    Q_OBJECT
public:
    static constexpr double kZoomStep = 1.25;
    // The program's zoom commands (the same numbers as its resource ids).
    static constexpr UINT ID_ZOOM_IN = 32819;
    static constexpr UINT ID_ZOOM_OUT = 32820;

    explicit CTopologyBaseView(QWidget* parent = nullptr);
    ~CTopologyBaseView() override;

    // Accessors.
    graphics::CNetMap* GetNetMap() const { return m_map; }
    // Binds a map (or none): owner view, scroll sizes, edit control.
    virtual void SetNetMap(graphics::CNetMap* map);
    // Takes the map of the view's path from its document again (WM_USER+61
    // does this). With replaced, or when the document now holds another map
    // for the path, what refers to the old map's components goes: the undo
    // and redo lists, the selection, highlights, blinking and any open
    // in-place editor. A view without a document keeps its map.
    void RebindMap(bool replaced);
    // Lets go of the map before its document frees it (the document closes).
    void ReleaseMap();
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
    // The edit control's mouse flags of the keys held.
    static unsigned MouseFlagsOf(Qt::KeyboardModifiers mods);
    graphics::CCompDevice* HitTestDevice(graphics::GPoint docPoint, double zoom) const;
    // 0 the selection tool, else a tool of the tool list.
    void SetDrawToolType(int type, bool keep);
    int GetDrawToolType() const { return m_tools.GetCurrentToolType(); }

    // Editing; each records into the group when one is given.
    // Layout modes: 0 a grid of [AutoDiagram] MaxColumn columns ("Graphic.ini",
    // HSpace and VSpace between the symbols), 1 a tree: the first device on
    // top and each row the devices one more link away. With keepFirst the
    // first device stays where it is and the rest are laid out from it.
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
    // The structural check, and with a workspace (GetMapWorkspace) the
    // comparison that sets the devices' check-failure marks; returns faults
    // plus changed devices.
    int KelMapValidate();
    virtual const graphics::IMapWorkspace* GetMapWorkspace() const { return nullptr; }
    void ReCropMapSize(graphics::CXCmdMultiple* group);
    void AdjustMapSize(graphics::CXCmdMultiple* group, graphics::CCompBase* comp);
    void OnDelete();
    // The same into a group that may hold steps of the caller's already; one
    // undo step with them.
    void OnDelete(std::unique_ptr<graphics::CXCmdMultiple> group);
    bool OnMapSave();
    void OnFileUndo();
    void OnFileRedo();
    // Whether a delete may go ahead: a selection on a map that is not read-only.
    bool PreDoForDelete();
    // Where the next added device goes: under what the map holds already.
    graphics::GPoint GetAddPoint() const;
    std::unique_ptr<graphics::CXCmdAddComp> CreateAddCmd(graphics::CCompBase* comp);
    // Recomputes the marks that depend on the workspace (neighbour plus signs).
    void CalcCompState();
    // Sets the plus sign of a device that has workspace neighbours not on the
    // map; true when it has. A mark, not an undo step (the group is unused).
    bool CheckNeighborPlus(graphics::CCompBase* comp, graphics::CXCmdMultiple* group);
    // Kel-notes of a device live in the workspace; the base has none (0).
    virtual int CheckKelNoteInfo(graphics::CCompBase* comp, graphics::CXCmdMultiple* group);
    virtual int RefreshAllKelNote();
    // A cluster symbol (a segment cloud) beside the group object, recorded in
    // the group. Null without a group object.
    graphics::CCompDevice* CreateCluster(graphics::CCompBase* groupObj, const std::string& name,
                                         graphics::CXCmdMultiple* group);

    // Neighbours. The workspace answers through the two hooks below (the
    // program's view); the base view knows no workspace and extends nothing.
    // kind 0: IP neighbours (ifName narrows them to one interface), 1: layer-2
    // neighbours, 2: unknown devices on the device's LANs.
    virtual std::vector<std::string> GetWorkspaceNeighbors(const std::string& device, int kind,
                                                           const std::string& ifName) const;
    // The device type of a workspace device, or -1.
    virtual int GetWorkspaceDeviceType(const std::string& device) const;
    // Places the workspace device on the map near (x, y) with its neighbours (the map view of the
    // program does it); false here.
    virtual bool AutoDiagramDevice(const std::string& name, int x, int y, int kind) { (void)name; (void)x; (void)y; (void)kind; return false; }
    // An unknown device (type 1036) named name at the point (zoom 1), with its
    // label; recorded in the group when one is given.
    graphics::CCompDevice* AddUnknownDevice(const std::string& name, graphics::GPoint point,
                                            graphics::CXCmdMultiple* group = nullptr);
    // Links the unknown device to the devices on its LAN; returns the links made.
    int ExtendNuknowDeviceOnLan(const std::string& name, graphics::CXCmdMultiple* group);
    // Adds and links the neighbours of the device on one interface.
    int ExtendOnPortEx(const std::string& device, const std::string& ifName, int reserved,
                       graphics::CXCmdMultiple* group);
    // For the selected device, as one undo step each; the number added.
    int OnExtendIPNeighbour();
    int OnExtendUnKnowDeviceOnLan();
    int OnExtendL2Neighbor();
    // Pastes a configuration from the clipboard: a device named after its
    // "hostname" line, as one undo step. Returns the host name, or empty.
    std::string OnPasteConfig();
    std::string PasteConfigText(const std::string& text);
    // Binds the view to a sub-map of its document (made when missing; a new
    // one becomes a layer-2 map).
    void InitSwitchMap(const CMapInternalFilePath& path, bool hidden);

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
    void NoBlink();
    void ClearAllHighlight();
    // Shows or hides every label of the kind (1 device names, 6 interface
    // names on links); returns how many changed.
    int ShowDeviceLables(int labelKind, bool show = true);
    // Interface names on links, on and off.
    void OnShowLinkInfos();
    // Highlights the devices the workspace names (the program's hook).
    int OnHighlightBothProtocol();
    virtual std::vector<std::string> GetBothProtocolDevices() const { return {}; }
    // Colour lists become the map's colour categories and paint their devices.
    int ApplyDeviceListColors(const std::vector<graphics::CColorCategory>& lists);
    bool IsHighlightLengendEmpty() const;
    bool IsLengendVisible() const { return m_legendVisible; }
    void OnBtnClickedLegend();
    // The whole map fitted to the page, for printing and its preview.
    void RenderPrintPage(QPainter& painter, const QRect& page) const;
    // The print preview dialog (modal, through platform::DoModal).
    int OnFilePrintPreview();
    // In-place editing of a label; EndEditing takes the text of an open editor.
    graphics::CEmbedEdit* StartLabelEdit(graphics::CCompLabel* label);
    graphics::CEmbedEdit* GetEmbedEdit() const { return m_embedEdit; }
    void EndEditing();
    CBezierTracer& GetBezierTracer() { return *m_tracer; }
    // The device-detail pop-up of the map type (2 layer-2, else layer-3),
    // made on first use; its details come from GetDeviceDetails.
    CDeviceDetailWnd* GetDetailWnd(int mapType);
    void HideDetailWnd(int mapType);
    void HideDetailWnds();
    // The details a pop-up shows for a workspace device (the program's view
    // answers; none here).
    virtual std::vector<std::string> GetDeviceDetails(const std::string& device, int subType, int mapType) const;

    // Instant monitoring: devices and interfaces ("device|interface") marked
    // on the map, and the session the program polls.
    bool IsDeviceCanBeMonitored(const graphics::CCompDevice* device) const;
    bool AddDeviceToInstantMonitor(const std::string& device);
    bool RemoveDeviceFromInstantMonitor(const std::string& device);
    bool AddDeviceInterfaceToInstantMonitor(const std::string& device, const std::string& ifName);
    bool RemoveDeviceInterfaceFromInstantMonitor(const std::string& device, const std::string& ifName);
    bool AddSwitchToInstantMonitor(const std::string& device);
    bool AddSwitchPortToInstantMonitor(const std::string& device, const std::string& port);
    // The session becomes what the map marks; the map's monitoring follows.
    int RestartInstantMonitor();
    // After undo or redo: the session drops what left the map and takes what came.
    void AdjustInstantMonitorAfterUndoOrRedo(const std::vector<std::string>& devicesNow,
                                             const std::vector<std::string>& devicesBefore,
                                             const std::vector<std::string>& ifsNow,
                                             const std::vector<std::string>& ifsBefore);
    void GetDevicesAndIfs(std::vector<std::string>& devices, std::vector<std::string>& ifs) const;
    const std::set<std::string>& GetMonitorSession() const { return m_monitorSession; }
    std::vector<std::string> GetMapSeleDeviceNames() const;
    std::vector<std::string> GetMapDeviceNames() const;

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
    // The set of devices and "device|interface" entries to poll.
    void instantMonitorChanged();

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
    // The scroll range follows the map's zoomed size.
    void UpdateScrollSizes();

    graphics::CCompDevice* FindDeviceByName(const std::string& name) const;
    // A device with its name label, both recorded in the group when given.
    graphics::CCompDevice* AddNamedDevice(const std::string& name, int type, graphics::GPoint centre,
                                          graphics::CXCmdMultiple* group);
    // A link between the two devices unless they are linked already.
    bool LinkDevices(graphics::CCompDevice* a, graphics::CCompDevice* b, graphics::CXCmdMultiple* group);

    bool m_panning = false;
    bool m_panMode = false;

private:
    void MoveDevice(graphics::CCompDevice* dev, graphics::GPoint centre, graphics::CXCmdMultiple* group);
    struct LayoutSettings {
        int maxColumn = 10;
        int hSpace = 70;
        int vSpace = 70;
    };
    static LayoutSettings ReadLayoutSettings();
    std::vector<std::vector<graphics::CCompDevice*>> LayoutRows(const std::vector<graphics::CCompDevice*>& devices,
                                                                int mode, int maxColumn) const;
    int LayoutDevices(const std::vector<graphics::CCompDevice*>& devices, graphics::GPoint origin,
                      graphics::CXCmdMultiple* group, int mode, bool keepFirst);
    graphics::CCompDevice* SelectedDevice() const;
    // Places each named device that is not on the map around the device and
    // links it; returns how many were added.
    int ExtendNeighbours(graphics::CCompDevice* device, const std::vector<std::string>& names,
                         graphics::CXCmdMultiple* group);
    int ExtendSelected(int kind);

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
    graphics::CEmbedEdit* m_embedEdit = nullptr; // child widget; clears this itself
    std::unique_ptr<CBezierTracer> m_tracer;
    CDeviceDetailWnd* m_detailL3 = nullptr; // children, made on first use
    CDeviceDetailWnd* m_detailL2 = nullptr;
    bool m_legendVisible = true;
    bool m_linkInfoShown = true;
    std::set<std::string> m_monitorSession;
};
