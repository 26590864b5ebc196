#pragma once
// The tool list of a map view. It owns the tools added to it. Type 0 is the
// selection tool (no tool object: the edit control takes the mouse).
#include "outside/graphics/CDrawTool.h"

#include <memory>
#include <vector>

namespace drawtool {

class CDrawTools {
public:
    CDrawTools();
    ~CDrawTools();

    // Takes ownership; a tool of a type already listed replaces it. Returns it.
    CDrawTool* AddDrawTool(std::unique_ptr<CDrawTool> tool);
    CDrawTool* FindTool(int toolType) const;
    std::size_t GetCount() const { return m_tools.size(); }

    // 0 for the selection tool; a type without a tool falls back to 0.
    void SetCurrentToolType(int toolType);
    int GetCurrentToolType() const { return m_current; }
    CDrawTool* GetCurrentTool() const { return m_current ? FindTool(m_current) : nullptr; }

private:
    std::vector<std::unique_ptr<CDrawTool>> m_tools;
    int m_current = 0;
};

} // namespace drawtool
