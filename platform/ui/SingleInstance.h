#pragma once
// One running instance per user: the first instance listens on a local socket; a later one hands it
// the file to open (the command [open("path")]) and is told to exit.
//
// The socket lives in the user's runtime folder and only the same user may connect. A socket file
// left by a crashed first instance is removed. The start is serialised with a lock file, so two
// instances started together do not both become the first. The first instance receives requests on
// the thread it was created on (the GUI thread) through openRequested / activateRequested.
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace platform {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class StartResult {
        Primary,    // this is the first instance; it listens now
        HandedOver, // another instance took the request; this one should exit
        Failed,     // another instance is there but did not answer, or the socket cannot be made
    };

    // key names the program (and edition); the socket name adds the user.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Becomes the first instance, or hands path (empty: only bring the first one forward) to it.
    // Waits at most timeoutMs for the other instance; the wait runs a local event loop.
    StartResult Start(const QString& path, int timeoutMs = 3000);
    bool IsPrimary() const;
    // The full path of the socket.
    const QString& GetSocketName() const { return m_socketName; }
    QString GetError() const { return m_error; }

    // The hand-over command for path, and its reading: open(path) gives the path, an activation
    // gives an empty text, anything else false.
    static QString MakeOpenCommand(const QString& path);
    static bool ParseCommand(const QString& command, QString& path);

signals:
    void openRequested(const QString& path);
    void activateRequested();

private:
    bool listen();
    StartResult handOver(QLocalSocket& socket, const QString& path, int timeoutMs);
    void onNewConnection();
    void onReadyRead(QLocalSocket* socket);

    QString m_socketName;
    QString m_error;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace platform
