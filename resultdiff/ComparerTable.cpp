/*
 * Appends rows and notifies the process; the changed tally reaches the table only in Close.
 */
#include "resultdiff/ComparerTable.h"

void ComparerTable::Add(std::unique_ptr<CResultRow> row, bool rowChanged)
{
    // The move below empties row.
    CResultRow* added = row.get();
    table.AddRow(std::move(row));
    if (rowChanged)
        ++changed;
    process.NotifyRowAdded(type, added, 0);
}

void ComparerTable::Close()
{
    table.changedCount = changed;
    process.NotifyTableDone(type, &table, 0);
}
