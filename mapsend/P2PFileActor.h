#pragma once
// The actor of received jot maps: opening one is left to whoever handles
// message 2818; they are not imported.
#include "outside/peerlink/P2PActor.h"

class P2PFileActor : public P2PActor {
public:
    static constexpr int kKind = 12;

    P2PFileActor();

    int OpenReceivedFile(const std::string& path, int option) override;
    int ImportReceivedFile(const std::string& path, int option, int toBaseline, int reserved) override;
    int PrepareReceive(const std::string& path, int option, int close) override;
    bool AcceptsFile(const std::string& path) override;
    void StampFile(_QXFILE& file) override;
};
