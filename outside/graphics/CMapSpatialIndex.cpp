/*
 * Files each component under the grid cells its bounds touch, so a query reads nearby buckets and
 * then tests the exact bounds. The bounds given at insertion are kept beside the buckets, and
 * removal works out its cells from them, so a component may already have moved by then. Oversized
 * components share one bucket, which a query reads whatever its rectangle. Queries write to shared
 * stamps, so two must not run on one index at the same time.
 */
#include "outside/graphics/CMapSpatialIndex.h"

#include <algorithm>
#include <cmath>

namespace graphics {

namespace {
// Components larger than this many cells go to the "wide" list, so one huge
// frame does not fill thousands of cells.
constexpr long kMaxCellsPerComp = 256;
constexpr std::uint64_t kWideKey = ~std::uint64_t(0);

// Integer division rounds towards zero, which would merge the cells on both sides of the origin:
// -1 / 128 gives 0, while the floor gives -1.
int FloorDiv(int a, int b)
{
    return int(std::floor(double(a) / b));
}
} // namespace

CMapSpatialIndex::CMapSpatialIndex(int cellSize) : m_cell(cellSize > 0 ? cellSize : 128) {}

CMapSpatialIndex::CellKey CMapSpatialIndex::Key(int cx, int cy) const
{
    // The casts to 32 bits keep a negative cy from sign-extending into the half that holds cx.
    return (std::uint64_t(std::uint32_t(cx)) << 32) | std::uint32_t(cy);
}

void CMapSpatialIndex::CellRange(const GRect& r, int& x0, int& y0, int& x1, int& y1) const
{
    const GRect n = r.Normalized();
    x0 = FloorDiv(n.left, m_cell);
    y0 = FloorDiv(n.top, m_cell);
    x1 = FloorDiv(n.right, m_cell);
    y1 = FloorDiv(n.bottom, m_cell);
}

void CMapSpatialIndex::Insert(CCompBase* comp, const GRect& bounds)
{
    if (!comp || m_bounds.count(comp))
        return;
    m_bounds[comp] = bounds;
    int x0, y0, x1, y1;
    CellRange(bounds, x0, y0, x1, y1);
    // A block of 16 by 16 is 256 cells and still goes to the grid; 17 by 16 is 272 and goes wide.
    // Remove repeats this test, so the two must agree.
    if (long(x1 - x0 + 1) * long(y1 - y0 + 1) > kMaxCellsPerComp) {
        m_cells[kWideKey].push_back(comp);
        return;
    }
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            m_cells[Key(x, y)].push_back(comp);
}

void CMapSpatialIndex::Remove(CCompBase* comp)
{
    auto it = m_bounds.find(comp);
    if (it == m_bounds.end())
        return;
    auto drop = [comp](std::vector<CCompBase*>& v) { v.erase(std::remove(v.begin(), v.end(), comp), v.end()); };
    int x0, y0, x1, y1;
    CellRange(it->second, x0, y0, x1, y1);
    if (long(x1 - x0 + 1) * long(y1 - y0 + 1) > kMaxCellsPerComp) {
        drop(m_cells[kWideKey]);
    } else {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y) {
                auto c = m_cells.find(Key(x, y));
                if (c == m_cells.end())
                    continue;
                drop(c->second);
                if (c->second.empty())
                    m_cells.erase(c);
            }
    }
    m_bounds.erase(it);
    m_seen.erase(comp);
}

void CMapSpatialIndex::Update(CCompBase* comp, const GRect& bounds)
{
    auto it = m_bounds.find(comp);
    if (it != m_bounds.end() && it->second == bounds)
        return;
    // Insert ignores a component it already holds, so the old entry has to go first.
    Remove(comp);
    Insert(comp, bounds);
}

void CMapSpatialIndex::Clear()
{
    m_cells.clear();
    m_bounds.clear();
    m_seen.clear();
}

std::vector<CCompBase*> CMapSpatialIndex::Query(const GRect& rect) const
{
    std::vector<CCompBase*> out;
    const GRect q = rect.Normalized();
    // A new stamp makes every component count as not yet taken without clearing m_seen, so one
    // lying in several cells is returned once.
    ++m_stamp;
    auto take = [&](CCompBase* c) {
        std::uint32_t& s = m_seen[c];
        if (s == m_stamp)
            return;
        s = m_stamp;
        if (m_bounds.at(c).Intersects(q))
            out.push_back(c);
    };
    int x0, y0, x1, y1;
    CellRange(q, x0, y0, x1, y1);
    const long cells = long(x1 - x0 + 1) * long(y1 - y0 + 1);
    if (cells > long(m_cells.size())) {
        // A query wider than the occupied cells walks the cells instead.
        for (const auto& [key, v] : m_cells) {
            if (key != kWideKey) {
                const int cx = int(std::int32_t(key >> 32)), cy = int(std::int32_t(key & 0xffffffffu));
                if (cx < x0 || cx > x1 || cy < y0 || cy > y1)
                    continue;
            }
            for (CCompBase* c : v)
                take(c);
        }
        return out;
    }
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) {
            auto c = m_cells.find(Key(x, y));
            if (c != m_cells.end())
                for (CCompBase* comp : c->second)
                    take(comp);
        }
    if (auto w = m_cells.find(kWideKey); w != m_cells.end())
        for (CCompBase* comp : w->second)
            take(comp);
    return out;
}

} // namespace graphics
