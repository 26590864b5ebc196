#include "syncagent/SyncServerDatabase.h"

#include "outside/basekit/CAdoSqlEx.h"
#include "outside/datasteward/Netlattice.h"
#include "switchfacts/DeviceSettingTables.h"
#include "syncagent/SyncStoreTables.h"

bool SyncServerDatabase::AddCmdbColumn(CAdoSqlEx* db)
{
    if (!GetValidAdoDB(db))
        return false;
    if (db->DoQuery("SELECT cmdbserverid FROM devicesetting LIMIT 0"))
        return true;
    return db->ExecuteScript("ALTER TABLE devicesetting ADD COLUMN cmdbserverid INTEGER DEFAULT 0;");
}

bool SyncServerDatabase::Tune(CAdoSqlEx* db)
{
    // Every uploaded string commits on its own: with a write-ahead log and
    // normal syncing a commit costs no flush of the whole file, and the
    // database stays consistent through a crash. A page cache of 32 MiB
    // holds an exchange of thousands of devices without writing pages out
    // in the middle of it.
    return GetValidAdoDB(db) &&
           db->ExecuteScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA cache_size=-32768;");
}

bool SyncServerDatabase::CreateSchema(CAdoSqlEx* db)
{
    if (!GetValidAdoDB(db) || !Tune(db) || !DeviceSettingTables::Create(db) || !AddCmdbColumn(db))
        return false;
    // The server's devicesetting also keeps an alias, which the group
    // selection reads.
    if (!db->DoQuery("SELECT alias FROM devicesetting LIMIT 0") &&
        !db->ExecuteScript("ALTER TABLE devicesetting ADD COLUMN alias TEXT;"))
        return false;
    static const char* const schema =
        "CREATE TABLE IF NOT EXISTS devicesettingsub ("
        " devicename TEXT, groupid INTEGER, accessmethod INTEGER, telnetproxyid INTEGER, appliceid INTEGER,"
        " snmpro TEXT, snmprw TEXT, username TEXT, userpassword TEXT, enablepassword TEXT, lasttimestamp TEXT);"
        "CREATE INDEX IF NOT EXISTS devicesettingsub_by_name ON devicesettingsub (devicename, groupid);"
        "CREATE TABLE IF NOT EXISTS devicesetting_group (id INTEGER PRIMARY KEY, group_name TEXT, prop INTEGER);"
        "CREATE TABLE IF NOT EXISTS devicesetting_group_user (group_id INTEGER, user_name TEXT);"
        "CREATE TABLE IF NOT EXISTS system_info (cmdb_ver INTEGER);"
        "CREATE TABLE IF NOT EXISTS devicegroup (name TEXT PRIMARY KEY, size INTEGER, description TEXT, content TEXT);"
        "CREATE TABLE IF NOT EXISTS switchgroup (name TEXT PRIMARY KEY, size INTEGER, description TEXT, content TEXT);";
    return db->ExecuteScript(schema) && datasteward::Netlattice::CreateTables(db) && SyncStoreTables::Create(db);
}
