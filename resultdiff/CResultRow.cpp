/*
 * Fills a row's cells and clears the row; cells are sized at construction, and the setters do not
 * grow them.
 */
#include "resultdiff/CResultRow.h"

#include <charconv>

#include <cstdio>

CResultRow::CResultRow(int columnCount)
{
    if (columnCount > 0)
        cells.resize(static_cast<std::size_t>(columnCount));
}

void CResultRow::Clear()
{
    detail.ClearRows();
    cells.clear();
}

void CResultRow::SetCellText(int column, const char* text)
{
    cells.at(static_cast<std::size_t>(column)) = text ? text : "";
}

void CResultRow::SetCellInt(int column, int value)
{
    char text[16];
    // to_chars writes no terminator, so the end pointer bounds the text; -2147483648 takes 11 of
    // the 16 characters.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    cells.at(static_cast<std::size_t>(column)).assign(text, end);
}
