#pragma once
// The sync server in process: it holds the server database and one prototype
// receiver per group of data types (not owned), and serves each exchange with
// a fresh receiver made by the prototype's Create, so that nothing of one
// exchange reaches the next. Exchanges run one after another (the database
// connection serves one thread at a time).
//
// OpenSession gives a transport bound to a user: every exchange through it
// carries that user in its receive context. Authenticating the user is the
// caller's business (the in-process host trusts its own program).
#include <list>
#include <memory>
#include <mutex>
#include <string>

#include "outside/holdall/IDataReceiver.h"
#include "outside/holdall/ISyncTransport.h"

class SyncHost {
public:
    SyncHost(const std::list<IDataReceiver*>& prototypes, CAdoSqlEx* serverDb);
    SyncHost(const SyncHost&) = delete;
    SyncHost& operator=(const SyncHost&) = delete;

    std::shared_ptr<ISyncTransport> OpenSession(const std::string& user);

    // One exchange for a user.
    SyncAnswer Serve(const SyncExchange& exchange, const std::string& user);

private:
    const IDataReceiver* Find(int type) const;

    std::list<IDataReceiver*> m_prototypes;
    CAdoSqlEx* m_db;
    std::mutex m_lock;
};
