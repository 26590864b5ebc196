/*
 * Connects the map's editing commands to the view and its edit control, and keeps the matching
 * buttons up to date. Drawing tools come in two families: numbers up to 100 are shape types of the
 * edit control, larger ones are tools of the view, and switching to one family has to reset the
 * other. Device symbols take a third path, through the map host or the view's armed symbol. The
 * update handlers read the same state back for the check marks, and two of them also store values
 * that the commands or the toolbar use later.
 */
#include "mapview/commands/CMapCmdTarget.h"

#include "mapview/CTopologyView.h"
#include "mapview/MapHost.h"

#include "facetpack/ResourceIds.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "platform/ui/CmdUI.h"

#include <QWidget>

using namespace graphics;


// The edit control is fetched once, here, so the view must already have it. If it is null at this
// point it stays null, and the handlers that need it do nothing.
CMapCmdTarget::CMapCmdTarget(CTopologyView* view) : m_view(view), m_edit(view ? view->GetMapEditCtrl() : nullptr)
{
    RegisterCommands();
    RegisterUpdates();
    RegisterEdits();
    RegisterReplacements();
    RegisterGroupCommands();
}

CMapCmdTarget::~CMapCmdTarget() = default;

// Empty without an edit control, so callers can loop over the result without a test.
std::vector<CCompBase*> CMapCmdTarget::Selection() const
{
    return m_edit ? m_edit->GetSelection() : std::vector<CCompBase*>{};
}

// Different tools can share an icon: 4 and 71 both show the full rectangle, 10 and 70 both show
// text. The numbers must match those passed to OnShapeTool and OnViewTool.
UINT CMapCmdTarget::ToolIcon(int tool)
{
    switch (tool) {
    case 1: return IDI_LINE;
    case 3: return IDI_RECTANGLE;
    case 4: return IDI_RECTANGLE_FULL;
    case 5: return IDI_ELLIPSE;
    case 6: return IDI_ELLIPSE_FULL;
    case 10: return IDI_TEXT;
    case 13: return IDI_ARROWLINE;
    case 65: return IDI_KELNOTE;
    case 70: return IDI_TEXT;
    case 71: return IDI_RECTANGLE_FULL;
    case 72: return IDI_ELLIPSE_FULL;
    case 101: return IDI_PENCIL;
    case 102: return IDI_CURVE;
    case 103: return IDI_CLOSEDCURVE;
    default: return 0;
    }
}

// State 0 and unknown states both get the select-and-pan icon, so there is an icon for whatever
// value comes in.
UINT CMapCmdTarget::MapStateIcon(int state)
{
    switch (state) {
    case 1: return IDI_AREASELECT;
    case 2: return IDI_MULTISELECT;
    default: return IDI_SELECTANDPAN;
    }
}

// The first half of a chain: ID_DRAW_DEVICE_SWITCH gives symbol 45, which DeviceTypeOfSymbol turns
// into type 1009. ID_DRAW_DEVICE has no symbol of its own and gives none.
std::optional<int> CMapCmdTarget::SymbolOfCommand(UINT id)
{
    switch (id) {
    case ID_DRAW_DEVICE_ROUTER: return 1;
    case ID_DRAW_DEVICE_IOS: return 2;
    case ID_DRAW_DEVICE_SWITCH: return 45;
    case ID_DRAW_DEVICE_FIREWALL: return 3;
    case ID_DRAW_DEVICE_LAN: return 4;
    case ID_DRAW_DEVICE_WAN: return 5;
    case ID_KELMAPDRAWDEVICE_LOADBALANCE: return 43;
    case ID_KELMAPDRAWDEVICE_MPLSCLOUD: return 51;
    case ID_KELMAPDRAWDEVICE_ENDSYSTEM: return 7;
    case ID_KELMAPDRAWDEVICE_WIRELESSAP: return 56;
    default: return std::nullopt;
    }
}

// Symbol 56, the wireless access point, has no type here, although SymbolOfCommand can return it.
// The update handler of ID_DRAW_DEVICE therefore tests for it by number.
std::optional<int> CMapCmdTarget::DeviceTypeOfSymbol(int symbolId)
{
    switch (symbolId) {
    case 1: return 1000;
    case 2: return 1001;
    case 3: return 1002;
    case 4: return 1007;
    case 5: return 1008;
    case 7: return 1004;
    case 43: return 1030;
    case 45: return 1009;
    case 51: return 1024;
    default: return std::nullopt;
    }
}

// ---- commands ---------------------------------------------------------------------

void CMapCmdTarget::RegisterCommands()
{
    platform::CommandMap& map = GetCommandMap();
    map.On(ID_DRAWTOOL_SK, [this] { OnRepeatTool(); });
    // The empty handlers in this method claim a command that has nothing to run.
    map.On(ID_MAP_STATE, [] {});
    map.On(ID_CURRENT_ZOOM, [] {});
    map.On(ID_DRAW_DEVICE, [this] { OnDrawDevice(ID_DRAW_DEVICE); });
    // Relies on the numeric order of the resource ids: whatever lies from the router id to the
    // wireless one arrives in OnDrawDevice. Renumbering them could leave a device command out or
    // draw a foreign one in.
    map.OnRange(ID_DRAW_DEVICE_ROUTER, ID_KELMAPDRAWDEVICE_WIRELESSAP, [this](UINT id) { OnDrawDevice(id); });
    // The full shapes and the text use 71, 72 and 70 here, not 4, 6 and 10, which ToolIcon also
    // knows.
    const std::pair<UINT, int> shapes[] = {
        {ID_KELMAPDRAWTOOL_RECTANGLE, 3}, {ID_KELMAPDRAWTOOL_ELLIPSE, 5},       {ID_KELMAPDRAWTOOL_LINE, 1},
        {ID_KELMAPDRAWTOOL_RECTANGLE_FULL, 71}, {ID_KELMAPDRAWTOOL_ELLIPSE_FULL, 72}, {ID_KELMAPDRAWTOOL_TEXT, 70},
        {ID_KELMAPDRAWTOOL_ARROWLINE, 13}, {ID_KELMAPDRAWTOOL_KELNOTE, 65},
    };
    // The handler takes its own copy of the tool number, since the table is local and gone when
    // the command runs.
    for (const auto& [id, tool] : shapes)
        map.On(id, [this, tool = tool] { OnShapeTool(tool); });
    map.On(ID_KELMAPDRAWTOOL_DEFINE_PATH, [this] { OnViewTool(101); });
    map.On(ID_DEFINE_PATH, [this] { OnViewTool(101); });
    map.On(ID_KELMAPDRAWTOOL_CURVE, [this] { OnViewTool(102); });
    map.On(ID_KELMAPDRAWTOOL_CLOSEDCURVE, [this] { OnViewTool(103); });
    map.On(ID_KELMAPSTATE_SELECTANDPAN, [this] { OnMapState(0); });
    map.On(ID_KELMAPSTATE_AREASELECT, [this] { OnMapState(1); });
    map.On(ID_KELMAPSTATE_MULTIPLESELECT, [this] { OnMapState(2); });
    for (UINT dropDown : {ID_KELMAPDRAWTOOL_FILL, ID_KELMAPDRAWTOOL_COLOR, ID_KELMAPDRAWTOOL_LINE_WIDTH,
                          ID_KELMAPDRAWTOOL_LINE_STYLE})
        map.On(dropDown, [] {});
    map.On(ID_KELMAPDRAWTOOL_FONT, [this] { OnFont(); });
    // Applies the current text colour at once, while ID_KELMAPDRAW_TEXTCOLOR passes -1 to have the
    // colour asked for. The two fill commands below differ in the same way.
    map.On(ID_KELMAPDRAWTOOL_TEXTCOLOR, [this] {
        if (m_edit)
            ApplyTextColor(m_edit->GetCurTextColor());
    });
    map.On(ID_KELMAPDRAW_TEXTCOLOR, [this] { ApplyTextColor(COLORREF(-1)); });
    map.On(ID_KELMAPDRAWTOOL_ALIGNLEFT, [this] { SetTextAlignment(ALIGN_LEFT); });
    map.On(ID_KELMAPDRAWTOOL_ALIGNCENTER, [this] { SetTextAlignment(ALIGN_CENTER); });
    map.On(ID_KELMAPDRAWTOOL_ALIGNRIGHT, [this] { SetTextAlignment(ALIGN_RIGHT); });
    map.On(ID_LINECOLOR, [this] { OnLineColor(); });
    map.On(ID_FILLCOLOR, [this] {
        if (m_edit)
            ApplyFillColor(m_edit->GetContext().fillColor);
    });
    map.On(ID_KELMAPDRAW_FILL, [this] { ApplyFillColor(COLORREF(-1)); });
    map.On(ID_KELMAPDRAW_NOFILL, [this] { OnNoFill(); });
    map.On(ID_BKCOLOR, [this] { OnBkColor(); });

    // Label, show and select commands.
    const auto edit = [this](auto f) {
        // Wraps an action on the edit control with the null tests. The returned handler holds this
        // and a copy of the action, not the wrapper, so it stays valid after this method returns.
        return [this, f] {
            if (m_view && m_edit)
                f(*m_edit);
        };
    };
    map.On(ID_HIDE_DEVNAME, edit([](CMapEditCtrl& e) { e.ShowDeviceLables(LABEL_DEVICE_NAME, false); }));
    map.On(ID_SHOW_DIME_NAME, edit([](CMapEditCtrl& e) { e.ShowObjectName(7); }));
    map.On(ID_HIDE_DIME_NAME, edit([](CMapEditCtrl& e) { e.ShowObjectLables(false); }));
    // Showing interface names goes through the view, while hiding them goes to the edit control.
    // Both must use the same label number, 6 here and 5 for the addresses.
    map.On(ID_SHOW_ROUTER_IFNAME, [this] {
        if (m_view && m_edit)
            m_view->ShowDeviceLables(6);
    });
    map.On(ID_HIDE_ROUTER_IFNAME, edit([](CMapEditCtrl& e) { e.ShowDeviceLables(6, false); }));
    map.On(ID_SHOW_ROUTER_IFIP, [this] {
        if (m_view && m_edit)
            m_view->ShowDeviceLables(5);
    });
    map.On(ID_HIDE_ROUTER_IFIP, edit([](CMapEditCtrl& e) { e.ShowDeviceLables(5, false); }));
    map.On(ID_SHOW_ORIGINAL, edit([](CMapEditCtrl& e) { e.SwitchLabel(false); }));
    map.On(ID_SHOW_ALIAS, edit([](CMapEditCtrl& e) { e.SwitchLabel(true); }));
    map.On(ID_SIZE_TO_CONTENT, edit([](CMapEditCtrl& e) { e.LabelSizeToContent(); }));
    map.On(ID_SHOW_INTERFACE, [] {});
    map.On(ID_SELECT_REVERSE, edit([](CMapEditCtrl& e) { e.SelectReverse(); }));
    map.On(ID_SELECT_ALL, edit([](CMapEditCtrl& e) { e.SelectAll(); }));
    map.On(ID_EDIT_SELECTOBJECTSOFSAMETYPE, [this] {
        if (!m_view || !m_edit)
            return;
        m_edit->SelectObjectsofSameType();
        // In Qt, repaint draws at once, where update would wait for the event loop.
        m_view->viewport()->repaint();
    });
    map.On(ID_KELMAP_EXTEND_UNKNOWNDEVICE_TOLAN, [this] {
        if (m_view)
            m_view->OnExtendUnKnowDeviceOnLan();
    });
    map.On(ID_HIGHLIGHT_SHOWHIGHLIGHTLEGEND, [this] {
        if (m_view)
            m_view->OnBtnClickedLegend();
    });
}

void CMapCmdTarget::OnShapeTool(int tool)
{
    if (!m_view || !m_edit)
        return;
    // A read-only map stays read-only: a tool would make it editable.
    if (m_edit->IsReadOnly()) {
        // Refused before anything changes, so the tool is not remembered as the last one either.
        RefuseReadOnly(true);
        return;
    }
    // The view's own tool is reset to 0 before the shape type is set, so that a path or curve tool
    // does not stay chosen beside the shape.
    m_view->SetDrawToolType(0, true);
    m_edit->SetCurShapeType(tool);
    m_view->SetLastDrawingTool(tool);
    m_edit->ClearActiveSymbol();
}

// The counterpart of OnShapeTool for the view's tools, 101 to 103. It can work without an edit
// control; then the read-only test and the clearing of the symbol are skipped.
void CMapCmdTarget::OnViewTool(int tool)
{
    if (!m_view)
        return;
    if (m_edit && m_edit->IsReadOnly()) {
        RefuseReadOnly(true);
        return;
    }
    m_view->SetDrawToolType(tool, true);
    m_view->SetLastDrawingTool(tool);
    if (m_edit)
        m_edit->ClearActiveSymbol();
}

void CMapCmdTarget::OnRepeatTool()
{
    if (!m_view || !m_edit)
        return;
    const int a = m_view->GetLastDrawingTool();
    // The split between the two families: 71 is compared with the edit control's shape type, 101
    // with the view's tool type.
    if (a <= 100) {
        // A second press on the tool in use switches it off and returns to editing. This comes
        // before the read-only test, so switching off is not refused.
        if (a == m_edit->GetCurShapeType() && m_edit->GetType() == CBaseEditControl::TYPE_PLACING) {
            m_edit->SetType(CBaseEditControl::TYPE_EDITING);
            m_edit->SetCurShapeType(0);
            return;
        }
        if (m_edit->IsReadOnly()) {
            RefuseReadOnly(true);
            return;
        }
        m_view->SetDrawToolType(0, true);
        m_edit->SetCurShapeType(a);
    } else {
        if (a == m_view->GetDrawToolType() && m_edit->GetType() == CBaseEditControl::TYPE_PLACING)
            m_view->SetDrawToolType(0, false);
        else
            m_view->SetDrawToolType(a, true);
    }
    m_edit->ClearActiveSymbol();
}

void CMapCmdTarget::OnMapState(int state)
{
    if (!m_view || !m_edit)
        return;
    m_view->SetMapState(state);
    // Panning is off only in state 1, the area selection; states 0 and 2 keep it on.
    m_view->SetPanFlag(state != 1);
}

void CMapCmdTarget::OnDrawDevice(UINT id)
{
    if (!m_view || !m_edit)
        return;
    // Only the main button toggles: pressed while its symbol is armed, it ends the placing. A
    // command for a specific device arms its symbol again instead.
    if (id == ID_DRAW_DEVICE && m_edit->GetType() == CBaseEditControl::TYPE_PLACING &&
        m_view->GetArmedSymbol() == m_lastDeviceSymbol) {
        m_edit->SetType(CBaseEditControl::TYPE_EDITING);
        m_edit->SetCurShapeType(0);
        m_edit->ClearActiveSymbol();
        return;
    }
    // Remembers the choice for the main button: after the firewall command stored 3,
    // ID_DRAW_DEVICE arms 3 again. It is stored before the read-only test, so a refused choice is
    // remembered too.
    if (const std::optional<int> symbol = SymbolOfCommand(id))
        m_lastDeviceSymbol = *symbol;
    if (m_edit->IsReadOnly()) {
        RefuseReadOnly(true);
        return;
    }
    // With a map host, the host selects the symbol; otherwise this view is armed directly.
    if (IMapHost* host = GetMapHost())
        host->SelectDrawingSymbol(m_lastDeviceSymbol);
    else
        m_view->ArmDrawingSymbol(m_lastDeviceSymbol);
}

// ---- updates ------------------------------------------------------------------------

void CMapCmdTarget::RegisterUpdates()
{
    platform::CommandMap& map = GetCommandMap();
    map.OnUpdate(ID_DRAWTOOL_SK, [this](platform::CmdUI& ui) {
        if (!m_view || !m_edit)
            return;
        const int a = m_view->GetLastDrawingTool();
        // Computed here and nowhere else in the update, so GetRepeatToolIcon gives 0 until this
        // handler has run and may lag behind the last tool until it runs again.
        m_repeatIcon = ToolIcon(a);
        ui.Enable(true);
        // Uses the same limit of 100 as OnRepeatTool and must change with it, or the check mark
        // would disagree with what a press does.
        if (a >= 1 && a <= 100)
            ui.SetCheck(a == m_edit->GetCurShapeType() && m_edit->GetType() == CBaseEditControl::TYPE_PLACING);
        else if (a > 100)
            ui.SetCheck(a == m_view->GetDrawToolType() && m_edit->GetType() == CBaseEditControl::TYPE_PLACING);
    });
    map.OnUpdate(ID_MAP_STATE, [this](platform::CmdUI& ui) {
        ui.Enable(true);
        if (m_view)
            ui.SetCheck(0);
    });
    map.OnUpdate(ID_CURRENT_ZOOM, [](platform::CmdUI& ui) { ui.Enable(true); });
    map.OnUpdate(ID_DRAW_DEVICE, [this](platform::CmdUI& ui) {
        if (!m_edit)
            return;
        const int symbol = m_view ? m_view->GetArmedSymbol() : -1;
        // Takes over a symbol that was armed by another route, provided it is a device symbol: 43
        // has type 1030 and is kept. Without a view the value is -1, which has no type, so the
        // button is unchecked and the last symbol stays.
        if (DeviceTypeOfSymbol(symbol) || symbol == 56) {
            m_lastDeviceSymbol = symbol;
            ui.SetCheck(m_edit->GetType() == CBaseEditControl::TYPE_PLACING);
        } else {
            ui.SetCheck(0);
        }
    });
    // The map states and shape tools show which one is on.
    const std::pair<UINT, int> states[] = {
        {ID_KELMAPSTATE_SELECTANDPAN, 0}, {ID_KELMAPSTATE_AREASELECT, 1}, {ID_KELMAPSTATE_MULTIPLESELECT, 2}};
    for (const auto& [id, state] : states)
        map.OnUpdate(id, [this, state = state](platform::CmdUI& ui) {
            ui.Enable(m_view != nullptr);
            if (m_view)
                ui.SetCheck(m_view->GetMapState() == state);
        });
    // Only ever enables; without a view or an edit control the button keeps its state.
    const auto enableWithEdit = [this](platform::CmdUI& ui) {
        if (m_view && m_edit)
            ui.Enable(true);
    };
    // The cast gives the bare number the type of the named ids; a braced list in a range loop
    // needs one common type.
    for (UINT id : {ID_LINECOLOR, ID_FILLCOLOR, ID_BKCOLOR, ID_LINECOLOR_SELECTOR, ID_FILLCOLOR_SELECTOR,
                    ID_FONTCOLOR_SELECTOR, ID_BKCOLOR_SELECTOR, ID_LINE_THICK, ID_LINE_STYLE, UINT(9947)})
        map.OnUpdate(id, enableWithEdit);
    // Enabled without a look at the view, so the commands behind these buttons must cope with a
    // missing one, as OnViewTool does.
    for (UINT id : {ID_KELMAPDRAWTOOL_ARROWLINE, ID_KELMAPDRAWTOOL_FILL, ID_KELMAPDRAWTOOL_COLOR,
                    ID_KELMAPDRAWTOOL_FONT, ID_KELMAPDRAWTOOL_LINE_WIDTH, ID_KELMAPDRAWTOOL_LINE_STYLE,
                    ID_KELMAPDRAWTOOL_ARROWSTYLE, ID_KELMAPDRAWTOOL_CURVE, ID_KELMAPDRAWTOOL_CLOSEDCURVE,
                    ID_DEFINE_PATH, ID_HIGHLIGHT_CLEARALL})
        map.OnUpdate(id, [](platform::CmdUI& ui) { ui.Enable(true); });
    // These need a network behind the view, not just an open map.
    for (UINT id : {ID_MAP_BAR_HIGHLIGHT_SK, ID_RESOLVE_UNKNOWN_DEVICE, ID_KELMAP_EXTEND_UNKNOWNDEVICE_TOLAN})
        map.OnUpdate(id, [this](platform::CmdUI& ui) { ui.Enable(m_view && m_view->GetCurrentNetwork()); });
    // An empty legend disables the button, while the check mark follows visibility alone. Without
    // a view both are false.
    map.OnUpdate(ID_HIGHLIGHT_SHOWHIGHLIGHTLEGEND, [this](platform::CmdUI& ui) {
        ui.Enable(m_view && !m_view->IsHighlightLengendEmpty());
        ui.SetCheck(m_view && m_view->IsLengendVisible());
    });
}
