#pragma once
// A database error with its description. Raised inside the database helper
// only: every public operation of CAdoSqlEx catches it and reports it through
// its result and GetLastError(), so it never leaves the library.
#include <stdexcept>
#include <string>

class CAdoError : public std::runtime_error {
public:
    CAdoError(int code, const std::string& description);

    int Code() const { return m_code; }                // SQLite result code, or -1 for ours
    std::string Description() const { return what(); }

private:
    int m_code;
};
