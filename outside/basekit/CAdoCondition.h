#pragma once
// The row selection of CAdoDBFields::SaveToDB: column = value pairs joined by
// AND, the values bound as parameters. Column names must be plain SQL names
// (letters, digits, '_'); any other name makes the condition invalid.
//   CAdoCondition().Add("portname", name).Add("switchname", switchName)
#include "outside/basekit/CAdoValue.h"

#include <string>
#include <utility>
#include <vector>

class CAdoCondition {
public:
    CAdoCondition() = default;
    CAdoCondition(const std::string& column, CAdoValue value) { Add(column, std::move(value)); }

    CAdoCondition& Add(const std::string& column, CAdoValue value);

    bool IsEmpty() const { return m_terms.empty(); }
    bool IsValid() const { return !m_terms.empty() && m_valid; }
    const std::vector<std::pair<std::string, CAdoValue>>& Terms() const { return m_terms; }

    // "a=? And b=?" with its values appended to params; "" when invalid.
    std::string WhereText(std::vector<CAdoValue>& params) const;

private:
    std::vector<std::pair<std::string, CAdoValue>> m_terms;
    bool m_valid = true;
};
