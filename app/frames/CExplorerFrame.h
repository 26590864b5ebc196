#pragma once
// The table-browser frame: an MDI child that shows one table of the table
// store in the table grid, filling its client area. The main frame lists it
// by the table and record key it shows; the frame leaves that list when it
// goes. Print (57607) prints the grid under the frame's title. The MDI area
// owns the frame (deleted on close); the frame owns its grid.
#include "app/IExplorerFrame.h"
#include "platform/ui/ChildFrame.h"

#include <QIcon>
#include <QPointer>

class CMainFrame;
class CRtdbGrid;
class Netlattice;

class CExplorerFrame : public platform::ChildFrame, public IExplorerFrame {
    Q_OBJECT
public:
    explicit CExplorerFrame(CMainFrame& main);
    ~CExplorerFrame() override;

    // Makes the frame's window in the main frame's MDI area, with the grid over
    // the store (null: no grid, the operations then do nothing). Always true.
    bool CreateFrame(const QString& title, Netlattice* store, const QIcon& icon = {});

    bool IsShowingTable(int tableId, int recordKey) const override;
    void ShowTable(int tableId, int recordKey, bool keepLayout) override;
    void RefreshTable() override;
    platform::ChildFrame* GetFrameWindow() override { return this; }

    CRtdbGrid* GetGrid() const { return m_grid; }

    // Prints the grid under the frame's title through the print dialog; false when nothing was
    // printed (no grid, cancelled, or no printer: the user is told why).
    bool OnFilePrint();

    // The main frame's factory: a new frame over the current store.
    static IExplorerFrame* Make(CMainFrame& main, const QString& title, void* context);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnMDIActivate(bool activate, platform::ChildFrame* activated, platform::ChildFrame* deactivated) override;

private:
    // F5, F3, Ctrl+F and Ctrl+H go to the grid; false for every other key.
    bool OnKeyDown(int key, Qt::KeyboardModifiers modifiers);

    QPointer<CMainFrame> m_main;
    CRtdbGrid* m_grid = nullptr; // the frame's widget, owned through it
};
