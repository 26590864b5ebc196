/*
 * Narrows the event bus's traffic to one transfer centre's received files and failed sends, and
 * passes those on as bus messages. SendToBus picks the main window or the bus itself on each call,
 * so this works before that window exists.
 */
#include "mapsend/P2PEventSubscriber.h"

#include "mapsend/MapsendMessages.h"
#include "outside/basekit/MessageDispatcher.h"
#include "outside/peerlink/P2PEvents.h"
#include "outside/peerlink/P2PSendCenter.h"

namespace {

void SendToBus(UINT message, WPARAM wParam)
{
    MessageDispatcher* bus = MessageDispatcher::Instance();
    IMessageWindow* wnd = bus->GetMainWnd();
    if (wnd && wnd->IsWindow())
        wnd->SendMessage(message, wParam, 0);
    else
        bus->DispatchMessage(message, wParam, 0);
}

} // namespace

void P2PEventSubscriber::OnAfterEvent(int kind, int subKind, void* sender, void*, LPARAM extra)
{
    // A receive event names the centre itself as sender, a send error names a P2PSendCenter, whose
    // origin must be compared instead. A count of 0 sends nothing.
    if (kind == peerlink::kReceiveEvent && subKind == peerlink::kFilesReceived && extra != 0 && sender == m_center) {
        SendToBus(mapsend::MSG_P2P_FILES_RECEIVED, static_cast<WPARAM>(extra));
    } else if (kind == peerlink::kSendEvent && subKind == peerlink::kSendError && sender &&
               static_cast<P2PSendCenter*>(sender)->GetOrigin() == m_center) {
        const std::string& text = static_cast<P2PSendCenter*>(sender)->GetLastError();
        // The named reference keeps the text alive until the call returns.
        SendToBus(mapsend::MSG_P2P_SEND_ERROR, reinterpret_cast<WPARAM>(text.c_str()));
    }
}
