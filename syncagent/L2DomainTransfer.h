#pragma once
// The export and import steps of the layer-2 domain tables that the client
// task and the server receiver share. Exports read one LAN's rows and give
// ":L2Lan", ":OneIpTable" and ":L2Conn" strings (the batched forms 200 one-IP
// and 400 connection records a string); imports write one such string.
#include <list>
#include <string>

class CAdoSqlEx;

class L2DomainTransfer {
public:
    static constexpr std::size_t kOneIpBatch = 200;
    static constexpr std::size_t kConnBatch = 400;

    static bool ExportLan(const std::string& lan, CAdoSqlEx* db, std::string& text);
    static bool ExportOneIp(const std::string& lan, CAdoSqlEx* db, std::string& text);
    static bool ExportOneIpBatches(const std::string& lan, CAdoSqlEx* db, std::list<std::string>& out);
    static bool ExportConn(const std::string& lan, CAdoSqlEx* db, std::string& text);
    static bool ExportConnBatches(const std::string& lan, CAdoSqlEx* db, std::list<std::string>& out);

    static bool ImportLan(CAdoSqlEx* db, const std::string& data);
    // perRecord: each record added by itself (server); else the LAN's rows
    // replaced by the records (client).
    static bool ImportOneIp(CAdoSqlEx* db, const std::string& data, bool perRecord);
    static bool ImportConn(CAdoSqlEx* db, const std::string& data);
};
