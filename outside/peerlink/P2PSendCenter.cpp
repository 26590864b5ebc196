/*
 * Sends a job's files to its receivers, one pair after another, on a worker thread with blocking
 * socket calls. Start launches Run, which calls SendOne for each receiver and file over a new
 * connection. There the order is fixed: greeting, sealed file header, accepting reply, data,
 * closing reply. Link carries the bytes and watches the time limit and the cancel flag, and
 * outcomes go back as signals. A failed pair is reported and the next one is still tried.
 */
#include "outside/peerlink/P2PSendCenter.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpSocket>
#include <QThread>

#include <log4cpp/Category.hh>

using namespace peerlink;

namespace {

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("peerlink");
}

// Atomic, so that sends created on different threads still draw different ids, beginning with 1.
std::atomic<int> g_nextId{1};

// Waits are cut into slices so that a cancel is seen soon.
constexpr int kSliceMs = 200;

// The worker's socket: every wait bounded by the time limit since the last
// byte moved, and by the cancel flag.
class Link {
public:
    // The cancel flag is held by reference to see later changes, so the send it belongs to must
    // outlive the link; its destructor waits for the worker for that reason.
    Link(std::chrono::milliseconds timeout, const std::atomic<bool>& cancel) : m_timeout(timeout), m_cancel(cancel) {}

    bool Connect(const std::string& host, std::uint16_t port, std::string& error)
    {
        m_socket.connectToHost(QString::fromStdString(host), port);
        QDeadlineTimer deadline(m_timeout);
        while (m_socket.state() != QAbstractSocket::ConnectedState) {
            if (m_cancel)
                return Failed("the send was cancelled", error);
            if (deadline.hasExpired())
                return Failed("no answer within " + std::to_string(m_timeout.count() / 1000) + " s", error);
            if (!m_socket.waitForConnected(kSliceMs) && m_socket.state() == QAbstractSocket::UnconnectedState)
                return Failed(m_socket.errorString().toStdString(), error);
        }
        return true;
    }

    // Returns exactly n bytes and keeps any surplus for the next call: if 100 bytes arrive when 4
    // are wanted, 96 stay in m_buffer.
    bool Read(std::size_t n, std::string& out, std::string& error)
    {
        QDeadlineTimer deadline(m_timeout);
        while (m_buffer.size() < n) {
            // Bytes already here are taken before the cancel, time and connection checks, so a
            // reply that arrived together with the close is still read.
            if (m_socket.bytesAvailable() > 0) {
                const QByteArray bytes = m_socket.readAll();
                m_buffer.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
                deadline.setRemainingTime(m_timeout);
                continue;
            }
            if (m_cancel)
                return Failed("the send was cancelled", error);
            if (deadline.hasExpired())
                return Failed("the receiver stopped answering", error);
            if (!m_socket.waitForReadyRead(kSliceMs) && m_socket.state() != QAbstractSocket::ConnectedState &&
                m_socket.bytesAvailable() == 0)
                return Failed("the receiver closed the connection (it may not hold this installation's key file)",
                              error);
        }
        out = m_buffer.substr(0, n);
        m_buffer.erase(0, n);
        return true;
    }

    bool ReadFrame(std::string& sealed, std::string& error)
    {
        std::string length;
        if (!Read(4, length, error))
            return false;
        std::uint32_t n = 0;
        // The length is big-endian: the bytes 0, 0, 1, 2 give 258. The cast keeps bytes above 127
        // from being sign-extended into the higher bits.
        for (const char c : length)
            n = n << 8 | static_cast<unsigned char>(c);
        // Checked before reading on, so a senseless length does not make the worker wait for and
        // store that much data.
        if (n > kMaxFrameBytes)
            return Failed("the receiver sent a broken frame", error);
        return Read(n, sealed, error);
    }

    bool Write(const std::string& data, std::string& error)
    {
        if (m_socket.write(data.data(), static_cast<qint64>(data.size())) != static_cast<qint64>(data.size()))
            return Failed(m_socket.errorString().toStdString(), error);
        QDeadlineTimer deadline(m_timeout);
        // write only queues the data. Draining the queue before returning keeps no more than one
        // call's data in memory, however large the file is.
        while (m_socket.bytesToWrite() > 0) {
            const qint64 before = m_socket.bytesToWrite();
            if (m_cancel)
                return Failed("the send was cancelled", error);
            if (deadline.hasExpired())
                return Failed("the receiver stopped taking data", error);
            if (!m_socket.waitForBytesWritten(kSliceMs) && m_socket.state() != QAbstractSocket::ConnectedState)
                return Failed("the receiver closed the connection", error);
            // Any progress renews the time limit, so a slow receiver may take longer than the
            // limit in all, but not stand still for that long.
            if (m_socket.bytesToWrite() < before)
                deadline.setRemainingTime(m_timeout);
        }
        return true;
    }

    void Close()
    {
        m_socket.disconnectFromHost();
        // One short wait is enough and its result does not matter: SendOne closes only after the
        // final reply has been read.
        if (m_socket.state() != QAbstractSocket::UnconnectedState)
            m_socket.waitForDisconnected(kSliceMs);
    }

private:
    // The constant false lets a caller set the reason and give up in a single return statement.
    static bool Failed(const std::string& why, std::string& error)
    {
        error = why;
        return false;
    }

    QTcpSocket m_socket;
    std::string m_buffer;
    const std::chrono::milliseconds m_timeout;
    const std::atomic<bool>& m_cancel;
};

// Reads the receiver's reply frame and checks that it answers this transfer.
bool ReadReply(Link& link, OpenStream& in, const std::string& ourHeader, Reply& reply, std::string& error)
{
    std::string sealed, plain;
    bool final = false;
    if (!link.ReadFrame(sealed, error))
        return false;
    // The echoed header is unique to one transfer, so a reply made for another one does not pass
    // even under the same key.
    if (!in.Open(sealed, plain, final) || !reply.Decode(plain) || reply.senderHeader != ourHeader) {
        error = "the receiver does not hold this installation's key file";
        return false;
    }
    if (reply.status != Reply::kAccepted) {
        error = "the receiver refused the file: " + reply.reason;
        return false;
    }
    return true;
}

} // namespace

P2PSendCenter::P2PSendCenter(Job job, QObject* parent) : QObject(parent), m_job(std::move(job)), m_id(g_nextId++)
{
    // Queued to this object's thread, ahead of the owner's own connections.
    connect(this, &P2PSendCenter::delivered, this, [this] { ++m_delivered; });
    connect(this, &P2PSendCenter::failed, this,
            [this](const QString& path, const QString& error) {
                ++m_failed;
                // Run has already put the receiver in front of the error, so the text reads like:
                // Cannot send "a.xmap": to pc7: the receiver stopped answering.
                m_lastError = "Cannot send \"" + QFileInfo(path).fileName().toStdString() + "\": " +
                              error.toStdString();
            });
}

P2PSendCenter::~P2PSendCenter()
{
    // The centre deletes a send only once its worker ended; anyone else waits for it.
    if (m_thread && m_thread->isRunning()) {
        // The flag is set before waiting; otherwise the destructor would block until the whole job
        // was through.
        m_cancel = true;
        m_thread->wait();
    }
}

bool P2PSendCenter::IsRunning() const
{
    return m_thread && m_thread->isRunning();
}

void P2PSendCenter::Start()
{
    // The thread object stays after the run, so a send starts once and later calls do nothing.
    if (m_thread)
        return;
    m_thread.reset(QThread::create([this] { Run(); }));
    m_thread->start();
}

bool P2PSendCenter::Wait(std::chrono::milliseconds limit)
{
    // A send that was not started counts as ended; otherwise false means that the limit passed
    // with the worker still running.
    return !m_thread || m_thread->wait(QDeadlineTimer(limit));
}

// Splits an address into host and port: "pc7:4000" gives pc7 and 4000, "[::1]:4000" gives ::1 and
// 4000. A bare "fe80::1" has more than one colon, so it is all host and takes the default port.
bool P2PSendCenter::ParseReceiver(const std::string& text, std::uint16_t defaultPort, std::string& host,
                                  std::uint16_t& port)
{
    std::string h = text;
    std::string p;
    if (!h.empty() && h.front() == '[') {
        const std::size_t close = h.find(']');
        if (close == std::string::npos)
            return false;
        p = close + 1 < h.size() && h[close + 1] == ':' ? h.substr(close + 2) : std::string();
        h = h.substr(1, close - 1);
    } else if (h.find(':') != std::string::npos && h.find(':') == h.rfind(':')) {
        p = h.substr(h.find(':') + 1);
        h = h.substr(0, h.find(':'));
    }
    if (h.empty())
        return false;
    port = defaultPort;
    if (!p.empty()) {
        // Five digits at most keep stoi within range, and digits only rule out signs and spaces.
        // "99999" passes here and fails the range check below.
        if (p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos)
            return false;
        const int value = std::stoi(p);
        if (value <= 0 || value > 65535)
            return false;
        port = static_cast<std::uint16_t>(value);
    }
    host = h;
    // Without a port in the text, a default of 0 makes the address unusable.
    return port != 0;
}

void P2PSendCenter::Run()
{
    std::int64_t allBytes = 0;
    for (const Item& item : m_job.files)
        allBytes += QFileInfo(QString::fromStdString(item.path)).size();
    // Each receiver gets every file, so 300 bytes of files for 3 receivers make a total of 900 for
    // the percentage.
    allBytes *= static_cast<std::int64_t>(m_job.receivers.size());
    std::int64_t sent = 0;
    for (const std::string& receiver : m_job.receivers) {
        for (const Item& item : m_job.files) {
            // This leaves only the inner loop, but the flag stays set, so the remaining receivers
            // are passed over the same way and done is still emitted.
            if (m_cancel)
                break;
            std::string error;
            if (SendOne(item, receiver, sent, allBytes, error)) {
                Log().info("sent \"" + item.name + "\" to " + receiver);
                emit delivered(QString::fromStdString(item.path), QString::fromStdString(receiver));
            } else {
                Log().warn("cannot send \"" + item.name + "\" to " + receiver + ": " + error);
                emit failed(QString::fromStdString(item.path),
                            QString::fromStdString(receiver.empty() ? error : "to " + receiver + ": " + error));
            }
        }
    }
    emit done();
}

bool P2PSendCenter::SendOne(const Item& item, const std::string& receiver, std::int64_t& sentTotal,
                            std::int64_t allBytes, std::string& error)
{
    std::string host;
    std::uint16_t port = 0;
    // The checks that need no network come first, so a send that cannot work fails without opening
    // a connection.
    if (receiver.empty()) {
        error = "no receiver was given";
        return false;
    }
    if (!m_job.hasKeys) {
        error = "this installation has no key file to send with (" + m_job.keyFile + ")";
        return false;
    }
    if (!ParseReceiver(receiver, m_job.defaultPort, host, port)) {
        error = "\"" + receiver + "\" is no address";
        return false;
    }
    QFile file(QString::fromStdString(item.path));
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString().toStdString();
        return false;
    }
    // The size is fixed here: the header announces it and the loop below sends exactly that many
    // bytes, even if the file grows meanwhile.
    const std::uint64_t size = static_cast<std::uint64_t>(file.size());

    Link link(m_job.timeout, m_cancel);
    if (!link.Connect(host, port, error))
        return false;
    std::string greeting;
    if (!link.Read(kGreetingBytes, greeting, error))
        return false;
    // The other end has to identify itself before anything about the file is sent to it.
    if (greeting.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0) {
        error = "the other end is no Ferranox Deskhall";
        return false;
    }
    SealStream out;
    std::string ourHeader;
    out.Init(m_job.keys.up, ourHeader);
    FileHeader header;
    header.challenge = greeting.substr(sizeof kMagic);
    header.user = m_job.userName;
    header.host = m_job.hostName;
    header.name = item.name;
    header.size = size;
    header.kind = item.kind;
    // The stream header goes in front of the first frame, since the receiver cannot open a frame
    // without it. The frame is not marked final because the data continues the same stream.
    if (!link.Write(ourHeader + Frame(out.Seal(header.Encode(), false)), error))
        return false;

    std::string theirHeader;
    OpenStream in;
    Reply reply;
    if (!link.Read(kStreamHeaderBytes, theirHeader, error))
        return false;
    // Waiting for this reply means that a refused file costs no data transfer. The same opened
    // stream later reads the closing reply, as the receiver sends its stream header only once.
    if (!in.Init(m_job.keys.down, theirHeader) || !ReadReply(link, in, ourHeader, reply, error))
        return false;

    std::uint64_t left = size;
    std::string chunk;
    int lastPercent = -1;
    // The body runs at least once so that an empty file still sends one empty frame marked final,
    // which is what tells the receiver that the file is complete.
    do {
        // A file one byte longer than kChunkBytes goes as a full chunk and then a single byte, and
        // only the second is sealed as final.
        chunk.resize(static_cast<std::size_t>(std::min<std::uint64_t>(left, kChunkBytes)));
        if (!chunk.empty() && file.read(chunk.data(), static_cast<qint64>(chunk.size())) !=
                                  static_cast<qint64>(chunk.size())) {
            error = "the file changed while it was sent";
            return false;
        }
        left -= chunk.size();
        if (!link.Write(Frame(out.Seal(chunk, left == 0)), error))
            return false;
        sentTotal += static_cast<std::int64_t>(chunk.size());
        // The percentage covers the whole job: 450 of 900 bytes give 50. A job without any bytes
        // reports 100 instead of dividing by zero.
        const int percent = allBytes > 0 ? static_cast<int>(sentTotal * 100 / allBytes) : 100;
        // Reporting only changes keeps many small chunks from flooding the receiving thread with
        // queued signals.
        if (percent != lastPercent) {
            lastPercent = percent;
            emit progress(percent);
        }
    } while (left > 0);

    // The second reply comes once the receiver has stored the file; until then the send does not
    // count as delivered, even with all data written.
    if (!ReadReply(link, in, ourHeader, reply, error))
        return false;
    link.Close();
    return true;
}
