/*
 * Decides at start whether this process becomes the listening instance or passes its request to
 * the one already there. Start takes a lock file, tries to connect, and then either sends a
 * command through handOver or replaces the stale socket and calls listen. On the listening side,
 * each connection is checked for its user, its framed command is collected and parsed, and a short
 * answer goes back before the matching signal is emitted. The sender and the receiver share the
 * frame format, the size limit and the command texts, so these must change together.
 */
#include "platform/ui/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

namespace platform {

namespace {

// A request is a 4-byte big-endian length and the command in UTF-8; the answer is "ok" or "no".
constexpr qint64 kMaxCommand = 64 * 1024;
// How long the listening side lets one connection stay open before it aborts it.
constexpr int kPeerTimeoutMs = 10000;
const QString kOpenPrefix = QStringLiteral("[open(\"");
const QString kOpenSuffix = QStringLiteral("\")]");
const QString kActivate = QStringLiteral("[activate]");

// Runs the event loop until done() holds or the time is up; socket signals wake it.
bool runUntil(QLocalSocket& socket, const std::function<bool()>& done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The condition is tested again after each wake-up, since a signal may bring only part of what
    // is awaited. The deadline covers all the rounds together.
    while (!done() && !deadline.hasExpired()) {
        QEventLoop loop;
        QObject::connect(&socket, &QLocalSocket::connected, &loop, &QEventLoop::quit);
        QObject::connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
        QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);
        QObject::connect(&socket, &QLocalSocket::readyRead, &loop, &QEventLoop::quit);
        QObject::connect(&socket, &QLocalSocket::bytesWritten, &loop, &QEventLoop::quit);
        // Without this timer a silent peer would keep the loop running past the deadline. The
        // minimum of 1 ms covers a deadline that runs out just before this line.
        QTimer::singleShot(std::max<qint64>(1, deadline.remainingTime()), &loop, &QEventLoop::quit);
        // Key and mouse events are held back, so that the user cannot start other work in the
        // middle of the wait.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return done();
}

// Asks the kernel for the peer's user id, so the answer does not depend on anything the peer
// sends. A closed socket or a failed query counts as another user.
bool peerIsSameUser(const QLocalSocket& socket)
{
    ucred cred{};
    socklen_t len = sizeof(cred);
    const auto fd = static_cast<int>(socket.socketDescriptor());
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == getuid();
}

QString socketFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir;
}

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent)
{
    QString name = key;
    // A slash in the key would otherwise change the folder, so it becomes an underscore like other
    // special characters: "app/2" gives "app_2". Keys that differ only in such characters share
    // one socket.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    // The user id keeps users apart when the folder is the shared temporary one.
    m_socketName = socketFolder() + QLatin1Char('/') + name + QStringLiteral("-") + QString::number(getuid());
}

SingleInstance::~SingleInstance() = default; // closing the server removes its socket file

bool SingleInstance::IsPrimary() const { return m_server && m_server->isListening(); }

QString SingleInstance::MakeOpenCommand(const QString& path)
{
    return path.isEmpty() ? kActivate : kOpenPrefix + path + kOpenSuffix;
}

bool SingleInstance::ParseCommand(const QString& command, QString& path)
{
    if (command == kActivate) {
        path.clear();
        return true;
    }
    // The length must exceed both markers together, 7 + 3 characters, so an open command with an
    // empty path is refused. The path is cut out by length, so quotes inside it need no escaping.
    if (command.size() > kOpenPrefix.size() + kOpenSuffix.size() && command.startsWith(kOpenPrefix) &&
        command.endsWith(kOpenSuffix)) {
        path = command.mid(kOpenPrefix.size(), command.size() - kOpenPrefix.size() - kOpenSuffix.size());
        return true;
    }
    return false;
}

SingleInstance::StartResult SingleInstance::Start(const QString& path, int timeoutMs)
{
    if (IsPrimary())
        return StartResult::Primary;
    m_error.clear();
    // The first instance has another working folder: hand over an absolute path.
    const QString absolute = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();

    // The lock covers the whole sequence of connecting, removing a stale socket and listening.
    // Without it, a second process could remove the socket file that the first has just created.
    m_lock = std::make_unique<QLockFile>(m_socketName + QStringLiteral(".lock"));
    if (!m_lock->tryLock(timeoutMs)) {
        m_error = QStringLiteral("Another instance is starting and holds %1").arg(m_lock->fileName());
        m_lock.reset();
        return StartResult::Failed;
    }
    // Releases the lock on every return below. The return value is worked out before the
    // destructor runs, so listen() finishes while the lock is still held.
    struct Unlock {
        std::unique_ptr<QLockFile>& lock;
        ~Unlock() { lock.reset(); }
    } unlock{m_lock};

    QLocalSocket socket;
    socket.connectToServer(m_socketName);
    // Either end state stops the wait: connected means an instance listens, unconnected means the
    // attempt failed and error() tells why.
    runUntil(
        socket,
        [&socket] {
            return socket.state() == QLocalSocket::ConnectedState ||
                   socket.state() == QLocalSocket::UnconnectedState;
        },
        timeoutMs);
    if (socket.state() == QLocalSocket::ConnectedState)
        return handOver(socket, absolute, timeoutMs);

    const auto error = socket.error();
    // Only these two errors show that nobody listens. After any other, or a timeout, the socket
    // may belong to a live instance, so its file is left alone.
    if (error != QLocalSocket::ServerNotFoundError && error != QLocalSocket::ConnectionRefusedError) {
        m_error = QStringLiteral("Cannot reach the running instance: %1").arg(socket.errorString());
        return StartResult::Failed;
    }
    // Nobody listens: a socket file that is still there was left by a crashed instance.
    QLocalServer::removeServer(m_socketName);
    return listen() ? StartResult::Primary : StartResult::Failed;
}

bool SingleInstance::listen()
{
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_socketName)) {
        m_error = QStringLiteral("Cannot listen on %1: %2").arg(m_socketName, server->errorString());
        return false;
    }
    connect(server.get(), &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    // The server is stored only once it listens, so after a failure IsPrimary() stays false and
    // Start can be tried again.
    m_server = std::move(server);
    return true;
}

SingleInstance::StartResult SingleInstance::handOver(QLocalSocket& socket, const QString& path, int timeoutMs)
{
    const QByteArray command = MakeOpenCommand(path).toUtf8();
    // The receiver drops longer requests without an answer, so the limit is checked here to give a
    // clear error.
    if (command.size() > kMaxCommand) {
        m_error = QStringLiteral("The path is too long to hand over");
        return StartResult::Failed;
    }
    // The length counts UTF-8 bytes, not characters: "[activate]" is sent as 00 00 00 0A and then
    // its 10 bytes.
    QByteArray frame(4, '\0');
    qToBigEndian(static_cast<quint32>(command.size()), frame.data());
    frame += command;
    socket.write(frame);
    socket.flush();

    // The answer is two bytes long. A lost connection also ends the wait, so that a peer that
    // hangs up is noticed before the timeout.
    runUntil(
        socket, [&socket] { return socket.bytesAvailable() >= 2 || socket.state() != QLocalSocket::ConnectedState; },
        timeoutMs);
    const QByteArray answer = socket.read(2);
    socket.disconnectFromServer();
    if (answer == "ok")
        return StartResult::HandedOver;
    m_error = answer.isEmpty() ? QStringLiteral("The running instance did not answer")
                               : QStringLiteral("The running instance refused the request");
    return StartResult::Failed;
}

void SingleInstance::onNewConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // The socket is a child of the server; it goes when the peer hangs up or takes too long.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsSameUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // The socket is the timer's context object, so the call is dropped if the socket is
        // deleted first.
        QTimer::singleShot(kPeerTimeoutMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // Data that came in before readyRead was connected would raise no signal here, so it is
        // handled at once.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void SingleInstance::onReadyRead(QLocalSocket* socket)
{
    // A request may arrive in pieces. Until it is complete nothing is taken from the socket, and
    // the next readyRead starts again from the length.
    if (socket->bytesAvailable() < 4)
        return;
    uchar head[4];
    socket->peek(reinterpret_cast<char*>(head), 4);
    const quint32 length = qFromBigEndian<quint32>(head);
    // Checked before waiting for the body, so that a huge length cannot make the socket buffer
    // grow towards it.
    if (length > kMaxCommand) {
        socket->abort();
        return;
    }
    // A 10-byte command needs 14 bytes here, as the peeked header is still in the buffer.
    if (socket->bytesAvailable() < 4 + static_cast<qint64>(length))
        return;
    socket->read(4);
    const QString command = QString::fromUtf8(socket->read(length));

    QString path;
    if (!ParseCommand(command, path)) {
        socket->write("no");
        socket->flush();
        socket->disconnectFromServer();
        return;
    }
    // Answer first: the open may take long, and the other instance only waits to exit.
    socket->write("ok");
    socket->flush();
    socket->disconnectFromServer();
    if (path.isEmpty())
        emit activateRequested();
    else
        emit openRequested(path);
}

} // namespace platform
