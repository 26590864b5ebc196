#include "outside/holdall/SyncHost.h"

#include <log4cpp/Category.hh>

#include "outside/basekit/CAdoSqlEx.h"

namespace {

class Session : public ISyncTransport {
public:
    Session(SyncHost& host, std::string user) : m_host(host), m_user(std::move(user)) {}
    SyncAnswer Exchange(const SyncExchange& exchange) override { return m_host.Serve(exchange, m_user); }

private:
    SyncHost& m_host;
    std::string m_user;
};

} // namespace

SyncHost::SyncHost(const std::list<IDataReceiver*>& prototypes, CAdoSqlEx* serverDb)
    : m_prototypes(prototypes), m_db(serverDb)
{
}

std::shared_ptr<ISyncTransport> SyncHost::OpenSession(const std::string& user)
{
    return std::make_shared<Session>(*this, user);
}

const IDataReceiver* SyncHost::Find(int type) const
{
    for (const IDataReceiver* r : m_prototypes)
        if (r && r->IsKindOf(type))
            return r;
    return nullptr;
}

SyncAnswer SyncHost::Serve(const SyncExchange& exchange, const std::string& user)
{
    SyncAnswer answer;
    const IDataReceiver* prototype = Find(exchange.type);
    if (!prototype) {
        answer.message = "no receiver for data type " + std::to_string(exchange.type);
        log4cpp::Category::getInstance("gateway").info(answer.message);
        return answer;
    }
    if (exchange.download && exchange.strings.size() != 1) {
        answer.message = "a download carries one request";
        return answer;
    }
    std::lock_guard<std::mutex> g(m_lock);
    std::unique_ptr<IDataReceiver> receiver = prototype->Create();
    const DataReceiveContext context{exchange.download ? kDownloadExchange : kUploadExchange, exchange.type, m_db,
                                     user};
    // One transaction for the exchange, so that the server flushes once.
    // Each upload string still stands alone: it writes under a savepoint
    // that undoes the whole string when it fails, a failed one does not stop
    // the rest, and the exchange reports the failure.
    CAdoSqlEx* db = GetValidAdoDB(m_db);
    const bool batch = db && !db->InTransaction() && db->BeginTrans();
    bool all = true;
    for (const std::string& s : exchange.strings) {
        const bool guarded = batch && !exchange.download && db->Execute("SAVEPOINT sync_string") >= 0;
        const bool taken = receiver->DoObject(s, context);
        if (guarded && !taken)
            db->Execute("ROLLBACK TO sync_string");
        if (guarded)
            db->Execute("RELEASE sync_string");
        all = taken && all;
    }
    int code = -1;
    receiver->EndReceive(context, answer.strings, code, answer.message);
    if (batch && !db->CommitTrans()) {
        db->RollbackTrans();
        all = false;
        answer.message = "the server could not store the exchange: " + db->GetLastError();
        log4cpp::Category::getInstance("gateway").info(answer.message);
    }
    if (!exchange.download)
        code = 0;
    answer.code = code;
    answer.ok = all && code == 0;
    if (!all && answer.message.empty())
        answer.message = exchange.download ? "the server could not answer the request"
                                           : "the server refused some of the uploaded data";
    if (!answer.ok)
        answer.strings.clear();
    return answer;
}
