/*
 * Gives a mouse tool empty handlers for mouse events and painting, so a derived tool overrides
 * just those it needs and the rest do nothing.
 */
#include "outside/graphics/CDrawTool.h"

namespace drawtool {

CDrawTool::CDrawTool(int toolType) : m_toolType(toolType) {}

CDrawTool::~CDrawTool() = default;

void CDrawTool::OnLButtonDown(platform::ScrollView*, unsigned, graphics::GPoint) {}
void CDrawTool::OnLButtonDblClk(platform::ScrollView*, unsigned, graphics::GPoint) {}
void CDrawTool::OnLButtonUp(platform::ScrollView*, unsigned, graphics::GPoint) {}
void CDrawTool::OnMouseMove(platform::ScrollView*, unsigned, graphics::GPoint) {}
void CDrawTool::Draw(QPainter&) const {}

} // namespace drawtool
