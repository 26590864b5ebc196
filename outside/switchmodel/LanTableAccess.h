#pragma once
// The common access of one layer-2 domain table: rows by LAN, the text form,
// and adding rows. Every value is a bound parameter.
#include <list>
#include <string>
#include <vector>

class CAdoSqlEx;

template <class Rec>
class LanTableAccess {
public:
    static bool CreateTable(CAdoSqlEx* db);
    // The LAN's rows in table order; false on a database error.
    bool GetRecordsByLan(CAdoSqlEx* db, const std::string& lan, std::list<Rec>& out) const;
    // False for no records.
    bool ExportToString(const std::list<Rec>& records, std::string& text) const;
    // False, out unchanged, when a line is not a record.
    bool ImportFromString(const std::string& text, std::list<Rec>& out) const;
    bool AddRecord(CAdoSqlEx* db, const Rec& record, bool unused) const;
    // The number of rows of each LAN.
    bool GetLanCounts(CAdoSqlEx* db, std::vector<std::pair<std::string, int>>& out) const;
};
