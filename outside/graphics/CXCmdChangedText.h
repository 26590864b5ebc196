#pragma once
// The text of a label or text component changed in place: it keeps the text
// and rectangle before and after (the after state is the component's at
// construction, so it starts done). The component is found by id, so a
// command whose component is gone does nothing.
#include "outside/graphics/CCompBase.h"
#include "outside/graphics/CXCmd.h"

#include <string>

namespace graphics {

class CNetMap;

class CXCmdChangedText : public CXCmd {
public:
    CXCmdChangedText(CNetMap* map, CCompBase* comp, std::string textBefore, const GRect& rectBefore);
    bool Do() override;
    bool Undo() override;
    bool IsEmpty() const override { return m_before == m_after && m_rectBefore == m_rectAfter; }
    // The text a label or text component shows; empty for other kinds.
    static std::string TextOf(const CCompBase* comp);

private:
    bool Apply(const std::string& text, const GRect& rect);
    CNetMap* m_map;
    CompId m_id;
    std::string m_before, m_after;
    GRect m_rectBefore, m_rectAfter;
    bool m_done = true;
};

} // namespace graphics
