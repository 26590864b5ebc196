#pragma once
// The tables of the stores that the switch, IP-phone and layer-2 domain syncs
// move, created in a database through each store's own schema operation.
class CAdoSqlEx;

class SyncStoreTables {
public:
    static bool Create(CAdoSqlEx* db);
};
