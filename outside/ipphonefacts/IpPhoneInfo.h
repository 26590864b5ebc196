#pragma once
// An IP phone: its name (the key), address, MAC, the switch port it hangs on
// and its extension. Its text is "IpPhone:" and the fields joined by ",",
// with '%', ',', CR and LF inside a field escaped; its row is in the table
// ipphone.
#include <string>

class CAdoSqlEx;

class IpPhoneInfo {
public:
    std::string name;
    std::string ip;
    std::string mac;
    std::string switchName;
    std::string portName;
    std::string extension;

    // False for a phone without a name.
    bool Write(std::string& text) const;
    // False, the phone unchanged, for a text that is not a phone's.
    bool Read(const std::string& text);
    // The stored phone of that name; false when none (or no database).
    bool load(const std::string& phoneName, CAdoSqlEx* db);
    // Inserts or replaces the row of this phone's name.
    bool save2db(CAdoSqlEx* db) const;

    static bool CreateTable(CAdoSqlEx* db);
};
