/*
 * Runs a sync task's upload or download, as its flag says, and stores what the transfer returned
 * as the result.
 */
#include "outside/holdall/QXSyncTask.h"

QXSyncTask::QXSyncTask(bool autoDelete) : m_autoDelete(autoDelete) {}

QXSyncTask::QXSyncTask(const QXSyncTask& other)
    : threadpool::Task(other), m_isUpload(other.m_isUpload), m_localDB(other.m_localDB),
      m_autoDelete(other.m_autoDelete), m_result(other.m_result.load())
{
}

QXSyncTask& QXSyncTask::operator=(const QXSyncTask& other)
{
    m_isUpload = other.m_isUpload;
    m_localDB = other.m_localDB;
    m_autoDelete = other.m_autoDelete;
    // An atomic cannot be copied, so its value is loaded and stored.
    m_result = other.m_result.load();
    return *this;
}

QXSyncTask::~QXSyncTask() = default;

void QXSyncTask::Run(threadpool::PoolStateNotify* notify)
{
    m_result = m_isUpload ? Upload(notify, false) : Download(notify, false);
}
