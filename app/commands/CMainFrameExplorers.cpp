// The main frame's list of table-browser frames.
#include "app/CMainFrame.h"
#include "app/IExplorerFrame.h"
#include "app/frames/CExplorerFrame.h"
#include "platform/ui/ChildFrame.h"

#include <algorithm>

namespace {
CMainFrame::ExplorerFrameFactory& Factory()
{
    static CMainFrame::ExplorerFrameFactory factory = &CExplorerFrame::Make;
    return factory;
}
} // namespace

void CMainFrame::SetExplorerFrameFactory(ExplorerFrameFactory factory)
{
    // An empty factory restores CExplorerFrame::Make, so callers can undo an earlier replacement.
    Factory() = factory ? std::move(factory) : &CExplorerFrame::Make;
}

// Returns a frame just when it made one. Null means either that the table was already on show and
// its frame was brought forward, or that the factory made none, so null alone is no sign of
// failure.
IExplorerFrame* CMainFrame::OpenExplorerFrame(int tableId, int recordKey, void* context)
{
    for (IExplorerFrame* listed : m_explorers) {
        if (!listed->IsShowingTable(tableId, recordKey))
            continue;
        // The frame that shows the table already comes to the front instead of a second one.
        if (platform::ChildFrame* window = listed->GetFrameWindow()) {
            MDIActivate(window);
            window->showMaximized();
            window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
        }
        return nullptr;
    }
    IExplorerFrame* made = Factory() ? Factory()(*this, QStringLiteral("LAT+ frame"), context) : nullptr;
    if (!made)
        return nullptr;
    // Listed before ShowTable, so code that runs during the showing already finds the frame in the
    // list. The list holds plain pointers; a frame has to be taken out before it is destroyed.
    m_explorers.push_back(made);
    made->ShowTable(tableId, recordKey, false);
    return made;
}

// Removes the first match and closes nothing.
void CMainFrame::RemoveExplorerFrame(int tableId, int recordKey)
{
    const auto it = std::find_if(m_explorers.begin(), m_explorers.end(), [&](IExplorerFrame* f) {
        return f->IsShowingTable(tableId, recordKey);
    });
    if (it != m_explorers.end())
        m_explorers.erase(it);
}

// Compares addresses and never follows the pointer, so a frame may call this while it is being
// destroyed.
void CMainFrame::RemoveExplorerFrame(const IExplorerFrame* frame)
{
    const auto it = std::find(m_explorers.begin(), m_explorers.end(), frame);
    if (it != m_explorers.end())
        m_explorers.erase(it);
}

void CMainFrame::CloseExplorerFrames()
{
    // Each frame leaves the list itself while it closes: the walk is over a copy, last first.
    const std::vector<IExplorerFrame*> frames = m_explorers;
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        // Closing one frame may have removed others. A pointer no longer listed may be dead, so it
        // is skipped before it is used.
        if (std::find(m_explorers.begin(), m_explorers.end(), *it) == m_explorers.end())
            continue;
        if (platform::ChildFrame* window = (*it)->GetFrameWindow())
            window->close();
    }
    // Drops what is still listed, such as frames without a window.
    m_explorers.clear();
}

void CMainFrame::RefreshExplorerFrames()
{
    // Walks the live list, so RefreshTable must not open or remove frames: that would invalidate
    // the iteration.
    for (IExplorerFrame* frame : m_explorers)
        frame->RefreshTable();
}
