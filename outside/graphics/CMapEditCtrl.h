#pragma once
// The edit control of a map view, with the undo and redo lists. Every undo
// group handed to AddMultiCmdToUndoList is owned by the control from then on;
// an empty group is deleted at once.
#include "outside/graphics/CBaseEditControl.h"

#include <deque>
#include <memory>

namespace graphics {

class CXCmdAddComp;

class CMapEditCtrl : public CBaseEditControl {
public:
    CMapEditCtrl();
    ~CMapEditCtrl() override;

    void AddMultiCmdToUndoList(std::unique_ptr<CXCmdMultiple> group);
    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    std::size_t GetUndoCount() const { return m_undo.size(); }
    std::size_t GetRedoCount() const { return m_redo.size(); }
    bool Undo();
    bool Redo();
    void ClearUndo();
    // The oldest steps go beyond this many.
    void SetUndoLimit(std::size_t limit);

    // A command that records a component already put on the map.
    std::unique_ptr<CXCmdAddComp> CreateAddCmd(CCompBase* comp);
    // Shows or hides every label of the kind (a style change: no undo step);
    // returns how many changed.
    int ShowDeviceLables(int labelKind, bool show);
    // Every label shown (show) or hidden; returns how many changed.
    int ShowObjectLables(bool show);
    // The labels of the kind shown.
    int ShowObjectName(int labelKind) { return ShowDeviceLables(labelKind, true); }
    // Labels show their original text or their alias; the map keeps no
    // aliases, so both show the text (0 changed).
    int SwitchLabel(bool alias);
    // Every label sized to its text; returns how many changed size.
    int LabelSizeToContent();
    // Selection commands: everything visible, the inverse of the selection,
    // and everything of the current selection's type.
    void SelectAll();
    void SelectReverse();
    void SelectObjectsofSameType();
    // Grows the map (with a margin) to hold the component; recorded in the group.
    void AdjustMapSize(CXCmdMultiple* group, CCompBase* comp);

protected:
    void CommitGroup(std::unique_ptr<CXCmdMultiple> group) override;
    void GrowMapFor(CXCmdMultiple* group, CCompBase* comp) override;

private:
    // The labels of the kind (0: every label) shown or hidden; how many changed.
    int ShowLabels(int labelKind, bool show);
    // Every visible component through SetObjectSelect with the mode.
    void SelectVisible(int mode);

    std::deque<std::unique_ptr<CXCmdMultiple>> m_undo;
    std::deque<std::unique_ptr<CXCmdMultiple>> m_redo;
    std::size_t m_limit = 200;
};

} // namespace graphics
