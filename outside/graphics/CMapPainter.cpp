/*
 * Draws a map at its zoom in layers: background, links, port names, then devices, labels and the
 * other components, and last the selection handles and drag marks. Component rectangles come
 * already scaled from GetRect(z), while link points are scaled here by Scale. Paint has short cuts
 * for plain straight links and plain icons and sends the rest to PaintComponent or PaintDevice.
 * Pen, brush and font stay set on the shared painter from one helper to the next, so code that
 * draws must set what it depends on.
 */
#include "outside/graphics/CMapPainter.h"

#include "outside/graphics/CBaseEditControl.h"
#include "outside/graphics/CCompBezierLink.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompPathLink.h"
#include "outside/graphics/CCompShape.h"
#include "outside/graphics/CCompSwitch.h"
#include "outside/graphics/CCompText.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CSymbolManager.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <cmath>
#include <unordered_map>

namespace graphics {

namespace {

// Text smaller than this many pixels is not drawn: it could not be read.
constexpr double kMinTextPx = 4.0;
const QColor kMonitorColor(0, 170, 0);
const QColor kCheckFailColor(230, 0, 0);

QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

Qt::PenStyle ToPenStyle(int style)
{
    switch (style) {
    case LINE_DASH: return Qt::DashLine;
    case LINE_DOT: return Qt::DotLine;
    case LINE_DASHDOT: return Qt::DashDotLine;
    default: return Qt::SolidLine;
    }
}

// Built from width and height because QRect::right() is left + width - 1: with left 10 and width
// 32 it gives 41, not 42. Code below that uses right() or bottom() counts on this.
QRect ToQRect(const GRect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// The conversion cuts towards zero, so (15, 7) at zoom 0.5 becomes (7, 3).
QPoint Scale(GPoint p, double z)
{
    return QPoint(int(p.x * z), int(p.y * z));
}

// Steps back from the tip by size along the line and then half of size to either side. From (0, 0)
// to (20, 0) with size 10, the triangle is (20, 0), (10, 5) and (10, -5).
void DrawArrow(QPainter& p, QPoint from, QPoint to, double size)
{
    const double dx = to.x() - from.x(), dy = to.y() - from.y();
    const double len = std::sqrt(dx * dx + dy * dy);
    // A line shorter than one pixel has no usable direction, and a length of 0 would divide by
    // zero below.
    if (len < 1)
        return;
    const double ux = dx / len, uy = dy / len;
    const QPointF tip(to), base(to.x() - ux * size, to.y() - uy * size);
    const QPointF left(base.x() - uy * size / 2, base.y() + ux * size / 2);
    const QPointF right(base.x() + uy * size / 2, base.y() - ux * size / 2);
    const QPointF tri[3] = {tip, left, right};
    // The fill follows the pen, so the caller has to set the line's pen before calling.
    p.setBrush(p.pen().color());
    p.drawPolygon(tri, 3);
}

void PaintText(QPainter& p, const QRect& r, const std::string& text, COLORREF color, const TextFont& font,
               double zoom, int align)
{
    // Size 8 gives 5.36 pixels at zoom 0.5 and is drawn with 5; at zoom 0.3 it gives 3.2 and is
    // skipped.
    const double px = font.size * 1.34 * zoom;
    if (text.empty() || px < kMinTextPx)
        return;
    QFont f = p.font();
    // With an empty face, the family already set on the painter stays in use.
    if (!font.face.empty())
        f.setFamily(QString::fromStdString(font.face));
    f.setPixelSize(std::max(1, int(px)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    p.setFont(f);
    p.setPen(ToQColor(color));
    p.drawText(r, align, QString::fromStdString(text));
}

void PaintText(QPainter& p, const QRect& r, const std::string& text, COLORREF color, int ptSize, double zoom,
               int align)
{
    PaintText(p, r, text, color, TextFont{std::string(), ptSize}, zoom, align);
}

Qt::Alignment ToQtAlign(int align)
{
    switch (align) {
    case ALIGN_CENTER: return Qt::AlignHCenter;
    case ALIGN_RIGHT: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

// Below 100 % a device label keeps a readable pixel size and gets a pale
// plate, so that it stays legible over links and other symbols.
void PaintLabel(QPainter& p, const CCompLabel& label, double z)
{
    // The rectangle follows the map zoom even when the text below is enlarged, so the text can be
    // larger than its rectangle.
    const QRect r = ToQRect(label.GetRect(z));
    if (!label.IsTransparent())
        p.fillRect(r, ToQColor(label.GetBackColor()));
    TextFont font = label.GetFont();
    double zoom = z;
    if (z < 1.0 && label.GetLabelKind() == LABEL_DEVICE_NAME) {
        constexpr double kReadablePx = 10.0;
        // Size 8 at zoom 0.5 would be 5.36 pixels, so the text zoom is raised to 10 / 10.72, about
        // 0.93, which brings it to about 10 pixels.
        if (font.size * 1.34 * z < kReadablePx)
            zoom = kReadablePx / (font.size * 1.34);
        if (label.IsTransparent() && !label.GetText().empty()) {
            const QFontMetrics fm([&] {
                QFont f = p.font();
                f.setPixelSize(int(font.size * 1.34 * zoom));
                return f;
            }());
            // The plate is measured from the text and centred on the label, since the label's own
            // rectangle may be too small for the enlarged text. The extra 4 leaves 2 pixels on
            // either side.
            const int w = fm.horizontalAdvance(QString::fromStdString(label.GetText())) + 4;
            const QRect plate(r.center().x() - w / 2, r.center().y() - fm.height() / 2, w, fm.height());
            p.fillRect(plate, QColor(255, 255, 255, 200));
        }
    }
    // TextDontClip is needed because enlarged text may reach beyond the rectangle and would
    // otherwise be cut.
    PaintText(p, r, label.GetText(), label.GetTextColor(), font, zoom,
              Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip);
}

void PaintLink(QPainter& p, const CCompLink& link, double z)
{
    const std::vector<GPoint> pts = link.GetDrawPoints();
    // A link without two points has no line to draw, and the arrow code below reads the second
    // point and the one before the last.
    if (pts.size() < 2)
        return;
    QPen pen(ToQColor(link.GetColor()));
    // Kept to at least one pixel: width 1 at zoom 0.25 would otherwise come to a quarter of a
    // pixel.
    pen.setWidthF(std::max(1.0, link.GetWidth() * z));
    pen.setStyle(ToPenStyle(link.GetLineStyle()));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPolygon poly;
    poly.reserve(int(pts.size()));
    for (const GPoint& pt : pts)
        poly << Scale(pt, z);
    if (poly.size() == 2)
        p.drawLine(poly[0], poly[1]);
    else
        p.drawPolyline(poly);
    const int arrow = link.GetArrowStyle();
    if (arrow == ARROW_NONE)
        return;
    // Arrow outlines are solid even on a dashed or dotted link.
    pen.setStyle(Qt::SolidLine);
    p.setPen(pen);
    const double size = std::max(4.0, 10 * z);
    // Arrow tips stop at the rim of the end symbols (half the normal icon).
    auto tipAt = [&](QPoint a, QPoint b) {
        const double dx = b.x() - a.x(), dy = b.y() - a.y(), len = std::sqrt(dx * dx + dy * dy);
        // The tip moves back by half an icon edge, but by no more than half the segment, so that
        // it can't pass the middle. With an icon edge of 32 at zoom 1, a 100-pixel segment has its
        // tip at 84, and a 20-pixel one at 10.
        const double back = std::min(len / 2, IconEdgeForSize(ICON_NORMAL) / 2.0 * z);
        return len < 1 ? b : QPoint(int(b.x() - dx / len * back), int(b.y() - dy / len * back));
    };
    // The arrow takes its direction from the last segment, so on a bent link it follows the final
    // stretch and not the straight line between the ends.
    if (arrow == ARROW_END || arrow == ARROW_BOTH)
        DrawArrow(p, poly[poly.size() - 2], tipAt(poly[poly.size() - 2], poly.back()), size);
    if (arrow == ARROW_START || arrow == ARROW_BOTH)
        DrawArrow(p, poly[1], tipAt(poly[1], poly.front()), size);
}

// The port names a link stores, near each end, when the map shows no
// interface labels for the link itself.
void PaintPortNames(QPainter& p, const CCompLink& link, double z, const CNetMap& map)
{
    if ((link.GetFromPort().empty() && link.GetToPort().empty()) || z < 0.5)
        return;
    // An interface label on the map takes precedence, so the names are not shown twice.
    if (!map.GetLabelOfLink(&link, LABEL_INTERFACE).empty())
        return;
    const auto& pts = link.GetPoints();
    if (pts.size() < 2)
        return;
    const QPoint a = Scale(pts.front(), z), b = Scale(pts.back(), z);
    // The neighbours of the end points. On a link with just two points each is the opposite end,
    // so the names stand at 30 and 70 percent of the line.
    const QPoint a2 = Scale(pts[1], z), b2 = Scale(pts[pts.size() - 2], z);
    auto place = [&](QPoint end, QPoint toward, const std::string& name) {
        if (name.empty())
            return;
        // From an end at (0, 0) towards (100, 0) this is (30, 0). The text box is centred on that
        // x and its lower edge lies 2 pixels above the point.
        const QPoint at = end + (toward - end) * 0.3;
        PaintText(p, QRect(at.x() - 60, at.y() - 16, 120, 14), name, MakeRGB(40, 40, 120), 7, z,
                  Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip);
    };
    place(a, a2, link.GetFromPort());
    place(b, b2, link.GetToPort());
}

// Marks of the map's live states around a symbol: a green frame for a device
// under instant monitoring, a red frame with a cross for a failed check.
void PaintStateMarks(QPainter& p, const CCompDevice& dev, const QRect& r, const CNetMap* map)
{
    if (!map)
        return;
    // The frame is 2 to 4 pixels thick: a 32-pixel symbol gets 2, one of 36 gets 3, and from 48 on
    // it stays at 4.
    const int w = std::max(2, std::min(4, r.width() / 12));
    if (map->IsMonitoring() && dev.IsMonitored()) {
        p.setPen(QPen(kMonitorColor, w));
        p.setBrush(Qt::NoBrush);
        // Drawn inside the symbol's rectangle, while the red frame below lies outside it, so a
        // device with both states shows both.
        p.drawRect(r.adjusted(w / 2, w / 2, -w / 2 - 1, -w / 2 - 1));
    }
    if (map->IsShowCheckFail() && dev.IsCheckFailed()) {
        const QRect frame = r.adjusted(-w, -w, w - 1, w - 1);
        p.setPen(QPen(kCheckFailColor, w));
        p.setBrush(Qt::NoBrush);
        p.drawRect(frame);
        // The corner box is a fifth of the symbol's width but at least 4 pixels: 8 for a symbol 40
        // wide.
        const int s = std::max(4, r.width() / 5);
        const QRect box(frame.right() - s, frame.top(), s, s);
        p.fillRect(box, kCheckFailColor);
        p.setPen(QPen(Qt::white, std::max(1, s / 5)));
        p.drawLine(box.topLeft() + QPoint(2, 2), box.bottomRight() - QPoint(2, 2));
        p.drawLine(box.topRight() + QPoint(-2, 2), box.bottomLeft() + QPoint(2, -2));
    }
}

// Must test the same conditions as PaintStateMarks. Paint uses it to choose the short cut, and a
// state missing here would not be drawn on a device that has nothing else to show.
bool HasStateMarks(const CCompDevice& dev, const CNetMap& map)
{
    return (map.IsMonitoring() && dev.IsMonitored()) || (map.IsShowCheckFail() && dev.IsCheckFailed());
}

// Draws from back to front: highlight, back colour, icon, plus sign, ports, state marks. With the
// map left null, as PaintComponent calls it, the state marks are left out.
void PaintDevice(QPainter& p, const CCompDevice& dev, double z, const CNetMap* map = nullptr)
{
    const QRect r = ToQRect(dev.GetRect(z));
    if (r.width() < 1 || r.height() < 1)
        return;
    // Reaches 3 pixels beyond the symbol so that a yellow rim stays visible around an icon that
    // covers the whole rectangle.
    if (dev.IsHighlighted())
        p.fillRect(r.adjusted(-3, -3, 3, 3), QColor(255, 230, 0));
    // White counts as no back colour, so links under the icon's transparent parts stay visible.
    if (dev.HasBackColor() && dev.GetBackColor() != 0xffffff)
        p.fillRect(r, ToQColor(dev.GetBackColor()));
    // Icons are requested by one edge length, the longer side: a rectangle of 30 by 20 asks for
    // 30.
    const QImage& icon = CSymbolManager::Instance()->GetIcon(dev.GetSymbolId(), std::max(r.width(), r.height()));
    p.drawImage(r.topLeft(), icon);
    // The sign is centred 4 pixels in from the upper right corner with arms of 3 pixels; a symbol
    // under 12 pixels wide is too small for it.
    if (dev.HasPlusSign() && r.width() >= 12) {
        p.setPen(QPen(Qt::black, 1));
        const QPoint c(r.right() - 4, r.top() + 4);
        p.drawLine(c - QPoint(3, 0), c + QPoint(3, 0));
        p.drawLine(c - QPoint(0, 3), c + QPoint(0, 3));
    }
    if (auto* sw = dynamic_cast<const CCompSwitch*>(&dev)) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(220, 220, 220));
        for (std::size_t i = 0; i < sw->GetPortCount(); ++i)
            p.drawRect(ToQRect(sw->GetPort(i)->GetRect(z)));
    }
    PaintStateMarks(p, dev, r, map);
}

void PaintShape(QPainter& p, const CCompShape& s, double z)
{
    const GRect g = s.GetRect(z);
    QPen pen(ToQColor(s.GetLineColor()));
    pen.setWidthF(std::max(1.0, s.GetLineWidth() * z));
    pen.setStyle(ToPenStyle(s.GetLineStyle()));
    p.setPen(pen);
    p.setBrush(s.IsFilled() ? QBrush(ToQColor(s.GetFillColor())) : QBrush(Qt::NoBrush));
    const QRect r = ToQRect(g);
    switch (s.GetType()) {
    case TYPE_LINE:
        // The left/top corner is the start of the line and the right/bottom corner its end, which
        // is what the arrow styles below refer to.
        p.drawLine(g.left, g.top, g.right, g.bottom);
        if (s.GetArrowStyle() == ARROW_END || s.GetArrowStyle() == ARROW_BOTH)
            DrawArrow(p, QPoint(g.left, g.top), QPoint(g.right, g.bottom), 10 * std::max(z, 0.5));
        if (s.GetArrowStyle() == ARROW_START || s.GetArrowStyle() == ARROW_BOTH)
            DrawArrow(p, QPoint(g.right, g.bottom), QPoint(g.left, g.top), 10 * std::max(z, 0.5));
        break;
    case TYPE_ELLIPSE: p.drawEllipse(r); break;
    case TYPE_ROUND_RECT: p.drawRoundedRect(r, 8 * z, 8 * z); break;
    default: p.drawRect(r); break;
    }
    // A group is drawn as a shape with its name at the top of the frame, in the line colour.
    if (s.GetKind() == KIND_GROUP)
        PaintText(p, r, s.GetName(), s.GetLineColor(), 9, z, Qt::AlignHCenter | Qt::AlignTop);
}

} // namespace

// Draws one component by its class, without the map at hand, so port names and state marks do not
// appear this way. A class that none of the casts match draws nothing.
void CMapPainter::PaintComponent(QPainter& p, const CCompBase& comp, double z)
{
    if (auto* link = dynamic_cast<const CCompLink*>(&comp)) {
        PaintLink(p, *link, z);
        // PaintLink has already drawn the path's line; this adds the source and destination texts,
        // each starting 4 pixels right of its end and 20 above it.
        if (auto* path = dynamic_cast<const CCompPathLink*>(link); path && !path->GetPoints().empty()) {
            const QPoint a = Scale(path->GetPoints().front(), z), b = Scale(path->GetPoints().back(), z);
            PaintText(p, QRect(a + QPoint(4, -20), QSize(200, 16)), path->GetSrcText(), path->GetColor(), 8, z,
                      Qt::AlignLeft);
            PaintText(p, QRect(b + QPoint(4, -20), QSize(200, 16)), path->GetDestText(), path->GetColor(), 8, z,
                      Qt::AlignLeft);
        }
    } else if (auto* dev = dynamic_cast<const CCompDevice*>(&comp)) {
        PaintDevice(p, *dev, z);
    } else if (auto* label = dynamic_cast<const CCompLabel*>(&comp)) {
        PaintLabel(p, *label, z);
    } else if (auto* text = dynamic_cast<const CCompText*>(&comp)) {
        const QRect r = ToQRect(text->GetRect(z));
        if (!text->IsTransparent()) {
            p.fillRect(r, ToQColor(text->GetBackColor()));
            p.setPen(QPen(ToQColor(text->GetLineColor()), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
        }
        // Notes get their yellow box here, over any background drawn just before, so it is the one
        // that shows.
        if (text->GetType() == TYPE_KELNOTE || text->GetType() == TYPE_NOTE) {
            p.setPen(QPen(QColor(160, 140, 0), 1));
            p.setBrush(QColor(255, 255, 200));
            p.drawRect(r);
        }
        PaintText(p, r.adjusted(2, 2, -2, -2), text->GetText(), text->GetTextColor(), text->GetFont(), z,
                  ToQtAlign(text->GetAlignment()) | Qt::AlignTop | Qt::TextWordWrap);
    } else if (auto* shape = dynamic_cast<const CCompShape*>(&comp)) {
        PaintShape(p, *shape, z);
    }
}

// The visible rectangle is in zoomed pixels, as it is filled without scaling. The result is the
// number of components found in it, which can exceed the number drawn, since tiny symbols and
// unreadable labels are skipped.
std::size_t CMapPainter::Paint(QPainter& p, const CNetMap& map, const GRect& visible, const CBaseEditControl* edit)
{
    const double z = map.GetZoom();
    p.fillRect(ToQRect(visible), ToQColor(map.GetBackColor()));
    const std::vector<CCompBase*> comps = map.QueryRect(visible, z);

    // Links first so symbols sit on top of their line ends. Plain straight
    // links of one pen go to the painter in one batch.
    std::vector<QLine> batch;
    // The link most recently put in the batch. Its pen serves the whole batch, because a link with
    // another colour, width or style causes a flush first. It is null until the first link, when
    // flush finds an empty batch and returns before reading it.
    const CCompLink* batchPen = nullptr;
    auto flush = [&] {
        if (batch.empty())
            return;
        QPen pen(ToQColor(batchPen->GetColor()));
        pen.setWidthF(std::max(1.0, batchPen->GetWidth() * z));
        pen.setStyle(ToPenStyle(batchPen->GetLineStyle()));
        p.setPen(pen);
        p.drawLines(batch.data(), int(batch.size()));
        batch.clear();
    };
    for (const CCompBase* c : comps) {
        if (c->GetKind() != KIND_LINK && c->GetKind() != KIND_PATH)
            continue;
        const auto* link = static_cast<const CCompLink*>(c);
        const auto& pts = link->GetPoints();
        // Bends, arrows and other link types need more than one line segment and take the full way
        // through PaintComponent.
        if (c->GetType() == TYPE_LINK && link->GetArrowStyle() == ARROW_NONE && pts.size() == 2) {
            // The flush has to come before batchPen changes, as it reads the old pen. Two red
            // links followed by a blue one give a batch of two and a batch of one.
            if (batchPen && (batchPen->GetColor() != link->GetColor() || batchPen->GetWidth() != link->GetWidth() ||
                             batchPen->GetLineStyle() != link->GetLineStyle()))
                flush();
            batchPen = link;
            batch.emplace_back(Scale(pts[0], z), Scale(pts[1], z));
            continue;
        }
        // Draws the waiting lines first, so links keep the map's order where they cross.
        flush();
        PaintComponent(p, *c, z);
    }
    // The lines gathered since the last flush are still waiting when the loop ends.
    flush();
    // A pass of its own after the links, so no link line runs over a port name.
    for (const CCompBase* c : comps)
        if (c->GetKind() == KIND_LINK)
            PaintPortNames(p, *static_cast<const CCompLink*>(c), z, map);

    // Icons of one size come from one cache look-up per symbol.
    std::unordered_map<long long, const QImage*> icons;
    for (const CCompBase* c : comps) {
        switch (c->GetKind()) {
        case KIND_LINK:
        case KIND_PATH:
            break;
        case KIND_DEVICE: {
            const auto* dev = static_cast<const CCompDevice*>(c);
            const QRect r = ToQRect(dev->GetRect(z));
            if (r.width() < 1 || r.height() < 1)
                break;
            const bool hasPorts = (dev->GetType() == TYPE_SWITCH || dev->GetType() == 1009) &&
                                  dynamic_cast<const CCompSwitch*>(dev) &&
                                  static_cast<const CCompSwitch*>(dev)->GetPortCount() > 0;
            // A device that needs more than its icon goes to PaintDevice. A decoration added there
            // needs its condition here too, or plain devices would miss it.
            if (hasPorts || dev->IsHighlighted() || dev->HasPlusSign() || HasStateMarks(*dev, map) ||
                (dev->HasBackColor() && dev->GetBackColor() != 0xffffff)) {
                PaintDevice(p, *dev, z, &map);
                break;
            }
            const int edge = std::max(r.width(), r.height());
            // Symbol id above, edge length in the low 16 bits: id 3 with edge 32 gives 196640.
            // Edges must stay below 65536 to keep the keys apart.
            const long long key = (static_cast<long long>(dev->GetSymbolId()) << 16) | edge;
            auto it = icons.find(key);
            // The table holds pointers to the symbol manager's images, so these must stay in place
            // until the loop is done.
            if (it == icons.end())
                it = icons.emplace(key, &CSymbolManager::Instance()->GetIcon(dev->GetSymbolId(), edge)).first;
            p.drawImage(r.topLeft(), *it->second);
            if (dev->IsShowDetail()) {
                const QRect mark = ToQRect(dev->GetDetailArea(z, false));
                p.setPen(QPen(QColor(40, 40, 40), 1));
                p.setBrush(QColor(255, 220, 90));
                p.drawRect(mark.adjusted(0, 0, -1, -1));
            }
            break;
        }
        // The first test fails at zoom 0.37 (3.97 pixels) and passes at 0.38 (4.07), so no labels
        // are drawn on a map zoomed out further than that.
        case KIND_LABEL:
            // Text too small to read is skipped before any work; device
            // names stay readable down to 50 %.
            if (8 * 1.34 * z >= kMinTextPx ||
                (z >= 0.5 && static_cast<const CCompLabel*>(c)->GetLabelKind() == LABEL_DEVICE_NAME))
                PaintComponent(p, *c, z);
            break;
        default:
            PaintComponent(p, *c, z);
            break;
        }
    }

    // Drawn last to lie on top of the map; without an edit control just the map itself is painted.
    if (edit) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::black);
        for (const CCompBase* c : edit->GetSelection()) {
            // Corners follow the zoom, but the handles stay 6 pixels wide and centred on them, so
            // they can be seen at any zoom.
            const GRect r = c->GetRect(z);
            for (GPoint h : {GPoint{r.left, r.top}, GPoint{r.right, r.top}, GPoint{r.left, r.bottom},
                             GPoint{r.right, r.bottom}})
                p.drawRect(h.x - 3, h.y - 3, 6, 6);
        }
        // The drag rectangle and line are drawn as given, without scaling, so the edit control has
        // to supply them in zoomed pixels.
        const GRect track = edit->GetTrackRect();
        if (!track.IsEmpty()) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.drawRect(ToQRect(track));
        }
        GPoint a, b;
        if (edit->GetTrackLine(a, b)) {
            p.setPen(QPen(Qt::black, 1, Qt::DashLine));
            p.drawLine(a.x, a.y, b.x, b.y);
        }
    }
    return comps.size();
}

// Draws nothing without categories or with a legend of no width. The save and restore pair keeps
// the shifted origin, pen, brush and font from reaching whatever is painted next.
void CMapPainter::PaintLegend(QPainter& p, const CNetMap& map, GPoint topLeft)
{
    const GSize size = map.GetLegendSize();
    if (map.GetColorCategories().empty() || size.cx <= 0)
        return;
    p.save();
    p.translate(topLeft.x, topLeft.y);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(250, 250, 240));
    p.drawRect(0, 0, size.cx - 1, size.cy - 1);
    QFont f = p.font();
    f.setPixelSize(11);
    p.setFont(f);
    for (const CColorCategory& c : map.GetColorCategories()) {
        // Relative to the legend's corner, thanks to the translation above. The colour square
        // takes 14 pixels and the name starts at 20, leaving a gap of 6.
        const GRect& r = c.legendRect;
        p.fillRect(QRect(r.left, r.top + 2, 14, 14), ToQColor(c.color));
        p.setPen(Qt::black);
        p.drawText(QRect(r.left + 20, r.top, r.Width() - 20, r.Height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(c.name));
    }
    p.restore();
}

} // namespace graphics
