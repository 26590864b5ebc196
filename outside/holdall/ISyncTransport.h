#pragma once
// What carries one sync exchange from a client to the sync server and its
// answer back: an upload (strings for a data type) or a download (one request
// string). The in-process host implements it directly; a networked transport
// implements it over its connection. Who the user is belongs to the
// transport's session, not to the exchange.
#include <list>
#include <string>

struct SyncExchange {
    bool download = false;
    int type = 0;
    std::list<std::string> strings;   // the upload strings, or the one request
};

struct SyncAnswer {
    bool ok = false;                  // every string was taken and the code is 0
    int code = -1;
    std::string message;
    std::list<std::string> strings;   // the reply of a download
};

class ISyncTransport {
public:
    virtual ~ISyncTransport() = default;
    virtual SyncAnswer Exchange(const SyncExchange& exchange) = 0;
};
