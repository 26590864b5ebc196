#pragma once
// The view that fills the report window: a tab strip with one report view per report type. A
// right click on the strip offers "Close" (the selected tab) and "Close All" (the window);
// closing the last tab closes the window.
//
// The report views belong to the tab control (Qt children); each joins the window's document.
#include "platform/ui/View.h"

#include <QPoint>

class CQXTabControl;
class CReportView;

class CReportTabView : public platform::View {
    Q_OBJECT
public:
    explicit CReportTabView(QWidget* parent = nullptr);

    // Shows the report of type: an existing tab of that type is selected and loads path; otherwise
    // a new tab captioned ReportTypeName(type) is added at the end and selected. False when no
    // view could be made.
    bool CreateClientTab(int type, const char* path);

    CQXTabControl* GetTabControl() const { return m_tabs; }
    int GetTabCount() const;
    CReportView* GetReportView(int index) const;
    CReportView* GetSelectedReportView() const;

    // The tab menu's commands (ID_TAB_CLOSE, ID_TAB_CLOSEALL); anything else does nothing.
    void OnTabCommand(UINT id);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onTabRightClick(UINT id, const QPoint& screenPos);
    void closeParentFrame();

    CQXTabControl* m_tabs = nullptr;
};
