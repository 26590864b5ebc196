/*
 * Wraps a callback's database writes in one begin and commit, or lets them join a transaction that
 * is already open.
 */
#include "outside/worksetstore/StoreTransaction.h"

#include "outside/basekit/CAdoSqlEx.h"

namespace worksetstore {

bool RunInTransaction(CAdoSqlEx* db, const std::function<bool()>& write, std::string& error)
{
    if (!db || !db->IsOpen()) {
        error = "The workspace database is not open.";
        return false;
    }
    // A nested call that fails leaves the rollback to the outer owner, who must act on the false
    // it gets.
    const bool own = !db->InTransaction();
    if (own && !db->BeginTrans()) {
        error = "The workspace database cannot be written: " + db->GetLastError();
        return false;
    }
    if (!write()) {
        // Read before the rollback, since a later database call may replace the error text.
        error = "The workspace database cannot be written: " + db->GetLastError();
        if (own)
            db->RollbackTrans();
        return false;
    }
    if (own && !db->CommitTrans()) {
        error = "The workspace database cannot be written: " + db->GetLastError();
        db->RollbackTrans();
        return false;
    }
    return true;
}

} // namespace worksetstore
