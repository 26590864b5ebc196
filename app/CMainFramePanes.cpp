// The main frame's docking panes: which exist, their sizes, sides and
// groupings, and the window each one gets.
#include "app/CMainFrame.h"
#include "app/GuiCenterImpl.h"
#include "mapview/panes/CValidateMapPaneDlg.h"
#include "app/browser/ObjectBrowser.h"
#include "app/panes/CPropertyBar.h"

#include "facetpack/ResourceIds.h"
#include "outside/devicebridge/GuiBaselineCenter.h"
#include "outside/devicebridge/GuiDesignCenter.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/GuiSearchCenter.h"
#include "outside/graphics/CSymbolManager.h"

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QScreen>

namespace {
// A pane id paired with the caption its pane gets.
struct PaneTitle {
    UINT id;
    const char* title;
};
// CreateMainPanes applies these titles to whichever panes exist when its loop runs, and SetTitle
// ignores the other ids. On a first run the last two entries have no pane yet, so their titles are
// set again where those panes are made.
constexpr PaneTitle kTitles[] = {
    {ID_SEARCH_OUTPUT_PANE, "Search Results"},
    {ID_SEARCH_CONFIG_OUTPUT_PANE, "Search Configuration Results"},
    {ID_DESIGNNOTE_PANE, "Design Notes"},
    {ID_VALIDATEMAP_PANE, "Validate Map"},
    {ID_PROJECT_PANE, "Workspace"},
    {ID_STENCIL_PANE, "Stencil"},
    {ID_PANZOOM_PANE, "Pan and Zoom"},
    {ID_PROPETTY_PANE, "Properties"},
};

} // namespace

// Makes the panes that are missing and leaves existing ones in place, then hides them. Returns 0
// when the pan-and-zoom bar cannot be created; the bottom and left panes exist by then, but the
// right-hand ones have not been handled and nothing has been hidden. Returns 1 otherwise.
int CMainFrame::CreateMainPanes()
{
    // Pane heights are shares of the screen, cut to whole pixels: a height of 1080 gives 432 for
    // 0.4, 280 for 0.26 and 799 for 0.74. Without a screen 768 is used.
    const int h = QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry().height() : 768;
    using Place = CQXDockingPaneManager::Place;
    CQXDockingPaneManager& m = *m_panes;
    // The null check matters because AttachWindow with null would take out the window the pane
    // already holds.
    const auto attach = [&m](UINT id, QWidget* window) {
        if (window)
            m.AttachWindow(static_cast<int>(id), window);
    };
    const auto exists = [&m](UINT id) { return m.FindPane(static_cast<int>(id)) != nullptr; };

    GuiSearchCenter* search = GuiSearchCenter::Instance();
    // The order of creation counts: a tabbed pane needs its neighbour to exist, or CreatePane puts
    // it on the fallback side as a group of its own.
    if (!exists(ID_SEARCH_OUTPUT_PANE))
        m.CreatePane(ID_SEARCH_OUTPUT_PANE, {550, 140}, DockSide::Bottom);
    attach(ID_SEARCH_OUTPUT_PANE, search->GetSearchResultWnd());
    if (!exists(ID_SEARCH_CONFIG_OUTPUT_PANE))
        m.CreatePane(ID_SEARCH_CONFIG_OUTPUT_PANE, {550, 140}, Place::TabWith, ID_SEARCH_OUTPUT_PANE,
                     DockSide::Bottom);
    attach(ID_SEARCH_CONFIG_OUTPUT_PANE, search->GetConfigResultWnd());
    // A newly made notes pane stays empty here; AttachPaneWindow can fill it later.
    if (!exists(ID_DESIGNNOTE_PANE))
        m.CreatePane(ID_DESIGNNOTE_PANE, {550, 140}, Place::TabWith, ID_SEARCH_CONFIG_OUTPUT_PANE, DockSide::Bottom);
    else
        attach(ID_DESIGNNOTE_PANE, GuiDesignCenter::Instance()->GetDesignNoteWnd(this));
    if (!exists(ID_VALIDATEMAP_PANE))
        m.CreatePane(ID_VALIDATEMAP_PANE, {550, 140}, Place::TabWith, ID_DESIGNNOTE_PANE, DockSide::Bottom);
    if (!exists(ID_PROJECT_PANE))
        m.CreatePane(ID_PROJECT_PANE, {200, static_cast<int>(h * 0.4)}, DockSide::Left);
    if (!exists(ID_STENCIL_PANE))
        m.CreatePane(ID_STENCIL_PANE, {200, static_cast<int>(h * 0.4)}, Place::TabWith, ID_PROJECT_PANE,
                     DockSide::Left);
    for (const PaneTitle& t : kTitles)
        m.SetTitle(static_cast<int>(t.id), QString::fromLatin1(t.title));

    // The bar is created before GetPanZoomWnd is asked for its window below.
    if (!GuiMapCenter::Instance()->CreatePanZoomBar(IDR_PANZOOM_BAR, this))
        return 0;
    if (!exists(ID_PANZOOM_PANE)) {
        m.CreatePane(ID_PANZOOM_PANE, {190, static_cast<int>(h * 0.26)}, DockSide::Right);
        m.SetTitle(ID_PANZOOM_PANE, QStringLiteral("Pan and Zoom"));
    }
    attach(ID_PANZOOM_PANE, GuiMapCenter::Instance()->GetPanZoomWnd());
    // Splits the right side under Pan and Zoom; the two shares, 0.26 and 0.74, add up to the
    // screen height.
    if (!exists(ID_PROPETTY_PANE)) {
        m.CreatePane(ID_PROPETTY_PANE, {190, static_cast<int>(h * 0.74)}, Place::Below, ID_PANZOOM_PANE,
                     DockSide::Right);
        m.SetTitle(ID_PROPETTY_PANE, QStringLiteral("Properties"));
    }
    AttachPaneWindow(ID_PROPETTY_PANE);

    // Workspace and Stencil share a tab group, and this puts Workspace in front.
    m.SelectPane(ID_PROJECT_PANE);
    // Hiding keeps the panes and their windows, so ShowPane can bring them back without building
    // anything.
    for (const UINT id : {ID_PANZOOM_PANE, ID_PROPETTY_PANE, ID_DESIGNNOTE_PANE, ID_VALIDATEMAP_PANE,
                          ID_SEARCH_OUTPUT_PANE, ID_SEARCH_CONFIG_OUTPUT_PANE, ID_PROJECT_PANE, ID_STENCIL_PANE})
        m.ClosePane(static_cast<int>(id));
    return 1;
}

// Gives a pane its window on demand. False means there is no such pane or the stencil could not be
// prepared; true does not prove that a window was attached, since a getter may have returned null.
bool CMainFrame::AttachPaneWindow(UINT paneId)
{
    const int id = static_cast<int>(paneId);
    QDockWidget* pane = m_panes->FindPane(id);
    if (!pane)
        return false;
    // A filled pane is left alone, so repeated calls do not build a second property bar.
    if (pane->widget())
        return true;
    switch (paneId) {
    case ID_PROJECT_PANE: {
        GuiBaselineCenter* centre = GuiBaselineCenter::Instance();
        // The returned window is not used here: the pane receives the empty tree, and its data is
        // set to 0 to go with it.
        centre->GetDeviceTreeWnd(nullptr, GetObjectBrowser());
        if (QWidget* empty = centre->GetEmptyTreeWnd(this, GetObjectBrowser())) {
            m_panes->AttachWindow(id, empty);
            m_panes->SetData(id, 0);
        }
        return true;
    }
    case ID_STENCIL_PANE: {
        GuiMapCenter* maps = GuiMapCenter::Instance();
        if (!maps->PrepareStencil(this, graphics::CSymbolManager::Instance()))
            return false;
        if (QWidget* stencil = maps->GetStencilWnd())
            m_panes->AttachWindow(id, stencil);
        return true;
    }
    case ID_PROPETTY_PANE:
        // The pane is the parent, and the browser is handed the same bar, so both refer to one
        // object.
        m_propertyBar = new CPropertyBar(pane);
        m_panes->AttachWindow(id, m_propertyBar);
        GetBrowser()->SetPropertyBar(m_propertyBar);
        return true;
    case ID_DESIGNNOTE_PANE:
        if (QWidget* notes = GuiDesignCenter::Instance()->GetDesignNoteWnd(this))
            m_panes->AttachWindow(id, notes);
        return true;
    case ID_VALIDATEMAP_PANE:
        m_panes->AttachWindow(id, GuiCenterImpl::Instance()->GetValidatePaneDlg(this));
        return true;
    // Just the title is set here; CreateMainPanes attaches the window.
    case ID_SEARCH_CONFIG_OUTPUT_PANE:
        m_panes->SetTitle(id, QStringLiteral("Search Configuration Results"));
        return true;
    default:
        return true;
    }
}
