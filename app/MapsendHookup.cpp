/*
 * Adds map sending and receiving to the main frame by chaining a command target behind it and
 * inserting a menu item. Start creates the transfer centre, the single hookup and the menu action,
 * and may queue an unattended send. That send and the menu action both go through the frame's
 * command routing to SendCurrentMap, which saves the map if needed and hands its path to the
 * centre. Stop unlinks the hookup, then cleans up and destroys the centre.
 */
#include "app/MapsendHookup.h"

#include "app/CMainFrame.h"
#include "facetpack/ResourceIds.h"
#include "mapsend/MapsendCenter.h"
#include "mapsend/MapsendMessages.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/peerlink/QXP2PCenter.h"
#include "platform/ui/ActionTable.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/UiScript.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <log4cpp/Category.hh>

#include <memory>

namespace {

// The menu action of a command, searched through every menu of the bar.
QAction* FindAction(const QList<QAction*>& actions, UINT id)
{
    // Depth first: an action's submenu is searched before its next sibling, and the first match
    // wins.
    for (QAction* a : actions) {
        if (platform::ActionCommandId(a) == id)
            return a;
        if (QMenu* sub = a->menu())
            if (QAction* found = FindAction(sub->actions(), id))
                return found;
    }
    return nullptr;
}

void AddSendCommand(CMainFrame& frame)
{
    QAction* received = FindAction(frame.menuBar()->actions(), ID_RECEIVEKELMAP);
    QMenu* menu = received ? qobject_cast<QMenu*>(received->parent()) : nullptr;
    if (!menu)
        return;
    const QList<QAction*> items = menu->actions();
    const qsizetype at = items.indexOf(received);
    auto* send = new QAction(QStringLiteral("Se&nd Kel-map to..."), menu);  // owned by the menu
    platform::SetActionCommandId(send, ID_SEND_TO_PEER);
    send->setStatusTip(QStringLiteral("Send the current map to another user"));
    QObject::connect(send, &QAction::triggered, &frame, [&frame] { frame.RouteFrameCommand(ID_SEND_TO_PEER); });
    // Places the new item directly after the receive item. With five items and the receive item at
    // index 2 it goes before index 3; at index 4 the null makes insertAction append it.
    menu->insertAction(at + 1 < items.size() ? items[at + 1] : nullptr, send);
}

void SendForStartupCheck(CMainFrame& frame, const QString& receivers)
{
    log4cpp::Category& log = log4cpp::Category::getInstance("mapsend");
    // Shared because the sendFinished connection below captures it: the script and its recorded
    // message boxes must outlast this function.
    auto user = std::make_shared<platform::UiScript>();
    // Queued before the command is routed, so the answer is ready when the send dialog opens.
    user->PushDialogAction([receivers](QDialog& dialog) {
        if (auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("ctl270")))
            edit->setText(receivers);
        if (auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("ctl1")))
            ok->click();
        return dialog.result();
    });
    QXP2PCenter* center = MapsendCenter::Instance()->GetTransferCenter();
    // The command returns no result, so an unchanged count of running sends afterwards is taken as
    // a send that never began.
    const int before = center ? center->GetRunningSends() : 0;
    frame.RouteFrameCommand(ID_SEND_TO_PEER);
    if (!center || center->GetRunningSends() == before) {
        log.error("the start-up send did not start");
        QCoreApplication::exit(1);
        return;
    }
    QObject::connect(center, &QXP2PCenter::sendFinished, &frame, [user, &frame, &log](int, int delivered, int failed) {
        for (const platform::UiScript::BoxRecord& box : user->Boxes())
            log.error("the start-up send: " + box.text.toStdString());
        // Partial success is failure: two delivered and one failed gives exit code 1, as does a
        // recorded message box.
        if (delivered > 0 && failed == 0 && user->Boxes().empty()) {
            log.info("the start-up send delivered the map");
            frame.close();
        } else {
            QCoreApplication::exit(1);
        }
    });
}

std::unique_ptr<MapsendHookup>& Current()
{
    static std::unique_ptr<MapsendHookup> hookup;
    return hookup;
}

} // namespace

MapsendHookup::MapsendHookup(CMainFrame& frame) : m_frame(frame)
{
    GetCommandMap().On(ID_RECEIVEKELMAP, [&frame] { frame.SendMessage(mapsend::MSG_P2P_SHOW_RECEIVED, 0, 0); });
    GetCommandMap().On(ID_SEND_TO_PEER, [] { SendCurrentMap(); });
    GetCommandMap().OnUpdate(ID_SEND_TO_PEER,
                             [](platform::CmdUI& ui) { ui.Enable(GuiMapCenter::Instance()->GetCurrentMapDoc()); });
    // The frame's successor must be read before the frame is pointed here; in the other order this
    // target would become its own successor and routing would loop.
    SetNextCmdTarget(frame.GetNextCmdTarget());
    frame.SetNextCmdTarget(this);
}

MapsendHookup::~MapsendHookup()
{
    // Lets the successor move up, so targets further down the chain stay reachable.
    if (m_frame.GetNextCmdTarget() == this)
        m_frame.SetNextCmdTarget(GetNextCmdTarget());
}

void MapsendHookup::Start(CMainFrame& frame)
{
    MapsendCenter::Instance();
    Current() = std::make_unique<MapsendHookup>(frame);
    AddSendCommand(frame);
    const QString receivers = qEnvironmentVariable("FERRANOX_SEND_MAP_TO");
    // A zero timer runs the send from the event loop, after Start has returned. The receivers are
    // captured by copy because the local string is gone by then.
    if (!receivers.isEmpty())
        QTimer::singleShot(0, &frame, [&frame, receivers] { SendForStartupCheck(frame, receivers); });
}

void MapsendHookup::Stop()
{
    // The hookup's destructor uses the frame, so this has to run while the frame still exists.
    Current().reset();
    // Without this test, Instance would be asked for a centre merely to end it.
    if (!MapsendCenter::HasInstance())
        return;
    MapsendCenter::Instance()->Cleanup();
    MapsendCenter::Destroy();
}

void MapsendHookup::SendCurrentMap()
{
    CTopologyBaseDoc* doc = GuiMapCenter::Instance()->GetCurrentMapDoc();
    if (!doc)
        return;
    // The centre is given a path, not the open document, so the file must hold the current state
    // first. When the save fails or is declined, nothing is sent.
    if ((doc->IsModified() || doc->GetPathName().isEmpty()) && !doc->DoFileSave())
        return;
    MapsendCenter::Instance()->Send(doc->GetPathName().toStdString());
}
