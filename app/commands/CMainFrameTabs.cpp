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

namespace {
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

void CMainFrame::SetPopupChooser(PopupChooser chooser)
{
    Chooser() = std::move(chooser);
}

void CMainFrame::WatchTabBar()
{
    if (m_tabBar)
        return;
    m_tabBar = GetMdiArea()->findChild<QTabBar*>();
    if (m_tabBar)
        m_tabBar->installEventFilter(this);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tabBar && event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint at = e->position().toPoint();
        const LPARAM point = (static_cast<LPARAM>(at.y()) << 16) | (at.x() & 0xFFFF);
        if (e->button() == Qt::RightButton) {
            SendMessage(WM_QX_TAB_MOUSE, WM_RBUTTONDOWN, point);
            return true;
        }
        if (e->button() == Qt::LeftButton)
            SendMessage(WM_QX_TAB_MOUSE, WM_LBUTTONDOWN, point);
    }
    return platform::MainFrameBase::eventFilter(watched, event);
}

LRESULT CMainFrame::OnTabMouse(WPARAM mouse, QPoint point)
{
    WatchTabBar();
    if (!m_tabBar)
        return 0;
    const int index = m_tabBar->tabAt(point);
    platform::ChildFrame* frame = FrameOfTab(GetMdiArea(), index);
    auto* mapFrame = dynamic_cast<CChildFrame*>(frame);
    const bool isMap = mapFrame && dynamic_cast<CTopologyView*>(mapFrame->GetActiveView());
    if (mouse == WM_LBUTTONDOWN) {
        if (m_zoomBox)
            m_zoomBox->setEnabled(isMap);
        return 0;
    }
    if (mouse != WM_RBUTTONDOWN || !frame)
        return 0;
    MDIActivate(frame);
    const facetpack::MenuDef* def = facetpack::Resources::Instance().FindMenu(IDR_POPUP_TABS);
    if (!def || def->items.empty())
        return 1;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("TabsMenu"));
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
    if (Chooser()) {
        chosen = Chooser()(menu);
    } else if (QAction* action = menu.exec(m_tabBar->mapToGlobal(point))) {
        chosen = platform::ActionCommandId(action);
    }
    if (chosen == ID_FILE_CLOSE) {
        frame->close();
    } else if (chosen == ID_FILE_CLOSEALL) {
        // Closes from the first tab on; stops when a window stays (the user kept it).
        for (;;) {
            const QList<QMdiSubWindow*> windows = GetMdiArea()->subWindowList(QMdiArea::CreationOrder);
            if (windows.isEmpty())
                break;
            windows.front()->close();
            if (GetMdiArea()->subWindowList().size() == windows.size())
                break;
        }
    } else if (chosen != 0) {
        RouteFrameCommand(chosen);
    }
    return 1;
}
