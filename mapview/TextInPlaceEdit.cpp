/*
 * Edits a component's text in a field: the constructor remembers the old text and rectangle and
 * starts the component's edit state, and Finish ends it, stores a real change and reports back.
 */
#include "mapview/TextInPlaceEdit.h"

#include "outside/graphics/CCompText.h"
#include "outside/graphics/CNetMap.h"

using namespace graphics;

TextInPlaceEdit::TextInPlaceEdit(CNetMap* map, CCompText* text, QWidget* parent, Done done)
    : CInPlaceLineEdit(parent), m_map(map), m_id(text->GetId()), m_before(text->GetText()),
      m_rectBefore(text->GetRect()), m_done(std::move(done))
{
    setObjectName(QStringLiteral("TextInPlaceEdit"));
    SetStartText(QString::fromStdString(text->GetText()));
    text->StartEdit();
}

void TextInPlaceEdit::Finish(bool take)
{
    // Hiding a focused field can trigger another finish, so only the first call counts.
    if (m_finished)
        return;
    m_finished = true;
    bool changed = false;
    if (auto* t = dynamic_cast<CCompText*>(m_map->FindComp(m_id))) {
        t->EndEdit();
        const std::string now = Clean(text()).toStdString();
        if (take && now != t->GetText()) {
            t->SetText(now);
            m_map->ComponentChanged(t);
            changed = true;
        }
    }
    // Called even when nothing changed or the component is gone.
    if (m_done)
        m_done(changed, m_before, m_rectBefore);
    hide();
    deleteLater();
}
