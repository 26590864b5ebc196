#pragma once
// A uniform grid over the map (zoom 1) that answers "which components may lie
// in this rectangle". It holds pointers only; the map keeps it in step.
#include "outside/graphics/GraphicsTypes.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace graphics {

class CCompBase;

class CMapSpatialIndex {
public:
    explicit CMapSpatialIndex(int cellSize = 128);

    void Insert(CCompBase* comp, const GRect& bounds);
    void Remove(CCompBase* comp);
    void Update(CCompBase* comp, const GRect& bounds);
    void Clear();
    // Candidates whose bounds meet the rectangle, each once, in no given order.
    std::vector<CCompBase*> Query(const GRect& rect) const;
    std::size_t Size() const { return m_bounds.size(); }

private:
    using CellKey = std::uint64_t;
    CellKey Key(int cx, int cy) const;
    void CellRange(const GRect& r, int& x0, int& y0, int& x1, int& y1) const;

    int m_cell;
    std::unordered_map<CellKey, std::vector<CCompBase*>> m_cells;
    std::unordered_map<CCompBase*, GRect> m_bounds;
    mutable std::unordered_map<CCompBase*, std::uint32_t> m_seen;
    mutable std::uint32_t m_stamp = 0;
};

} // namespace graphics
