/*
 * Lays out the zoom bar inside a frame that fills its own background, so the view beneath does not
 * show through.
 */
#include "outside/widgetlib/CZoomWnd.h"

#include "outside/widgetlib/CBmpZoomBar.h"

#include <QVBoxLayout>

CZoomWnd::CZoomWnd(QWidget* parent) : QFrame(parent), m_bar(new CBmpZoomBar(this))
{
    setObjectName(QStringLiteral("CZoomWnd"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(1, 1, 1, 1);
    box->addWidget(m_bar);
    resize(160, 30);
}
