/*
 * Tracks one curved link by its id and turns view points into new control offsets for it.
 * BeginDrag picks a handle through HitHandle, DragTo writes that control point to the link, and
 * EndDrag tells whether anything was written, so they run in that order. HitHandle, DragTo and
 * Draw look the link up again through GetLink and do nothing when it is gone.
 */
#include "outside/topoview/CBezierTracer.h"

#include "outside/graphics/CCompBezierLink.h"
#include "outside/graphics/CNetMap.h"

#include <QPainter>

using namespace graphics;

void CBezierTracer::SelectLinkBezier(CNetMap* map, CCompBezierLink* link)
{
    m_map = map;
    // Id 0 stands for no link: a null map, a null link and a link that is not on this map all end
    // up here.
    m_link = map && link && map->IndexOf(link) >= 0 ? link->GetId() : 0;
    m_dragHandle = 0;
}

CCompBezierLink* CBezierTracer::GetLink() const
{
    return m_map && m_link ? dynamic_cast<CCompBezierLink*>(m_map->FindComp(m_link)) : nullptr;
}

void CBezierTracer::Reset()
{
    m_map = nullptr;
    m_link = 0;
    m_shown = false;
    m_dragHandle = 0;
}

double CBezierTracer::Zoom() const
{
    return m_map ? m_map->GetZoom() : 1.0;
}

int CBezierTracer::HitHandle(GPoint p) const
{
    const CCompBezierLink* link = GetLink();
    if (!link || !m_shown)
        return 0;
    const double z = Zoom();
    int handle = 1;
    for (GPoint c : {link->GetControl1(), link->GetControl2()}) {
        const int dx = int(c.x * z) - p.x, dy = int(c.y * z) - p.y;
        // Squared distances are compared, so no root is needed. With radius 5 the limit is 50: an
        // offset of (5, 5) gives 50 and hits, (6, 4) gives 52 and misses.
        if (dx * dx + dy * dy <= kHandleRadius * kHandleRadius * 2)
            return handle;
        ++handle;
    }
    return 0;
}

bool CBezierTracer::BeginDrag(GPoint p)
{
    m_dragHandle = HitHandle(p);
    m_moved = false;
    return m_dragHandle != 0;
}

void CBezierTracer::DragTo(GPoint p)
{
    CCompBezierLink* link = GetLink();
    if (!link || !m_dragHandle || link->GetPoints().size() < 2)
        return;
    const double z = Zoom();
    // Back from view to map units: at zoom 2 a view coordinate of 100 becomes 50.
    const GPoint mp{int(p.x / z), int(p.y / z)};
    const GPoint a = link->GetPoints().front(), b = link->GetPoints().back();
    // Control 1 is held relative to the first point and control 2 relative to the last. Both are
    // set together, so the one not dragged is passed back at its present offset.
    GPoint c1 = {link->GetControl1().x - a.x, link->GetControl1().y - a.y};
    GPoint c2 = {link->GetControl2().x - b.x, link->GetControl2().y - b.y};
    if (m_dragHandle == 1)
        c1 = {mp.x - a.x, mp.y - a.y};
    else
        c2 = {mp.x - b.x, mp.y - b.y};
    link->SetControlOffsets(c1, c2);
    m_map->ComponentChanged(link);
    m_moved = true;
}

bool CBezierTracer::EndDrag()
{
    const bool moved = m_dragHandle && m_moved;
    m_dragHandle = 0;
    m_moved = false;
    return moved;
}

void CBezierTracer::Draw(QPainter& painter) const
{
    const CCompBezierLink* link = GetLink();
    if (!link || !m_shown || link->GetPoints().size() < 2)
        return;
    const double z = Zoom();
    auto at = [z](GPoint g) { return QPoint(int(g.x * z), int(g.y * z)); };
    painter.save();
    painter.setPen(QPen(QColor(0, 120, 215), 1, Qt::DashLine));
    painter.drawLine(at(link->GetPoints().front()), at(link->GetControl1()));
    painter.drawLine(at(link->GetPoints().back()), at(link->GetControl2()));
    painter.setPen(QPen(QColor(0, 120, 215), 1));
    painter.setBrush(Qt::white);
    for (GPoint c : {link->GetControl1(), link->GetControl2()})
        painter.drawEllipse(at(c), kHandleRadius, kHandleRadius);
    painter.restore();
}
