#pragma once
// The tables of one database of the table database, with the database's
// attach count that its tables share. Owned by the manager's state.
#include <map>
#include <memory>

#include "outside/tablestore/RtTableData.h"

struct RtDatabaseData {
    RtdbDatabaseDef def;
    std::shared_ptr<int> attach = std::make_shared<int>(0);
    std::map<unsigned, std::shared_ptr<RtTableData>> tables;   // by table id
};
