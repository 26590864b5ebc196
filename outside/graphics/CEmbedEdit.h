#pragma once
// The one-line editor opened over a label for in-place editing. Enter or
// leaving the field takes the text, Escape drops it; what it takes is kept
// to what a map file holds (CInPlaceLineEdit). The editor keeps the
// label by id, so a label that an undo takes away is simply not changed.
// Ownership: a child of the view it edits in; once it closes it clears the
// pointer the view keeps (SetThis) and deletes itself later.
#include "outside/graphics/CCompBase.h"

#include "outside/graphics/CInPlaceLineEdit.h"

#include <string>

namespace graphics {

class CNetMap;
class CCompLabel;

class CEmbedEdit : public CInPlaceLineEdit {
    Q_OBJECT
public:
    static constexpr int kControlId = 7110;

    CEmbedEdit(CNetMap* map, CCompLabel* label, QWidget* parent);
    ~CEmbedEdit() override;

    // Where the editor goes, in client coordinates: the label's rectangle at
    // zoom 1 grown by 10 horizontally and 5 vertically, centred on the
    // label's centre at the map's zoom less the scroll position.
    static QRect EditRect(const CCompLabel& label, double zoom, const QPoint& scroll);

    // The view's pointer to the open editor; cleared when the editor closes.
    void SetThis(CEmbedEdit** slot) { m_slot = slot; }
    CompId GetLabelId() const { return m_labelId; }
    bool IsClosed() const { return m_closed; }

    // Takes the text into the label (when it changed) and closes.
    void Commit();
    // Closes without changing the label.
    void Cancel();

    // What the label was when the editor opened (for the undo step).
    const std::string& GetTextBefore() const { return m_textBefore; }
    const GRect& GetRectBefore() const { return m_rectBefore; }

signals:
    // changed: the label took a new text.
    void finished(bool changed);

protected:
    void Take() override { Commit(); }
    void Drop() override { Cancel(); }

private:
    void Close(bool changed);

    CNetMap* m_map;
    CompId m_labelId;
    std::string m_textBefore;
    GRect m_rectBefore;
    CEmbedEdit** m_slot = nullptr;
    bool m_closed = false;
};

} // namespace graphics
