#pragma once
// Runs the writes of one change of the workspace store as one transaction:
// committed when write answers true, rolled back otherwise. False with the
// database's reason in error when anything failed. Inside an open transaction
// (a caller's larger change) the writes join it and only its owner commits.
#include <functional>
#include <string>

class CAdoSqlEx;

namespace worksetstore {

bool RunInTransaction(CAdoSqlEx* db, const std::function<bool()>& write, std::string& error);

} // namespace worksetstore
