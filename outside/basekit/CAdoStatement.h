#pragma once
// A statement with "?" placeholders and the values bound to them, in order.
// Built by CAdoDBFields and run by CAdoSqlEx::Execute; an empty text means the
// builder refused (see the builder's error text).
#include "outside/basekit/CAdoValue.h"

#include <string>
#include <vector>

struct CAdoStatement {
    std::string sql;
    std::vector<CAdoValue> params;

    bool IsValid() const { return !sql.empty(); }
};
