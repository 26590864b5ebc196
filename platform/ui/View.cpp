/*
 * Binds a scroll area to one document and turns Qt painting and command routing into overridable
 * hooks. SetDocument and the destructor keep the view's pointer and the document's list in step.
 * OnUpdate only schedules a repaint, which later reaches OnPrepareDC and OnDraw through
 * paintEvent.
 */
#include "platform/ui/View.h"

#include "platform/ui/ChildFrame.h"
#include "platform/ui/Document.h"

#include <QPainter>

namespace platform {

View::View(QWidget* parent) : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
}

View::~View()
{
    if (m_document) {
        Document* doc = m_document;
        // Cleared before RemoveView, so anything called back during the removal already sees a
        // view without a document.
        m_document = nullptr;
        doc->RemoveView(this);
    }
}

void View::SetDocument(Document* document)
{
    if (document == m_document)
        return;
    if (m_document) {
        Document* old = m_document;
        m_document = nullptr;
        old->RemoveView(this);
    }
    m_document = document;
    if (m_document)
        m_document->AddView(this);
}

ChildFrame* View::GetParentFrame() const
{
    // Climbs all the ancestors, since a frame's client may wrap the view in further widgets.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<ChildFrame*>(w))
            return frame;
    }
    return nullptr;
}

void View::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void View::OnUpdate(View*, LPARAM, QObject*) { viewport()->update(); }

void View::OnDraw(QPainter&) {}

void View::OnPrepareDC(QPainter&) {}

void View::OnActivateView(bool, View*, View*) {}

bool View::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo)
{
    if (CmdTarget::OnCmdMsg(id, code, extra, handlerInfo))
        return true;
    return m_document && m_document->OnCmdMsg(id, code, extra, handlerInfo);
}

CmdTarget* View::GetNextCmdTarget() const
{
    if (ChildFrame* frame = GetParentFrame())
        return frame;
    return CmdTarget::GetNextCmdTarget();
}

void View::paintEvent(QPaintEvent*)
{
    // In a scroll area this handler receives the viewport's paint events, so the painter must be
    // opened on the viewport.
    QPainter painter(viewport());
    OnPrepareDC(painter);
    OnDraw(painter);
}

} // namespace platform
