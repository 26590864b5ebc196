#pragma once
// The tables of a server database, and the one column the client's
// workspace database needs beyond its own tables. The server's tables are a
// superset of a workspace's: devicesetting (with cmdbserverid) and
// interfacesetting, devicesettingsub, the setting groups and their users,
// system_info, the live-access tables, the device and switch groups, and the
// tables of the layer-2 stores where those are built in.
#include "syncagent/SyncagentExport.h"

class CAdoSqlEx;

class SYNCAGENT_EXPORT SyncServerDatabase {
public:
    // Creates what is missing; tables that exist stay as they are.
    static bool CreateSchema(CAdoSqlEx* db);
    // The connection settings of a server database (write-ahead log, normal
    // syncing); CreateSchema applies them, a host that opens an existing
    // server database calls this.
    static bool Tune(CAdoSqlEx* db);
    // Adds devicesetting.cmdbserverid to a workspace database when missing.
    static bool AddCmdbColumn(CAdoSqlEx* db);
};
