/*
 * Builds and runs the frame around a network map: a stack of views for the main map and its
 * sub-maps, a drawing bar and a lazily filled notes pane. Bar clicks are routed as commands to
 * whichever view is active at that moment, with a chosen value parked in the frame. Views and the
 * notes tab talk back through a message target that ends in WindowProc, where sub-maps are added
 * and switched. One document serves all the views, so a switch has to reset it to the new map
 * before that map's view becomes active.
 */
#include "mapview/CChildFrame.h"

#include "mapview/CTopologyView.h"
#include "mapview/MapHost.h"
#include "mapview/tips/MapTipManager.h"

#include "facetpack/ResourceIds.h"
#include "facetpack/Resources.h"
#include "outside/devicebridge/GuiCenter.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/topoview/CDlgMapNoteTab.h"
#include "outside/topoview/CNetMapDoc.h"
#include "outside/topoview/CTopologyBaseDoc.h"
#include "outside/widgetlib/CControlButtons.h"
#include "platform/ui/ActionTable.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/IdleCmdUpdater.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageTarget.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDockWidget>
#include <QGridLayout>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

using graphics::COLORREF;

namespace {

// The channels are passed one by one, so the two colour types may pack their bytes differently.
// The result is fully opaque.
QColor ToQColor(COLORREF c)
{
    return QColor(graphics::GetRValue(c), graphics::GetGValue(c), graphics::GetBValue(c));
}

COLORREF ToColorRef(const QColor& c)
{
    return graphics::MakeRGB(c.red(), c.green(), c.blue());
}

// The colours of a pop-up's grid, eight to a row.
const COLORREF kGrid[] = {
    0x000000, 0x003399, 0x003333, 0x003300, 0x663300, 0x800000, 0x993333, 0x333333,
    0x000080, 0x0066FF, 0x008080, 0x008000, 0x808000, 0xFF0000, 0x996666, 0x808080,
    0x0000FF, 0x0099FF, 0x00CC99, 0x669933, 0xCCCC33, 0xFF6633, 0x800080, 0x999999,
    0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00, 0x663399, 0xC0C0C0,
    0xCC99FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF,
};

// Draws a 20 by 20 icon: the letter in the top 14 pixels and, below it, a bar 16 wide and 4 high
// in the colour the button would apply.
QIcon ColorIcon(COLORREF c, const QString& letter)
{
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, 20, 14), Qt::AlignCenter, letter);
    p.fillRect(QRect(2, 15, 16, 4), ToQColor(c));
    return QIcon(pm);
}

QString LetterOf(UINT id)
{
    switch (id) {
    case ID_LINECOLOR: return QStringLiteral("L");
    case ID_FILLCOLOR: return QStringLiteral("F");
    case ID_BKCOLOR: return QStringLiteral("B");
    default: return QStringLiteral("A");
    }
}

} // namespace

// The drawing colours start as blue lines, green fill, white background and black text. The
// message target captures this, so it must not be used once the frame is gone.
CChildFrame::CChildFrame(QWidget* parent)
    : platform::ChildFrame(parent), m_lineColor(graphics::MakeRGB(0, 0, 255)),
      m_fillColor(graphics::MakeRGB(0, 255, 0)), m_bkColor(graphics::MakeRGB(255, 255, 255)), m_textColor(0),
      m_subMapDoc(std::make_unique<CNetMapDoc>()),
      m_msgTarget(std::make_unique<platform::MessageTarget>(
          [this](UINT msg, WPARAM w, LPARAM l) { return WindowProc(msg, w, l); }))
{
    setObjectName(QStringLiteral("CChildFrame"));
    resize(1000, 660);
    // The toggle and the check mark below both ask IsDrawingBarVisible, so they agree even when
    // the bar was hidden by other means.
    GetCommandMap().On(ID_VIEW_MAP_EDIT_BAR, [this] { ShowDrawingBar(!IsDrawingBarVisible()); });
    GetCommandMap().OnUpdate(ID_VIEW_MAP_EDIT_BAR, [this](platform::CmdUI& ui) {
        ui.Enable(true);
        ui.SetCheck(IsDrawingBarVisible() ? 1 : 0);
    });
    for (UINT id : {ID_LINECOLOR, ID_FILLCOLOR, ID_BKCOLOR})
        GetCommandMap().OnUpdate(id, [](platform::CmdUI& ui) { ui.Enable(true); });
}

// Left to Qt, the client would be deleted in the base class destructor. The views' destroyed
// handlers from NewView would then erase from m_viewIds after that map is gone.
CChildFrame::~CChildFrame()
{
    // The views go first, while the frame's own members still exist.
    delete m_client;
}

// ---- client, drawing bar and panes ----------------------------------------------

QWidget* CChildFrame::CreateClient(platform::View* view)
{
    m_client = new QMainWindow(this);
    // A main window is a top-level window of its own unless told otherwise.
    m_client->setWindowFlags(Qt::Widget);
    m_client->setObjectName(QStringLiteral("MapFrameClient"));
    m_stack = new QStackedWidget(m_client);
    m_stack->setObjectName(QStringLiteral("MapViews"));
    m_client->setCentralWidget(m_stack);
    m_stack->addWidget(view);
    m_stack->setCurrentWidget(view);
    // The first view takes the first pane id. SwapActiveView passes this id on, so it marks the
    // active view and not the main map.
    m_viewIds[view] = kPaneFirst;
    BuildDrawingBar();

    m_notePane = new QDockWidget(QStringLiteral("Map Notes"), m_client);
    m_notePane->setObjectName(QStringLiteral("pane%1").arg(ID_MAPNOTE_PANE));
    m_client->addDockWidget(Qt::LeftDockWidgetArea, m_notePane);
    m_client->resizeDocks({m_notePane}, {120}, Qt::Horizontal);
    // Hidden before the signal is connected. The notes tab is built on the first real showing; if
    // that fails, m_noteTab stays empty and the next showing tries again.
    m_notePane->hide();
    connect(m_notePane, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible && !m_noteTab)
            OnNotePaneShown();
    });

    // The target is looked up on each update, so the bar follows a switch to another view. The bar
    // must already be built, since it is registered next.
    m_updater = new platform::IdleCmdUpdater([this]() -> platform::CmdTarget* { return GetActiveView(); }, this);
    m_updater->AddWidget(m_bar);
    return m_client;
}

void CChildFrame::BuildDrawingBar()
{
    m_bar = new QToolBar(QStringLiteral("Drawing Bar"), m_client);
    m_bar->setObjectName(QStringLiteral("Drawing Bar"));
    m_client->addToolBar(Qt::TopToolBarArea, m_bar);
    // Without a definition the bar stays empty. The colours are still remembered, and
    // GetPopupButton returns null for every id.
    const facetpack::ToolbarDef* def = facetpack::Resources::Instance().FindToolbar(IDR_DRAWTOOL_BAR);
    if (!def)
        return;
    for (const facetpack::MenuItem& button : def->buttons) {
        if (button.IsSeparator()) {
            m_bar->addSeparator();
            continue;
        }
        // Stays null for ids that need no popup; those fall through to the plain action below.
        QToolButton* control = nullptr;
        switch (button.id) {
        case ID_LINECOLOR: control = MakeColorPopup(button.id, ID_LINECOLOR_SELECTOR, m_lineColor); break;
        case ID_FILLCOLOR: control = MakeColorPopup(button.id, ID_FILLCOLOR_SELECTOR, m_fillColor); break;
        case ID_BKCOLOR: control = MakeColorPopup(button.id, ID_BKCOLOR_SELECTOR, m_bkColor); break;
        case ID_KELMAPDRAWTOOL_TEXTCOLOR:
            control = MakeColorPopup(button.id, ID_FONTCOLOR_SELECTOR, m_textColor);
            break;
        case ID_LINE_THICK:
        case ID_LINE_STYLE:
        case ID_KELMAPDRAWTOOL_ARROWSTYLE: control = MakeSamplePopup(button.id); break;
        default: break;
        }
        if (control) {
            control->setToolTip(QString::fromStdString(button.text));
            m_bar->addWidget(control);
            continue;
        }
        // A plain button runs its command from the active view.
        auto* action = new QAction(QString::fromStdString(button.text), m_bar);
        platform::SetActionCommandId(action, button.id);
        action->setObjectName(QStringLiteral("cmd%1").arg(button.id));
        const QString icon = facetpack::Resources::Instance().IconPath(button.icon);
        if (!icon.isEmpty())
            action->setIcon(QIcon(icon));
        const UINT id = button.id;
        // The active view is looked up at the click and not now, because it changes with each
        // sub-map switch.
        connect(action, &QAction::triggered, this, [this, id] {
            if (platform::View* v = GetActiveView())
                v->RouteCommand(id);
        });
        m_bar->addAction(action);
    }
}

// A colour button has two commands. A click on the button runs id, which applies the colour shown;
// a choice from the menu runs selectorId through ExecuteControl with the new colour. Storing that
// colour and repainting the icon is left to the Set...ColorButton methods.
QToolButton* CChildFrame::MakeColorPopup(UINT id, UINT selectorId, COLORREF initial)
{
    auto* button = new QToolButton(m_bar);
    button->setObjectName(QStringLiteral("popup%1").arg(id));
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setIcon(ColorIcon(initial, LetterOf(id)));
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("menu%1").arg(id));
    // Only the fill can be switched off. The command goes out with an empty value, as there is no
    // colour to pass.
    if (selectorId == ID_FILLCOLOR_SELECTOR) {
        auto* none = menu->addAction(QStringLiteral("No Fill"));
        none->setObjectName(QStringLiteral("button%1").arg(kNoFill));
        connect(none, &QAction::triggered, this, [this] { ExecuteControl(kNoFill, {}); });
    }
    auto* more = menu->addAction(QStringLiteral("More Colors..."));
    more->setObjectName(QStringLiteral("more%1").arg(kMoreColors));
    connect(more, &QAction::triggered, this, [this, selectorId] {
        QColorDialog dialog(this);
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        // Cancelling the colour dialog sends no command, so the current colour stays.
        if (platform::DoModal(dialog) == platform::IDOK)
            ExecuteControl(selectorId, QVariant::fromValue(ToColorRef(dialog.currentColor())));
    });
    auto* grid = new QWidget(menu);
    grid->setObjectName(QStringLiteral("grid%1").arg(selectorId));
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(1);
    layout->setContentsMargins(3, 3, 3, 3);
    int i = 0;
    for (COLORREF c : kGrid) {
        auto* swatch = new QToolButton(grid);
        // The name is the colour in six hex digits padded with zeros: 0x003399 becomes
        // "color003399".
        swatch->setObjectName(QStringLiteral("color%1").arg(c, 6, 16, QLatin1Char('0')));
        QPixmap pm(14, 14);
        pm.fill(ToQColor(c));
        swatch->setIcon(QIcon(pm));
        swatch->setAutoRaise(true);
        // The swatch is a widget inside the menu, not a menu action, so clicking it does not close
        // the menu by itself. c is captured by value, as the loop moves on.
        connect(swatch, &QToolButton::clicked, this, [this, selectorId, c, menu] {
            menu->close();
            ExecuteControl(selectorId, QVariant::fromValue(c));
        });
        // Fills the grid row by row: colour 9 lands in row 1, column 1, counted from zero. The 40
        // colours make five rows.
        layout->addWidget(swatch, i / 8, i % 8);
        ++i;
    }
    auto* gridAction = new QWidgetAction(menu);
    gridAction->setDefaultWidget(grid);
    menu->addAction(gridAction);
    button->setMenu(menu);
    // The button itself applies the colour it shows.
    connect(button, &QToolButton::clicked, this, [this, id] {
        if (platform::View* v = GetActiveView())
            v->RouteCommand(id);
    });
    auto* action = new QAction(button);
    platform::SetActionCommandId(action, id);
    button->setDefaultAction(action);
    // setDefaultAction copies the action's icon, which is empty, onto the button, so the icon is
    // set again here. For the same reason the caller sets the tooltip after this method has
    // returned.
    button->setIcon(ColorIcon(initial, LetterOf(id)));
    connect(action, &QAction::triggered, this, [this, id] {
        if (platform::View* v = GetActiveView())
            v->RouteCommand(id);
    });
    m_popups[id] = button;
    return button;
}

// Builds a button that only opens a menu of samples. Unlike a colour button it has no command for
// a plain click; each choice runs id with the sample's own data as the value.
QToolButton* CChildFrame::MakeSamplePopup(UINT id)
{
    auto* button = new QToolButton(m_bar);
    button->setObjectName(QStringLiteral("popup%1").arg(id));
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("menu%1").arg(id));
    QAction* first = nullptr;
    // Captures by reference and is used only inside this method. The handler it connects lives
    // longer and therefore takes id and sample by value.
    auto add = [&](QAction* sample) {
        sample->setObjectName(QStringLiteral("sample%1_%2").arg(id).arg(sample->data().toString()));
        connect(sample, &QAction::triggered, this, [this, id, sample] { ExecuteControl(id, sample->data()); });
        menu->addAction(sample);
        if (!first)
            first = sample;
    };
    // Offers widths 1 to 9, styles 0 to 4, or arrows 1 to 11. Any other id would get the arrows,
    // so BuildDrawingBar calls this for those three ids alone.
    if (id == ID_LINE_THICK)
        for (int w = 1; w <= 9; ++w)
            add(new CControlButtonLine(double(w), menu));
    else if (id == ID_LINE_STYLE)
        for (int s = 0; s <= 4; ++s)
            add(new CControlButtonStyle(s, menu));
    else
        for (int a = 1; a <= 11; ++a)
            add(new CControlButtonArrow(a, menu));
    button->setMenu(menu);
    // The button shows the first sample until something else sets its icon.
    if (first)
        button->setIcon(first->icon());
    m_popups[id] = button;
    return button;
}

CDlgMapNoteTab* CChildFrame::GetNoteTab() const
{
    return m_noteTab.data();
}

QToolButton* CChildFrame::GetPopupButton(UINT id) const
{
    auto it = m_popups.find(id);
    return it == m_popups.end() ? nullptr : it->second;
}

bool CChildFrame::ExecuteControl(UINT id, const QVariant& value)
{
    // RouteCommand carries only an id, so the value is stored before routing starts. Each call
    // overwrites it, even with an empty value, so no earlier choice is left over.
    m_executed = value;
    platform::View* v = GetActiveView();
    const bool done = v && v->RouteCommand(id);
    // Refreshed even if no view took the command, so the bar shows the real state after each
    // choice.
    UpdateDrawingBar();
    return done;
}

void CChildFrame::SetButtonColor(UINT id, COLORREF c)
{
    if (QToolButton* b = GetPopupButton(id))
        b->setIcon(ColorIcon(c, LetterOf(id)));
}

// Remembers the colour and repaints the icon, and no more: no command is sent and no view changes.
// The colour reaches a view through ApplyDrawingColors. The other three setters work the same way.
void CChildFrame::SetLineColorButton(COLORREF c)
{
    m_lineColor = c;
    SetButtonColor(ID_LINECOLOR, c);
}

void CChildFrame::SetFillColorButton(COLORREF c)
{
    m_fillColor = c;
    SetButtonColor(ID_FILLCOLOR, c);
}

void CChildFrame::SetTextColorButton(COLORREF c)
{
    m_textColor = c;
    SetButtonColor(ID_KELMAPDRAWTOOL_TEXTCOLOR, c);
}

void CChildFrame::SetBkColorButton(COLORREF c)
{
    m_bkColor = c;
    SetButtonColor(ID_BKCOLOR, c);
}

// Hands the four remembered colours to a view's edit control, so that drawing there matches the
// buttons. The view must have an edit control; only the view itself is checked.
void CChildFrame::ApplyDrawingColors(CTopologyBaseView* view)
{
    if (!view)
        return;
    graphics::CMapEditCtrl* edit = view->GetMapEditCtrl();
    edit->ModifyContext(1, 0, m_lineColor, m_fillColor, -1);
    edit->SetCurTextColor(m_textColor);
    edit->SetBackColor(m_bkColor);
}

void CChildFrame::ShowDrawingBar(bool show)
{
    if (m_bar)
        m_bar->setVisible(show);
}

bool CChildFrame::IsDrawingBarVisible() const
{
    // isHidden tells whether the bar itself was hidden. isVisible would also be false while the
    // frame is not on screen, and the toggle would then show a bar that was never switched off.
    return m_bar && !m_bar->isHidden();
}

void CChildFrame::UpdateDrawingBar()
{
    if (m_updater)
        m_updater->UpdateNow();
}

// Creates the notes tab and catches up with what happened before it existed: it gets the document
// and one note view for each known sub-map, then builds its tree. Sub-maps added later reach it
// through WindowProc. Without a map document the tab stays empty for now.
void CChildFrame::OnNotePaneShown()
{
    CDlgMapNoteTab* tab = GuiMapCenter::Instance()->CreateMapNoteWnd(this);
    if (!tab)
        return;
    m_noteTab = tab;
    m_notePane->setWidget(tab);
    if (auto* doc = qobject_cast<CTopologyBaseDoc*>(GetActiveDocument())) {
        tab->SetTopDocAndFrame(doc, this, m_msgTarget.get());
        for (const CMapInternalFilePath& p : m_subMapDoc->GetSubFilePaths())
            tab->AddMapNoteView(p, nullptr);
        tab->FillMapTree();
    }
}

bool CChildFrame::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo)
{
    return platform::ChildFrame::OnCmdMsg(id, code, extra, handlerInfo);
}

void CChildFrame::OnUpdateFrameTitle()
{
    // A map view writes its own title, which depends on the map it shows; other views get the base
    // class title.
    if (auto* view = qobject_cast<CTopologyBaseView*>(GetActiveView()))
        view->UpdateWndTitle();
    else
        platform::ChildFrame::OnUpdateFrameTitle();
}

// ---- views and sub-maps -----------------------------------------------------------

int CChildFrame::GetViewId(const platform::View* view) const
{
    // Looks the view up without inserting it; an unknown view gives 0.
    auto it = m_viewIds.find(view);
    return it == m_viewIds.end() ? 0 : it->second;
}

std::vector<CTopologyBaseView*> CChildFrame::GetMapViews() const
{
    std::vector<CTopologyBaseView*> views;
    if (m_stack)
        for (int i = 0; i < m_stack->count(); ++i)
            if (auto* v = qobject_cast<CTopologyBaseView*>(m_stack->widget(i)))
                views.push_back(v);
    return views;
}

// Adds one more view on the frame's document without making it active. The document is set before
// OnInitialUpdate, which may need it. The caller still has to load a map through InitSwitchMap.
CTopologyBaseView* CChildFrame::NewView(bool visible)
{
    auto* doc = GetActiveDocument();
    auto* view = new CTopologyView(m_stack); // owned by the frame's client (Qt parent)
    view->SetDocument(doc);
    m_stack->addWidget(view);
    // The counter only goes up, so the number of a destroyed view is not handed out again.
    m_viewIds[view] = kPaneFirst + m_nextSubView++;
    // By the time this runs the view is partly destroyed, so its address serves as a key and is
    // not followed.
    connect(view, &QObject::destroyed, this, [this, view] { m_viewIds.erase(view); });
    view->OnInitialUpdate();
    if (!visible)
        view->hide();
    return view;
}

// Opens a sub-map in a hidden view. A path that already has a view is skipped, so callers may pass
// the same path repeatedly. The modified mark is set after InitSwitchMap, because the map must be
// there to carry it.
void CChildFrame::CreateSubMapView(const CMapInternalFilePath& path, bool modified)
{
    auto* doc = qobject_cast<CTopologyBaseDoc*>(GetActiveDocument());
    if (!GetActiveView() || !doc || doc->GetSpecifyView(path))
        return;
    CTopologyBaseView* view = NewView(false);
    view->InitSwitchMap(path, true);
    if (modified && view->GetNetMap())
        view->GetNetMap()->SetModified(true);
}

void CChildFrame::SwapActiveView(platform::View* view)
{
    platform::View* active = GetActiveView();
    if (!view || view == active)
        return;
    // The two views trade pane ids: if the main map holds kPaneFirst and a sub-map kPaneFirst + 1,
    // the sub-map holds kPaneFirst afterwards. The active view keeps the first id as long as views
    // are switched through here. An active view must exist, which OnSwitchSubMap checks.
    std::swap(m_viewIds[active], m_viewIds[view]);
    active->hide();
    m_stack->setCurrentWidget(view);
    view->show();
    SetActiveView(view);
    view->viewport()->update();
    if (auto* tv = qobject_cast<CTopologyBaseView*>(view))
        platform::SendMessage(tv->GetMessageTarget(), WM_MAP_REFRESH, 0, 0);
}

// Makes the sub-map at the path in lParam the active one. A path without a view gets a new one,
// the active path changes nothing, and any other view is swapped in. The result is 0 only if the
// active map view, the document or the path is missing. The path is borrowed and read during the
// call.
LRESULT CChildFrame::OnSwitchSubMap(WPARAM wParam, LPARAM lParam)
{
    auto* active = qobject_cast<CTopologyBaseView*>(GetActiveView());
    auto* doc = qobject_cast<CTopologyBaseDoc*>(GetActiveDocument());
    const auto* path = reinterpret_cast<const CMapInternalFilePath*>(lParam);
    if (!active || !doc || !path)
        return 0;
    CTopologyBaseView* found = doc->GetSpecifyView(*path);
    if (!found) {
        CTopologyBaseView* view = NewView(true);
        view->InitSwitchMap(*path, false);
        SwapActiveView(view);
        return 1;
    }
    if (found == active)
        return 1;
    // The old view's child windows and the pan-zoom pane go away first, or they would stay over
    // the new map.
    active->ShowChildWnd(false);
    if (IMapHost* host = GetMapHost())
        host->ShowDockingPane(ID_PANZOOM_PANE, false);
    // The document moves to the new map before SwapActiveView, which ends by sending
    // WM_MAP_REFRESH; the refresh must not meet the old map.
    doc->ResetData(found->GetMapFilePath(), found->GetNetMap(), false);
    SwapActiveView(found);
    found->ShowChildWnd(true);
    // wParam 1 asks for the notes tab to follow; with another value its current note stays.
    if (wParam == 1 && m_noteTab)
        m_noteTab->ActiveMapNote(*path, false);
    return 1;
}

// Receives what the message target is sent. Pointers in wParam and lParam are borrowed for the
// length of the call, except in WM_INSERT_SUBMAPS. The notes tab may not exist yet, so each case
// that uses it checks first.
LRESULT CChildFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SWITCH_SUBMAP:
        return OnSwitchSubMap(wParam, lParam);
    case WM_MAPNOTE_PATH_CHANGED:
        // wParam holds the sub-map's path and lParam zero-terminated text, which is copied into a
        // string. Both must be present, otherwise the message is answered but ignored.
        if (m_noteTab && wParam && lParam)
            m_noteTab->ChangedPath(*reinterpret_cast<const CMapInternalFilePath*>(wParam),
                                   std::string(reinterpret_cast<const char*>(lParam)));
        return 1;
    case WM_SAVE_MAPNOTE:
        if (m_noteTab)
            m_noteTab->SaveMapNote();
        return 1;
    case WM_ADD_SUBMAP:
        if (const auto* path = reinterpret_cast<const CMapInternalFilePath*>(lParam)) {
            // A nonzero wParam marks the new map as modified.
            CreateSubMapView(*path, wParam != 0);
            if (m_noteTab)
                m_noteTab->AddMapNoteView(*path, nullptr);
        }
        return 0;
    case WM_INSERT_SUBMAPS: {
        // The path object is the handler's in every case.
        std::unique_ptr<CMapInternalFilePath> path(reinterpret_cast<CMapInternalFilePath*>(lParam));
        // The sender must have made the path with new and must not delete it: the unique_ptr frees
        // it on each way out, the early return included.
        auto* doc = qobject_cast<CTopologyBaseDoc*>(GetActiveDocument());
        if (!doc || !path)
            return 0;
        m_subMapDoc->InsertSubFilePaths({path->GetSubMap()}, int(wParam), true);
        // The whole list is walked, not just the new entry, so a sub-map that lacks a view for any
        // reason gets one too. Those with a view are skipped, which keeps their notes from being
        // added twice.
        for (const CMapInternalFilePath& p : m_subMapDoc->GetSubFilePaths())
            if (!doc->GetSpecifyView(p)) {
                if (m_noteTab)
                    m_noteTab->AddMapNoteView(p, nullptr);
                CreateSubMapView(p, false);
            }
        return 0;
    }
    case WM_ATTACH_MAPNOTE_VIEW: {
        // The cast is unchecked, so the sender must pack a CTopologyBaseDoc pointer, not a pointer
        // to another base of the same object.
        auto* doc = reinterpret_cast<CTopologyBaseDoc*>(wParam);
        if (!doc)
            return 0;
        if (m_noteTab) {
            m_noteTab->SetTopDocAndFrame(doc, this, m_msgTarget.get());
            if (const auto* path = reinterpret_cast<const CMapInternalFilePath*>(lParam))
                if (CTopologyBaseView* v = doc->GetSpecifyView(*path))
                    m_noteTab->AddMapNoteView(*path, v->GetNetMap());
        }
        return 0;
    }
    default:
        return 0;
    }
}

// ---- activation ---------------------------------------------------------------------

void CChildFrame::ActivateFrame()
{
    platform::ChildFrame::ActivateFrame();
    // The sub-maps are set up once. A later activation ends here and leaves the views and the
    // current map as they are.
    if (!m_firstActivation)
        return;
    auto* doc = qobject_cast<CTopologyBaseDoc*>(GetActiveDocument());
    // Returning before the flag is cleared means that a frame still without a map document tries
    // again at its next activation.
    if (!doc)
        return;
    if (m_noteTab)
        m_noteTab->SetTopDocAndFrame(doc, this, m_msgTarget.get());
    // The list of sub-maps is given the main file's path first, then the names the document knows.
    // Only after that are the document and the list introduced to each other and the views created
    // from it.
    m_subMapDoc->InitData(doc->GetFilePathEx().toStdString(), true);
    m_subMapDoc->InsertSubFilePaths(doc->GetSubMapNames(), -1, false);
    doc->SetSubMapDoc(m_subMapDoc.get());
    m_subMapDoc->SetTopDocAndFrame(doc, this, m_noteTab.data());
    for (const CMapInternalFilePath& p : m_subMapDoc->GetSubFilePaths()) {
        if (m_noteTab)
            m_noteTab->AddMapNoteView(p, nullptr);
        // The view is created hidden, so the main map stays in front while its sub-maps load.
        CreateSubMapView(p, false);
    }
    if (auto* view = qobject_cast<CTopologyBaseView*>(GetActiveView())) {
        // The main map becomes current again; showing it changes nothing.
        doc->ResetData(view->GetMapFilePath(), view->GetNetMap(), false);
        SetActiveView(view);
        platform::SendMessage(view->GetMessageTarget(), WM_MAP_REFRESH, 0, 0);
        // The tree is filled last, when all the sub-maps have been added to the tab.
        if (m_noteTab)
            m_noteTab->FillMapTree();
    }
    m_firstActivation = 0;
}

// Keeps the things that all frames share in line with the frame in front: child windows, the
// pan-zoom pane, the current map document and the validate pane. On leaving, the map's own windows
// are hidden; on arrival, they are shown again.
void CChildFrame::OnMDIActivate(bool activate, platform::ChildFrame* activated, platform::ChildFrame* deactivated)
{
    platform::ChildFrame::OnMDIActivate(activate, activated, deactivated);
    auto* view = qobject_cast<CTopologyView*>(GetActiveView());
    if (!activate) {
        if (view) {
            view->ShowChildWnd(false);
            if (IMapHost* host = GetMapHost())
                host->ShowDockingPane(ID_PANZOOM_PANE, false);
        }
        return;
    }
    // A frame without a map view has nothing to validate, so results of another map must not stay
    // on screen.
    if (!view) {
        GuiCenter::Instance()->CloseValidatePane();
        return;
    }
    // The document becomes current before the child windows are shown, so that code asking for the
    // current map gets this one.
    if (auto* doc = qobject_cast<CTopologyBaseDoc*>(view->GetDocument()))
        GuiMapCenter::Instance()->SetCurrentMapDoc(doc);
    view->ShowChildWnd(true);
    if (QComboBox* box = MapTipManager::Instance()->GetZoomBox())
        box->setEnabled(true);
    // The map keeps validate results once it was validated: the pane comes back.
    if (view->GetNetMap() && !view->GetNetMap()->GetCompareResults().empty())
        GuiCenter::Instance()->ShowValidateMap(view, false);
}
