#pragma once
// mapsend's receiver on the message bus: it claims messages 2689 to 2814,
// shows the popup when files arrive, keeps the received-files window up to
// date, shows it on request (2691, and a click on the popup's text), and
// shows send errors. It registers itself with the message bus and its event
// subscriber with the event bus, and leaves both when it goes. It owns the
// window (made on first use), the popup and the subscriber. GUI thread only.
#include "outside/basekit/MessageReceiver.h"

#include <memory>

class CDlgReceivedFiles;
class MapsendCenter;
class P2PEventSubscriber;
class P2PReceivePopup;

class P2PMessageReceiver : public MessageReceiver {
public:
    explicit P2PMessageReceiver(MapsendCenter& center);
    ~P2PMessageReceiver() override;

    int HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // Makes the popup once the bus has a main window.
    void OnCreate(IMessageWindow* mainWnd) override;

    // Null until first shown.
    CDlgReceivedFiles* GetReceivedFilesWindow() const { return m_window.get(); }
    // Null until the bus had a main window or a popup was needed.
    P2PReceivePopup* GetPopup() const { return m_popup.get(); }
    void ShowReceivedFiles();

private:
    P2PReceivePopup& Popup();

    MapsendCenter& m_center;
    std::unique_ptr<CDlgReceivedFiles> m_window;
    std::unique_ptr<P2PReceivePopup> m_popup;
    std::unique_ptr<P2PEventSubscriber> m_subscriber;
};
