#pragma once
// A component's rectangle changed (a resize by its handles). It keeps the
// rectangles before and after (zoom 1) and finds the component by id, so a
// command whose component is gone does nothing. It starts done (the drag has
// resized the component).
#include "outside/graphics/CCompBase.h"
#include "outside/graphics/CXCmd.h"

namespace graphics {

class CNetMap;

class CXCmdChangedRect : public CXCmd {
public:
    CXCmdChangedRect(CNetMap* map, CompId id, const GRect& before, const GRect& after);

    bool Do() override;
    bool Undo() override;
    bool IsEmpty() const override { return m_before == m_after; }

private:
    bool Apply(const GRect& rect);
    CNetMap* m_map;
    CompId m_id;
    GRect m_before, m_after;
    bool m_done = true;
};

} // namespace graphics
