/*
 * Builds tables from a definition, fills them from one SQLite store file and serves them through
 * handles. RtdbManagerInit comes first: it creates the tables, system tables counting on the
 * manager's attach counter and others on their database's, and then loads the rows. Loading works
 * while detached, but imports, logins and row access need the matching attach count above 0.
 * Copies of the manager work on one RtdbManagerState, so a login, an error or a store path set
 * through one shows in all.
 */
#include "outside/tablestore/CRtdbManager.h"

#include <cstring>
#include <fstream>
#include <map>

#include "outside/basekit/QXFileSystem.h"
#include "outside/tablestore/RtDatabaseData.h"
#include "outside/tablestore/RtdbFile.h"
#include "outside/tablestore/RtdbTime.h"
#include "platform/core/TextHelpers.h"

struct RtdbManagerState {
    RtdbSchema schema;
    bool initialized = false;
    // Each table holds this same string, so a path set later by SetStoreFile reaches tables and
    // handles that already exist.
    std::shared_ptr<std::string> storeFile = std::make_shared<std::string>();
    // Keeps RtdbManagerInit from replacing a path that the caller chose, even an empty one.
    bool storeFileSet = false;
    std::shared_ptr<int> attach = std::make_shared<int>(0);
    std::map<unsigned, std::shared_ptr<RtDatabaseData>> databases;
    std::map<unsigned, std::shared_ptr<RtTableData>> systemTables;
    std::string loginUser;
    std::string lastError;
};

namespace {

// The width bounds the scan, so a field filled to its last byte without a NUL is not read past.
std::string fieldText(const char* row, const RtdbFieldDef& f)
{
    const char* p = row + f.offset;
    return std::string(p, strnlen(p, static_cast<std::size_t>(f.width)));
}

// One text record into row; false when a field does not read.
bool parseRecord(const RtdbTableDef& def, const std::string& line, char sep, char* row)
{
    const std::vector<std::string> values = platform::split(line, sep);
    std::size_t v = 0;
    for (const RtdbFieldDef& f : def.fields) {
        if (f.offset == 0)
            continue;   // the identifier is the table's to give
        if (v >= values.size())
            return false;
        const std::string& text = values[v++];
        char* at = row + f.offset;
        switch (f.kind) {
        case RtdbFieldDef::Kind::Int: {
            char* end = nullptr;
            const long n = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0')
                return false;
            const int i = static_cast<int>(n);
            std::memcpy(at, &i, sizeof i);
            break;
        }
        case RtdbFieldDef::Kind::Text: {
            // One byte is kept for the NUL, so a width of 8 takes at most 7 bytes and longer text
            // is cut.
            const std::size_t n = std::min(text.size(), static_cast<std::size_t>(f.width - 1));
            std::memset(at, 0, static_cast<std::size_t>(f.width));
            std::memcpy(at, text.data(), n);
            break;
        }
        case RtdbFieldDef::Kind::Time: {
            platform::SYSTEMTIME st;
            if (!text.empty() && !ReadTime(text.c_str(), st))
                return false;
            std::memcpy(at, &st, sizeof st);
            break;
        }
        // A Bytes field uses up its value but leaves the row's bytes as they were, zeros when
        // called from LoadSomeData.
        case RtdbFieldDef::Kind::Bytes:
            break;
        }
    }
    return true;
}

} // namespace

CRtdbManager::CRtdbManager() : m_state(std::make_shared<RtdbManagerState>()) {}
CRtdbManager::~CRtdbManager() = default;

bool CRtdbManager::RtdbManagerInit(bool createNew, const std::string& definitionPath)
{
    RtdbManagerState& s = *m_state;
    s.lastError.clear();
    RtdbSchema schema;
    // The definition is read into a local first, so a failed read leaves the current schema and
    // tables in use.
    if (!RtdbSchema::Load(definitionPath, schema, s.lastError))
        return false;
    s.schema = std::move(schema);
    s.databases.clear();
    s.systemTables.clear();
    if (!s.storeFileSet)
        *s.storeFile = s.schema.storeFile.empty() ? std::string()
                                                  : QXFileSystem::GetSystemDataFolder() + s.schema.storeFile;
    for (const RtdbDatabaseDef& d : s.schema.databases) {
        auto db = std::make_shared<RtDatabaseData>();
        db->def = d;
        s.databases[d.id] = db;
    }
    for (const RtdbTableDef& t : s.schema.tables) {
        if (t.database == 0) {
            s.systemTables[t.id] = std::make_shared<RtTableData>(t, s.attach, s.storeFile);
        } else {
            RtDatabaseData& db = *s.databases[t.database];
            db.tables[t.id] = std::make_shared<RtTableData>(t, db.attach, s.storeFile);
        }
    }
    // Set before the rows are loaded, so a false result from loading still leaves an initialized
    // manager.
    s.initialized = true;
    if (createNew || s.storeFile->empty())
        return true;
    bool ok = true;
    // Load runs before ok is tested, so one failing table does not keep the others from loading;
    // the error kept is that of the last failure.
    for (auto& [id, t] : s.systemTables)
        ok = RtdbFile::Load(*s.storeFile, *t, s.lastError) && ok;
    for (auto& [dbId, db] : s.databases)
        for (auto& [id, t] : db->tables)
            ok = RtdbFile::Load(*s.storeFile, *t, s.lastError) && ok;
    return ok;
}

bool CRtdbManager::IsInitialized() const { return m_state->initialized; }
const RtdbSchema* CRtdbManager::GetSchema() const { return m_state->initialized ? &m_state->schema : nullptr; }

void CRtdbManager::SetStoreFile(const std::string& path)
{
    *m_state->storeFile = path;
    m_state->storeFileSet = true;
}

std::string CRtdbManager::GetStoreFile() const { return *m_state->storeFile; }

int CRtdbManager::AttachShareMemory()
{
    if (!m_state->initialized)
        return 0;
    ++*m_state->attach;
    return 1;
}

void CRtdbManager::DetachShareMemory()
{
    if (*m_state->attach > 0)
        --*m_state->attach;
}

int CRtdbManager::GetDataBaseFromID(CRtDataBase& db, unsigned id) const
{
    const auto it = m_state->databases.find(id);
    if (it == m_state->databases.end())
        return 0;
    db = CRtDataBase(it->second);
    return 1;
}

int CRtdbManager::GetSystemTable(CRtTable& table, unsigned id) const
{
    const auto it = m_state->systemTables.find(id);
    if (it == m_state->systemTables.end())
        return 0;
    table = CRtTable(it->second);
    return 1;
}

int CRtdbManager::FindTable(unsigned id, CRtDataBase& db, CRtTable& table) const
{
    for (const auto& [dbId, data] : m_state->databases) {
        const auto it = data->tables.find(id);
        if (it != data->tables.end()) {
            db = CRtDataBase(data);
            table = CRtTable(it->second);
            return 1;
        }
    }
    return GetSystemTable(table, id);
}

std::shared_ptr<RtTableData> CRtdbManager::TableData(unsigned db, unsigned table) const
{
    if (db == 0) {
        const auto it = m_state->systemTables.find(table);
        return it == m_state->systemTables.end() ? nullptr : it->second;
    }
    const auto d = m_state->databases.find(db);
    if (d == m_state->databases.end())
        return nullptr;
    const auto it = d->second->tables.find(table);
    return it == d->second->tables.end() ? nullptr : it->second;
}

bool CRtdbManager::LoadSomeData(unsigned db, unsigned table, const char* file, bool append, char separator)
{
    m_state->lastError.clear();
    const std::shared_ptr<RtTableData> t = TableData(db, table);
    // A detached table would ignore DeleteAll and refuse Insert, so it is turned away before the
    // file is read.
    if (!t || !file || !t->Visible()) {
        m_state->lastError = "no such table, no file, or the table is not attached";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        m_state->lastError = std::string("cannot open ") + file;
        return false;
    }
    const RtdbTableDef& def = t->Def();
    std::vector<std::vector<char>> records;
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF line, which would otherwise become part of
        // the last value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        std::vector<char> row(static_cast<std::size_t>(def.recordSize), 0);
        if (!parseRecord(def, line, separator, row.data())) {
            m_state->lastError = "line " + std::to_string(records.size() + 1) + " is not a record of " + def.name;
            return false;
        }
        records.push_back(std::move(row));
    }
    // With a capacity of 100 and 40 rows held, appending has room for 60 records and replacing for
    // 100.
    const int room = def.capacity - (append ? t->Count() : 0);
    if (static_cast<int>(records.size()) > room) {
        m_state->lastError = "too many records for " + def.name;
        return false;
    }
    if (!append)
        t->DeleteAll();
    // Insert writes a new identifier over the zeros at the start of each record, and DeleteAll
    // does not restart the numbering, so the identifiers of replaced rows are not reused.
    for (const auto& r : records)
        t->Insert(r.data(), false);
    return true;
}

bool CRtdbManager::LoadTableData(unsigned db, unsigned table, const char* file)
{
    m_state->lastError.clear();
    const std::shared_ptr<RtTableData> t = TableData(db, table);
    if (!t) {
        m_state->lastError = "no such table";
        return false;
    }
    const std::string path = file && *file ? std::string(file) : *m_state->storeFile;
    if (path.empty()) {
        m_state->lastError = "no store file";
        return false;
    }
    // A path with no file behind it empties the table and counts as success; a failed load leaves
    // the rows but makes later saves of the table refuse.
    return RtdbFile::Load(path, *t, m_state->lastError);
}

bool CRtdbManager::LoadAllCustomizedDB(int)
{
    m_state->lastError.clear();
    if (m_state->storeFile->empty())
        return false;
    bool ok = true;
    for (auto& [dbId, db] : m_state->databases)
        for (auto& [id, t] : db->tables)
            ok = RtdbFile::Load(*m_state->storeFile, *t, m_state->lastError) && ok;
    return ok;
}

bool CRtdbManager::IsSysTableModified() const
{
    for (const auto& [id, t] : m_state->systemTables)
        if (t->Modified())
            return true;
    return false;
}

bool CRtdbManager::SaveData(int)
{
    m_state->lastError.clear();
    if (m_state->storeFile->empty()) {
        m_state->lastError = "no store file";
        return false;
    }
    // All tables go into one Save call, detached ones included, so they are written together or
    // not at all. One table whose load failed makes the whole save fail.
    std::vector<RtTableData*> all;
    for (auto& [id, t] : m_state->systemTables)
        all.push_back(t.get());
    for (auto& [dbId, db] : m_state->databases)
        for (auto& [id, t] : db->tables)
            all.push_back(t.get());
    if (!RtdbFile::Save(*m_state->storeFile, all, m_state->lastError))
        return false;
    for (RtTableData* t : all)
        t->SetModified(false);
    return true;
}

bool CRtdbManager::UserLogin(const char* user, const char* password)
{
    const RtdbSchema& s = m_state->schema;
    if (!user || !*user || !password || !s.accountTable)
        return false;
    const std::shared_ptr<RtTableData> t = TableData(0, s.accountTable);
    if (!t)
        return false;
    const RtdbTableDef& def = t->Def();
    const RtdbFieldDef* uf = def.FindField(s.accountUserField);
    const RtdbFieldDef* pf = def.FindField(s.accountPasswordField);
    // Count is 0 while the manager is detached, so no login succeeds then.
    for (int i = 0; i < t->Count(); ++i) {
        const char* row = t->At(i);
        // The first row with the name decides; a wrong password ends the search and leaves an
        // earlier login in place.
        if (platform::iequals(fieldText(row, *uf), user)) {
            if (fieldText(row, *pf) != password)
                return false;
            // The stored spelling is kept: ADMIN typed for a row holding admin logs in as admin.
            m_state->loginUser = fieldText(row, *uf);
            return true;
        }
    }
    return false;
}

void CRtdbManager::UserLogout() { m_state->loginUser.clear(); }
std::string CRtdbManager::GetLoginUser() const { return m_state->loginUser; }
const std::string& CRtdbManager::GetLastError() const { return m_state->lastError; }
