#pragma once
// Groups the writes of one downloaded reply into one transaction of the local
// database when none is open. Each row still goes in or fails by itself (the
// record classes write under their own savepoints), so what is written is
// the same as with a commit per row; only the flushing is shared. A batch
// left without Commit is committed by the destructor.
#include "outside/basekit/CAdoSqlEx.h"

class LocalBatch {
public:
    explicit LocalBatch(CAdoSqlEx* db) : m_db(GetValidAdoDB(db))
    {
        m_open = m_db && !m_db->InTransaction() && m_db->BeginTrans();
    }
    ~LocalBatch() { Commit(); }
    LocalBatch(const LocalBatch&) = delete;
    LocalBatch& operator=(const LocalBatch&) = delete;

    // False when the commit failed (the rows of the batch are then not kept).
    bool Commit()
    {
        if (!m_open)
            return true;
        m_open = false;
        if (m_db->CommitTrans())
            return true;
        m_db->RollbackTrans();
        return false;
    }

private:
    CAdoSqlEx* m_db;
    bool m_open = false;
};
