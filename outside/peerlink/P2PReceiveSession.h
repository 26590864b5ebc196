#pragma once
// One incoming transfer on the receiving side: greets the sender, checks
// that its frames open with this installation's key and that it answers
// this greeting, refuses a file over the size limit, writes the data to a
// partial file of the inbox and stores it only once it is complete. A peer
// without the key, a broken frame, a stall past the time limit or a cut
// connection ends the session with the partial file removed and a log line.
// Owned by the centre, which deletes it after finished(). GUI thread.
#include "outside/peerlink/P2PWire.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

class P2PInbox;
class QFile;
class QTcpSocket;

class P2PReceiveSession : public QObject {
    Q_OBJECT
public:
    struct Limits {
        std::int64_t maxFileSize;
        std::chrono::milliseconds timeout;
    };

    // Takes the connected socket (re-parented to the session).
    P2PReceiveSession(QTcpSocket* socket, P2PInbox& inbox, const peerlink::TransferKeys& keys, Limits limits,
                      QObject* parent = nullptr);
    ~P2PReceiveSession() override;

signals:
    // A file was stored at path; sender is "user@host".
    void received(const QString& path, const QString& sender, int kind);
    // The session is over, stored or not.
    void finished();

private:
    enum class State { Header, FileHeader, Data, Done };

    void OnReadyRead();
    bool Step();
    bool OnFileHeader(const std::string& plain);
    bool OnData(const std::string& plain, bool final);
    void SendReply(std::uint8_t status, const std::string& reason, bool final);
    void Fail(const std::string& why);
    void End();

    QPointer<QTcpSocket> m_socket;
    P2PInbox& m_inbox;
    const peerlink::TransferKeys m_keys;
    const Limits m_limits;
    std::string m_peer;
    std::string m_challenge;
    std::string m_buffer;
    std::string m_senderHeader;
    peerlink::OpenStream m_in;
    peerlink::SealStream m_out;
    peerlink::FileHeader m_file;
    std::string m_partial;
    std::unique_ptr<QFile> m_data;
    std::uint64_t m_received = 0;
    QTimer m_idle;
    State m_state = State::Header;
};
