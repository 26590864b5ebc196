// The map tabs: a click on a tab and the tabs' context menu (Save, Close,
// Close All).
#include "mapview/CChildFrame.h"
#include "app/CMainFrame.h"
#include "mapview/CTopologyView.h"
#include "facetpack/ResourceIds.h"
#include "facetpack/Resources.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "platform/ui/ActionTable.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>

#include <algorithm>

namespace {
// Turns mouse presses on the tab bars of the MDI groups into frame messages and answers them.
// WatchTabBars installs the main frame as event filter on the bars, eventFilter remembers the
// pressed bar in m_pressedTabBar and sends WM_QX_TAB_MOUSE, and OnTabMouse finds the group and the
// child frame under the point. A left press sets the zoom box; a right press activates the tab and
// runs the context menu. The menu's choice comes from the installed chooser, or from the user when
// there is none.
CMainFrame::PopupChooser& Chooser()
{
    static CMainFrame::PopupChooser chooser;
    return chooser;
}

// The tab's child frame: the MDI area lists its windows in tab order.
platform::ChildFrame* FrameOfTab(QMdiArea* area, int index)
{
    const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
    if (index < 0 || index >= windows.size())
        return nullptr;
    return qobject_cast<platform::ChildFrame*>(windows.at(index));
}
} // namespace

// The chooser is one static object shared by all main frames. An empty one brings back the
// interactive menu.
void CMainFrame::SetPopupChooser(PopupChooser chooser)
{
    Chooser() = std::move(chooser);
}

void CMainFrame::WatchTabBars()
{
    // Bars deleted with their group leave null pointers behind, which are dropped here. Together
    // with the search below this makes repeated calls harmless: a bar already listed is not added
    // again.
    std::erase_if(m_tabBars, [](const QPointer<QTabBar>& bar) { return bar.isNull(); });
    for (int group = 0; group < GetTabGroupCount(); ++group) {
        QTabBar* bar = GetTabGroup(group)->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
        if (!bar || std::find(m_tabBars.begin(), m_tabBars.end(), bar) != m_tabBars.end())
            continue;
        bar->installEventFilter(this);
        m_tabBars.emplace_back(bar);
    }
}

QTabBar* CMainFrame::GetTabBar(int group)
{
    WatchTabBars();
    QMdiArea* area = GetTabGroup(group);
    return area ? area->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    auto* bar = qobject_cast<QTabBar*>(watched);
    if (bar && event->type() == QEvent::MouseButtonPress &&
        std::find(m_tabBars.begin(), m_tabBars.end(), bar) != m_tabBars.end()) {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint at = e->position().toPoint();
        // y goes in the high word and x in the low 16 bits: the point (30, 5) becomes 5 * 65536 +
        // 30 = 327710. The mask keeps a negative x from overwriting the y part.
        const LPARAM point = (static_cast<LPARAM>(at.y()) << 16) | (at.x() & 0xFFFF);
        // The message carries only the point: the bar pressed is kept for its handler.
        const QPointer<QTabBar> outer = m_pressedTabBar;
        // SendMessage returns only after the handler is done, so the bar is set just for that
        // time. The former value is put back afterwards because the menu runs its own event loop,
        // in which another press can arrive.
        m_pressedTabBar = bar;
        bool handled = false;
        if (e->button() == Qt::RightButton) {
            SendMessage(WM_QX_TAB_MOUSE, WM_RBUTTONDOWN, point);
            handled = true;
        } else if (e->button() == Qt::LeftButton) {
            SendMessage(WM_QX_TAB_MOUSE, WM_LBUTTONDOWN, point);
        }
        m_pressedTabBar = outer;
        // A right press stops here and never reaches the tab bar; a left press goes on, so that
        // the bar still switches tabs itself.
        if (handled)
            return true;
    }
    return platform::MainFrameBase::eventFilter(watched, event);
}

LRESULT CMainFrame::OnTabMouse(WPARAM mouse, QPoint point)
{
    WatchTabBars();
    // A message that did not come through eventFilter has no pressed bar; the first group's bar
    // then stands in.
    QTabBar* bar = m_pressedTabBar ? m_pressedTabBar.data() : GetTabBar(0);
    // The group whose strip was pressed.
    QPointer<QMdiArea> area;
    for (int group = 0; bar && group < GetTabGroupCount(); ++group)
        if (bar->parent() == GetTabGroup(group))
            area = GetTabGroup(group);
    if (!area)
        return 0;
    // tabAt gives -1 beside the tabs, for which FrameOfTab returns null. The casts below pass null
    // on, so isMap is false: a left press there disables the zoom box and a right press ends
    // without a menu.
    const int index = bar->tabAt(point);
    platform::ChildFrame* frame = FrameOfTab(area, index);
    auto* mapFrame = dynamic_cast<CChildFrame*>(frame);
    const bool isMap = mapFrame && dynamic_cast<CTopologyView*>(mapFrame->GetActiveView());
    if (mouse == WM_LBUTTONDOWN) {
        if (m_zoomBox)
            m_zoomBox->setEnabled(isMap);
        return 0;
    }
    if (mouse != WM_RBUTTONDOWN || !frame)
        return 0;
    // Activated before the menu opens, so that a command routed to the active frame meets the tab
    // that was clicked.
    MDIActivate(frame);
    const facetpack::MenuDef* def = facetpack::Resources::Instance().FindMenu(IDR_POPUP_TABS);
    if (!def || def->items.empty())
        return 1;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("TabsMenu"));
    // Counts the open map views of the whole program, not of this group: with one map and three
    // tables open, Close All is left out.
    const bool manyMaps = GuiMapCenter::Instance()->GetOpenMapViews().size() >= 2;
    for (const facetpack::MenuItem& item : def->items.front().children) {
        if (item.IsSeparator()) {
            menu.addSeparator();
            continue;
        }
        if (!isMap && (item.id == ID_MAP_SAVE || item.id == ID_FILE_CLOSE))
            continue;
        if (!manyMaps && item.id == ID_FILE_CLOSEALL)
            continue;
        platform::SetActionCommandId(menu.addAction(QString::fromStdString(item.text)), item.id);
    }
    if (menu.isEmpty())
        return 1;
    UINT chosen = 0;
    // The chosen command can destroy the bar along with its group, so the repaint at the end goes
    // through a guarded pointer.
    const QPointer<QTabBar> strip(bar);
    if (Chooser()) {
        chosen = Chooser()(menu);
    } else if (QAction* action = menu.exec(bar->mapToGlobal(point))) {
        chosen = platform::ActionCommandId(action);
    }
    if (chosen == ID_FILE_CLOSE) {
        frame->close();
    } else if (chosen == ID_FILE_CLOSEALL) {
        // Closes the group's tabs from the first on; stops when a window stays
        // (the user kept it) or the group is gone with its last one.
        while (area) {
            // The list is read anew in each round because closing changes it. With three windows,
            // two left after the close means go on; still three means the window stayed, and
            // repeating would loop forever.
            const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
            if (windows.isEmpty())
                break;
            windows.front()->close();
            if (area && area->subWindowList().size() == windows.size())
                break;
        }
    } else if (chosen != 0) {
        // Save and the menu's other entries take the frame's normal command route; 0 means the
        // menu was dismissed.
        RouteFrameCommand(chosen);
    }
    if (strip)
        strip->update();
    return 1;
}
