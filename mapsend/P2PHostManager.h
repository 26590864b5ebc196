#pragma once
// The users online at the moment, as the system's server lists them: one
// XML request (netsense) per load, the answer's user elements kept in
// order as name and address. GUI thread; a load blocks until the server
// answers or netsense's time limit ends.
#include "outside/peerlink/P2PTypes.h"

#include <list>
#include <string>

class P2PHostManager {
public:
    static constexpr const char* kRequestType = "system_get-all-online-users";

    // Made (and loaded) on first call; lives to program exit.
    static P2PHostManager* Instance();

    P2PHostManager() = default;
    P2PHostManager(const P2PHostManager&) = default;
    P2PHostManager& operator=(const P2PHostManager&) = default;

    // Replaces the list with the server's answer: 1 when an answer came and
    // parsed (with or without users), 0 otherwise (the list is then empty).
    int Load();
    // Loads again and gives the list.
    std::list<_P2PHOST>& GetHosts();
    // The first user whose name or address is key; 0 (host untouched) when none.
    int GetHost(const std::string& key, _P2PHOST& host) const;
    int Save() { return 1; }

    // The request's text for a session id.
    static std::string BuildRequest(const std::string& sessionId);

private:
    std::list<_P2PHOST> m_hosts;
};
