#pragma once
// The sync library's client store (datasteward) kept in the object store's
// system tables (netlattice): jump boxes in the telnet proxies (110, kind
// 100), proxy servers in the appliances (109), possible telnet logins (102),
// possible enable passwords (104) and possible SNMP read communities (103,
// as the rows' read community: at most 15 characters, a longer one is
// refused). What a download brings lands in the object store and is saved
// with it.
//
// A jump box's row holds its address, port, user name (31 characters),
// password (39), its two numbers and the first 31 characters of its first
// free text; its further texts have no room in the row and are not kept.
#include "outside/datasteward/ClientTables.h"

class Netlattice;

class NetlatticeClientTables : public datasteward::ClientTables {
public:
    // The store must outlive this.
    explicit NetlatticeClientTables(Netlattice& store) : m_store(store) {}

    void Read(std::vector<datasteward::LATQ_TelnetProxy>& out) const override;
    void Read(std::vector<datasteward::LATQ_Appliance>& out) const override;
    void Read(std::vector<datasteward::LATQ_TelnetInfo>& out) const override;
    void Read(std::vector<datasteward::LATQ_EnablePasswd>& out) const override;
    void Read(std::vector<datasteward::LATQ_SnmpRoInfo>& out) const override;
    int Insert(const datasteward::LATQ_TelnetProxy& record) override;
    int Insert(const datasteward::LATQ_Appliance& record) override;
    int Insert(const datasteward::LATQ_TelnetInfo& record) override;
    int Insert(const datasteward::LATQ_EnablePasswd& record) override;
    int Insert(const datasteward::LATQ_SnmpRoInfo& record) override;
    bool Update(const datasteward::LATQ_TelnetProxy& record) override;
    bool Update(const datasteward::LATQ_Appliance& record) override;
    bool Update(const datasteward::LATQ_TelnetInfo& record) override;
    bool Update(const datasteward::LATQ_EnablePasswd& record) override;
    void Clear() override;

private:
    Netlattice& m_store;
};
