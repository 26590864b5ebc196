#pragma once
// What the sync host tells a receiver about the exchange it serves: its name
// ("Download" marks a download, anything else an upload), the data type, the
// server database and the user of the session the exchange came through. The
// user is the host's (the session's), never a name taken from request text.
// guarded tells whether a failed upload string is undone by the host.
#include <string>

class CAdoSqlEx;

struct DataReceiveContext {
    std::string name;
    int type = 0;
    CAdoSqlEx* db = nullptr;
    std::string user;
    // The host undoes a string that fails (under its own savepoint, or by
    // running the exchange again), so the receiver need not guard one.
    bool guarded = false;
};

inline constexpr const char* kDownloadExchange = "Download";
inline constexpr const char* kUploadExchange = "Upload";
