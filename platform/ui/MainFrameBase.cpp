#include "platform/ui/MainFrameBase.h"

#include "platform/ui/ChildFrame.h"
#include "platform/ui/Document.h"
#include "platform/ui/View.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace platform {

MainFrameBase::MainFrameBase(QWidget* parent) : QMainWindow(parent)
{
    m_mdiArea = new QMdiArea(this); // owned by this window as its central widget
    m_mdiArea->setViewMode(QMdiArea::TabbedView);
    m_mdiArea->setTabsClosable(true);
    m_mdiArea->setTabsMovable(true);
    m_mdiArea->setDocumentMode(true);
    setCentralWidget(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MainFrameBase::onSubWindowActivated);
}

MainFrameBase::~MainFrameBase()
{
    // The area outlives this part of the object and reports activations while it tears down.
    disconnect(m_mdiArea, nullptr, this, nullptr);
}

void MainFrameBase::AddChildFrame(ChildFrame* frame)
{
    if (frame)
        m_mdiArea->addSubWindow(frame);
}

ChildFrame* MainFrameBase::MDIGetActive() const
{
    // currentSubWindow stays set while the program is in the background, as the active child does.
    auto* frame = qobject_cast<ChildFrame*>(m_mdiArea->currentSubWindow());
    if (frame && !frame->IsClosing())
        return frame;
    return nullptr;
}

View* MainFrameBase::GetActiveView() const
{
    ChildFrame* frame = MDIGetActive();
    return frame ? frame->GetActiveView() : nullptr;
}

Document* MainFrameBase::GetActiveDocument() const
{
    ChildFrame* frame = MDIGetActive();
    return frame ? frame->GetActiveDocument() : nullptr;
}

std::vector<ChildFrame*> MainFrameBase::GetChildFrames() const
{
    std::vector<ChildFrame*> frames;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        auto* frame = qobject_cast<ChildFrame*>(window);
        if (frame && !frame->IsClosing())
            frames.push_back(frame);
    }
    return frames;
}

void MainFrameBase::MDIActivate(ChildFrame* frame)
{
    if (frame)
        frame->ActivateFrame();
}

void MainFrameBase::MDINext() { m_mdiArea->activateNextSubWindow(); }

void MainFrameBase::MDIPrev() { m_mdiArea->activatePreviousSubWindow(); }

bool MainFrameBase::CloseAllChildFrames()
{
    std::vector<QPointer<ChildFrame>> frames;
    for (ChildFrame* frame : GetChildFrames())
        frames.emplace_back(frame);
    for (const QPointer<ChildFrame>& frame : frames) {
        if (!frame || frame->IsClosing())
            continue; // closed with its document
        if (!frame->close())
            return false;
    }
    return GetChildFrames().empty();
}

CmdTarget* MainFrameBase::GetCommandStart()
{
    if (View* view = GetActiveView())
        return view;
    if (ChildFrame* frame = MDIGetActive())
        return frame;
    return this;
}

bool MainFrameBase::RouteFrameCommand(UINT id) { return GetCommandStart()->RouteCommand(id); }

void MainFrameBase::closeEvent(QCloseEvent* event)
{
    std::vector<Document*> docs;
    for (ChildFrame* frame : GetChildFrames()) {
        Document* doc = frame->GetActiveDocument();
        if (doc && std::find(docs.begin(), docs.end(), doc) == docs.end())
            docs.push_back(doc);
    }
    for (Document* doc : docs) {
        if (!doc->SaveModified()) {
            event->ignore();
            return;
        }
    }
    // Every question is answered: the documents close now and do not ask again as their frames go.
    for (Document* doc : docs)
        doc->OnCloseDocument();
    QMainWindow::closeEvent(event);
}

void MainFrameBase::onSubWindowActivated(QMdiSubWindow* window)
{
    auto* now = qobject_cast<ChildFrame*>(window);
    ChildFrame* before = m_lastActive.data();
    // The area reports no active window when the program goes to the background; the child stays
    // the active one unless it is really gone.
    if (!now && before && !before->IsClosing() && m_mdiArea->subWindowList().contains(before))
        return;
    if (now == before)
        return;
    if (before && !before->IsClosing())
        before->OnMDIActivate(false, now, before);
    if (now)
        now->OnMDIActivate(true, now, before);
    m_lastActive = now;
    emit activeChildChanged(now);
}

} // namespace platform
