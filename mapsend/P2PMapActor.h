#pragma once
// The actor of received maps: opens one as a map window, or imports it into
// the open workspace's map folder (asking before it replaces a map there).
#include "outside/peerlink/P2PActor.h"

class P2PMapActor : public P2PActor {
public:
    static constexpr int kKind = 3;

    P2PMapActor();

    int OpenReceivedFile(const std::string& path, int option) override;
    int ImportReceivedFile(const std::string& path, int option, int toBaseline, int reserved) override;
    // With close 1, closes the map window whose file is path (any case).
    int PrepareReceive(const std::string& path, int option, int close) override;
    // The program's maps (".xmap") and the older ".map" name.
    bool AcceptsFile(const std::string& path) override;
    void StampFile(_QXFILE& file) override;
};
