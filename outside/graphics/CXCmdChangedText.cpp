/*
 * Swaps a component between two stored pairs of text and rectangle. Do and Undo pick the pair,
 * Apply writes it, and m_done follows its result.
 */
#include "outside/graphics/CXCmdChangedText.h"

#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompText.h"
#include "outside/graphics/CNetMap.h"

namespace graphics {

// The component must already show the new text and rectangle when this runs, because the after
// state is read from it here.
CXCmdChangedText::CXCmdChangedText(CNetMap* map, CCompBase* comp, std::string textBefore, const GRect& rectBefore)
    : m_map(map), m_id(comp ? comp->GetId() : 0), m_before(std::move(textBefore)), m_after(TextOf(comp)),
      m_rectBefore(rectBefore), m_rectAfter(comp ? comp->GetRect() : GRect{})
{
}

// A null component fails both casts and so gives an empty string.
std::string CXCmdChangedText::TextOf(const CCompBase* comp)
{
    if (const auto* l = dynamic_cast<const CCompLabel*>(comp))
        return l->GetText();
    if (const auto* t = dynamic_cast<const CCompText*>(comp))
        return t->GetText();
    return {};
}

bool CXCmdChangedText::Apply(const std::string& text, const GRect& rect)
{
    CCompBase* comp = m_map ? m_map->FindComp(m_id) : nullptr;
    if (!comp)
        return false;
    if (auto* l = dynamic_cast<CCompLabel*>(comp))
        l->SetText(text);
    else if (auto* t = dynamic_cast<CCompText*>(comp))
        t->SetText(text);
    else
        return false;
    // Set after the text, so the stored rectangle stands even if the new text resized the
    // component.
    m_map->SetComponentRect(comp, rect);
    return true;
}

bool CXCmdChangedText::Do()
{
    if (m_done)
        return true;
    m_done = Apply(m_after, m_rectAfter);
    return m_done;
}

bool CXCmdChangedText::Undo()
{
    if (!m_done)
        return true;
    m_done = !Apply(m_before, m_rectBefore);
    return !m_done;
}

} // namespace graphics
