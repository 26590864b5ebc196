#pragma once
// What a transfer centre needs to know. FromInstallation reads the user's
// settings file (the global settings' first file):
//   [P2P]  Port         the port other programs send to (47321; 0: receive nothing)
//          Listen       the address listened on ("": every interface)
//          MaxFileSize  the largest file accepted, in MiB (256)
//          Timeout      seconds a transfer may stall before it is given up (30)
// and the inbox from the user's data folder, the user name from the current
// user and the host name from the system. The keys come from the
// installation's key file when a transfer first needs them (the file is
// read, never made: see QXDes::DeriveKey).
#include "outside/peerlink/P2PWire.h"

#include <chrono>
#include <cstdint>
#include <string>

struct P2PSettings {
    static constexpr std::uint16_t kDefaultPort = 47321;
    static constexpr std::int64_t kDefaultMaxFileSize = 256LL * 1024 * 1024;

    bool listen = true;
    std::uint16_t port = kDefaultPort;   // 0 with listen: a free port (see QXP2PCenter::GetPort)
    std::string listenAddress;           // empty: every interface
    std::string inboxFolder;             // ends with '/'
    std::int64_t maxFileSize = kDefaultMaxFileSize;
    std::chrono::milliseconds timeout{30000};
    std::string userName;
    std::string hostName;
    peerlink::TransferKeys keys;
    bool hasKeys = false;
    // Without keys: read them from the key file when needed.
    bool keysFromInstallation = false;

    static P2PSettings FromInstallation();
};
