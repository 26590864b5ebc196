/*
 * Guards a database pointer and a folder text with a mutex, and keeps one process-wide pointer to
 * the current object in an atomic.
 */
#include "outside/basekit/QXBaselineInfo.h"

#include <atomic>

#include "outside/basekit/CAdoSqlEx.h"

namespace {
std::atomic<QXBaselineInfo*> g_current{nullptr};
} // namespace

CAdoSqlEx* QXBaselineInfo::GetAdoDB() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // The check is made at each read; SetAdoDB stores the pointer as given.
    return GetValidAdoDB(m_db);
}

void QXBaselineInfo::SetAdoDB(CAdoSqlEx* db)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_db = db;
}

std::string QXBaselineInfo::GetFolder() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_folder;
}

void QXBaselineInfo::SetFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_folder = folder;
}

QXBaselineInfo* GetCurrBaselineInfo()
{
    return g_current.load();
}

void SetCurrBaselineInfo(QXBaselineInfo* info)
{
    // Only the pointer is replaced; the object it named before is not deleted here.
    g_current.store(info);
}
