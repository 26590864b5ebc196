/*
 * Converts between one LAN's database rows and prefixed strings, with the table access singletons
 * doing the queries and the text format. Each export loads the LAN's records, serializes them and
 * puts the prefix in front; each import strips that prefix, parses the rest and writes the
 * records. Callers pick the import by prefix, so the prefixes here, in L2DomainSync and in
 * L2DomainServerSync must stay the same. Imports that add record by record run inside the
 * savepoint of atomically.
 */
#include "syncagent/L2DomainTransfer.h"

#include <cstdio>
#include <vector>

#include "outside/basekit/CAdoSqlEx.h"
#include "outside/switchmodel/LanAccess.h"
#include "syncagent/SyncLog.h"

namespace {

// The format must take the name first and the count second. One with only %s is fine, as snprintf
// ignores surplus arguments. Text beyond 511 characters is cut.
void logLine(const char* format, const std::string& lan, std::size_t count = 0)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, lan.c_str(), static_cast<int>(count));
    SyncInfo(buffer);
}

// Cuts the records into strings of at most size rows, in list order: 900 rows at 400 give 400, 400
// and 100. The size must be above zero, or the outer loop would not advance. A batch that cannot
// be serialized is left out, and true means at least one string was added.
template <class Access, class Rec>
bool batches(Access* access, const std::list<Rec>& records, std::size_t size, const char* prefix,
             std::list<std::string>& out)
{
    bool any = false;
    auto it = records.begin();
    while (it != records.end()) {
        std::list<Rec> batch;
        for (std::size_t i = 0; i < size && it != records.end(); ++i, ++it)
            batch.push_back(*it);
        std::string text;
        if (access->ExportToString(batch, text)) {
            out.push_back(prefix + text);
            any = true;
        }
    }
    return any;
}

// One string's rows go in together or not at all (and in one write).
template <class Fn>
bool atomically(CAdoSqlEx* db, Fn fn)
{
    // A savepoint can nest, so this also works inside a transaction the caller already has open.
    if (!GetValidAdoDB(db) || db->Execute("SAVEPOINT l2_import") < 0)
        return false;
    if (fn() && db->Execute("RELEASE l2_import") >= 0)
        return true;
    // Reached when fn fails or the release does. ROLLBACK TO undoes the rows but keeps the
    // savepoint open, so it still has to be released.
    db->Execute("ROLLBACK TO l2_import");
    db->Execute("RELEASE l2_import");
    return false;
}

// Cuts by length without comparing, so data must already be known to start with prefix; substr
// throws if data is shorter than that.
std::string after(const std::string& data, const char* prefix) { return data.substr(std::char_traits<char>::length(prefix)); }

} // namespace

bool L2DomainTransfer::ExportLan(const std::string& lan, CAdoSqlEx* db, std::string& text)
{
    logLine("Begin Export LAN %s", lan);
    std::list<CLanSwitchRecord> records;
    bool made = false;
    if (CLanSwitchAccess::Instance()->GetRecordsByLan(db, lan, records) && !records.empty()) {
        std::string body;
        // Serialized into body first, so a false return leaves the caller's text untouched.
        if (CLanSwitchAccess::Instance()->ExportToString(records, body)) {
            text = ":L2Lan" + body;
            made = true;
        }
    }
    logLine("End Export LAN %s", lan);
    return made;
}

bool L2DomainTransfer::ExportOneIp(const std::string& lan, CAdoSqlEx* db, std::string& text)
{
    logLine("Begin Export One Ip Table of LAN %s, count is %d", lan, 0);
    std::list<CIp2MacRecord> records;
    if (!COneIPAccess::Instance()->GetRecordsByLan(db, lan, records)) {
        logLine("End Export One Ip Table of LAN %s count is %d", lan, 0);
        return true;
    }
    if (records.empty())
        return false;
    std::string body;
    if (COneIPAccess::Instance()->ExportToString(records, body))
        text = ":OneIpTable" + body;
    logLine("End Export One Ip Table of LAN %s count is %d", lan, records.size());
    return true;
}

bool L2DomainTransfer::ExportOneIpBatches(const std::string& lan, CAdoSqlEx* db, std::list<std::string>& out)
{
    logLine("Begin Export One Ip Table of LAN %s, count is %d", lan, 0);
    std::list<CIp2MacRecord> records;
    // Without rows nothing is added to out, so the caller sees an empty list rather than a bare
    // prefix.
    if (!COneIPAccess::Instance()->GetRecordsByLan(db, lan, records) || records.empty())
        return false;
    const bool any = batches(COneIPAccess::Instance(), records, kOneIpBatch, ":OneIpTable", out);
    logLine("End Export One Ip Table of LAN %s count is %d", lan, records.size());
    return any;
}

bool L2DomainTransfer::ExportConn(const std::string& lan, CAdoSqlEx* db, std::string& text)
{
    std::list<CL2ConnRecord> records;
    std::string body;
    if (!CL2ConnAccess::Instance()->GetRecordsByLan(db, lan, records) || records.empty() ||
        !CL2ConnAccess::Instance()->ExportToString(records, body))
        return false;
    text = ":L2Conn" + body;
    return true;
}

bool L2DomainTransfer::ExportConnBatches(const std::string& lan, CAdoSqlEx* db, std::list<std::string>& out)
{
    std::list<CL2ConnRecord> records;
    if (!CL2ConnAccess::Instance()->GetRecordsByLan(db, lan, records) || records.empty())
        return false;
    // A LAN with 400 connections still gives one string and one with 401 gives two, which makes
    // PrepareUpload put them in its extra list.
    return batches(CL2ConnAccess::Instance(), records, kConnBatch, ":L2Conn", out);
}

bool L2DomainTransfer::ImportLan(CAdoSqlEx* db, const std::string& data)
{
    std::list<CLanSwitchRecord> records;
    if (!CLanSwitchAccess::Instance()->ImportFromString(after(data, ":L2Lan"), records))
        return false;
    // A string with no rows is a success that opens no savepoint; the log lines below need a first
    // record to name the LAN.
    if (records.empty())
        return true;
    logLine("Begin Import LAN %s", records.front().lan);
    // The first refused record ends the loop, and its false makes atomically undo the ones added
    // before it.
    const bool all = atomically(db, [&] {
        for (const CLanSwitchRecord& r : records)
            if (!CLanSwitchAccess::Instance()->AddRecord(db, r, false))
                return false;
        return true;
    });
    logLine("End Import LAN %s", records.front().lan);
    return all;
}

bool L2DomainTransfer::ImportOneIp(CAdoSqlEx* db, const std::string& data, bool perRecord)
{
    std::list<CIp2MacRecord> records;
    if (!COneIPAccess::Instance()->ImportFromString(after(data, ":OneIpTable"), records))
        return false;
    if (records.empty())
        return true;
    const std::string lan = records.front().lan;
    logLine("Begin Import One Ip Table of LAN %s, count is %d", lan, records.size());
    bool all = true;
    // Only this branch opens the savepoint; the other hands the whole list to AddRecordByLan in
    // one call.
    if (perRecord) {
        all = atomically(db, [&] {
            for (const CIp2MacRecord& r : records)
                if (!COneIPAccess::Instance()->AddRecord(db, r, false))
                    return false;
            return true;
        });
    } else if (!COneIPAccess::Instance()->AddRecordByLan(db, records)) {
        logLine("Import One Ip Table of LAN %s failed, count is %d", lan, records.size());
        return false;
    }
    logLine("End Import One Ip Table of LAN %s, count is %d", lan, records.size());
    return all;
}

bool L2DomainTransfer::ImportConn(CAdoSqlEx* db, const std::string& data)
{
    std::list<CL2ConnRecord> records;
    if (!CL2ConnAccess::Instance()->ImportFromString(after(data, ":L2Conn"), records))
        return false;
    return atomically(db, [&] {
        for (const CL2ConnRecord& r : records) {
            // Declared inside the loop so that each AddRecord starts with a fresh one; the return
            // value alone decides whether the string's rows are kept.
            ConnectRelationContradict contradict;
            if (!CL2ConnAccess::Instance()->AddRecord(db, r, contradict, false))
                return false;
        }
        return true;
    });
}
