#pragma once
// The child frame of the document/view trio: an MDI sub-window that holds one view.
//
// Ownership: the main frame's QMdiArea owns the frame (Qt parent); the frame owns its view. Closing
// the frame asks the document first (CanCloseFrame); closing the last frame of a document closes
// the document. GUI thread only.
#include "platform/core/WinTypes.h"
#include "platform/ui/CmdTarget.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <memory>

namespace platform {

class Document;
class MainFrameBase;
class View;

class ChildFrame : public QMdiSubWindow, public CmdTarget {
    Q_OBJECT
public:
    explicit ChildFrame(QWidget* parent = nullptr);
    ~ChildFrame() override;

    // The frame takes the view: its widget becomes CreateClient(view), which holds the view.
    void SetView(std::unique_ptr<View> view);
    View* GetActiveView() const;
    // Makes another view inside this frame the active one (a frame may keep hidden views).
    bool SetActiveView(View* view);
    Document* GetActiveDocument() const;

    // The main frame whose MDI area holds this frame, nullptr when there is none.
    MainFrameBase* GetMainFrame() const;

    // Called by the template when the document is ready: the view's initial update, the title, and
    // (with makeVisible) ActivateFrame.
    virtual void InitialUpdateFrame(Document* document, bool makeVisible);
    // Shows the frame and makes it the active one of its MDI area.
    virtual void ActivateFrame();
    // The title: the document's title, with ":n" when the document has several frames.
    virtual void OnUpdateFrameTitle();
    // The MDI area changed the active frame: activate is true for the frame that became active.
    virtual void OnMDIActivate(bool activate, ChildFrame* activated, ChildFrame* deactivated);

    // Hides the frame and deletes it from the event loop (safe inside its own handlers).
    void CloseLater();
    // True once the frame's close was accepted or CloseLater ran; it is on its way out.
    bool IsClosing() const { return m_closing; }

    // The next target of the command chain is the main frame.
    CmdTarget* GetNextCmdTarget() const override;

protected:
    // The frame's client widget around the view (toolbars, panes); the base uses the view itself.
    // The returned widget must hold the view as a descendant.
    virtual QWidget* CreateClient(View* view);
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<View> m_view; // owned as the frame's widget
    bool m_closing = false;
};

} // namespace platform
