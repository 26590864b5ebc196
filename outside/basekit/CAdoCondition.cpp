/*
 * Collects column tests and joins them with And into a where text, passing non-null values
 * separately as parameters.
 */
#include "outside/basekit/CAdoCondition.h"

#include "outside/basekit/CAdoDBFields.h"

CAdoCondition& CAdoCondition::Add(const std::string& column, CAdoValue value)
{
    // Column names go into the text itself, so one bad name marks the whole condition invalid.
    if (!CAdoDBFields::IsValidName(column)) m_valid = false;
    m_terms.emplace_back(column, std::move(value));
    return *this;
}

std::string CAdoCondition::WhereText(std::vector<CAdoValue>& params) const
{
    if (!IsValid()) return {};
    std::string text;
    for (const auto& [column, value] : m_terms) {
        if (!text.empty()) text += " And ";
        // "= NULL" never matches; a null value selects rows whose column is null.
        if (value.IsNull()) {
            text += column + " Is Null";
        } else {
            // Parameters must keep the order of their question marks.
            text += column + "=?";
            params.push_back(value);
        }
    }
    return text;
}
