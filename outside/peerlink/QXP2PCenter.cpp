/*
 * Runs both directions of file transfer from one object. An incoming connection becomes a
 * P2PReceiveSession, whose received signal is passed to the matching actor, then the event bus,
 * then filesReceived. The Send overloads lead to the one taking a group, which settles the
 * receivers, copies what the worker needs into a Job and keeps the P2PSendCenter in m_sends until
 * OnSendDone takes it out. Both directions share the settings and their keys; HaveKeys loads these
 * on demand, so it has to be called before m_settings.keys is read.
 */
#include "outside/peerlink/QXP2PCenter.h"

#include "outside/basekit/EventDispatcher.h"
#include "outside/basekit/QXDes.h"
#include "outside/peerlink/P2PEvents.h"
#include "outside/peerlink/P2PReceiveSession.h"
#include "outside/peerlink/P2PSendCenter.h"
#include "platform/core/DesktopOpen.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <log4cpp/Category.hh>

#include <algorithm>

using namespace peerlink;

namespace {

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("peerlink");
}

// Holds the process's centre in a static made on first use; the reference lets Instance fill it
// and Cleanup empty it.
std::unique_ptr<QXP2PCenter>& Process()
{
    static std::unique_ptr<QXP2PCenter> center;
    return center;
}

std::string FileNameOf(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

} // namespace

QXP2PCenter* QXP2PCenter::Instance()
{
    if (!Process()) {
        Process() = std::make_unique<QXP2PCenter>(P2PSettings::FromInstallation());
        // The result is not looked at: a centre that cannot listen still sends, and later calls of
        // Instance do not try to listen again.
        Process()->Listen();
    }
    return Process().get();
}

void QXP2PCenter::Cleanup()
{
    Process().reset();
}

// m_inbox is built from m_settings, not from the moved-from parameter, which relies on m_settings
// being declared before it.
QXP2PCenter::QXP2PCenter(P2PSettings settings, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_inbox(m_settings.inboxFolder)
{
    if (!m_inbox.Open())
        Log().error("cannot make the inbox of received files " + m_inbox.GetFolder());
}

QXP2PCenter::~QXP2PCenter()
{
    if (m_server)
        m_server->close();
    // All sends are cancelled before the first wait, so the workers wind down together and not one
    // after the other.
    for (const auto& send : m_sends)
        send->Cancel();
    // A cancelled worker stops at its next wait; one that does not within the
    // limit keeps its send object (left, not deleted) so that it never runs on
    // freed memory. Sessions are children and go with the centre.
    for (auto& send : m_sends) {
        if (!send->Wait(std::chrono::milliseconds(5000))) {
            Log().error("a send worker did not stop in time; it is left to end by itself");
            (void)send.release();
        }
    }
    m_sends.clear();
}

bool QXP2PCenter::Listen()
{
    m_listenError.clear();
    if (!m_settings.listen)
        return false;
    {
        m_server = std::make_unique<QTcpServer>();
        connect(m_server.get(), &QTcpServer::newConnection, this, &QXP2PCenter::OnNewConnection);
        const QHostAddress address = m_settings.listenAddress.empty()
                                         ? QHostAddress(QHostAddress::Any)
                                         : QHostAddress(QString::fromStdString(m_settings.listenAddress));
        // Only a numeric address parses; a host name gives a null address and is reported here
        // without trying to listen.
        if (address.isNull())
            m_listenError = "\"" + m_settings.listenAddress + "\" is no address to listen on";
        else if (!m_server->listen(address, m_settings.port))
            m_listenError = m_server->errorString().toStdString();
    }
    if (!m_listenError.empty()) {
        // Dropping the server makes IsListening false and GetPort 0, while m_listenError keeps the
        // reason.
        m_server.reset();
        Log().error("cannot receive files on port " + std::to_string(m_settings.port) + ": " + m_listenError);
        return false;
    }
    // GetPort and not the setting: with port 0 the system chose the port, and only the server
    // knows which.
    Log().info("receiving files on port " + std::to_string(GetPort()) + " into " + m_inbox.GetFolder());
    return true;
}

bool QXP2PCenter::IsListening() const
{
    return m_server && m_server->isListening();
}

std::uint16_t QXP2PCenter::GetPort() const
{
    return IsListening() ? m_server->serverPort() : 0;
}

void QXP2PCenter::OnNewConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied until it
    // answers null.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // Asked again for each connection, so a key file that appears later is picked up without a
        // restart.
        if (!HaveKeys()) {
            Log().warn("refused a transfer from " + socket->peerAddress().toString().toStdString() +
                       ": this installation has no key file (" + QXDes::GetKeyFilePath() + ")");
            socket->abort();
            // The server owns the socket, so a refused one would otherwise stay in memory as long
            // as the server does.
            socket->deleteLater();
            continue;
        }
        // The session gets the inbox by name but the limits as values. It deletes itself through
        // finished, or goes with the centre if that ends first.
        auto* session = new P2PReceiveSession(socket, m_inbox, m_settings.keys,
                                              {m_settings.maxFileSize, m_settings.timeout}, this);  // child
        connect(session, &P2PReceiveSession::received, this, &QXP2PCenter::OnReceived);
        connect(session, &P2PReceiveSession::finished, session, &QObject::deleteLater);
    }
}

void QXP2PCenter::OnReceived(const QString& path, const QString&, int)
{
    if (P2PActor* actor = GetActor(FileNameOf(path.toStdString())))
        actor->OnReceiveFileEnd(path.toStdString());
    EventDispatcher::Instance()->DoAfter(kReceiveEvent, kFilesReceived, this, nullptr, 1);
    emit filesReceived(1);
}

int QXP2PCenter::Send(const _QXFILE& file, int wholePath)
{
    _QXFILE one = file;
    if (wholePath) {
        // For example, the name "/data/a.txt" becomes name "a.txt" in folder "/data"; a relative
        // name is resolved against the working directory.
        const QFileInfo info(QString::fromStdString(file.name));
        one.name = info.fileName().toStdString();
        one.folder = info.absolutePath().toStdString();
    }
    _P2PGROUP group;
    group.files.push_back(one);
    return Send(std::move(group));
}

int QXP2PCenter::Send(const std::list<_QXFILE>& files)
{
    _P2PGROUP group;
    group.files = files;
    return Send(std::move(group));
}

int QXP2PCenter::Send(_P2PGROUP group)
{
    if (group.files.empty())
        return 0;
    // The widget gets the group itself and may fill in the receivers. Without a widget the answer
    // counts as yes, but a group with no receivers still ends below.
    const int answer = m_widget ? m_widget->OnSend(group) : 1;
    // Only mode 0 lets the widget call the send off; in another mode its answer is ignored.
    if (group.mode == 0 && answer == 0)
        return 0;
    if (group.receivers.empty())
        return 0;
    P2PSendCenter::Job job;
    job.receivers.assign(group.receivers.begin(), group.receivers.end());
    for (_QXFILE& f : group.files) {
        P2PSendCenter::Item item;
        item.path = f.GetPath();
        // The name may be a whole path; the receiver is given only its last part.
        item.name = FileNameOf(f.name);
        // The actor works on this group's own copy of the record, and kind is read after it, so
        // its stamp travels with the item. Without an actor the caller's kind stays.
        if (P2PActor* actor = GetActor(item.name))
            actor->StampFile(f);
        item.kind = f.kind;
        job.files.push_back(item);
    }
    job.userName = m_settings.userName;
    job.hostName = m_settings.hostName;
    // A receiver given without a port is taken to listen where this centre is set to. Port 0 is no
    // port to connect to, so the default stands in for it.
    job.defaultPort = m_settings.port ? m_settings.port : P2PSettings::kDefaultPort;
    // Read first: the key file may have come since the last send.
    job.hasKeys = HaveKeys();
    job.keys = m_settings.keys;
    // A send without keys is still started; it carries this text to say where they were expected.
    if (!job.hasKeys)
        job.keyFile = m_settings.keysFromInstallation ? QXDes::GetKeyFilePath() : std::string("none given");
    job.timeout = m_settings.timeout;
    job.origin = this;

    auto send = std::make_unique<P2PSendCenter>(std::move(job));
    // The plain pointer stays good when the unique_ptr moves into m_sends, since only the
    // ownership moves and not the object.
    P2PSendCenter* s = send.get();
    connect(s, &P2PSendCenter::progress, this, [s](int percent) {
        EventDispatcher::Instance()->DoAfter(kSendEvent, kSendProgress, s, nullptr, percent);
    });
    connect(s, &P2PSendCenter::delivered, this, [this](const QString& path) {
        if (P2PActor* actor = GetActor(FileNameOf(path.toStdString())))
            actor->OnSendFileEnd(path.toStdString());
    });
    connect(s, &P2PSendCenter::failed, this, [this, s](const QString& path, const QString& error) {
        if (P2PActor* actor = GetActor(FileNameOf(path.toStdString())))
            actor->OnSendError(path.toStdString(), error.toStdString());
        EventDispatcher::Instance()->DoAfter(kSendEvent, kSendError, s, nullptr, 0);
    });
    connect(s, &P2PSendCenter::done, this, [this, s] { OnSendDone(s); });
    // Stored before the worker starts, so OnSendDone finds the send however soon done arrives.
    m_sends.push_back(std::move(send));
    s->Start();
    return 1;
}

void QXP2PCenter::OnSendDone(P2PSendCenter* send)
{
    // The worker's last step was to say so; a send whose worker is somehow still
    // busy stays for the centre's end.
    const auto it = std::find_if(m_sends.begin(), m_sends.end(), [send](const auto& s) { return s.get() == send; });
    // done is emitted while the worker is still finishing, so its end is awaited before the object
    // may be deleted.
    if (it == m_sends.end() || !send->Wait(std::chrono::milliseconds(1000)))
        return;
    // Taken out of the list before anyone is told: GetRunningSends no longer counts it, and a
    // handler that starts a new send can change m_sends freely. The object lives until this method
    // returns.
    std::unique_ptr<P2PSendCenter> owned = std::move(*it);
    m_sends.erase(it);
    EventDispatcher::Instance()->DoAfter(kSendEvent, kSendDone, send, nullptr, send->GetDelivered());
    emit sendFinished(send->GetId(), send->GetDelivered(), send->GetFailed());
}

void QXP2PCenter::Browse(const std::string& path, int)
{
    const std::string folder = path.empty() ? m_inbox.GetFolder() : path;
    // A path that is not an existing folder is passed over silently.
    if (QFileInfo(QString::fromStdString(folder)).isDir())
        platform::DesktopOpen().openLocalFile(folder);
}

int QXP2PCenter::Move(const _QXFILE& file, int option, int toBaseline, int reserved)
{
    P2PActor* actor = GetActor(FileNameOf(file.name));
    if (!actor)
        return 0;
    const std::string path = file.GetPath();
    const int result = actor->ImportReceivedFile(path, option, toBaseline, reserved);
    // Done after the import, because only then is it known whether the file has left its place; a
    // file still there keeps its entry.
    m_inbox.ForgetIfGone(path);
    return result;
}

int QXP2PCenter::Update(const std::string& path, int, int remove)
{
    if (remove != 1)
        return 0;
    if (!m_inbox.Remove(path)) {
        Log().warn("cannot delete the received file " + path);
        return 0;
    }
    return 1;
}

int QXP2PCenter::GetReceivFilesOnSimpleStyle(std::list<_TLFILEINFO>& files) const
{
    const std::vector<_TLFILEINFO> list = m_inbox.List();
    // Replaces whatever the caller's list held before.
    files.assign(list.begin(), list.end());
    return static_cast<int>(files.size());
}

void QXP2PCenter::AddActor(std::unique_ptr<P2PActor> actor)
{
    // Null is dropped here, so the lookups below can use each entry unchecked.
    if (actor)
        m_actors.push_back(std::move(actor));
}

P2PActor* QXP2PCenter::GetActor(int kind) const
{
    for (const auto& a : m_actors)
        if (a->GetKind() == kind)
            return a.get();
    return nullptr;
}

// The order of AddActor decides when several actors accept the same name, so a narrower actor has
// to be added before a broader one.
P2PActor* QXP2PCenter::GetActor(const std::string& fileName) const
{
    for (const auto& a : m_actors)
        if (a->AcceptsFile(fileName))
            return a.get();
    return nullptr;
}

bool QXP2PCenter::HaveKeys()
{
    // Tried again on each call until it succeeds. After that the keys stay for the centre's life,
    // and a later change of the key file goes unnoticed.
    if (!m_settings.hasKeys && m_settings.keysFromInstallation)
        m_settings.hasKeys = TransferKeys::FromInstallation(m_settings.keys);
    return m_settings.hasKeys;
}

// Also counts a send whose worker has ended but whose done has not been handled yet.
int QXP2PCenter::GetRunningSends() const
{
    return static_cast<int>(m_sends.size());
}
