/*
 * Keeps undo and redo as two lists of command groups with the next group to run at the back. A
 * finished edit enters through AddMultiCmdToUndoList, and Undo and Redo then move groups from the
 * back of one list to the back of the other. Showing labels and fitting their size bypass these
 * lists and change the components directly. The selection commands all go through SetObjectSelect.
 */
#include "outside/graphics/CMapEditCtrl.h"

#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CXCmdAddComp.h"
#include "outside/graphics/CXCmdMapSize.h"
#include "outside/graphics/CXCmdMultiple.h"

namespace graphics {

namespace {
constexpr int kGrowMargin = 100;
}

CMapEditCtrl::CMapEditCtrl() = default;

// Undoing A, B and C in turn pushes C first, so redo holds C, B, A and its newest step is at the
// front. The undo list runs the other way, with its newest at the back.
CMapEditCtrl::~CMapEditCtrl()
{
    // Newest first: a later step may hold components an earlier one refers to.
    while (!m_redo.empty())
        m_redo.pop_front();
    while (!m_undo.empty())
        m_undo.pop_back();
}

void CMapEditCtrl::AddMultiCmdToUndoList(std::unique_ptr<CXCmdMultiple> group)
{
    if (!group || group->IsEmpty())
        return; // an empty group is deleted here
    // The undone steps were recorded against a state that the new group has just changed, so they
    // can no longer be replayed.
    m_redo.clear();
    m_undo.push_back(std::move(group));
    while (m_undo.size() > m_limit)
        m_undo.pop_front();
    if (GetNetMap())
        GetNetMap()->MarkChanged();
}

// False means either that nothing ran (empty list or read-only) or that the group's own Undo
// reported false; in the second case the group has still moved to the redo list.
bool CMapEditCtrl::Undo()
{
    if (m_undo.empty() || IsReadOnly())
        return false;
    // A drag in progress is ended before the group changes components under it.
    CancelDrag();
    std::unique_ptr<CXCmdMultiple> g = std::move(m_undo.back());
    m_undo.pop_back();
    const bool ok = g->Undo();
    m_redo.push_back(std::move(g));
    if (GetNetMap())
        GetNetMap()->MarkChanged();
    RefreshAll();
    return ok;
}

bool CMapEditCtrl::Redo()
{
    if (m_redo.empty() || IsReadOnly())
        return false;
    CancelDrag();
    std::unique_ptr<CXCmdMultiple> g = std::move(m_redo.back());
    m_redo.pop_back();
    const bool ok = g->Do();
    m_undo.push_back(std::move(g));
    if (GetNetMap())
        GetNetMap()->MarkChanged();
    RefreshAll();
    return ok;
}

void CMapEditCtrl::ClearUndo()
{
    m_redo.clear();
    while (!m_undo.empty())
        m_undo.pop_back();
}

void CMapEditCtrl::SetUndoLimit(std::size_t limit)
{
    // A limit of 0 is raised to 1, so the latest step can still be undone.
    m_limit = limit < 1 ? 1 : limit;
    while (m_undo.size() > m_limit)
        m_undo.pop_front();
}

std::unique_ptr<CXCmdAddComp> CMapEditCtrl::CreateAddCmd(CCompBase* comp)
{
    return std::make_unique<CXCmdAddComp>(GetNetMap(), comp);
}

// Counts labels whose visibility really flips, so a second identical call returns 0 and leaves the
// map unmarked.
int CMapEditCtrl::ShowLabels(int labelKind, bool show)
{
    CNetMap* map = GetNetMap();
    if (!map)
        return 0;
    int changed = 0;
    for (std::size_t i = 0; i < map->GetCompCount(); ++i) {
        auto* l = dynamic_cast<CCompLabel*>(map->GetComp(i));
        if (!l || (labelKind != 0 && l->GetLabelKind() != labelKind) || l->IsVisible() == show)
            continue;
        l->SetVisible(show);
        ++changed;
    }
    if (changed) {
        map->MarkChanged();
        RefreshAll();
    }
    return changed;
}

int CMapEditCtrl::ShowDeviceLables(int labelKind, bool show)
{
    return ShowLabels(labelKind, show);
}

int CMapEditCtrl::ShowObjectLables(bool show)
{
    return ShowLabels(0, show);
}

int CMapEditCtrl::SwitchLabel(bool)
{
    return 0;
}

int CMapEditCtrl::LabelSizeToContent()
{
    CNetMap* map = GetNetMap();
    if (!map)
        return 0;
    int changed = 0;
    for (std::size_t i = 0; i < map->GetCompCount(); ++i)
        if (auto* l = dynamic_cast<CCompLabel*>(map->GetComp(i))) {
            const GRect before = l->GetRect();
            l->AdjustSize();
            // The map is told about a label just when its rectangle differs after the fit.
            if (!(l->GetRect() == before)) {
                map->ComponentChanged(l);
                ++changed;
            }
        }
    return changed;
}

void CMapEditCtrl::SelectVisible(int mode)
{
    CNetMap* map = GetNetMap();
    if (!map)
        return;
    for (std::size_t i = 0; i < map->GetCompCount(); ++i)
        if (CCompBase* c = map->GetComp(i); c->IsVisible())
            SetObjectSelect(c, mode);
    RefreshAll();
}

void CMapEditCtrl::SelectAll()
{
    SelectVisible(SELECT_ADD);
}

void CMapEditCtrl::SelectReverse()
{
    SelectVisible(SELECT_TOGGLE);
}

void CMapEditCtrl::SelectObjectsofSameType()
{
    CNetMap* map = GetNetMap();
    const CCompBase* current = GetCurrentSelect();
    if (!map || !current)
        return;
    // Read once before the loop, so the type searched for stays fixed while the selection changes.
    const int type = current->GetType();
    for (std::size_t i = 0; i < map->GetCompCount(); ++i)
        if (CCompBase* c = map->GetComp(i); c->IsVisible() && c->GetType() == type && !IsSelected(c))
            SetObjectSelect(c, SELECT_ADD);
    RefreshAll();
}

// Grows to the right and downwards and doesn't shrink. On a 2000 by 1500 map, a component with
// right 1950 and bottom 900 gives 2050 by 1500.
void CMapEditCtrl::AdjustMapSize(CXCmdMultiple* group, CCompBase* comp)
{
    CNetMap* map = GetNetMap();
    if (!map || !comp)
        return;
    const GRect b = comp->GetBounds();
    const GSize old = map->GetMapSize();
    const GSize grown{std::max(old.cx, b.right + kGrowMargin), std::max(old.cy, b.bottom + kGrowMargin)};
    if (grown == old)
        return;
    auto cmd = std::make_unique<CXCmdMapSize>(map, old, grown);
    cmd->Do();
    // The command has already run here, so the group just records it. Without a group the map
    // still grows, but no undo step covers it.
    if (group)
        group->AddCommand(std::move(cmd));
}

void CMapEditCtrl::CommitGroup(std::unique_ptr<CXCmdMultiple> group)
{
    AddMultiCmdToUndoList(std::move(group));
}

void CMapEditCtrl::GrowMapFor(CXCmdMultiple* group, CCompBase* comp)
{
    AdjustMapSize(group, comp);
}

} // namespace graphics
