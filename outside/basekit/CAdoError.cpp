/*
 * Builds the exception that carries a numeric code beside its text.
 */
#include "outside/basekit/CAdoError.h"

CAdoError::CAdoError(int code, const std::string& description)
    : std::runtime_error(description), m_code(code)
{
}
