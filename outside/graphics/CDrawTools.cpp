/*
 * Holds at most one tool for each type and remembers the current one by its type, so a replaced
 * tool leaves no stale current pointer.
 */
#include "outside/graphics/CDrawTools.h"

namespace drawtool {

CDrawTools::CDrawTools() = default;

CDrawTools::~CDrawTools() = default;

CDrawTool* CDrawTools::AddDrawTool(std::unique_ptr<CDrawTool> tool)
{
    if (!tool)
        return nullptr;
    for (auto& t : m_tools)
        if (t->GetToolType() == tool->GetToolType()) {
            // The old tool is destroyed here, so pointers to it handed out earlier are no longer
            // valid.
            t = std::move(tool);
            return t.get();
        }
    m_tools.push_back(std::move(tool));
    return m_tools.back().get();
}

CDrawTool* CDrawTools::FindTool(int toolType) const
{
    for (const auto& t : m_tools)
        if (t->GetToolType() == toolType)
            return t.get();
    return nullptr;
}

void CDrawTools::SetCurrentToolType(int toolType)
{
    m_current = FindTool(toolType) ? toolType : 0;
}

} // namespace drawtool
