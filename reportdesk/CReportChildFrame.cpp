/*
 * Turns a report-ready message into a visible tab. The message target calls onMessage, which
 * brings the window forward, finds the tab view and passes on the report type from wParam and the
 * path from lParam.
 */
#include "reportdesk/CReportChildFrame.h"

#include "reportdesk/CReportTabView.h"
#include "reportdesk/CReportView.h"
#include "reportdesk/ReportdeskIds.h"

#include <string>

CReportChildFrame::CReportChildFrame(QWidget* parent)
    : platform::ChildFrame(parent),
      m_messages(std::make_unique<platform::MessageTarget>(
          [this](UINT msg, WPARAM w, LPARAM l) { return onMessage(msg, w, l); }))
{
    setObjectName(QStringLiteral("CReportChildFrame"));
}

CReportChildFrame::~CReportChildFrame() = default;

CReportTabView* CReportChildFrame::GetTabView() const
{
    platform::View* active = GetActiveView();
    if (auto* tabs = qobject_cast<CReportTabView*>(active))
        return tabs;
    // The active view may be a report view nested inside the tab view, so its parents are
    // searched. With no active view the loop does nothing and the child search below decides.
    for (QWidget* w = active; w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<CReportTabView*>(w))
            return tabs;
    }
    return findChild<CReportTabView*>();
}

void CReportChildFrame::OnUpdateFrameTitle() { setWindowTitle(QStringLiteral("Reports")); }

LRESULT CReportChildFrame::onMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != reportdesk::WM_REPORT_READY)
        return 0;
    // The sender's text lives only while it waits: copy it first.
    const std::string path = lParam ? reinterpret_cast<const char*>(lParam) : "";
    ActivateFrame();
    CReportTabView* tabs = GetTabView();
    Q_ASSERT(tabs);
    // Q_ASSERT does nothing in a release build, so the pointer is tested again.
    if (tabs)
        tabs->CreateClientTab(static_cast<int>(static_cast<std::intptr_t>(wParam)), path.c_str());
    return 0;
}
