// The server side of the live-access store: one table per record kind, with
// a column per field (the identifier as the row key) and the secret fields
// enciphered. Every value is a bound parameter.
#include <cctype>

#include "outside/basekit/CAdoCondition.h"
#include "outside/basekit/CAdoDBFields.h"
#include "outside/basekit/CAdoRecordSet.h"
#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/QXDes.h"
#include "outside/basekit/QXLastError.h"
#include "outside/datasteward/Netlattice.h"

namespace datasteward {

namespace {

// Lower-cases the field's column name for use in SQL, with one exception: "Group" becomes "group"
// and then "groupid", since GROUP is a reserved word in SQL. The save keys below spell their
// columns in this same form, so a change here must be matched there.
std::string column(const LatqField& f)
{
    std::string c;
    for (const char* p = f.column; *p; ++p)
        c += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    return c == "group" ? "groupid" : c;
}

// Builds the table from the record's layout, so the layout alone decides the columns. IF NOT
// EXISTS leaves a table that is already there as it is: a field added to the layout later does not
// reach an existing table through this call.
template <class R>
bool createTable(CAdoSqlEx* db)
{
    using L = LatqLayout<R>;
    std::string sql = std::string("CREATE TABLE IF NOT EXISTS ") + L::table + " (id INTEGER PRIMARY KEY";
    for (const LatqField& f : L::fields) {
        // The first layout field is the identifier, already declared as the primary key. It is
        // recognised by its address, which works because the loop takes the fields by reference.
        if (&f == &L::fields[0])
            continue;
        sql += ", " + column(f) + (f.text ? " TEXT" : " INTEGER");
    }
    sql += ");";
    return db->ExecuteScript(sql);
}

// The row's values; with withSecrets false the secret columns are left out
// (a stored row keeps its own).
template <class R>
bool fieldsOf(const R& record, bool withSecrets, CAdoDBFields& out)
{
    // The identifier is left out, so neither an insert nor an update built from these values
    // carries the record's own one. When false is returned, out may already hold some fields and
    // must not be written.
    for (const LatqField& f : LatqLayout<R>::fields) {
        if (&f == &LatqLayout<R>::fields[0])
            continue;
        if (!f.text) {
            out.AddField(column(f), GetIntField(&record, f));
        } else if (!f.secret) {
            out.AddField(column(f), GetTextField(&record, f));
        } else if (withSecrets) {
            std::string cipher;
            if (!QXDes::Encrypt(GetTextField(&record, f), cipher))
                return false;
            out.AddField(column(f), cipher);
        }
    }
    return true;
}

// Fills out from the row the recordset stands on, without moving it. When a secret does not
// decipher, the fields before it are already set, so a caller must drop out on false.
template <class R>
bool readRow(const CAdoRecordSet& rs, R& out)
{
    out = R{};
    for (const LatqField& f : LatqLayout<R>::fields) {
        if (&f == &LatqLayout<R>::fields[0]) {
            SetIntField(&out, f, static_cast<std::int32_t>(rs.GetFieldInt64("id")));
        } else if (!f.text) {
            SetIntField(&out, f, static_cast<std::int32_t>(rs.GetFieldInt64(column(f))));
        } else if (!f.secret) {
            SetTextField(&out, f, rs.GetFieldString(column(f)));
        } else {
            std::string clear;
            if (!QXDes::Decrypt(rs.GetFieldString(column(f)), clear))
                return false;
            SetTextField(&out, f, clear);
        }
    }
    return true;
}

// Reads the whole table in identifier order. On failure out is empty, never a partial list, so an
// empty out means "no rows" only together with true.
template <class R>
bool loadAll(CAdoSqlEx* db, std::vector<R>& out)
{
    out.clear();
    if (!GetValidAdoDB(db))
        return false;
    auto rs = db->DoQuery(std::string("SELECT * FROM ") + LatqLayout<R>::table + " ORDER BY id");
    if (!rs)
        return false;
    // A secret that does not decipher with this key fails the whole load: a
    // row read without it would be saved back blank.
    for (; !rs->IsEOF(); rs->MoveNext()) {
        R r;
        if (!readRow(*rs, r)) {
            out.clear();
            QXLastError::SetQXError(std::string("a stored secret of ") + LatqLayout<R>::table
                                    + " does not decipher with this key");
            return false;
        }
        out.push_back(r);
    }
    return true;
}

// Update-or-insert by plain key columns; the row's identifier, 0 on failure.
template <class R>
int saveKeyed(CAdoSqlEx* db, const R& record, const CAdoCondition& key, bool withSecrets)
{
    if (!GetValidAdoDB(db))
        return 0;
    std::vector<CAdoValue> params;
    // The text and params come from the same call and belong together: the values are bound in the
    // order in which the condition wrote them.
    const std::string where = key.WhereText(params);
    // An empty condition is refused, since the search below would otherwise have nothing to choose
    // a row by.
    if (where.empty())
        return 0;
    auto found = db->DoQuery(std::string("SELECT id FROM ") + LatqLayout<R>::table + " WHERE " + where, params);
    if (!found)
        return 0;
    CAdoDBFields fields;
    if (found->IsEOF()) {
        // A new row takes every field, its secrets included (empty unless sent).
        if (!fieldsOf(record, true, fields))
            return 0;
        // Enciphering comes before the write, so a secret that cannot be enciphered leaves the
        // table untouched. An insert that reports no row counts as a failure.
        if (db->Execute(fields.GetInsertString(LatqLayout<R>::table)) <= 0)
            return 0;
        return static_cast<int>(db->GetLastInsertId());
    }
    // The identifier comes from the row found by key; the one in the record is not consulted. If
    // several rows match, the first one answered is updated.
    const long long id = found->GetFieldInt64("id");
    if (!fieldsOf(record, withSecrets, fields))
        return 0;
    // Unlike the insert, an update that reports 0 rows still succeeds; a negative answer is the
    // failure.
    if (db->Execute(fields.GetUpdateString(LatqLayout<R>::table, id)) < 0)
        return 0;
    return static_cast<int>(id);
}

// Kinds whose key is a secret: the clear values are compared after reading.
template <class R, class Same>
bool saveUnique(CAdoSqlEx* db, const R& record, Same same)
{
    // Every save of such a kind reads and deciphers the whole table first, so one row that does
    // not decipher also stops new ones from being added.
    std::vector<R> held;
    if (!loadAll(db, held))
        return false;
    // An equal record already stored counts as saved: nothing is written, and fields that same
    // does not compare keep their stored values.
    for (const R& r : held)
        if (same(r, record))
            return true;
    CAdoDBFields fields;
    return fieldsOf(record, true, fields) && db->Execute(fields.GetInsertString(LatqLayout<R>::table)) > 0;
}

// Copies a fixed-width field that may be filled to its end without a terminating zero: with a
// width of 4, "AB" followed by a zero gives 2 characters, and "ABCD" with no zero gives 4.
std::string text(const char* field, std::size_t width) { return std::string(field, strnlen(field, width)); }

} // namespace

// Stops at the first table that fails; those made before it stay. A repeated call passes over them
// because of IF NOT EXISTS.
bool Netlattice::CreateTables(CAdoSqlEx* db)
{
    return GetValidAdoDB(db) && createTable<LATQ_TelnetProxy>(db) && createTable<LATQ_Appliance>(db) &&
           createTable<LATQ_CMDBServer>(db) && createTable<LATQ_TelnetInfo>(db) &&
           createTable<LATQ_EnablePasswd>(db) && createTable<LATQ_SnmpRoInfo>(db);
}

// The name alone is the key. Without credentials an existing row keeps its secrets, but a new row
// still takes whatever the record holds in them.
int Netlattice::SaveDBAndGetID(CAdoSqlEx* db, const LATQ_TelnetProxy& record, bool withCredentials)
{
    if (record.Name[0] == '\0')
        return 0;
    return saveKeyed(db, record, CAdoCondition("name", text(record.Name, sizeof record.Name)), withCredentials);
}

// Name and user together form the key, so one name with two users makes two rows. The user may be
// empty, the name may not. Secrets are written each time, so a record with blank secrets blanks
// the stored ones.
int Netlattice::SaveDBAndGetID(CAdoSqlEx* db, const LATQ_Appliance& record)
{
    if (record.Name[0] == '\0')
        return 0;
    const CAdoCondition key = CAdoCondition("name", text(record.Name, sizeof record.Name))
                                  .Add("user", text(record.User, sizeof record.User));
    return saveKeyed(db, record, key, true);
}

bool Netlattice::SaveDB(CAdoSqlEx* db, const LATQ_TelnetProxy& record, bool withCredentials)
{
    return SaveDBAndGetID(db, record, withCredentials) != 0;
}

bool Netlattice::SaveDB(CAdoSqlEx* db, const LATQ_Appliance& record) { return SaveDBAndGetID(db, record) != 0; }

// The same user name under groups 1 and 2 makes two rows, as the group is part of the key. Only
// the user name has to be filled.
bool Netlattice::SaveDB(CAdoSqlEx* db, const LATQ_TelnetInfo& record)
{
    if (record.UserName[0] == '\0')
        return false;
    const CAdoCondition key = CAdoCondition("name", text(record.Name, sizeof record.Name))
                                  .Add("groupid", record.Group)
                                  .Add("username", text(record.UserName, sizeof record.UserName));
    return saveKeyed(db, record, key, true) != 0;
}

bool Netlattice::SaveDB(CAdoSqlEx* db, const LATQ_EnablePasswd& record)
{
    // One of the two texts is enough; a record with both empty is refused.
    if (record.Text1[0] == '\0' && record.Text2[0] == '\0')
        return false;
    // Both texts must match for a record to count as held. The comparison is bounded by the field
    // width, so a field without a terminating zero is not read past its end.
    return saveUnique(db, record, [](const LATQ_EnablePasswd& a, const LATQ_EnablePasswd& b) {
        return std::strncmp(a.Text1, b.Text1, sizeof a.Text1) == 0 &&
               std::strncmp(a.Text2, b.Text2, sizeof a.Text2) == 0;
    });
}

bool Netlattice::SaveDB(CAdoSqlEx* db, const LATQ_SnmpRoInfo& record)
{
    if (record.Community[0] == '\0')
        return false;
    return saveUnique(db, record, [](const LATQ_SnmpRoInfo& a, const LATQ_SnmpRoInfo& b) {
        return std::strncmp(a.Community, b.Community, sizeof a.Community) == 0;
    });
}

bool Netlattice::SaveDB(CAdoSqlEx* db, const LATQ_CMDBServer& record)
{
    if (!GetValidAdoDB(db))
        return false;
    CAdoDBFields fields;
    fieldsOf(record, true, fields);
    // A positive identifier addresses that row. With 0 or less the record is inserted with no
    // search for an equal one, so saving it twice adds two rows.
    if (record.ID > 0)
        return fields.SaveToDB(db, LatqLayout<LATQ_CMDBServer>::table, CAdoCondition("id", record.ID), true);
    return db->Execute(fields.GetInsertString(LatqLayout<LATQ_CMDBServer>::table)) > 0;
}

bool Netlattice::LoadFromDB(CAdoSqlEx* db, std::vector<LATQ_TelnetProxy>& out) { return loadAll(db, out); }
bool Netlattice::LoadFromDB(CAdoSqlEx* db, std::vector<LATQ_Appliance>& out) { return loadAll(db, out); }
bool Netlattice::LoadFromDB(CAdoSqlEx* db, std::vector<LATQ_TelnetInfo>& out) { return loadAll(db, out); }
bool Netlattice::LoadFromDB(CAdoSqlEx* db, std::vector<LATQ_EnablePasswd>& out) { return loadAll(db, out); }
bool Netlattice::LoadFromDB(CAdoSqlEx* db, std::vector<LATQ_SnmpRoInfo>& out) { return loadAll(db, out); }

// Reads the current row and does not advance, so a caller walking through several servers moves
// the recordset itself. At the end of the set out is left untouched.
bool Netlattice::LoadFromRecordset(const CAdoRecordSet& rs, LATQ_CMDBServer& out)
{
    if (rs.IsEOF())
        return false;
    return readRow(rs, out);
}

} // namespace datasteward
