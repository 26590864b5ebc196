/*
 * Answers sync exchanges inside the process: a session's transport passes each one to Serve, which
 * picks a prototype by data type, has a fresh receiver work through the strings and returns one
 * answer. The receiver and the database are used under one mutex, within a single transaction
 * where one can be opened. An upload whose receiver allows replay is tried without savepoints
 * first and repeated with them if a string fails.
 */
#include "outside/holdall/SyncHost.h"

#include <log4cpp/Category.hh>

#include "outside/basekit/CAdoSqlEx.h"

namespace {

// Holds the host by reference, so the host must outlive the transports that OpenSession hands out.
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
    // The first match in list order wins, and null entries are skipped.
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
    // Held past the commit: another thread on this connection would otherwise run its statements
    // inside this transaction.
    std::lock_guard<std::mutex> g(m_lock);
    std::unique_ptr<IDataReceiver> receiver = prototype->Create();
    DataReceiveContext context{exchange.download ? kDownloadExchange : kUploadExchange, exchange.type, m_db, user};
    // One transaction for the exchange, so that the server flushes once.
    // Each upload string still stands alone: a failed one is undone whole,
    // does not stop the rest, and the exchange reports the failure.
    CAdoSqlEx* db = GetValidAdoDB(m_db);
    // If a transaction is already open, or none can be started, batch is false and nothing below
    // is guarded, replayed or committed.
    const bool batch = db && !db->InTransaction() && db->BeginTrans();
    context.guarded = batch && !exchange.download;
    bool all = true;
    // A receiver that may be replayed runs the strings without a savepoint
    // each; should one fail, the exchange is undone and served again by a
    // fresh receiver with a savepoint for every string.
    bool savepoints = context.guarded && !prototype->MayReplay();
    // At most two passes. With strings A, B, C and B refused, a replayable upload stops at B and
    // is rolled back; the second pass stores A and C, and all ends false.
    for (bool again = true; again;) {
        again = false;
        all = true;
        receiver->BeginStrings(exchange.strings, context);
        for (const std::string& s : exchange.strings) {
            if (savepoints && db->Execute("SAVEPOINT sync_string") < 0) {
                all = false;
                continue;
            }
            const bool taken = receiver->DoObject(s, context);
            // ROLLBACK TO undoes the string's work but leaves the savepoint itself in place, so
            // the RELEASE below is needed either way.
            if (savepoints && !taken)
                db->Execute("ROLLBACK TO sync_string");
            if (savepoints)
                db->Execute("RELEASE sync_string");
            all = taken && all;
            if (!taken && context.guarded && !savepoints)
                break;
        }
        if (!all && context.guarded && !savepoints) {
            savepoints = true;
            again = true;
            receiver = prototype->Create();
            if (!db->RollbackTrans() || !db->BeginTrans()) {
                answer.message = "the server could not store the exchange: " + db->GetLastError();
                log4cpp::Category::getInstance("gateway").info(answer.message);
                return answer;
            }
        }
    }
    // A download fails if EndReceive leaves this at -1; an upload ignores the code and is judged
    // by its strings and the commit.
    int code = -1;
    // Comes before the commit, so that anything the receiver writes here still belongs to the
    // transaction.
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
