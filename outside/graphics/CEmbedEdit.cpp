/*
 * Edits a label's text in place and reports through finished whether it changed. Commit and Cancel
 * both end in Close, which the closed flag limits to one run. The label is looked up by id at
 * commit, and an unchanged text leaves the map untouched.
 */
#include "outside/graphics/CEmbedEdit.h"

#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CNetMap.h"


namespace graphics {

CEmbedEdit::CEmbedEdit(CNetMap* map, CCompLabel* label, QWidget* parent)
    : CInPlaceLineEdit(parent), m_map(map), m_labelId(label ? label->GetId() : 0)
{
    setObjectName(QStringLiteral("CEmbedEdit"));
    setProperty("controlId", kControlId);
    setFrame(true);
    if (label) {
        m_textBefore = label->GetText();
        m_rectBefore = label->GetRect();
        SetStartText(QString::fromStdString(label->GetText()));
        selectAll();
    }
}

CEmbedEdit::~CEmbedEdit()
{
    // Covers an editor destroyed without closing, for instance with its parent. The comparison
    // spares a pointer that already names another editor.
    if (m_slot && *m_slot == this)
        *m_slot = nullptr;
}

QRect CEmbedEdit::EditRect(const CCompLabel& label, double zoom, const QPoint& scroll)
{
    const GRect r = label.GetRect();
    // Only the centre follows the zoom: a label of 40 by 14 gets a 60 by 24 editor at every zoom.
    const int w = r.Width() + 2 * 10, h = r.Height() + 2 * 5;
    const GPoint c = label.GetRect(zoom).Center();
    return QRect(c.x - w / 2 - scroll.x(), c.y - h / 2 - scroll.y(), w, h);
}

void CEmbedEdit::Commit()
{
    if (m_closed)
        return;
    bool changed = false;
    auto* label = m_map ? dynamic_cast<CCompLabel*>(m_map->FindComp(m_labelId)) : nullptr;
    const std::string now = Clean(text()).toStdString();
    if (label && label->GetText() != now) {
        label->SetText(now);
        // Comes before ComponentChanged so that the map is told once the new size is in place.
        label->AdjustSize();
        m_map->ComponentChanged(label); // marks the map changed
        changed = true;
    }
    Close(changed);
}

void CEmbedEdit::Cancel()
{
    if (!m_closed)
        Close(false);
}

void CEmbedEdit::Close(bool changed)
{
    // Set before hide(), which can take the focus away and so call Commit again; the flag makes
    // that call return.
    m_closed = true;
    if (m_slot && *m_slot == this)
        *m_slot = nullptr;
    m_slot = nullptr;
    hide();
    emit finished(changed);
    deleteLater();
}

} // namespace graphics
