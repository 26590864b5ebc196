#pragma once
// The map centre: map windows through the program's map document template
// (SetDocTemplate at start). Every map window is a topoview document with its
// child frame and view; the template owns the documents, the main frame's MDI
// area the frames. The centre keeps only the template pointer (not owned) and
// a guarded pointer to the current map document. GUI thread only.
#include "outside/devicebridge/CQXAdaptorBase.h"

#include <QPointer>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "outside/topoview/CTopologyBaseDoc.h"
class CBaseProperty;
class CDlgMapNoteTab;
class CTopologyBaseView;
class QWidget;
namespace graphics {
class CCompBase;
class CNetMap;
class CSymbolManager;
} // namespace graphics
namespace platform {
class ChildFrame;
class MultiDocTemplate;
} // namespace platform

class GuiMapCenter : public CQXAdaptorBase {
public:
    static constexpr int kLayer3Map = 1;
    static constexpr int kLayer2Map = 2;
    // CloseMaps flag: discard changes without asking.
    static constexpr int kCloseDiscard = 1;

    static GuiMapCenter* Instance();
    static void Destroy();

    const char* GetDllKey() const override;
    bool Cleanup() override;

    void SetDocTemplate(platform::MultiDocTemplate* docTemplate) { m_template = docTemplate; }
    platform::MultiDocTemplate* GetDocTemplate() const { return m_template; }

    // A new, empty map window of the map type (1 layer-3, 2 layer-2); the
    // attribute is kept for callers. Its view, or null when no window could be made.
    virtual CTopologyBaseView* NewMapWindow(int mapType, int attribute);
    // Opens the map file (an open one is activated); its view, or null when the
    // file is missing or is no map.
    virtual CTopologyBaseView* OpenMapFile(const std::string& path);
    // The views of every open map window, in document order.
    virtual std::vector<CTopologyBaseView*> GetOpenMapViews() const;
    // Closes every map window. Without kCloseDiscard each modified map asks to
    // be saved first, and a Cancel stops the close (false, the rest stay open).
    virtual bool CloseMaps(int flags);
    // Saves every modified map that has a file; withUntitled also asks a file
    // for new maps. False when a save failed or was cancelled.
    virtual bool SaveMaps(bool withUntitled);
    virtual bool IsAnyMapModified() const;

    // The map document the program marks current; without a mark, the
    // document of the main frame's active map window; null when none.
    CTopologyBaseDoc* GetCurrentMapDoc() const;
    void SetCurrentMapDoc(CTopologyBaseDoc* doc) { m_current = doc; }
    // The type of the current map (1 or 2), 0 without one.
    int GetCurrentMode() const;

    // The pan-and-zoom window of the frame (made once per frame, a child of
    // it until a pane takes it). False without a frame.
    virtual bool CreatePanZoomBar(unsigned int barId, QWidget* frame);
    QWidget* GetPanZoomWnd() const;
    // The pan-and-zoom pane follows the view's map from now on.
    virtual void BindPanZoomPane(graphics::CNetMap* map, CTopologyBaseView* view);
    // The mouse entered a switch port (the switch's and the port's names),
    // and whether it is still on the port it entered. The centre keeps the
    // port for whoever follows it (GetHoveredPort, empty when off).
    virtual void PortHoverEnter(const std::string& switchName, const std::string& portName);
    virtual void PortHoverState(bool on);
    std::pair<std::string, std::string> GetHoveredPort() const;
    // The stencil of the symbol manager's device symbols for the frame (made
    // once per frame). False without a frame or a symbol manager.
    virtual bool PrepareStencil(QWidget* frame, graphics::CSymbolManager* symbols);
    QWidget* GetStencilWnd() const;

    // A map view became active or stopped being active; the map's properties
    // were asked for. The centre keeps nothing of these.
    virtual void ActivateMapView(CTopologyBaseView* view, graphics::CNetMap* map, int reserved, void* context,
                                 int flags);
    virtual void DeactivateMapView(CTopologyBaseView* view);
    virtual void OpenMapProperties(CTopologyBaseView* view);
    // The property objects of the property pane for a whole map (named after
    // the view's document) and for a map element that is no workspace
    // object; the caller owns them. Null without a map or element.
    virtual std::unique_ptr<CBaseProperty> CreateMapProperty(const graphics::CNetMap* map, CTopologyBaseView* view,
                                                             bool activate, int reserved);
    virtual std::unique_ptr<CBaseProperty> CreateElementProperty(const graphics::CCompBase* element,
                                                                 CTopologyBaseView* view, bool activate,
                                                                 int reserved);

    // The map-note window of a map frame (the tree of its map file and
    // sub-maps), a child of the frame until its pane takes it; null without
    // a frame.
    virtual CDlgMapNoteTab* CreateMapNoteWnd(platform::ChildFrame* frame);

    // The workspace closed: maps stay open, the current mark is dropped.
    void OnWorkspaceClosed() { m_current = nullptr; }

    // Commands of the File menu. OpenOtherMap asks for a map file and opens
    // it; a file that cannot be opened is reported to the user and the log,
    // and what was open stays as it was. DeleteMap asks for a map file of the
    // workspace's map folder and, confirmed, closes and deletes it.
    // TransformMapVersion reads a map file of any version this program knows
    // and writes it in the current format. Each answers whether it did its job.
    virtual bool OpenOtherMap(QWidget* parent);
    virtual bool DeleteMap(QWidget* parent);
    virtual bool TransformMapVersion(QWidget* parent);
    // Opens the map file, and tells the user why when it cannot.
    CTopologyBaseView* OpenMapFileReporting(const std::string& path, QWidget* parent);
    // Why the last open failed ("" after a success).
    const std::string& GetLastError() const { return m_lastError; }
    // Drops the current mark (the workspace is closing).
    void ResetMapState(int, int) { m_current = nullptr; }
    // The caption of the map-trace shortcut item; empty: keep its own.
    std::string GetMapTraceCaption() const { return std::string(); }

private:
    std::vector<CTopologyBaseDoc*> MapDocuments() const;

    platform::MultiDocTemplate* m_template = nullptr;
    QPointer<CTopologyBaseDoc> m_current;
    QPointer<QWidget> m_panZoom;
    std::pair<std::string, std::string> m_hoveredPort;
    bool m_portHover = false;
    QPointer<QWidget> m_panZoomFrame;
    QPointer<QWidget> m_stencil;
    QPointer<QWidget> m_stencilFrame;
    std::string m_lastError;
};
