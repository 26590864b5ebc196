/*
 * Runs the receiving end of a transfer as a state machine driven by socket signals. OnReadyRead
 * gathers bytes and Step consumes them one unit at a time: the stream header, the sealed file
 * header, then data frames. The file header has to repeat the greeting's challenge before a
 * partial file is made, and the final data frame leads to the commit and the last reply. Success,
 * refusal and failure all meet in End, which sets Done; bytes arriving later are ignored.
 */
#include "outside/peerlink/P2PReceiveSession.h"

#include "outside/peerlink/P2PInbox.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>

#include <log4cpp/Category.hh>

#include <filesystem>
#include <system_error>

using namespace peerlink;

namespace {
log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("peerlink");
}
} // namespace

P2PReceiveSession::P2PReceiveSession(QTcpSocket* socket, P2PInbox& inbox, const TransferKeys& keys, Limits limits,
                                     QObject* parent)
    : QObject(parent), m_socket(socket), m_inbox(inbox), m_keys(keys), m_limits(limits)
{
    // The socket now dies with the session; m_socket is a QPointer and turns null should it go
    // earlier.
    socket->setParent(this);
    m_peer = socket->peerAddress().toString().toStdString() + ":" + std::to_string(socket->peerPort());
    m_challenge.resize(kChallengeBytes);
    // Fresh random bytes tie the sender's file header to this connection: one sealed for another
    // connection carries a different challenge and OnFileHeader turns it down.
    randombytes_buf(m_challenge.data(), m_challenge.size());
    // OnReadyRead restarts this timer whenever bytes arrive, so the limit measures silence, not
    // the length of the whole transfer.
    m_idle.setSingleShot(true);
    m_idle.setInterval(static_cast<int>(m_limits.timeout.count()));
    connect(&m_idle, &QTimer::timeout, this, [this] { Fail("the sender stalled"); });
    connect(socket, &QTcpSocket::readyRead, this, &P2PReceiveSession::OnReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        OnReadyRead();  // what arrived with the close still counts
        if (m_state != State::Done)
            Fail("the connection was cut");
    });
    socket->write(std::string(kMagic, sizeof kMagic).append(m_challenge).data(),
                  static_cast<qint64>(kGreetingBytes));
    m_idle.start();
}

P2PReceiveSession::~P2PReceiveSession()
{
    // This covers a session destroyed in mid-transfer. After a commit m_partial is empty, so a
    // stored file is not touched.
    if (!m_partial.empty()) {
        m_data.reset();
        std::error_code ec;
        std::filesystem::remove(m_partial, ec);
    }
}

void P2PReceiveSession::OnReadyRead()
{
    if (!m_socket || m_state == State::Done)
        return;
    const QByteArray bytes = m_socket->readAll();
    // A read may end inside a frame or hold several, so the rest waits in m_buffer for the next
    // call.
    m_buffer.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (!bytes.isEmpty())
        m_idle.start();
    while (m_state != State::Done && Step()) {
    }
}

// One step of the exchange; false when more bytes are needed or it ended.
bool P2PReceiveSession::Step()
{
    if (m_state == State::Header) {
        if (m_buffer.size() < kStreamHeaderBytes)
            return false;
        // The header is kept because each reply sends it back, which lets the sender tell that the
        // reply belongs to its own transfer.
        m_senderHeader = m_buffer.substr(0, kStreamHeaderBytes);
        m_buffer.erase(0, kStreamHeaderBytes);
        if (!m_in.Init(m_keys.up, m_senderHeader)) {
            Fail("a broken stream header");
            return false;
        }
        m_state = State::FileHeader;
        return true;
    }
    std::string sealed;
    // Zero means that the frame is still incomplete, and a negative result that it cannot be one.
    const int got = TakeFrame(m_buffer, sealed);
    if (got == 0)
        return false;
    std::string plain;
    bool final = false;
    // The first sealed frame doubles as the key check: a sender with another key fails here, which
    // is why the message depends on the state.
    if (got < 0 || !m_in.Open(sealed, plain, final)) {
        if (m_state == State::FileHeader)
            Log().warn("refused a transfer from " + m_peer + ": it does not hold this installation's key");
        Fail(m_state == State::FileHeader ? "the sender does not hold this installation's key" : "a broken frame");
        return false;
    }
    return m_state == State::FileHeader ? OnFileHeader(plain) : OnData(plain, final);
}

bool P2PReceiveSession::OnFileHeader(const std::string& plain)
{
    if (!m_file.Decode(plain) || m_file.challenge != m_challenge) {
        Log().warn("refused a transfer from " + m_peer + ": it does not answer this connection's greeting");
        Fail("a file header that does not belong to this connection");
        return false;
    }
    const std::string what = "\"" + m_file.name + "\" from " + m_file.user + "@" + m_file.host + " (" + m_peer + ")";
    // The announced size is judged before anything is created on disk; OnData later holds the
    // sender to it.
    if (m_file.size > static_cast<std::uint64_t>(m_limits.maxFileSize)) {
        Log().warn("refused " + what + ": " + std::to_string(m_file.size) + " bytes is over the limit of " +
                   std::to_string(m_limits.maxFileSize));
        // The shift by 20 turns bytes into MiB, so a limit of 104857600 is reported as 100.
        SendReply(Reply::kRefused,
                  "the file is larger than the receiver accepts (" + std::to_string(m_limits.maxFileSize >> 20) +
                      " MiB)",
                  true);
        End();
        return false;
    }
    m_partial = m_inbox.CreatePartial();
    m_data = std::make_unique<QFile>(QString::fromStdString(m_partial));
    if (m_partial.empty() || !m_data->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Log().error("cannot receive " + what + ": the inbox " + m_inbox.GetFolder() + " cannot be written");
        SendReply(Reply::kRefused, "the receiver cannot store files", true);
        End();
        return false;
    }
    Log().info("receiving " + what + ", " + std::to_string(m_file.size) + " bytes");
    // The reply has to go out before the state changes: SendReply puts the stream header in front
    // only while the state is FileHeader, and the sender cannot open any reply without it.
    SendReply(Reply::kAccepted, std::string(), false);
    m_state = State::Data;
    return true;
}

bool P2PReceiveSession::OnData(const std::string& plain, bool final)
{
    m_received += plain.size();
    // Checked before writing, so the partial file does not grow past the announced size.
    if (m_received > m_file.size) {
        Fail("more data than the file header announced");
        return false;
    }
    const qint64 size = static_cast<qint64>(plain.size());
    // An empty file arrives as one empty final frame, which has nothing to write but still has to
    // reach the checks below.
    if (size > 0 && m_data->write(plain.data(), size) != size) {
        Fail("the inbox cannot be written");
        return false;
    }
    if (!final)
        return true;
    if (m_received != m_file.size) {
        Fail("the file ended early");
        return false;
    }
    // QFile buffers its writes, so a full disk may show only at the flush; the file is committed
    // only if that succeeds.
    const bool flushed = m_data->flush();
    m_data.reset();
    const std::string sender = m_file.user + "@" + m_file.host;
    const std::string stored = flushed ? m_inbox.Commit(m_partial, m_file.name, sender) : std::string();
    m_partial.clear();
    if (stored.empty()) {
        SendReply(Reply::kRefused, "the receiver cannot store the file", true);
        End();
        return false;
    }
    Log().info("received \"" + m_file.name + "\" from " + sender + " as " + stored);
    SendReply(Reply::kAccepted, std::string(), true);
    End();
    // End has only queued finished, so the stored file is announced before the session is reported
    // over.
    emit received(QString::fromStdString(stored), QString::fromStdString(sender), m_file.kind);
    return false;
}

void P2PReceiveSession::SendReply(std::uint8_t status, const std::string& reason, bool final)
{
    if (!m_socket)
        return;
    std::string out;
    if (m_state == State::FileHeader) {
        // The first reply opens the receiver's stream.
        std::string header;
        m_out.Init(m_keys.down, header);
        out = header;
    }
    Reply reply;
    reply.senderHeader = m_senderHeader;
    reply.status = status;
    reply.reason = reason;
    out += Frame(m_out.Seal(reply.Encode(), final));
    m_socket->write(out.data(), static_cast<qint64>(out.size()));
}

void P2PReceiveSession::Fail(const std::string& why)
{
    // The disconnected handler can get here after OnReadyRead has already failed the session; the
    // first reason stands.
    if (m_state == State::Done)
        return;
    if (m_state == State::Data)
        Log().warn("gave up receiving \"" + m_file.name + "\" from " + m_peer + ": " + why);
    else
        Log().warn("closed a connection from " + m_peer + ": " + why);
    // Only a sender that has passed the header checks is told the reason; before that the
    // connection just closes.
    if (m_state == State::Data)
        SendReply(Reply::kRefused, why, true);
    m_data.reset();
    if (!m_partial.empty()) {
        std::error_code ec;
        std::filesystem::remove(m_partial, ec);
        m_partial.clear();
    }
    End();
}

void P2PReceiveSession::End()
{
    // Done is set before disconnecting, because the socket may report disconnected at once and the
    // handler would take that for a cut connection.
    m_state = State::Done;
    m_idle.stop();
    if (m_socket) {
        // Qt still writes out pending data before it closes, so the last reply is not lost.
        m_socket->disconnectFromHost();
    }
    // Queued, because the owner deletes the session on this signal while Step or OnReadyRead may
    // still be on the stack.
    QMetaObject::invokeMethod(this, &P2PReceiveSession::finished, Qt::QueuedConnection);
}
