#pragma once
// The record of the open workspace (baseline) that the libraries reach for
// its database: GetCurrBaselineInfo() gives it, or null while no workspace is
// open. The workspace store sets the current record when it opens a
// workspace and clears it when it closes one; the record and the database
// handle stay owned by whoever set them.
#include <mutex>
#include <string>

class CAdoSqlEx;

class QXBaselineInfo {
public:
    QXBaselineInfo() = default;
    explicit QXBaselineInfo(CAdoSqlEx* db, std::string folder = std::string())
        : m_db(db), m_folder(std::move(folder)) {}

    // The workspace database, or null when it is not open.
    CAdoSqlEx* GetAdoDB() const;
    void SetAdoDB(CAdoSqlEx* db);
    // The workspace folder this record stands for (may be empty).
    std::string GetFolder() const;
    void SetFolder(const std::string& folder);

private:
    mutable std::mutex m_lock;
    CAdoSqlEx* m_db = nullptr;
    std::string m_folder;
};

// The open workspace's record, or null.
QXBaselineInfo* GetCurrBaselineInfo();
// Makes info the current record (null: no workspace open). Not owned.
void SetCurrBaselineInfo(QXBaselineInfo* info);
