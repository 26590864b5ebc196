#pragma once
// The store file of a table database: a SQLite file holding each table's
// records as they lie in memory, with the fields marked secret enciphered
// (QXDes) and blanked in the stored record.
#include <string>
#include <vector>

class RtTableData;

class RtdbFile {
public:
    // Writes the tables in one transaction; on failure the file keeps what
    // it had and error says why. A table whose load from the file failed is
    // never written over it (false).
    static bool Save(const std::string& path, const std::vector<RtTableData*>& tables, std::string& error);
    // Reads one table. A file or table that is not there gives an empty table
    // (true). A stored record size that differs from the definition is
    // refused (false, the table unchanged). The table remembers whether its
    // load failed.
    static bool Load(const std::string& path, RtTableData& table, std::string& error);

private:
    static bool LoadRows(const std::string& path, RtTableData& table, std::string& error);
};
