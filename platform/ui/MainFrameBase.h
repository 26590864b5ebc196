#pragma once
// The main frame of an MDI program: a QMainWindow whose central widget is a tabbed QMdiArea of
// child frames. It knows the active child frame, view and document, steps through the windows and
// closes them all. Commands enter the chain at the active view (GetCommandStart) and end here,
// then go to whatever SetNextCmdTarget names (the application).
// GUI thread only.
#include "platform/core/WinTypes.h"
#include "platform/ui/CmdTarget.h"

#include <QMainWindow>
#include <QPointer>

#include <vector>

class QMdiArea;
class QMdiSubWindow;

namespace platform {

class ChildFrame;
class Document;
class View;

class MainFrameBase : public QMainWindow, public CmdTarget {
    Q_OBJECT
public:
    explicit MainFrameBase(QWidget* parent = nullptr);
    ~MainFrameBase() override;

    QMdiArea* GetMdiArea() const { return m_mdiArea; }

    // Adds a frame to the MDI area (hidden until it is activated).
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

protected:
    // Asks every open document to save its changes; the close is refused when one says Cancel,
    // otherwise the documents are closed.
    void closeEvent(QCloseEvent* event) override;

private:
    void onSubWindowActivated(QMdiSubWindow* window);

    QMdiArea* m_mdiArea = nullptr;
    QPointer<ChildFrame> m_lastActive;
};

} // namespace platform
