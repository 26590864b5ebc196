#pragma once
// The report window: an MDI child titled "Reports" around one CReportTabView. It takes the
// report-ready message (WM_REPORT_READY) on the GUI thread: shows itself and hands the report to
// its tab view.
//
// Owned by the main frame's MDI area; it deletes itself when closed.
#include "platform/ui/ChildFrame.h"
#include "platform/ui/MessageTarget.h"

class CReportTabView;

class CReportChildFrame : public platform::ChildFrame {
    Q_OBJECT
public:
    explicit CReportChildFrame(QWidget* parent = nullptr);
    ~CReportChildFrame() override;

    // Where the report-ready message goes.
    platform::MessageTarget* GetMessageTarget() const { return m_messages.get(); }

    // The frame's one tab view: the active view, or the tab view around an active report view.
    CReportTabView* GetTabView() const;

    void OnUpdateFrameTitle() override;

private:
    LRESULT onMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    std::unique_ptr<platform::MessageTarget> m_messages;
};
