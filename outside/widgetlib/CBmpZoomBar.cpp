/*
 * Holds the zoom factor as a double and mirrors it into a slider that counts in hundredths. Slider
 * moves and button presses go through Choose, which clamps, updates the slider and informs the
 * action; SetZoom and SetRange change the bar silently. Sync is the one place that writes the
 * slider's range and value.
 */
#include "outside/widgetlib/CBmpZoomBar.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {
// The slider works in hundredths of the factor.
int ToTicks(double z) { return int(std::lround(z * 100)); }
} // namespace

CBmpZoomBar::CBmpZoomBar(QWidget* parent)
    : QWidget(parent), m_minus(new QToolButton(this)), m_slider(new QSlider(Qt::Horizontal, this)),
      m_plus(new QToolButton(this))
{
    setObjectName(QStringLiteral("CBmpZoomBar"));
    m_minus->setObjectName(QStringLiteral("ZoomOut"));
    m_plus->setObjectName(QStringLiteral("ZoomIn"));
    m_minus->setText(QStringLiteral("-"));
    m_plus->setText(QStringLiteral("+"));
    m_slider->setObjectName(QStringLiteral("ZoomSlider"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    row->addWidget(m_minus);
    row->addWidget(m_slider, 1);
    row->addWidget(m_plus);
    connect(m_minus, &QToolButton::clicked, this, &CBmpZoomBar::StepOut);
    connect(m_plus, &QToolButton::clicked, this, &CBmpZoomBar::StepIn);
    connect(m_slider, &QSlider::valueChanged, this, [this](int v) {
        if (!m_syncing)
            Choose(v / 100.0);
    });
    Sync();
}

void CBmpZoomBar::SetRange(double largest, double smallest, double step, double start)
{
    // std::clamp needs its lower bound first, so swapped bounds are put in order here.
    m_max = std::max(largest, smallest);
    m_min = std::min(largest, smallest);
    m_step = step > 0 ? step : 0.1;
    m_zoom = std::clamp(start, m_min, m_max);
    Sync();
}

void CBmpZoomBar::SetZoom(double factor)
{
    m_zoom = std::clamp(factor, m_min, m_max);
    Sync();
}

void CBmpZoomBar::Choose(double factor)
{
    SetZoom(factor);
    // The action gets a copy, so writing through the pointer does not alter m_zoom.
    double z = m_zoom;
    if (m_action)
        m_action->OnZoomBarZoom(&z);
}

void CBmpZoomBar::StepIn()
{
    Choose(m_zoom + m_step);
}

void CBmpZoomBar::StepOut()
{
    Choose(m_zoom - m_step);
}

void CBmpZoomBar::Sync()
{
    // setRange and setValue can emit valueChanged; without the flag that would call Choose again
    // and round m_zoom to a tick, 0.333 becoming 0.33.
    m_syncing = true;
    m_slider->setRange(ToTicks(m_min), ToTicks(m_max));
    m_slider->setSingleStep(std::max(1, ToTicks(m_step)));
    m_slider->setValue(ToTicks(m_zoom));
    m_syncing = false;
}
