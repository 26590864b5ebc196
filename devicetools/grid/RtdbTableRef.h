#pragma once
// A table of the table store found by its C names, attached while the
// reference lives (every access attaches and detaches on every path out).
// System tables belong to the database named "System".
#include <string>

#include "outside/tablestore/CRtDataBase.h"
#include "outside/tablestore/CRtTable.h"

class CRtdbManager;

class RtdbTableRef {
public:
    static constexpr const char* kSystemDatabase = "System";

    RtdbTableRef() = default;
    // Attaches the table's database (system tables: the manager).
    RtdbTableRef(CRtDataBase db, CRtTable table);
    ~RtdbTableRef();
    RtdbTableRef(const RtdbTableRef&) = delete;
    RtdbTableRef& operator=(const RtdbTableRef&) = delete;
    RtdbTableRef(RtdbTableRef&& other) noexcept;
    RtdbTableRef& operator=(RtdbTableRef&& other) noexcept;

    // False when the manager has no such database or table.
    bool Open(const CRtdbManager& manager, const std::string& database, const std::string& table);

    bool IsOpen() const { return m_table.IsValid(); }
    CRtTable& Table() { return m_table; }
    CRtDataBase& Database() { return m_db; }
    const CRtDataBase& Database() const { return m_db; }
    // The C name of the database ("System" for a system table) and table.
    std::string DatabaseName(const CRtdbManager& manager) const;
    std::string TableName() const;

private:
    void Release();

    CRtDataBase m_db;
    CRtTable m_table;
    bool m_attached = false;
};
