/*
 * Keeps one tab for each report type. CreateClientTab looks for a tab of the given type and
 * reloads it, or adds a new one. A right click arrives from the tab control after it has selected
 * the clicked tab, and the menu choice goes to OnTabCommand, which therefore works on the current
 * tab. When the window itself has to go, closeParentFrame puts that off until control is back in
 * the event loop.
 */
#include "reportdesk/CReportTabView.h"

#include "platform/ui/ChildFrame.h"
#include "reportdesk/CQXTabControl.h"
#include "reportdesk/CReportView.h"
#include "reportdesk/ReportTypeName.h"
#include "reportdesk/ReportdeskIds.h"

#include <QMenu>
#include <QStyle>
#include <QTimer>

#include <log4cpp/Category.hh>

using namespace reportdesk;

CReportTabView::CReportTabView(QWidget* parent) : platform::View(parent)
{
    m_tabs = new CQXTabControl(IDC_REPORT_TAB, viewport());
    m_tabs->setIconSize(QSize(16, 16));
    connect(m_tabs, &CQXTabControl::rightClicked, this, &CReportTabView::onTabRightClick);
}

int CReportTabView::GetTabCount() const { return m_tabs->count(); }

CReportView* CReportTabView::GetReportView(int index) const
{
    // An index out of range, such as the -1 of an empty tab control, gives a null widget and so a
    // null result.
    return qobject_cast<CReportView*>(m_tabs->widget(index));
}

CReportView* CReportTabView::GetSelectedReportView() const { return GetReportView(m_tabs->currentIndex()); }

bool CReportTabView::CreateClientTab(int type, const char* path)
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        CReportView* view = GetReportView(i);
        Q_ASSERT(view);
        if (view && view->GetReportType() == type) {
            m_tabs->setCurrentIndex(i);
            // The new report replaces the old one of its type.
            view->SetReport(type, path);
            return true;
        }
    }
    auto view = std::make_unique<CReportView>();
    view->setObjectName(QStringLiteral("reportView%1").arg(kFirstPaneId + static_cast<UINT>(m_tabs->count())));
    // Kept because release() gives the view to the tab control, and the calls after addTab still
    // need it.
    CReportView* raw = view.get();
    const int index = m_tabs->addTab(view.release(), style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                     ReportTypeName(type));
    if (index < 0) {
        log4cpp::Category::getInstance("reportdesk").debug("Warning: couldn't create client tab for view.");
        return false;
    }
    m_tabs->setCurrentIndex(index);
    raw->SetDocument(GetDocument());
    // Runs before SetReport, so the initial update meets a view that still has type 0 and an empty
    // path.
    raw->OnInitialUpdate();
    raw->SetReport(type, path);
    return true;
}

void CReportTabView::resizeEvent(QResizeEvent* event)
{
    platform::View::resizeEvent(event);
    // The tab control is in no layout, so it is fitted by hand, after the base class has handled
    // the new size.
    m_tabs->setGeometry(viewport()->rect());
}

void CReportTabView::onTabRightClick(UINT, const QPoint& screenPos)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("reportTabMenu"));
    QAction* close = menu.addAction(QStringLiteral("Close"));
    QAction* closeAll = menu.addAction(QStringLiteral("Close All"));
    menu.addSeparator();
    // Blocks until the menu closes. A menu dismissed without a choice gives null, which matches
    // neither action.
    QAction* chosen = menu.exec(screenPos);
    if (chosen == close)
        OnTabCommand(ID_TAB_CLOSE);
    else if (chosen == closeAll)
        OnTabCommand(ID_TAB_CLOSEALL);
}

void CReportTabView::OnTabCommand(UINT id)
{
    if (id == ID_TAB_CLOSE) {
        const int index = m_tabs->currentIndex();
        if (index >= 0) {
            QWidget* view = m_tabs->widget(index);
            // removeTab only takes the page out and does not delete it, so the view is hidden and
            // deleted here. deleteLater waits for the event loop, which lets handlers still
            // running on the view finish.
            m_tabs->removeTab(index);
            if (view) {
                view->hide();
                view->deleteLater();
            }
        }
        // Also true when there was no tab to begin with, so closing on an empty strip closes the
        // window too.
        if (m_tabs->count() == 0)
            closeParentFrame();
    } else if (id == ID_TAB_CLOSEALL) {
        closeParentFrame();
    }
}

// Does nothing without a parent frame. The frame is also the timer's context object, so if it is
// destroyed first the pending call is dropped and its pointer is never used.
void CReportTabView::closeParentFrame()
{
    // Later, so that the frame never goes under the menu handler that asked for it.
    if (platform::ChildFrame* frame = GetParentFrame())
        QTimer::singleShot(0, frame, [frame] { frame->close(); });
}
