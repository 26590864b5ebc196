#include "outside/tablestore/RtdbFile.h"

#include <cstring>
#include <filesystem>
#include <set>

#include <sodium.h>

#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/QXDes.h"
#include "outside/tablestore/RtTableData.h"
#include "platform/core/FileText.h"

namespace {

const char* const kSchemaSql =
    "CREATE TABLE IF NOT EXISTS rtdb_table(db INTEGER NOT NULL, tbl INTEGER NOT NULL,"
    " record_size INTEGER NOT NULL, next_id INTEGER NOT NULL, PRIMARY KEY(db, tbl));"
    "CREATE TABLE IF NOT EXISTS rtdb_row(db INTEGER NOT NULL, tbl INTEGER NOT NULL, seq INTEGER NOT NULL,"
    " id INTEGER NOT NULL, rec BLOB NOT NULL, secrets TEXT NOT NULL, PRIMARY KEY(db, tbl, seq));";

// The text of a text field: up to its NUL, within its width.
std::string fieldText(const char* row, const RtdbFieldDef& f)
{
    const char* p = row + f.offset;
    return std::string(p, strnlen(p, static_cast<std::size_t>(f.width)));
}

} // namespace

namespace {

using TableKey = std::pair<long long, long long>;

// After a read that failed: whether the database merely lacks our tables;
// why gets the failed read's error.
bool lacksStoreTables(CAdoSqlEx& db, std::string& why)
{
    why = db.GetLastError();
    auto ours = db.DoQuery("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'rtdb_table'");
    return ours && ours->IsEOF();
}

// Whether the store file holds nothing but rows of the saved tables (or is
// not there): then the save writes a new file in its place. False, with
// error, when the file cannot be read.
bool holdsOnly(const std::string& path, const std::set<TableKey>& saved, bool& only, std::string& error)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        only = true;
        return true;
    }
    CAdoSqlEx db;
    if (!db.Open(path)) {
        error = "cannot open store file " + path + ": " + db.GetLastError();
        return false;
    }
    auto others = db.DoQuery("SELECT count(*) AS n FROM sqlite_master WHERE name NOT IN ('rtdb_table', 'rtdb_row')"
                             " AND name NOT LIKE 'sqlite_autoindex_rtdb_%'");
    if (!others) {
        error = "cannot read store file " + path + ": " + db.GetLastError();
        return false;
    }
    only = others->GetFieldInt64("n") == 0;
    if (!only)
        return true;
    auto held = db.DoQuery("SELECT db, tbl FROM rtdb_table");
    if (!held) {
        // Only a database without our tables holds no table.
        if (std::string why; !lacksStoreTables(db, why)) {
            error = "cannot read store file " + path + ": " + why;
            return false;
        }
        return true;
    }
    for (; !held->IsEOF() && only; held->MoveNext())
        only = saved.count({held->GetFieldInt64("db"), held->GetFieldInt64("tbl")}) != 0;
    return true;
}

// Writes the tables' rows in one transaction, their old rows deleted first
// when the file is not new. A cache that holds the whole save spares SQLite
// from spilling pages to the file before the commit.
bool writeTables(CAdoSqlEx& db, const std::vector<RtTableData*>& tables, bool replacing, std::string& error)
{
    if (!db.ExecuteScript(kSchemaSql) || !db.ExecuteScript("PRAGMA cache_size = -65536") || !db.BeginTrans()) {
        error = db.GetLastError();
        return false;
    }
    auto fail = [&](const std::string& why) {
        error = why.empty() ? db.GetLastError() : why;
        db.RollbackTrans();
        return false;
    };
    for (RtTableData* t : tables) {
        const RtdbTableDef& def = t->Def();
        const long long dbId = def.database, tblId = def.id;
        if (replacing && db.Execute("DELETE FROM rtdb_row WHERE db = ? AND tbl = ?", {dbId, tblId}) < 0)
            return fail({});
        if (db.Execute("INSERT OR REPLACE INTO rtdb_table(db, tbl, record_size, next_id) VALUES(?, ?, ?, ?)",
                       {dbId, tblId, def.recordSize, t->NextId()}) < 0)
            return fail({});
        const std::size_t size = static_cast<std::size_t>(def.recordSize);
        // One list of values for every row, filled in place: no copies of
        // the records on their way to the statement.
        std::vector<CAdoValue> row(6);
        row[0] = dbId;
        row[1] = tblId;
        for (int i = 0; i < t->RawCount(); ++i) {
            std::string rec(t->RawRows().data() + static_cast<std::size_t>(i) * size, size);
            // The secret fields of a row are sealed together: one cipher text
            // of "<offset>:<length>:<text>" entries.
            std::string clearSecrets, secrets;
            for (const RtdbFieldDef& f : def.fields) {
                if (!f.secret)
                    continue;
                const std::string clear = fieldText(rec.data(), f);
                if (!clear.empty())
                    clearSecrets += std::to_string(f.offset) + ":" + std::to_string(clear.size()) + ":" + clear;
                std::memset(rec.data() + f.offset, 0, static_cast<std::size_t>(f.width));
            }
            const bool sealedOk = QXDes::Encrypt(clearSecrets, secrets);
            sodium_memzero(clearSecrets.data(), clearSecrets.size());
            if (!sealedOk)
                return fail("cannot encipher the secret fields (no key)");
            int id = 0;
            std::memcpy(&id, rec.data(), sizeof id);
            row[2] = i;
            row[3] = id;
            row[4] = CAdoValue(std::move(rec));
            row[5] = CAdoValue(std::move(secrets));
            if (db.Execute("INSERT INTO rtdb_row(db, tbl, seq, id, rec, secrets) VALUES(?, ?, ?, ?, ?, ?)", row) <= 0)
                return fail({});
        }
    }
    if (!db.CommitTrans())
        return fail({});
    return true;
}

} // namespace

bool RtdbFile::Save(const std::string& path, const std::vector<RtTableData*>& tables, std::string& error)
{
    for (const RtTableData* t : tables)
        if (t && t->LoadFailed()) {
            error = "table " + t->Def().name + " failed to load from " + path + "; the file is not saved over";
            return false;
        }
    std::error_code ec;
    if (const auto parent = std::filesystem::path(path).parent_path(); !parent.empty())
        std::filesystem::create_directories(parent, ec);
    std::set<TableKey> saved;
    for (const RtTableData* t : tables)
        saved.emplace(t->Def().database, t->Def().id);
    bool onlyThese = false;
    if (!holdsOnly(path, saved, onlyThese, error))
        return false;
    if (onlyThese) {
        // Every table of the file is saved: the rows go to a new file that
        // then takes the old one's place, whole or not at all. The new file
        // needs no journal (a failed save just leaves it), and is synced
        // once before it moves into place.
        platform::FileReplacement replacement(path);
        CAdoSqlEx db;
        if (replacement.TemporaryPath().empty() || !db.Open(replacement.TemporaryPath()) ||
            !db.ExecuteScript("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF")) {
            error = "cannot write store file " + path + ": " + db.GetLastError();
            return false;
        }
        if (!writeTables(db, tables, false, error))
            return false;
        db.Close();
        std::string why;
        if (!replacement.Commit(&why)) {
            error = "cannot write store file " + path + ": " + why;
            return false;
        }
        return true;
    }
    // The file holds other tables too: these replace their rows in it.
    CAdoSqlEx db;
    if (!db.Open(path)) {
        error = "cannot open store file " + path + ": " + db.GetLastError();
        return false;
    }
    return writeTables(db, tables, true, error);
}

bool RtdbFile::Load(const std::string& path, RtTableData& table, std::string& error)
{
    const bool ok = LoadRows(path, table, error);
    table.SetLoadFailed(!ok);
    return ok;
}

bool RtdbFile::LoadRows(const std::string& path, RtTableData& table, std::string& error)
{
    const RtdbTableDef& def = table.Def();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        table.Replace({}, 0, 1);
        return true;
    }
    CAdoSqlEx db;
    // Read-write where the file may be written, so that SQLite rolls back
    // the journal of a writer that was killed; a read-only file still loads
    // when it has no such journal.
    if (!db.Open(path, false) && !db.Open(path, true)) {
        error = "cannot open store file " + path + ": " + db.GetLastError();
        return false;
    }
    const long long dbId = def.database, tblId = def.id;
    auto meta = db.DoQuery("SELECT record_size, next_id FROM rtdb_table WHERE db = ? AND tbl = ?", {dbId, tblId});
    if (!meta) {
        // A database without our tables holds nothing of this table; any other
        // failure (not a database, locked, damaged) must not read as empty, or
        // the next save would overwrite the rows it holds.
        if (std::string why; !lacksStoreTables(db, why)) {
            error = "cannot read store file " + path + ": " + why;
            return false;
        }
        table.Replace({}, 0, 1);
        return true;
    }
    if (meta->IsEOF()) {
        table.Replace({}, 0, 1);
        return true;
    }
    if (meta->GetFieldInt("record_size") != def.recordSize) {
        error = "record size of table " + def.name + " in the store file differs from its definition";
        return false;
    }
    int nextId = meta->GetFieldInt("next_id", 1);
    auto rows = db.DoQuery("SELECT id, rec, secrets FROM rtdb_row WHERE db = ? AND tbl = ? ORDER BY seq", {dbId, tblId});
    if (!rows) {
        error = db.GetLastError();
        return false;
    }
    const std::size_t size = static_cast<std::size_t>(def.recordSize);
    std::vector<char> block;
    block.reserve(rows->GetRecordCount() * size);
    int count = 0;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        const std::string rec = rows->GetFieldString("rec");
        if (rec.size() != size) {
            error = "damaged record in table " + def.name;
            return false;
        }
        const std::size_t at = block.size();
        block.insert(block.end(), rec.begin(), rec.end());
        std::string clearSecrets;
        const std::string storedSecrets = rows->GetFieldString("secrets");
        // Secrets that do not decipher (another installation's key) fail the
        // load: loading them blank would let the next save overwrite them.
        if (!storedSecrets.empty() && !QXDes::Decrypt(storedSecrets, clearSecrets)) {
            error = "the secrets of table " + def.name +
                    " do not decipher with this installation's key file (copy the key file of the installation "
                    "that wrote the store)";
            return false;
        }
        if (!storedSecrets.empty()) {
            for (std::size_t pos = 0; pos < clearSecrets.size();) {
                const std::size_t c1 = clearSecrets.find(':', pos);
                const std::size_t c2 = c1 == std::string::npos ? c1 : clearSecrets.find(':', c1 + 1);
                if (c2 == std::string::npos)
                    break;
                const int offset = std::atoi(clearSecrets.c_str() + pos);
                const std::size_t len = std::strtoul(clearSecrets.c_str() + c1 + 1, nullptr, 10);
                if (c2 + 1 + len > clearSecrets.size())
                    break;
                const RtdbFieldDef* f = nullptr;
                for (const RtdbFieldDef& x : def.fields)
                    if (x.secret && x.offset == offset)
                        f = &x;
                if (f) {
                    const std::size_t n = std::min(len, static_cast<std::size_t>(f->width - 1));
                    std::memcpy(block.data() + at + static_cast<std::size_t>(f->offset), clearSecrets.data() + c2 + 1, n);
                }
                pos = c2 + 1 + len;
            }
            sodium_memzero(clearSecrets.data(), clearSecrets.size());
        }
        int id = 0;
        std::memcpy(&id, block.data() + at, sizeof id);
        if (id >= nextId)
            nextId = id + 1;
        ++count;
    }
    table.Replace(std::move(block), count, nextId);
    return true;
}
