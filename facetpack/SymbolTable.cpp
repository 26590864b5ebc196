#include "facetpack/ResourceData.h"

namespace facetpack::data {

namespace {
// Rows sorted by id, then name; made by cmake/GenerateSymbolTable.cmake.
constexpr SymbolRow kSymbols[] = {
#include "facetpack/SymbolTable.inc"
};
} // namespace

std::span<const SymbolRow> SymbolTable()
{
    return kSymbols;
}

} // namespace facetpack::data
