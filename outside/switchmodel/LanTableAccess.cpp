/*
 * Holds the SQL and the text form shared by the record types. Each type brings its table name and
 * its Fields and SetFields methods, and columns supplies the column names; all of them must keep
 * the same field order, because values are matched by position. Reading and import append to the
 * caller's list.
 */
#include "outside/switchmodel/LanTableAccess.h"

#include "outside/basekit/CAdoDBFields.h"
#include "outside/basekit/CAdoRecordSet.h"
#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/EscapedFields.h"
#include "outside/basekit/StlHelper.h"
#include "outside/switchmodel/LanRecords.h"

namespace {

// Has no general body, so a new record type needs its own specialisation.
template <class Rec>
std::vector<std::string> columns();
template <>
std::vector<std::string> columns<CLanSwitchRecord>() { return {"lan", "switchname", "manageip"}; }
template <>
std::vector<std::string> columns<CIp2MacRecord>() { return {"lan", "ip", "mac", "devicename", "portname"}; }
template <>
std::vector<std::string> columns<CL2ConnRecord>()
{
    return {"lan", "devicea", "porta", "typea", "deviceb", "portb", "typeb"};
}

} // namespace

template <class Rec>
bool LanTableAccess<Rec>::CreateTable(CAdoSqlEx* db)
{
    std::string sql = std::string("CREATE TABLE IF NOT EXISTS ") + Rec::table + " (";
    bool first = true;
    for (const std::string& c : columns<Rec>()) {
        // Every column is text: a type of 1009 is stored as "1009" and turned back into a number
        // by SetFields.
        sql += (first ? "" : ", ") + c + " TEXT";
        first = false;
    }
    sql += std::string("); CREATE INDEX IF NOT EXISTS ") + Rec::table + "_by_lan ON " + Rec::table + " (lan);";
    return GetValidAdoDB(db) && db->ExecuteScript(sql);
}

template <class Rec>
bool LanTableAccess<Rec>::GetRecordsByLan(CAdoSqlEx* db, const std::string& lan, std::list<Rec>& out) const
{
    if (!GetValidAdoDB(db))
        return false;
    // rowid order gives the rows in the order they were inserted.
    auto rs = db->DoQuery(std::string("SELECT * FROM ") + Rec::table + " WHERE lan = ? ORDER BY rowid", {lan});
    if (!rs)
        return false;
    const std::vector<std::string> cols = columns<Rec>();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        std::vector<std::string> f;
        for (const std::string& c : cols)
            f.push_back(rs->GetFieldString(c));
        Rec r;
        // A row that SetFields refuses is left out without failing the call, whereas the import
        // below refuses the whole text.
        if (r.SetFields(f))
            out.push_back(std::move(r));
    }
    return true;
}

template <class Rec>
bool LanTableAccess<Rec>::ExportToString(const std::list<Rec>& records, std::string& text) const
{
    // An empty list gives false and leaves text untouched.
    if (records.empty())
        return false;
    std::string out;
    for (const Rec& r : records)
        out += EscapedFields::join(r.Fields()) + '\n';
    text = std::move(out);
    return true;
}

template <class Rec>
bool LanTableAccess<Rec>::ImportFromString(const std::string& text, std::list<Rec>& out) const
{
    // Lines are gathered here first, so a bad line leaves the caller's list unchanged.
    std::list<Rec> read;
    for (const std::string& line : StlHelper::splitStringToLinesNoTrump(text)) {
        if (line.empty())
            continue;
        Rec r;
        if (!r.SetFields(EscapedFields::split(line)))
            return false;
        read.push_back(std::move(r));
    }
    out.splice(out.end(), read);
    return true;
}

template <class Rec>
bool LanTableAccess<Rec>::AddRecord(CAdoSqlEx* db, const Rec& record, bool) const
{
    if (!GetValidAdoDB(db))
        return false;
    CAdoDBFields fields;
    const std::vector<std::string> cols = columns<Rec>();
    const std::vector<std::string> values = record.Fields();
    for (std::size_t i = 0; i < cols.size(); ++i)
        fields.AddField(cols[i], values[i]);
    // The same record twice is one row.
    std::vector<CAdoValue> params;
    // All columns are compared, as in "lan = ? AND switchname = ? AND manageip = ?", so a record
    // that differs in one field is a new row.
    std::string where;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        where += (i ? " AND " : "") + cols[i] + " = ?";
        params.emplace_back(values[i]);
    }
    auto rs = db->DoQuery(std::string("SELECT 1 FROM ") + Rec::table + " WHERE " + where + " LIMIT 1", params);
    if (!rs)
        return false;
    // A record already present counts as success, and the caller cannot tell it from an insert.
    if (!rs->IsEOF())
        return true;
    return db->Execute(fields.GetInsertString(Rec::table)) > 0;
}

template <class Rec>
bool LanTableAccess<Rec>::GetLanCounts(CAdoSqlEx* db, std::vector<std::pair<std::string, int>>& out) const
{
    if (!GetValidAdoDB(db))
        return false;
    auto rs = db->DoQuery(std::string("SELECT lan, COUNT(*) AS n FROM ") + Rec::table + " GROUP BY lan ORDER BY lan");
    if (!rs)
        return false;
    for (; !rs->IsEOF(); rs->MoveNext())
        out.emplace_back(rs->GetFieldString("lan"), rs->GetFieldInt("n"));
    return true;
}

// The method bodies are in this source file, so each record type must be instantiated here for
// other files to link against it.
template class LanTableAccess<CLanSwitchRecord>;
template class LanTableAccess<CIp2MacRecord>;
template class LanTableAccess<CL2ConnRecord>;
