#pragma once
// One send: every file to every receiver, one after the other, on a worker
// thread of its own. The worker speaks the wire format of P2PWire over a
// blocking socket with the time limit on each wait; the object itself lives
// on the thread that made it, where its signals arrive (queued). Cancel
// makes the worker stop at its next wait. Owned by the centre, which deletes
// it only once its worker has ended.
#include "outside/peerlink/P2PTypes.h"
#include "outside/peerlink/P2PWire.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

class QThread;

class P2PSendCenter : public QObject {
    Q_OBJECT
public:
    struct Item {
        std::string path;   // the file to send
        std::string name;   // the name it is sent under
        int kind = -1;
    };
    struct Job {
        std::vector<std::string> receivers;
        std::vector<Item> files;
        std::string userName;
        std::string hostName;
        std::uint16_t defaultPort = 0;
        peerlink::TransferKeys keys;
        bool hasKeys = false;
        std::string keyFile;   // where the keys would come from, for the error text
        std::chrono::milliseconds timeout{30000};
        // Who started the send (the centre); not used by the send itself.
        const void* origin = nullptr;
    };

    explicit P2PSendCenter(Job job, QObject* parent = nullptr);
    ~P2PSendCenter() override;

    int GetId() const { return m_id; }
    const void* GetOrigin() const { return m_job.origin; }
    // The text of the last failure (valid on the owner's thread).
    const std::string& GetLastError() const { return m_lastError; }
    void SetLastError(const std::string& text) { m_lastError = text; }
    int GetDelivered() const { return m_delivered; }
    int GetFailed() const { return m_failed; }
    bool IsRunning() const;

    void Start();
    void Cancel() { m_cancel = true; }
    // Waits for the worker at most limit; false when it is still running.
    bool Wait(std::chrono::milliseconds limit);

    // "host", "host:port", "[v6]:port" into host and port (defaultPort when none).
    static bool ParseReceiver(const std::string& text, std::uint16_t defaultPort, std::string& host,
                              std::uint16_t& port);

signals:
    void progress(int percent);
    // One file reached one receiver.
    void delivered(const QString& path, const QString& receiver);
    void failed(const QString& path, const QString& error);
    void done();

private:
    void Run();
    // Sends one file to one receiver; the reason of a failure in error.
    bool SendOne(const Item& item, const std::string& receiver, std::int64_t& sentTotal, std::int64_t allBytes,
                 std::string& error);

    const Job m_job;
    const int m_id;
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_cancel{false};
    std::string m_lastError;
    int m_delivered = 0;
    int m_failed = 0;
};
