/*
 * Ties one view to an MDI sub-window and passes events between the view, its document and the main
 * frame. SetView() must come before InitialUpdateFrame(), which fills the view, sets the title and
 * may activate the frame. Closing goes through closeEvent(), which asks the document first, or
 * through CloseLater(), which does not.
 */
#include "platform/ui/ChildFrame.h"

#include "platform/ui/Document.h"
#include "platform/ui/MainFrameBase.h"
#include "platform/ui/View.h"

#include <QCloseEvent>
#include <QMdiArea>

#include <algorithm>

namespace platform {

ChildFrame::ChildFrame(QWidget* parent) : QMdiSubWindow(parent)
{
    // Without it a closed sub-window would only hide and keep its document open.
    setAttribute(Qt::WA_DeleteOnClose);
}

ChildFrame::~ChildFrame() = default;

// Takes ownership: the view gets a Qt parent before release(), so it has an owner throughout. A
// null view leaves the frame unchanged.
void ChildFrame::SetView(std::unique_ptr<View> view)
{
    if (!view)
        return;
    m_view = view.get();
    // Until CreateClient gives it a place, the view hangs on the frame itself.
    view->setParent(this);
    setWidget(CreateClient(view.release()));
}

QWidget* ChildFrame::CreateClient(View* view) { return view; }

// Refuses null and any view that belongs to another frame, leaving the current one active.
bool ChildFrame::SetActiveView(View* view)
{
    if (!view || view->GetParentFrame() != this)
        return false;
    m_view = view;
    return true;
}

View* ChildFrame::GetActiveView() const { return m_view.data(); }

Document* ChildFrame::GetActiveDocument() const { return m_view ? m_view->GetDocument() : nullptr; }

// Null while the frame is outside an MDI area, or when the area's top-level window is not a
// MainFrameBase.
MainFrameBase* ChildFrame::GetMainFrame() const
{
    QMdiArea* area = mdiArea();
    return area ? qobject_cast<MainFrameBase*>(area->window()) : nullptr;
}

void ChildFrame::InitialUpdateFrame(Document*, bool makeVisible)
{
    if (m_view)
        m_view->OnInitialUpdate();
    OnUpdateFrameTitle();
    if (makeVisible)
        ActivateFrame();
}

// Focus goes to the view last, after the sub-window has been shown and made active.
void ChildFrame::ActivateFrame()
{
    show();
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
    if (MainFrameBase* main = GetMainFrame())
        main->OnFrameActivated(this);
    if (m_view)
        m_view->setFocus();
}

void ChildFrame::OnUpdateFrameTitle()
{
    Document* doc = GetActiveDocument();
    if (!doc)
        return;
    QString title = doc->GetTitle();
    const std::vector<ChildFrame*> frames = doc->GetFrames();
    // Numbers start at 1 and appear only when the document has several frames: "Plan:1" and
    // "Plan:2", but plain "Plan" for a single one.
    if (frames.size() > 1) {
        const auto it = std::find(frames.begin(), frames.end(), this);
        title += QStringLiteral(":%1").arg(static_cast<int>(it - frames.begin()) + 1);
    }
    setWindowTitle(title);
}

// Tells only this frame's own view; either view passed along may be null.
void ChildFrame::OnMDIActivate(bool activate, ChildFrame* activated, ChildFrame* deactivated)
{
    if (!m_view)
        return;
    View* on = activated ? activated->GetActiveView() : nullptr;
    View* off = deactivated ? deactivated->GetActiveView() : nullptr;
    m_view->OnActivateView(activate, on, off);
}

// Skips closeEvent(), so the document is not asked. deleteLater() waits for the event loop,
// letting code still running in this frame return first.
void ChildFrame::CloseLater()
{
    m_closing = true;
    hide();
    deleteLater();
}

CmdTarget* ChildFrame::GetNextCmdTarget() const
{
    if (MainFrameBase* main = GetMainFrame())
        return main;
    return CmdTarget::GetNextCmdTarget();
}

void ChildFrame::closeEvent(QCloseEvent* event)
{
    Document* doc = GetActiveDocument();
    // A document that is already closing has made its decision, so it is neither asked again nor
    // closed a second time from here.
    if (doc && !doc->IsClosing()) {
        if (!doc->CanCloseFrame(this)) {
            event->ignore();
            return;
        }
        const std::vector<ChildFrame*> frames = doc->GetFrames();
        // Closing the last frame closes the document too; with other frames left, only this one
        // goes.
        if (frames.size() == 1 && frames.front() == this)
            doc->OnCloseDocument();
    }
    m_closing = true;
    QMdiSubWindow::closeEvent(event);
}

} // namespace platform
