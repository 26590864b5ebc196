#pragma once
// Field-level operations on the layer-2 tables and the text of the last
// database error.
#include <string>

#include "switchfacts/SwitchfactsExport.h"

class CAdoRecordSet;
class CAdoRowReader;
class SwitchInfo;

class SWITCHFACTS_EXPORT CL2Database {
public:
    CL2Database() = default;
    CL2Database(const CL2Database&) = default;
    CL2Database& operator=(const CL2Database&) = default;
    virtual ~CL2Database() = default;

    int GetFieldValueInt(const CAdoRecordSet& rs, const char* column) const;
    std::string GetFieldValueString(const CAdoRecordSet& rs, const char* column) const;
    int GetFieldValueInt(const CAdoRowReader& row, const char* column) const;
    std::string GetFieldValueString(const CAdoRowReader& row, const char* column) const;
    // Fills the switch from the current l2switchinfo row; false, with the
    // reason, for communities enciphered with another installation's key.
    bool FillSwitchInfoField(const CAdoRecordSet& rs, SwitchInfo* sw);
    bool FillSwitchInfoField(const CAdoRowReader& row, SwitchInfo* sw);
    // A configuration file name for a switch whose row names none.
    void OrganizeCfgFileName(SwitchInfo* sw);

    const std::string& getLastError() const { return m_lastError; }

protected:
    // "<format> <description>", cut to 127 characters.
    void setLastError(const char* format, const std::string& description);
    // The columns that the light load reads too: id, devicealias, the
    // management address, the types from subtype and isiosswitch.
    void fillSwitchMajorFields(const CAdoRecordSet& rs, SwitchInfo* sw);
    void fillSwitchMajorFields(const CAdoRowReader& row, SwitchInfo* sw);

    std::string m_lastError;

private:
    // Both forms of a row read alike (a record set's or a walked query's).
    template <typename Row>
    bool fillSwitchInfo(const Row& row, SwitchInfo* sw);
    template <typename Row>
    void fillMajorFields(const Row& row, SwitchInfo* sw);
};
