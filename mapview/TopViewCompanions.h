#pragma once
// The map view's companions: the zoom bar's action, the subscriber of the
// design-tip events and the view's receiver on the message bus. Each holds
// its view (not owned); the view owns them.
#include "outside/basekit/EventSubscriber.h"
#include "outside/basekit/MessageReceiver.h"
#include "outside/widgetlib/CBmpZoomBar.h"

class CTopologyBaseView;

class CBmpZoomBarAction : public IBmpZoomBarAction {
public:
    explicit CBmpZoomBarAction(CTopologyBaseView* view) : m_view(view) {}
    void OnZoomBarPart(int) override {}
    // Zooms the view to the factor when it has a map.
    void OnZoomBarZoom(double* factor) override;

private:
    CTopologyBaseView* m_view;
};

// Event 1311: sub-event 82 (with a non-zero fourth argument) updates the
// design tip, 592 refreshes it; both go to the tooltip manager.
class TopEventSubscriber : public EventSubscriber {
public:
    static constexpr int kTipEvent = 1311;
    static constexpr int kTipUpdate = 82;
    static constexpr int kTipRefresh = 592;

    explicit TopEventSubscriber(CTopologyBaseView* view) : m_view(view) {}
    bool OnBeforeEvent(int, int, void*, void*, LPARAM) override { return true; }
    void OnAfterEvent(int kind, int subKind, void* sender, void* data, LPARAM extra) override;
    int GetHandledCount() const { return m_handled; }

private:
    CTopologyBaseView* m_view;
    int m_handled = 0;
};

// Claims no message.
class TopMessageReceiver : public MessageReceiver {
public:
    explicit TopMessageReceiver(CTopologyBaseView* view) : m_view(view) {}
    int HandleMessage(UINT, WPARAM, LPARAM, LRESULT*) override { return 0; }

private:
    CTopologyBaseView* m_view;
};
