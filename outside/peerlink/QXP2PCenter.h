#pragma once
// The transfer centre: it listens for other programs' transfers and keeps
// what they sent in the inbox, sends files to the receivers a send names
// (on a worker per send), and holds the actors that handle each kind of
// file. What happens is published on the event bus (P2PEvents.h).
//
// Instance() is the process's centre, made from the installation's settings
// on first call; other centres may be made with settings of their own (two
// in one test). The centre owns its listener, sessions, sends and actors;
// the widget is the program's, not owned. GUI thread only.
#include "outside/peerlink/IQXP2PCenterWidget.h"
#include "outside/peerlink/P2PActor.h"
#include "outside/peerlink/P2PInbox.h"
#include "outside/peerlink/P2PSettings.h"
#include "outside/peerlink/P2PTypes.h"

#include <QObject>

#include <list>
#include <memory>
#include <string>
#include <vector>

class P2PReceiveSession;
class P2PSendCenter;
class QTcpServer;

class QXP2PCenter : public QObject {
    Q_OBJECT
public:
    static QXP2PCenter* Instance();
    // Ends the process's centre: stops listening, cancels running sends.
    static void Cleanup();

    explicit QXP2PCenter(P2PSettings settings, QObject* parent = nullptr);
    ~QXP2PCenter() override;

    // Starts receiving (when the settings ask for it); false with the reason
    // in GetListenError(), logged.
    bool Listen();
    bool IsListening() const;
    std::uint16_t GetPort() const;
    const std::string& GetListenError() const { return m_listenError; }
    const P2PSettings& GetSettings() const { return m_settings; }
    P2PInbox& GetInbox() { return m_inbox; }

    void SetWidget(IQXP2PCenterWidget* widget) { m_widget = widget; }
    IQXP2PCenterWidget* GetWidget() const { return m_widget; }

    // Sending. wholePath 1: the file's name is its whole path; 0: name and
    // folder. Each asks the widget for receivers (a group of mode 0 that the
    // widget cancels is not sent) and starts the send on a worker: 1 when
    // it started, 0 when nothing was sent.
    int Send(const _QXFILE& file, int wholePath);
    int Send(const std::list<_QXFILE>& files);
    int Send(_P2PGROUP group);
    // Shows the folder (the inbox when path is empty) in the desktop's file manager.
    void Browse(const std::string& path, int mode);
    // Imports a received file through its actor (ImportReceivedFile with the
    // three numbers); the actor's answer, 0 without an actor.
    int Move(const _QXFILE& file, int option, int toBaseline, int reserved);
    // Deletes a received file when remove is 1 (1 on success); 0 otherwise.
    int Update(const std::string& path, int option, int remove);
    // The received files, oldest first; returns how many.
    int GetReceivFilesOnSimpleStyle(std::list<_TLFILEINFO>& files) const;

    // Actors: the centre owns them; the first that accepts a name handles it.
    void AddActor(std::unique_ptr<P2PActor> actor);
    P2PActor* GetActor(int kind) const;
    P2PActor* GetActor(const std::string& fileName) const;

    // Sends still running.
    int GetRunningSends() const;
    // Whether the centre has its keys (read from the key file at first need).
    bool HaveKeys();

signals:
    void filesReceived(int count);
    void sendFinished(int sendId, int delivered, int failed);

private:
    void OnNewConnection();
    void OnReceived(const QString& path, const QString& sender, int kind);
    void OnSendDone(P2PSendCenter* send);

    P2PSettings m_settings;
    P2PInbox m_inbox;
    IQXP2PCenterWidget* m_widget = nullptr;
    std::unique_ptr<QTcpServer> m_server;
    std::string m_listenError;
    std::vector<std::unique_ptr<P2PActor>> m_actors;
    std::vector<std::unique_ptr<P2PSendCenter>> m_sends;
};
