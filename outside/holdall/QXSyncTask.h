#pragma once
// The base of a client sync task: a pool task whose Run calls Upload or
// Download by the flag given at construction. The local database is the
// client's workspace database (not owned; may be null, see each task).
#include <atomic>

#include "outside/workerpool/Task.h"

class CAdoSqlEx;

class QXSyncTask : public threadpool::Task {
public:
    static constexpr unsigned long kSuccess = 0;
    static constexpr unsigned long kFailure = 0xFFFFFFFFul;

    // autoDelete: the task expects the pool to delete it after its run.
    explicit QXSyncTask(bool autoDelete);
    QXSyncTask(const QXSyncTask& other);
    QXSyncTask& operator=(const QXSyncTask& other);
    ~QXSyncTask() override;

    bool OnAutoDelete() override { return m_autoDelete; }
    void Run(threadpool::PoolStateNotify* notify) override;

    virtual unsigned long Upload(threadpool::PoolStateNotify* notify, bool flag) = 0;
    virtual unsigned long Download(threadpool::PoolStateNotify* notify, bool flag) = 0;

    void SetUpload(bool upload) { m_isUpload = upload; }
    bool IsUpload() const { return m_isUpload; }
    void SetLocalAdoDB(CAdoSqlEx* db) { m_localDB = db; }
    CAdoSqlEx* GetLocalAdoDBHandle() const { return m_localDB; }
    // The result of the last Run (kFailure before any).
    unsigned long GetResult() const { return m_result.load(); }

protected:
    bool m_isUpload = true;
    CAdoSqlEx* m_localDB = nullptr;

private:
    bool m_autoDelete;
    std::atomic<unsigned long> m_result{kFailure};
};
