#pragma once
// The end-system servers of a workspace, kept in the workspace database: each
// a name, its device sub type, its interfaces (name, address, mask, MAC), its
// static routes, an SNMP read-only community and a management address. The
// community is stored enciphered (QXDes). The baseline owns the store and
// puts its servers into the network model as end hosts whenever the network
// is built. Every change is one transaction; a refused change leaves the
// store and the database as they were, with the reason in the error text.
#include <string>
#include <vector>

class CAdoSqlEx;

struct EndSystemInterface {
    std::string name;
    std::string address;   // dotted
    std::string mask;      // dotted
    std::string mac;       // 12 upper-case hex digits, or empty
    bool operator==(const EndSystemInterface&) const = default;
};

struct EndSystemRoute {
    std::string destination;   // dotted
    std::string mask;          // dotted
    std::string gateway;       // dotted
    bool operator==(const EndSystemRoute&) const = default;
};

struct EndSystem {
    int id = 0;              // given by the store; 0 for a new server
    std::string name;
    int subType = 1004;
    std::vector<EndSystemInterface> interfaces;
    std::vector<EndSystemRoute> routes;
    std::string snmpRo;      // clear text in memory
    std::string manageIp;
    bool operator==(const EndSystem&) const = default;
};

class CEndSystemStore {
public:
    // Main type of an end system in the device records and the browser.
    static constexpr int kMainType = 1004;

    explicit CEndSystemStore(CAdoSqlEx* db);

    static bool CreateTables(CAdoSqlEx* db);
    bool Load();

    const std::vector<EndSystem>& GetServers() const { return m_servers; }
    // By name (exact, as device names are); null when none.
    const EndSystem* Find(const std::string& name) const;

    // Stores a server: a new one (id 0) is added, one of a known id
    // replaced whole. The name must be a valid device name ("^[0-9a-zA-Z
    // .\-_]+$") and be no other server's; every interface needs a valid
    // address and mask, a MAC is 12 hexadecimal digits. The server's id, or
    // -1 with the reason.
    int Save(const EndSystem& server, std::string& error);
    bool Delete(const std::string& name, std::string& error);

    void Clear() { m_servers.clear(); }

    // Whether a name may name a device (letters, digits, blank, '.', '-', '_').
    static bool IsValidName(const std::string& name);

private:
    bool Write(const EndSystem& server);
    static bool Check(const EndSystem& server, std::string& error);

    CAdoSqlEx* m_db;
    std::vector<EndSystem> m_servers;
};
