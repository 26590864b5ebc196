/*
 * Takes the library's bus messages and turns them into popup, window and message box actions.
 * Transfer events reach it indirectly: the subscriber it owns turns them into the same bus
 * messages that HandleMessage answers. Popup and window are made when first needed and then kept,
 * so later messages reuse them.
 */
#include "mapsend/P2PMessageReceiver.h"

#include "mapsend/CDlgReceivedFiles.h"
#include "mapsend/MapsendCenter.h"
#include "mapsend/MapsendMessages.h"
#include "mapsend/P2PEventSubscriber.h"
#include "mapsend/P2PHostManager.h"
#include "mapsend/P2PReceivePopup.h"
#include "outside/basekit/EventDispatcher.h"
#include "outside/basekit/MessageDispatcher.h"
#include "outside/peerlink/P2PEvents.h"
#include "outside/peerlink/QXP2PCenter.h"
#include "platform/ui/MessageBox.h"

using namespace mapsend;

// The subscriber takes its transfer centre from center here, so center must already have its own
// set when it makes this receiver.
P2PMessageReceiver::P2PMessageReceiver(MapsendCenter& center)
    : m_center(center), m_subscriber(std::make_unique<P2PEventSubscriber>(center.GetTransferCenter()))
{
    MessageDispatcher::Instance()->Register(this);
    EventDispatcher::Instance()->Register(peerlink::kReceiveEvent, m_subscriber.get());
    EventDispatcher::Instance()->Register(peerlink::kSendEvent, m_subscriber.get());
}

P2PMessageReceiver::~P2PMessageReceiver()
{
    // Both buses must let go first, since they hold plain pointers to objects that are about to be
    // destroyed.
    EventDispatcher::Instance()->UnRegister(m_subscriber.get());
    MessageDispatcher::Instance()->UnRegister(GetReceiverId());
    m_window.reset();
    m_popup.reset();
}

void P2PMessageReceiver::OnCreate(IMessageWindow*)
{
    // Called for its side effect of making the popup; a message that needs it earlier makes it
    // through the same method.
    Popup();
}

P2PReceivePopup& P2PMessageReceiver::Popup()
{
    if (!m_popup)
        m_popup = std::make_unique<P2PReceivePopup>();
    return *m_popup;
}

void P2PMessageReceiver::ShowReceivedFiles()
{
    if (!m_window) {
        m_window = std::make_unique<CDlgReceivedFiles>(m_center);
    } else {
        m_window->Refresh();
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

int P2PMessageReceiver::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // 0 leaves the message to others. A number inside the range is claimed even when no case below
    // handles it, and result may be null.
    if (message < MSG_P2P_FIRST || message > MSG_P2P_LAST)
        return 0;
    if (result)
        *result = 1;
    switch (message) {
    case MSG_P2P_FILES_RECEIVED: {
        // The text counts the centre's whole list, not wParam's new files: one new file beside two
        // earlier ones reads "3 files". Without a centre the list stays empty.
        std::list<_TLFILEINFO> files;
        if (QXP2PCenter* c = m_center.GetTransferCenter())
            c->GetReceivFilesOnSimpleStyle(files);
        const int n = static_cast<int>(files.size());
        Popup().ShowPopup(n == 1 ? QStringLiteral("You have received %1 file").arg(n)
                                 : QStringLiteral("You have received %1 files").arg(n));
        if (m_window)
            m_window->Refresh();
        break;
    }
    case MSG_P2P_SHOW_RECEIVED:
        ShowReceivedFiles();
        break;
    case MSG_P2P_POPUP_CLICKED:
        // Either item closes the popup, but only the text, id -1, goes on to open the window.
        if (wParam == 1) {
            Popup().ClosePopup();
            if (lParam == P2PReceivePopup::kTextItem)
                ShowReceivedFiles();
        }
        break;
    case MSG_P2P_SEND_ERROR:
        platform::MessageBox(nullptr, QString::fromUtf8(reinterpret_cast<const char*>(wParam)));
        break;
    case MSG_P2P_RELOAD_HOSTS:
        P2PHostManager::Instance()->Load();
        break;
    default:
        break;
    }
    return 1;
}
