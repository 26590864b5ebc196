/*
 * Forwards zoom bar input to the view and tip events to the tooltip manager, ignoring both when
 * there is no view.
 */
#include "mapview/TopViewCompanions.h"

#include "mapview/tips/MapTipManager.h"

#include "outside/graphics/CCompBase.h"
#include "outside/topoview/CTopologyBaseView.h"

void CBmpZoomBarAction::OnZoomBarZoom(double* factor)
{
    if (m_view && factor && m_view->GetNetMap())
        m_view->OnSetZoom(*factor);
}

void TopEventSubscriber::OnAfterEvent(int kind, int subKind, void*, void* data, LPARAM extra)
{
    if (kind != kTipEvent || !m_view)
        return;
    // The untyped pointer must have been passed as a CCompBase pointer, since nothing checks it
    // here.
    const auto* comp = static_cast<const graphics::CCompBase*>(data);
    // An update with a zero extra is neither handled nor counted.
    if (subKind == kTipUpdate && extra != 0) {
        ++m_handled;
        MapTipManager::Instance()->OnHover(comp, m_view);
    } else if (subKind == kTipRefresh) {
        ++m_handled;
        MapTipManager::Instance()->RefreshTip(comp, m_view);
    }
}
