#pragma once
// The child frame of a map window (an MDI tab of the main frame). Inside it
// a small main window holds the views of the document, the "Drawing Bar"
// with its colour, width, style and arrow pop-ups, and the map-note pane on
// the left. It keeps one view per sub-map of the map file: the shown view has
// window id 0xE900, hidden ones the ids after it, and swapping two exchanges
// their ids.
//
// Ownership: the main frame's MDI area owns the frame; the frame owns its
// client window, and with it the views, the bar and its pop-ups, and the
// sub-map document. The map-note window belongs to its pane.
#include "platform/ui/ChildFrame.h"

#include "outside/graphics/GraphicsTypes.h"

#include <QColor>
#include <QPointer>
#include <QVariant>

#include <map>
#include <memory>

class CDlgMapNoteTab;
class CMapInternalFilePath;
class CNetMapDoc;
class CTopologyBaseView;
class QDockWidget;
class QMainWindow;
class QStackedWidget;
class QToolBar;
class QToolButton;
namespace platform {
class IdleCmdUpdater;
class MessageTarget;
} // namespace platform

class CChildFrame : public platform::ChildFrame {
    Q_OBJECT
public:
    static constexpr int kPaneFirst = 0xE900;
    // The pack's buttons at the top of the colour pop-ups: no fill (in the
    // fill pop-up only) and more colours.
    static constexpr UINT kNoFill = 9947;
    static constexpr UINT kMoreColors = 9948;
    // Sub-map and map-note messages of the map-note objects.
    static constexpr UINT WM_SWITCH_SUBMAP = WM_USER + 99;
    static constexpr UINT WM_MAPNOTE_PATH_CHANGED = WM_USER + 100;
    static constexpr UINT WM_SAVE_MAPNOTE = WM_USER + 101;
    static constexpr UINT WM_ADD_SUBMAP = WM_USER + 102;
    static constexpr UINT WM_INSERT_SUBMAPS = WM_USER + 103;
    static constexpr UINT WM_ATTACH_MAPNOTE_VIEW = WM_USER + 104;

    explicit CChildFrame(QWidget* parent = nullptr);
    ~CChildFrame() override;

    // Initial size 1000 by 660.
    QSize sizeHint() const override { return {1000, 660}; }

    // The drawing bar.
    QToolBar* GetDrawingBar() const { return m_bar; }
    void ShowDrawingBar(bool show);
    bool IsDrawingBarVisible() const;
    // The colours the pop-ups show (COLORREF values).
    graphics::COLORREF GetLineColor() const { return m_lineColor; }
    graphics::COLORREF GetFillColor() const { return m_fillColor; }
    graphics::COLORREF GetBkColor() const { return m_bkColor; }
    graphics::COLORREF GetTextColor() const { return m_textColor; }
    void SetLineColorButton(graphics::COLORREF c);
    void SetFillColorButton(graphics::COLORREF c);
    void SetTextColorButton(graphics::COLORREF c);
    void SetBkColorButton(graphics::COLORREF c);
    // The view takes the bar's colours: width 1, solid, line and fill colour,
    // the arrow kept, and the text colour.
    void ApplyDrawingColors(CTopologyBaseView* view);
    // What the last executed pop-up control carried: the colour a grid
    // picked, or the width, style or arrow of a sample button.
    QVariant GetExecutedValue() const { return m_executed; }
    // As a user would: a pop-up control executes with its value (the grids
    // 131, 135, 162, 34247 with a COLORREF; 32869, 32870, 34241 with a value).
    bool ExecuteControl(UINT id, const QVariant& value);
    QToolButton* GetPopupButton(UINT id) const;

    // The map-note pane (made when first shown) and its window.
    QDockWidget* GetNotePane() const { return m_notePane; }
    CDlgMapNoteTab* GetNoteTab() const;
    CNetMapDoc* GetSubMapDoc() const { return m_subMapDoc.get(); }

    // Views: every view of this frame and its window id.
    int GetViewId(const platform::View* view) const;
    std::vector<CTopologyBaseView*> GetMapViews() const;
    void CreateSubMapView(const CMapInternalFilePath& path, bool modified);
    void SwapActiveView(platform::View* view);
    platform::MessageTarget* GetMessageTarget() const { return m_msgTarget.get(); }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);

    // Framework overrides.
    void ActivateFrame() override;
    void OnMDIActivate(bool activate, platform::ChildFrame* activated, platform::ChildFrame* deactivated) override;
    void OnUpdateFrameTitle() override;
    bool OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
    // Updates the bar's buttons from the routing chain now (idle does it too).
    void UpdateDrawingBar();

protected:
    QWidget* CreateClient(platform::View* view) override;

private:
    void BuildDrawingBar();
    QToolButton* MakeColorPopup(UINT id, UINT selectorId, graphics::COLORREF initial);
    QToolButton* MakeSamplePopup(UINT id);
    void SetButtonColor(UINT id, graphics::COLORREF c);
    void OnNotePaneShown();
    LRESULT OnSwitchSubMap(WPARAM wParam, LPARAM lParam);
    CTopologyBaseView* NewView(bool visible);

    QMainWindow* m_client = nullptr;   // child, holds the rest
    QStackedWidget* m_stack = nullptr;
    QToolBar* m_bar = nullptr;
    QDockWidget* m_notePane = nullptr;
    QPointer<CDlgMapNoteTab> m_noteTab;
    std::map<UINT, QToolButton*> m_popups;
    graphics::COLORREF m_lineColor;
    graphics::COLORREF m_fillColor;
    graphics::COLORREF m_bkColor;
    graphics::COLORREF m_textColor;
    QVariant m_executed;
    int m_firstActivation = 1;
    int m_nextSubView = 1;
    std::map<const platform::View*, int> m_viewIds;
    std::unique_ptr<CNetMapDoc> m_subMapDoc;
    std::unique_ptr<platform::MessageTarget> m_msgTarget;
    platform::IdleCmdUpdater* m_updater = nullptr; // child
};
