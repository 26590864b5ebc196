/*
 * Draws the current map scaled to fit the window and turns mouse positions back into map points.
 * Placement computes the scale and offset that both painting and panning use, so a click lands on
 * what is drawn under it. The document is looked up anew for each paint or pan. A timer that runs
 * between show and hide brings in changes made elsewhere.
 */
#include "outside/devicebridge/CPanZoomWnd.h"

#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/graphics/CMapPainter.h"
#include "outside/graphics/CNetMap.h"
#include "outside/topoview/CTopologyBaseDoc.h"
#include "outside/topoview/CTopologyBaseView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

CPanZoomWnd::CPanZoomWnd(QWidget* parent) : QWidget(parent), m_refresh(new QTimer(this))
{
    setObjectName(QStringLiteral("PanZoomWnd"));
    setMinimumSize(60, 40);
    m_refresh->setInterval(1000);
    connect(m_refresh, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void CPanZoomWnd::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_refresh->start();
}

void CPanZoomWnd::hideEvent(QHideEvent* event)
{
    // Stopped while hidden, so an unseen pane asks for no repaints.
    m_refresh->stop();
    QWidget::hideEvent(event);
}

namespace {
// Answers the document's first view that is a topology view, or null when it has none.
CTopologyBaseView* MapViewOf(CTopologyBaseDoc* doc)
{
    if (!doc)
        return nullptr;
    for (platform::View* v : doc->GetViews())
        if (auto* view = dynamic_cast<CTopologyBaseView*>(v))
            return view;
    return nullptr;
}
} // namespace

bool CPanZoomWnd::Placement(double& scale, QPointF& offset) const
{
    CTopologyBaseDoc* doc = GuiMapCenter::Instance()->GetCurrentMapDoc();
    const graphics::CNetMap* map = doc ? doc->GetNetMap() : nullptr;
    if (!map)
        return false;
    // The map at its own zoom, scaled as a whole into the window.
    const graphics::GSize size = map->GetZoomSize();
    if (size.cx <= 0 || size.cy <= 0 || width() < 4 || height() < 4)
        return false;
    // The smaller ratio makes the whole map fit, with 4 pixels kept free. A 1000 by 500 map in a
    // 204 by 154 window gives min(0.2, 0.3) = 0.2; it is drawn 200 by 100 at offset (2, 27).
    scale = std::min(double(width() - 4) / size.cx, double(height() - 4) / size.cy);
    offset = QPointF((width() - size.cx * scale) / 2, (height() - size.cy * scale) / 2);
    return true;
}

void CPanZoomWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // Cleared first, so that a paint which finds no map or no room reports false.
    m_drewMap = false;
    double scale = 1;
    QPointF offset;
    if (!Placement(scale, offset))
        return;
    // Placement has just succeeded, so the document and its map are not null here.
    CTopologyBaseDoc* doc = GuiMapCenter::Instance()->GetCurrentMapDoc();
    const graphics::CNetMap& map = *doc->GetNetMap();
    const graphics::GSize size = map.GetZoomSize();
    painter.save();
    painter.translate(offset);
    painter.scale(scale, scale);
    painter.fillRect(QRect(0, 0, size.cx, size.cy), Qt::white);
    graphics::CMapPainter::Paint(painter, map, {0, 0, size.cx, size.cy});
    painter.restore();
    m_drewMap = true;

    // Drawn after restore, in window coordinates, so the outline stays one pixel wide at any
    // scale. A map without a view is drawn without it.
    if (CTopologyBaseView* view = MapViewOf(doc)) {
        const QRect seen = view->GetVisibleLogicalRect();
        painter.setPen(QPen(QColor(220, 0, 0), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(offset.x() + seen.x() * scale, offset.y() + seen.y() * scale, seen.width() * scale,
                                seen.height() * scale));
    }
}

bool CPanZoomWnd::PanTo(QPoint windowPoint)
{
    double scale = 1;
    QPointF offset;
    CTopologyBaseView* view = MapViewOf(GuiMapCenter::Instance()->GetCurrentMapDoc());
    if (!view || !Placement(scale, offset))
        return false;
    // The inverse of the drawing transform: with scale 0.2 and offset (2, 27), window point (102,
    // 77) gives map point (500, 250). Points outside the drawn map are not clamped here.
    const QPointF logical = (QPointF(windowPoint) - offset) / scale;
    view->CenterOnPoint(logical.toPoint());
    update();
    return true;
}

void CPanZoomWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && PanTo(event->position().toPoint()))
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void CPanZoomWnd::mouseMoveEvent(QMouseEvent* event)
{
    // A move has no button of its own, so the held buttons are tested instead.
    if ((event->buttons() & Qt::LeftButton) && PanTo(event->position().toPoint()))
        event->accept();
    else
        QWidget::mouseMoveEvent(event);
}
