#include "platform/ui/MainFrameBase.h"

#include "platform/ui/ChildFrame.h"
#include "platform/ui/Document.h"
#include "platform/ui/View.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QTimer>

#include <algorithm>

namespace platform {

MainFrameBase::MainFrameBase(QWidget* parent) : QMainWindow(parent)
{
    m_split = new QSplitter(this); // owned by this window as its central widget
    m_split->setChildrenCollapsible(false);
    m_mdiArea = MakeArea();
    m_currentArea = m_mdiArea;
    setCentralWidget(m_split);
    CommandMap& map = GetCommandMap();
    const auto onActive = [this](auto f) {
        return [this, f] {
            if (ChildFrame* frame = MDIGetActive())
                f(frame);
        };
    };
    map.On(ID_TABGROUP_MOVE_PREVIOUS, onActive([this](ChildFrame* f) { MoveToTabGroup(f, -1); }));
    map.On(ID_TABGROUP_MOVE_NEXT, onActive([this](ChildFrame* f) { MoveToTabGroup(f, 1); }));
    map.On(ID_TABGROUP_NEW_VERTICAL, onActive([this](ChildFrame* f) { NewTabGroup(f, Qt::Horizontal); }));
    map.On(ID_TABGROUP_NEW_HORIZONTAL, onActive([this](ChildFrame* f) { NewTabGroup(f, Qt::Vertical); }));
    // A group's area keeps its own active frame; the active one of the window is that of the group
    // the user last went into.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (QMdiArea* area : m_areas)
            if (area != m_currentArea && now && area->isAncestorOf(now))
                OnFrameActivated(qobject_cast<ChildFrame*>(area->currentSubWindow()));
    });
}

void MainFrameBase::OnFrameActivated(ChildFrame* frame)
{
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    if (!area || std::find(m_areas.begin(), m_areas.end(), area) == m_areas.end())
        return;
    m_currentArea = area;
    onSubWindowActivated(frame);
}

MainFrameBase::~MainFrameBase()
{
    // The areas outlive this part of the object and report activations while they tear down.
    for (QMdiArea* area : m_areas)
        disconnect(area, nullptr, this, nullptr);
}

QMdiArea* MainFrameBase::MakeArea()
{
    auto* area = new QMdiArea(m_split);
    area->setViewMode(QMdiArea::TabbedView);
    area->setTabsClosable(true);
    area->setTabsMovable(true);
    area->setDocumentMode(true);
    connect(area, &QMdiArea::subWindowActivated, this, [this, area](QMdiSubWindow* window) {
        if (window)
            m_currentArea = area;
        onSubWindowActivated(window);
    });
    m_split->addWidget(area);
    m_areas.push_back(area);
    return area;
}

QMdiArea* MainFrameBase::CurrentArea() const
{
    return m_currentArea ? m_currentArea.data() : m_mdiArea;
}

QMdiArea* MainFrameBase::GetTabGroup(int index) const
{
    return index >= 0 && index < GetTabGroupCount() ? m_areas[static_cast<std::size_t>(index)] : nullptr;
}

int MainFrameBase::GetTabGroupOf(const ChildFrame* frame) const
{
    for (std::size_t i = 0; frame && i < m_areas.size(); ++i)
        if (m_areas[i]->subWindowList().contains(const_cast<ChildFrame*>(frame)))
            return static_cast<int>(i);
    return -1;
}

Qt::Orientation MainFrameBase::GetTabGroupOrientation() const
{
    return m_split->orientation();
}

void MainFrameBase::MoveFrame(ChildFrame* frame, QMdiArea* to)
{
    if (QMdiArea* from = frame->mdiArea())
        from->removeSubWindow(frame);
    to->addSubWindow(frame);
    frame->ActivateFrame();
    RemoveEmptyTabGroups();
}

bool MainFrameBase::NewTabGroup(ChildFrame* frame, Qt::Orientation orientation)
{
    RemoveEmptyTabGroups();
    const int group = GetTabGroupOf(frame);
    if (group < 0 || m_areas[static_cast<std::size_t>(group)]->subWindowList().size() < 2)
        return false;
    if (m_areas.size() == 1)
        m_split->setOrientation(orientation);
    QMdiArea* area = MakeArea();
    // In the splitter and the list right after the frame's own group.
    m_areas.pop_back();
    m_areas.insert(m_areas.begin() + group + 1, area);
    m_split->insertWidget(group + 1, area);
    MoveFrame(frame, area);
    emit tabGroupsChanged();
    return true;
}

bool MainFrameBase::MoveToTabGroup(ChildFrame* frame, int step)
{
    RemoveEmptyTabGroups();
    const int group = GetTabGroupOf(frame);
    QMdiArea* to = group < 0 ? nullptr : GetTabGroup(group + step);
    if (!to)
        return false;
    MoveFrame(frame, to);
    return true;
}

namespace {

// Frames that are closing count as gone: they leave their area once deleted.
bool HoldsFrames(const QMdiArea* area)
{
    const QList<QMdiSubWindow*> windows = area->subWindowList();
    return std::any_of(windows.begin(), windows.end(), [](QMdiSubWindow* w) {
        auto* frame = qobject_cast<ChildFrame*>(w);
        return !frame || !frame->IsClosing();
    });
}

} // namespace

void MainFrameBase::RemoveEmptyTabGroups()
{
    // The first group takes the frames of the next one rather than stay empty.
    if (m_areas.size() > 1 && !HoldsFrames(m_mdiArea)) {
        for (QMdiSubWindow* window : m_areas[1]->subWindowList(QMdiArea::CreationOrder)) {
            m_areas[1]->removeSubWindow(window);
            m_mdiArea->addSubWindow(window);
            window->show();
        }
    }
    for (std::size_t i = m_areas.size(); i-- > 1;) {
        QMdiArea* area = m_areas[i];
        if (HoldsFrames(area))
            continue;
        disconnect(area, nullptr, this, nullptr);
        m_areas.erase(m_areas.begin() + static_cast<std::ptrdiff_t>(i));
        if (m_currentArea == area)
            m_currentArea = m_mdiArea;
        area->hide();
        area->deleteLater(); // with any closing frame still in it
        emit tabGroupsChanged();
    }
}

void MainFrameBase::AddChildFrame(ChildFrame* frame)
{
    if (!frame)
        return;
    RemoveEmptyTabGroups();
    CurrentArea()->addSubWindow(frame);
    // A group whose last frame goes goes too, once the frame has left it.
    connect(frame, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, [this] { RemoveEmptyTabGroups(); }); });
}

ChildFrame* MainFrameBase::MDIGetActive() const
{
    // currentSubWindow stays set while the program is in the background, as the active child does.
    auto* frame = qobject_cast<ChildFrame*>(CurrentArea()->currentSubWindow());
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
    for (QMdiArea* area : m_areas)
        for (QMdiSubWindow* window : area->subWindowList(QMdiArea::CreationOrder)) {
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

void MainFrameBase::MDINext() { CurrentArea()->activateNextSubWindow(); }

void MainFrameBase::MDIPrev() { CurrentArea()->activatePreviousSubWindow(); }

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
    if (!now && before && !before->IsClosing() && GetTabGroupOf(before) >= 0)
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
