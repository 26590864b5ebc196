#pragma once
// The main frame of an MDI program: a QMainWindow whose central widget is a tabbed QMdiArea of
// child frames. It knows the active child frame, view and document, steps through the windows and
// closes them all. The tab strip splits into tab groups: further tabbed areas beside or below the
// first, each holding the frames moved into it (commands 9155 to 9158); a group left empty goes. Commands enter the chain at the active view (GetCommandStart) and end here,
// then go to whatever SetNextCmdTarget names (the application).
// GUI thread only.
#include "platform/core/WinTypes.h"
#include "platform/ui/CmdTarget.h"

#include <QMainWindow>
#include <QPointer>

#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QSplitter;

namespace platform {

class ChildFrame;
class Document;
class View;

class MainFrameBase : public QMainWindow, public CmdTarget {
    Q_OBJECT
public:
    // The tab-group commands: the active frame goes to the previous or next group, or into a new
    // group beside its own (vertical) or below it (horizontal).
    static constexpr UINT ID_TABGROUP_MOVE_PREVIOUS = 9155;
    static constexpr UINT ID_TABGROUP_MOVE_NEXT = 9156;
    static constexpr UINT ID_TABGROUP_NEW_VERTICAL = 9157;
    static constexpr UINT ID_TABGROUP_NEW_HORIZONTAL = 9158;

    explicit MainFrameBase(QWidget* parent = nullptr);
    ~MainFrameBase() override;

    // The first tab group's area.
    QMdiArea* GetMdiArea() const { return m_mdiArea; }

    // Tab groups, first to last; the group of a frame (0-based, -1 for none).
    int GetTabGroupCount() const { return static_cast<int>(m_areas.size()); }
    QMdiArea* GetTabGroup(int index) const;
    int GetTabGroupOf(const ChildFrame* frame) const;
    // Side by side (Qt::Horizontal) or one above the other.
    Qt::Orientation GetTabGroupOrientation() const;
    // The frame goes into a new group right after its own (the groups take the orientation while
    // there is only one); false when it is the only frame of its group.
    bool NewTabGroup(ChildFrame* frame, Qt::Orientation orientation);
    // The frame goes to the group step places on (-1 previous, 1 next); false when there is none.
    bool MoveToTabGroup(ChildFrame* frame, int step);
    // A frame was brought to the front (ChildFrame::ActivateFrame); its group becomes the current one.
    void OnFrameActivated(ChildFrame* frame);

    // Adds a frame to the current tab group (hidden until it is activated).
    void AddChildFrame(ChildFrame* frame);

    // The active child frame (kept while the program is in the background), its view and document.
    ChildFrame* MDIGetActive() const;
    View* GetActiveView() const;
    Document* GetActiveDocument() const;
    // Child frames in the MDI area's creation order.
    std::vector<ChildFrame*> GetChildFrames() const;

    void MDIActivate(ChildFrame* frame);
    void MDINext();
    void MDIPrev();
    // Closes the child frames one by one (each may ask to save). Stops at the first frame that stays
    // open; true when none is left.
    bool CloseAllChildFrames();

    // Where commands enter the chain: the active view, else the active frame, else this frame.
    CmdTarget* GetCommandStart();
    // Runs a command from the start of the chain; false when nobody handled it.
    bool RouteFrameCommand(UINT id);

signals:
    // The active child frame changed (nullptr when the last one went).
    void activeChildChanged(ChildFrame* frame);
    // A tab group was added or removed.
    void tabGroupsChanged();

protected:
    // Asks every open document to save its changes; the close is refused when one says Cancel,
    // otherwise the documents are closed.
    void closeEvent(QCloseEvent* event) override;

private:
    void onSubWindowActivated(QMdiSubWindow* window);
    QMdiArea* MakeArea();
    QMdiArea* CurrentArea() const;
    void MoveFrame(ChildFrame* frame, QMdiArea* to);
    // Drops empty groups; the first group is never empty while there are others.
    void RemoveEmptyTabGroups();

    QSplitter* m_split = nullptr;   // the central widget, holding the groups' areas
    QMdiArea* m_mdiArea = nullptr;  // the first group
    std::vector<QMdiArea*> m_areas; // children of m_split
    QPointer<QMdiArea> m_currentArea;
    QPointer<ChildFrame> m_lastActive;
};

} // namespace platform
