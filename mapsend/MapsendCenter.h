#pragma once
// The program's side of sending maps: it answers the transfer centre's
// question before each send (the send dialog and the receivers typed into
// it), forwards the send, browse and import calls to the centre, and owns
// the message receiver that shows received files. Instance() drives the
// process's transfer centre; a centre of its own may be given (tests). The
// transfer centre is not owned; it must outlive this object or Cleanup.
// GUI thread only.
#include "outside/peerlink/IQXP2PCenterWidget.h"
#include "outside/peerlink/P2PActor.h"
#include "outside/peerlink/P2PTypes.h"

#include <list>
#include <memory>
#include <string>

class P2PMessageReceiver;
class QXP2PCenter;

class MapsendCenter : public IQXP2PCenterWidget {
public:
    // Made on first call; the host calls it once at start-up.
    static MapsendCenter* Instance();
    // Whether Instance() has made the centre.
    static bool HasInstance();
    // Deletes the process's centre (after Cleanup), so that a later Instance()
    // makes a new one.
    static void Destroy();

    // Makes the receiver, the two actors, and becomes the centre's widget.
    explicit MapsendCenter(QXP2PCenter& center);
    ~MapsendCenter() override;
    MapsendCenter(const MapsendCenter&) = delete;
    MapsendCenter& operator=(const MapsendCenter&) = delete;

    // Ends the receiver and (for the process's centre) the transfer centre;
    // the host calls it before it unloads the library. True.
    bool Cleanup();

    int Send(const _QXFILE& file);
    int Send(const std::list<_QXFILE>& files);
    int Send(const _P2PGROUP& group);
    // The file at path, asking the user for the receivers.
    int Send(const std::string& path);
    void Browse(const std::string& path, int mode);
    int Move(const _QXFILE& file, int option, int toBaseline, int reserved);
    // The centre's actor of that kind (this library gives it a map actor,
    // kind 3, and a file actor, kind 12); null for other kinds.
    P2PActor* GetActor(int kind);

    int OnSend(_P2PGROUP& group) override;

    // Typed receivers: each address as it is, each online user's name as its
    // address, anything else as typed; repeats dropped. Empty text gives one
    // empty receiver.
    static void GetHosts(const char* text, std::list<std::string>& receivers);

    // Null after Cleanup.
    QXP2PCenter* GetTransferCenter() const { return m_center; }
    P2PMessageReceiver* GetReceiver() const { return m_receiver.get(); }

private:
    int InputSendInfo(_P2PGROUP& group);

    QXP2PCenter* m_center;
    std::unique_ptr<P2PMessageReceiver> m_receiver;
};
