#pragma once
// A table-browser frame as the main frame keeps it: an MDI child that shows
// one table of the table store, named by the table and record key it shows.
// The frame window belongs to the MDI area; a frame tells the main frame when
// it goes (CMainFrame::RemoveExplorerFrame), and the main frame never frees it.
namespace platform { class ChildFrame; }

class IExplorerFrame {
public:
    virtual ~IExplorerFrame() = default;
    virtual bool IsShowingTable(int tableId, int recordKey) const = 0;
    virtual void ShowTable(int tableId, int recordKey, bool keepLayout) = 0;
    virtual void RefreshTable() = 0;
    // Its window in the MDI area.
    virtual platform::ChildFrame* GetFrameWindow() = 0;
};
