#pragma once
// Where the client's store keeps the live-access records that a host may
// hold in tables of its own: jump boxes, proxy servers, possible telnet
// logins, possible enable passwords and possible SNMP read communities. The store's own tables keep them in
// memory (MemoryClientTables); a program installs its tables with
// Netlattice::SetTables, so that what the store takes in lands there.
// Identifiers are the tables'. The store calls under its lock, one call at a
// time.
#include <vector>

#include "outside/datasteward/LatqRecords.h"

namespace datasteward {

class ClientTables {
public:
    virtual ~ClientTables() = default;

    // Every row of the kind, in table order (out is emptied first).
    virtual void Read(std::vector<LATQ_TelnetProxy>& out) const = 0;
    virtual void Read(std::vector<LATQ_Appliance>& out) const = 0;
    virtual void Read(std::vector<LATQ_TelnetInfo>& out) const = 0;
    virtual void Read(std::vector<LATQ_EnablePasswd>& out) const = 0;
    virtual void Read(std::vector<LATQ_SnmpRoInfo>& out) const = 0;
    // A new row; its identifier (given by the tables), 0 on failure.
    virtual int Insert(const LATQ_TelnetProxy& record) = 0;
    virtual int Insert(const LATQ_Appliance& record) = 0;
    virtual int Insert(const LATQ_TelnetInfo& record) = 0;
    virtual int Insert(const LATQ_EnablePasswd& record) = 0;
    virtual int Insert(const LATQ_SnmpRoInfo& record) = 0;
    // Replaces the row of record.ID; false when there is none.
    virtual bool Update(const LATQ_TelnetProxy& record) = 0;
    virtual bool Update(const LATQ_Appliance& record) = 0;
    virtual bool Update(const LATQ_TelnetInfo& record) = 0;
    virtual bool Update(const LATQ_EnablePasswd& record) = 0;
    // Removes every row of these kinds.
    virtual void Clear() = 0;
};

// The tables in memory, numbering rows from 1.
class MemoryClientTables : public ClientTables {
public:
    void Read(std::vector<LATQ_TelnetProxy>& out) const override { out = m_jumpBoxes; }
    void Read(std::vector<LATQ_Appliance>& out) const override { out = m_appliances; }
    void Read(std::vector<LATQ_TelnetInfo>& out) const override { out = m_telnetInfos; }
    void Read(std::vector<LATQ_EnablePasswd>& out) const override { out = m_enablePasswords; }
    void Read(std::vector<LATQ_SnmpRoInfo>& out) const override { out = m_communities; }
    int Insert(const LATQ_TelnetProxy& record) override { return Add(m_jumpBoxes, record); }
    int Insert(const LATQ_Appliance& record) override { return Add(m_appliances, record); }
    int Insert(const LATQ_TelnetInfo& record) override { return Add(m_telnetInfos, record); }
    int Insert(const LATQ_EnablePasswd& record) override { return Add(m_enablePasswords, record); }
    int Insert(const LATQ_SnmpRoInfo& record) override { return Add(m_communities, record); }
    bool Update(const LATQ_TelnetProxy& record) override { return Replace(m_jumpBoxes, record); }
    bool Update(const LATQ_Appliance& record) override { return Replace(m_appliances, record); }
    bool Update(const LATQ_TelnetInfo& record) override { return Replace(m_telnetInfos, record); }
    bool Update(const LATQ_EnablePasswd& record) override { return Replace(m_enablePasswords, record); }
    void Clear() override;

private:
    template <class R>
    int Add(std::vector<R>& rows, const R& record)
    {
        rows.push_back(record);
        rows.back().ID = m_nextId++;
        return rows.back().ID;
    }
    template <class R>
    static bool Replace(std::vector<R>& rows, const R& record)
    {
        for (R& r : rows)
            if (r.ID == record.ID) {
                r = record;
                return true;
            }
        return false;
    }

    std::vector<LATQ_TelnetProxy> m_jumpBoxes;
    std::vector<LATQ_Appliance> m_appliances;
    std::vector<LATQ_TelnetInfo> m_telnetInfos;
    std::vector<LATQ_EnablePasswd> m_enablePasswords;
    std::vector<LATQ_SnmpRoInfo> m_communities;
    int m_nextId = 1;
};

} // namespace datasteward
