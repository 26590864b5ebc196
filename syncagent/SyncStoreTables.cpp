/*
 * Creates the LAN, IP-phone and switch tables in one database, stopping at the first failure.
 */
#include "syncagent/SyncStoreTables.h"

#include "outside/basekit/CAdoSqlEx.h"
#include "outside/ipphonefacts/IpPhoneInfo.h"
#include "outside/switchmodel/LanAccess.h"
#include "switchfacts/CL2InfoAccess.h"

bool SyncStoreTables::Create(CAdoSqlEx* db)
{
    // The handle check must come first; tables made before a later failure are not undone here.
    return GetValidAdoDB(db) && CreateLanTables(db) && IpPhoneInfo::CreateTable(db) &&
           CL2InfoAccess::CreateTables(db);
}
