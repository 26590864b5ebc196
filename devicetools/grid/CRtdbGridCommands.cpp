// The table grid's commands: context menu, records, copy and fill, find and
// replace, sorting, CSV and saving.
#include "devicetools/grid/CRtdbGrid.h"

#include "devicetools/grid/CColumnDlg.h"
#include "devicetools/grid/CFindDlg.h"
#include "devicetools/grid/CRtdbGridModel.h"
#include "devicetools/grid/RtdbCsv.h"
#include "netlattice/Netlattice.h"
#include "outside/basekit/QXDes.h"
#include "outside/basekit/QXFileSystem.h"
#include "platform/core/FileText.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QScrollBar>

#include <log4cpp/Category.hh>

#include <algorithm>
#include <cstring>
#include <set>

namespace {

// Looks the category up by name at each call; log4cpp hands back the same object for the same
// name, so nothing is kept here.
log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("devicetools.grid");
}

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The table-store numbers of the tables with rules of their own.
constexpr int kTelnetInfoTable = 102;
// AddRecord gives new records of this table and of the one above a generated name, since they need
// one as soon as they exist.
constexpr int kEnablePasswdTable = 104;
constexpr int kApplianceTable = 109;
constexpr int kTelnetProxyTable = 110;

// Ties the wait cursor to a scope. Qt stacks override cursors, so each set needs its restore, and
// the destructor gives it on an early return too.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Reduces the selected cells to their rows. The set drops the repeats that several cells of one
// row give and leaves the numbers ascending, an order RemoveRecords depends on when it walks them
// backwards.
std::vector<int> CRtdbGrid::SelectedRows() const
{
    std::set<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedIndexes())
        rows.insert(i.row());
    return {rows.begin(), rows.end()};
}

// Both the menu, to grey its entries, and OnCommand, before it removes, ask here. Only removal has
// a condition: an editable grid and at least one row selected across its whole width, so a few
// selected cells are not enough.
bool CRtdbGrid::IsCommandEnabled(UINT id) const
{
    if (id == ID_REMOVE_RECORD) {
        if (!m_editable)
            return false;
        for (const QModelIndex& i : selectionModel()->selectedIndexes())
            if (selectionModel()->isRowSelected(i.row(), {}))
                return true;
        return false;
    }
    return true;
}

// Runs the command with the given id, mostly on the current cell. False means an unknown id, a
// cancelled file dialog or a command that did not succeed; Replace on a read-only grid does
// nothing and still counts as handled.
bool CRtdbGrid::OnCommand(UINT id)
{
    const QModelIndex cur = currentIndex();
    switch (id) {
    case ID_TOGGLE_NO_COLUMN:
        // The setting is written from the old state, so it gets the opposite value, and the member
        // is flipped after it. The member also serves as an offset: it is 1 when the "No." column
        // shifts the fields right by one, else 0. The reload is needed because every column index
        // changes.
        m_settings.SetValue("Control", "ID32Column", m_noColumn ? "0" : "1");
        m_noColumn = m_noColumn ? 0 : 1;
        LoadTable(m_tableId, m_filter, true);
        return true;
    case ID_COLUMN_VISIBILITY: RunColumnDialog(false); return true;
    case ID_COLUMN_PROTECTION: RunColumnDialog(true); return true;
    case ID_SORT_UP: SortColumn(cur.column(), true); return true;
    case ID_SORT_DOWN: SortColumn(cur.column(), false); return true;
    case ID_PRESORT:
        // The column is remembered per section and used by ApplyPreSort; the grid is not sorted
        // now. The next command stores -1, which ApplyPreSort takes as no column.
        m_settings.SetValue("PreSortCol", m_section, cur.column());
        return true;
    case ID_NO_PRESORT: m_settings.SetValue("PreSortCol", m_section, "-1"); return true;
    // The count includes the current column: with column 2 current, columns 0 to 2 become fixed,
    // which the model greys and keeps from being edited. The model sends no signal for this, so
    // the viewport is repainted by hand.
    case ID_SET_FIXED: m_model->SetFixedColumns(cur.column() + 1); viewport()->update(); return true;
    // The id column stays fixed, and the "No." column before it when shown: the count is 2 with
    // that column and 1 without.
    case ID_NO_FIXED: m_model->SetFixedColumns(m_noColumn + 1); viewport()->update(); return true;
    case ID_ADD_RECORD: return AddRecord();
    case ID_REMOVE_RECORD: return IsCommandEnabled(id) && RemoveRecords();
    case ID_COPY_IN_AREA: return CopyInArea();
    case ID_FILL: return FillIncrementally();
    case ID_REFRESH: Refresh(); return true;
    case ID_SAVE_CSV: {
        const QString path = QFileDialog::getSaveFileName(
            this, QString(), QDir::current().filePath(Q(TableName()) + QStringLiteral(".csv")),
            QStringLiteral("Excel file(*.csv);;Text File(*.txt)"));
        return !path.isEmpty() && SaveAsCsv(path);
    }
    case ID_TRANSLATE:
        // An editor left open on the cell must go before the reload replaces the rows under it.
        closePersistentEditor(cur);
        m_translate = !m_translate;
        LoadTable(m_tableId, m_filter, true);
        return true;
    case ID_FIND: RunFind(false); return true;
    case ID_REPLACE:
        if (m_editable)
            RunFind(true);
        return true;
    case ID_TELNET_APPLIANCE: TelnetEntry(true); return true;
    case ID_TELNET_JUMPBOX: TelnetEntry(false); return true;
    case ID_SHOW_SECRET: ToggleSecret(cur.row(), cur.column()); return true;
    case ID_SAVE_TABLE: return SaveTableData();
    default: return false;
    }
}

// Builds the menu for a cell, or for the empty area when row and column are -1. Each action
// carries its command id as data, which contextMenuEvent passes to OnCommand, so the texts can
// change freely.
std::unique_ptr<QMenu> CRtdbGrid::BuildContextMenu(int row, int column)
{
    auto menu = std::make_unique<QMenu>(this);
    auto add = [&](const QString& text, UINT id) {
        QAction* a = menu->addAction(text);
        a->setData(id);
        a->setEnabled(IsCommandEnabled(id));
    };
    const int rows = m_model->rowCount();
    const std::vector<int> selected = SelectedRows();
    std::set<int> selectedColumns;
    for (const QModelIndex& i : selectionModel()->selectedIndexes())
        selectedColumns.insert(i.column());
    const bool rowSelected = row >= 0 && std::find(selected.begin(), selected.end(), row) != selected.end();

    add(QStringLiteral("Find"), ID_FIND);
    if (m_editable) {
        if (column != 0)
            add(QStringLiteral("Replace"), ID_REPLACE);
        if (rowSelected) {
            menu->addSeparator();
            add(QStringLiteral("Add record"), ID_ADD_RECORD);
            add(QStringLiteral("Remove record"), ID_REMOVE_RECORD);
        } else if (row < 0 && rows == 0) {
            menu->addSeparator();
            add(QStringLiteral("Add record"), ID_ADD_RECORD);
        }
        // Filling needs one column of numbers over several rows. IsFieldColumn is tested before
        // ColumnAt, so the "No." column and -1 are ruled out before the column is read.
        if (rowSelected && selected.size() > 1 && selectedColumns.size() == 1 && IsFieldColumn(column) &&
            m_model->ColumnAt(column).valueType != 0)
            add(QStringLiteral("Fill incrementally"), ID_FILL);
    }
    if (row >= 0 && IsFieldColumn(column) && m_model->ColumnAt(column).secret) {
        menu->addSeparator();
        add(m_model->IsRevealed(row, column) ? QStringLiteral("Hide value") : QStringLiteral("Show value"),
            ID_SHOW_SECRET);
    }
    // The entries for whole columns are offered only outside the cells. Their commands still work
    // on the current cell's column, which a click there leaves as it was.
    if (row < 0) {
        menu->addSeparator();
        add(QStringLiteral("Set as fixed column"), ID_SET_FIXED);
        if (m_settings.GetBoolValue("Control", "Debug", false)) {
            add(QStringLiteral("Column Visibility"), ID_COLUMN_VISIBILITY);
            add(QStringLiteral("Column Protection"), ID_COLUMN_PROTECTION);
        }
        if (m_model->FixedColumns() > 1)
            add(QStringLiteral("No fixed column"), ID_NO_FIXED);
        menu->addSeparator();
        add(QStringLiteral("Sort up"), ID_SORT_UP);
        add(QStringLiteral("Sort down"), ID_SORT_DOWN);
    }
    menu->addSeparator();
    add(QStringLiteral("Save table data"), ID_SAVE_TABLE);
    add(QStringLiteral("Save as csv file"), ID_SAVE_CSV);
    menu->addSeparator();
    add(QStringLiteral("Refresh"), ID_REFRESH);
    // 0 stands for a closed table and equals none of the table numbers tested below.
    const int storeTable = m_ref.IsOpen() ? static_cast<int>(m_ref.Table().GetTableID()) : 0;
    if (storeTable == kApplianceTable && row >= 0)
        add(QStringLiteral("Telnet Proxy Appliance"), ID_TELNET_APPLIANCE);
    // ColumnOfField may find no such column, so its result is checked before it is used as an
    // index. The test compares the shown text, not the stored value.
    const int kind = ColumnOfField("Kind");
    if (storeTable == kTelnetProxyTable && row >= 0 && kind >= 0 && m_model->Cell(row, kind) == QStringLiteral("Jumpbox"))
        add(QStringLiteral("Telnet Jumpbox"), ID_TELNET_JUMPBOX);
    return menu;
}

void CRtdbGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // indexAt expects viewport coordinates, hence the mapping from the global position.
    const QModelIndex at = indexAt(viewport()->mapFromGlobal(event->globalPos()));
    if (at.isValid())
        setCurrentIndex(at);
    std::unique_ptr<QMenu> menu = BuildContextMenu(at.isValid() ? at.row() : -1, at.isValid() ? at.column() : -1);
    if (QAction* chosen = menu->exec(event->globalPos()))
        OnCommand(chosen->data().toUInt());
}

// Inserts a blank record into the table, then shows it as the last row of the grid. The id that
// counts is the one Insert returns; the one put into the record before is only a proposal.
bool CRtdbGrid::AddRecord()
{
    if (!m_ref.IsOpen() || !m_editable)
        return false;
    CRtTable& table = m_ref.Table();
    // Zero bytes make every field start out empty or 0, and the size comes from the table, so the
    // record fits its layout.
    std::vector<char> record(table.GetRecordSize(), 0);
    // In a filtered grid the new record takes the filter's value, so that it belongs to the rows
    // shown: with a filter of 5, the filter column gets 5.
    if (m_filter > 0)
        for (const RtdbField& f : m_fields)
            if (f.name == m_filterColumn)
                f.StoreNumber(record.data(), m_filter);
    std::int32_t id = 0;
    // The proposed id follows that of the last row shown: 7 there gives 8. In an empty grid, or
    // when ids are not set here, it stays 0.
    if (m_setIdHere && m_model->rowCount() > 0)
        id = m_model->RowId(m_model->rowCount() - 1) + 1;
    // The id occupies the first four bytes of a record, so it is copied there without going
    // through a field.
    std::memcpy(record.data(), &id, sizeof id);
    const int newId = table.Insert(record.data(), 0);
    if (newId < 0) {
        ShowMessage(QStringLiteral("The record cannot be added: the table is full."));
        return false;
    }
    // The generated name contains the new id, which is known only after the insert, so it is
    // written into the table's own row and not into the buffer. Id 12 gives "UID12" or
    // "EnablePasswd12".
    char* row = table.FindIDExclusive(newId);
    const int storeTable = static_cast<int>(table.GetTableID());
    if (row && (storeTable == kTelnetInfoTable || storeTable == kEnablePasswdTable)) {
        const std::string name =
            (storeTable == kTelnetInfoTable ? "UID" : "EnablePasswd") + std::to_string(newId);
        std::string stored;
        m_fields[1].Store(row, name, stored);
    }
    table.SetModified(true);
    CRtdbGridModel::Row gridRow;
    gridRow.id = newId;
    // Numbers start at 0, so the present row count is the number of the row about to be added, in
    // step with RenumberFrom.
    if (m_noColumn)
        gridRow.cells.push_back(QString::number(m_model->rowCount()));
    // Starts behind the "No." cell. The texts are read back from the stored row, so the grid shows
    // what the table holds, translated where the column has a list. Without a row the cells stay
    // empty but keep their places.
    for (std::size_t c = m_noColumn; c < m_columns.size(); ++c)
        gridRow.cells.push_back(row ? m_model->TextOf(static_cast<int>(c), FormatCell(static_cast<int>(c), row)) : QString());
    m_model->AppendRow(std::move(gridRow));
    // Goes to the first column after the id: column 2 with the "No." column, else column 1.
    const QModelIndex last = m_model->index(m_model->rowCount() - 1, m_noColumn + 1);
    setCurrentIndex(last);
    scrollTo(last);
    return true;
}

// Deletes each selected row's record from the table first and its grid row second, so a refused
// delete leaves that row visible. The first failure stops the loop; rows already removed stay
// removed.
bool CRtdbGrid::RemoveRecords()
{
    if (!m_ref.IsOpen())
        return false;
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return false;
    int first = rows.back();
    bool ok = true;
    // Goes from the bottom up, because removing a row shifts those below it. With rows 2 and 5,
    // row 5 goes first and row 2 still has its number.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const int id = m_model->RowId(*it);
        if (id <= 0) {
            ShowMessage(QStringLiteral("The system failed to remove this row due to an error in the row data."));
            ok = false;
            break;
        }
        if (m_ref.Table().Delete(id, -1, 0) != 1) {
            ShowMessage(QStringLiteral("The Deskhall failed to remove this record."));
            ok = false;
            break;
        }
        m_model->RemoveRow(*it);
        // Holds the topmost row removed so far. If rows 5 and 7 went and row 2 failed, numbering
        // restarts at 5.
        first = *it;
    }
    // Reached after a failure as well, since earlier passes may already have deleted records.
    m_ref.Table().SetModified(true);
    RenumberFrom(first);
    return ok;
}

// Rewrites the "No." cells from the given row to the end; those above a removed row are still
// right. Without that column, column 0 belongs to a field and must not be touched.
void CRtdbGrid::RenumberFrom(int row)
{
    if (!m_noColumn)
        return;
    for (int r = std::max(0, row); r < m_model->rowCount(); ++r)
        m_model->SetCell(r, 0, QString::number(r));
}

// Copies the current row's values into the other selected rows, in the selected columns only. The
// current cell must be part of the selection, because its row is the source.
bool CRtdbGrid::CopyInArea()
{
    const QModelIndex cur = currentIndex();
    const QModelIndexList sel = selectionModel()->selectedIndexes();
    if (!cur.isValid() || !selectionModel()->isSelected(cur))
        return false;
    std::set<int> rows, columns;
    for (const QModelIndex& i : sel) {
        rows.insert(i.row());
        // Field 0 is left out, so a copy never overwrites it, and the "No." column has no field to
        // copy.
        if (IsFieldColumn(i.column()) && m_columns[i.column()].field > 0)
            columns.insert(i.column());
    }
    const char* source = RecordOfRow(cur.row());
    if (!source) {
        ShowMessage(QStringLiteral("The system failed to copy rows in the area."));
        return false;
    }
    // Every target is looked up before the first write, so a missing record leaves the table and
    // the grid unchanged.
    for (const int r : rows) {
        if (r != cur.row() && !RecordOfRow(r)) {
            ShowMessage(QStringLiteral("The system failed to copy rows in the area."));
            return false;
        }
    }
    for (const int r : rows) {
        if (r == cur.row())
            continue;
        char* target = RecordOfRow(r);
        for (const int c : columns) {
            const RtdbField& f = m_fields[m_columns[c].field];
            // Source and target are records of one table, so offset and size fit both and the raw
            // bytes can be copied. The cell text is then taken over too, without a new formatting.
            std::memcpy(target + f.offset, source + f.offset, f.size);
            m_model->SetCell(r, c, m_model->Cell(cur.row(), c));
        }
    }
    m_ref.Table().SetModified(true);
    return true;
}

// Continues a number series down one column. The first two selected rows give start and step and
// are not written: 10 and 15 make the next rows 20 and 25, and 10 and 7 make them 4 and 1. Below
// three rows there is nothing to fill.
bool CRtdbGrid::FillIncrementally()
{
    const QModelIndexList sel = selectionModel()->selectedIndexes();
    std::set<int> rows, columns;
    for (const QModelIndex& i : sel) {
        rows.insert(i.row());
        columns.insert(i.column());
    }
    if (rows.size() < 3 || columns.size() != 1 || !IsFieldColumn(*columns.begin()))
        return false;
    const int column = *columns.begin();
    const RtdbField& f = m_fields[m_columns[column].field];
    const std::vector<int> ordered(rows.begin(), rows.end());
    const double start = m_model->Cell(ordered[0], column).toDouble();
    const double step = m_model->Cell(ordered[1], column).toDouble() - start;
    for (std::size_t k = 2; k < ordered.size(); ++k) {
        char* record = RecordOfRow(ordered[k]);
        // k counts selected rows, not grid rows, so gaps in the selection do not enlarge the step.
        const double value = start + static_cast<double>(k) * step;
        // A value the field cannot hold is refused, never cut.
        const bool stored = record && (f.IsInteger() ? f.StoreNumber(record, static_cast<long long>(value))
                                                     : f.StoreReal(record, value));
        if (!stored) {
            ShowMessage(QStringLiteral("The system failed to fill the data incrementally."));
            // Rows filled before the failing one keep their new values, so the table is marked as
            // changed here too.
            m_ref.Table().SetModified(true);
            return false;
        }
        // The text is formatted from the record again, so the cell shows the value as stored.
        m_model->SetCell(ordered[k], column, FormatCell(column, record));
    }
    m_ref.Table().SetModified(true);
    return true;
}

// Reloads the table and puts back what the user had: sorting, current cell and scroll position.
// All of it is read first, because loading replaces the rows.
void CRtdbGrid::Refresh()
{
    const QModelIndex cur = currentIndex();
    const int h = horizontalScrollBar()->value(), v = verticalScrollBar()->value();
    const int sortColumn = horizontalHeader()->sortIndicatorSection();
    const bool sorted = horizontalHeader()->isSortIndicatorShown();
    const Qt::SortOrder order = horizontalHeader()->sortIndicatorOrder();
    CConf kernel("Rtdb.ini");
    // A positive number in the kernel settings makes refresh load that table, without the present
    // filter; otherwise the same table and filter are loaded again.
    const int refreshId = kernel.GetIntValue("RtdbKernel", "RefreshTableID", -1);
    if (refreshId > 0)
        LoadTable(refreshId, -1, false);
    else
        LoadTable(m_tableId, m_filter, true);
    // Sorting comes before the cell is set, so that the row number refers to the final order.
    if (sorted && sortColumn >= 0)
        SortColumn(sortColumn, order == Qt::AscendingOrder);
    // The cell returns by position, not by record, and only if the reloaded table still reaches
    // that far.
    if (cur.isValid() && cur.row() < m_model->rowCount() && cur.column() < m_model->columnCount())
        setCurrentIndex(m_model->index(cur.row(), cur.column()));
    // Scrolling comes last, since making a cell current can move the view.
    horizontalScrollBar()->setValue(h);
    verticalScrollBar()->setValue(v);
}

// Sorts the model and sets the header's arrow to match. Refresh reads the arrow to repeat the
// sort, so both must change together. A column of -1, from having no current cell, is ignored.
void CRtdbGrid::SortColumn(int column, bool up)
{
    if (column < 0)
        return;
    m_model->Sort(column, up ? Qt::AscendingOrder : Qt::DescendingOrder);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, up ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// Sorts upwards by the remembered column. The number may be -1 or come from a time with more
// columns: 9 in a grid of six is ignored. The arrow is then hidden, so Refresh does not sort
// either.
void CRtdbGrid::ApplyPreSort()
{
    const int column = m_settings.GetIntValue("PreSortCol", m_section, -1);
    if (column >= 0 && column < m_model->columnCount())
        SortColumn(column, true);
    else
        horizontalHeader()->setSortIndicatorShown(false);
}

bool CRtdbGrid::WorkspaceNeeded() const
{
    // The access tables are the system's own; a workspace's tables need it open.
    return m_ref.IsOpen() && m_ref.Database().IsValid() && m_ref.Database().GetDataBaseID() != 1;
}

// Saves the table's data and tells the user the outcome. Only true means that SaveData succeeded;
// a closed table returns false without a message.
bool CRtdbGrid::SaveTableData()
{
    if (!m_ref.IsOpen())
        return false;
    const QString name = Q(TableName());
    if (WorkspaceNeeded() && !QXFileSystem::Instance()->HasBaseline()) {
        ShowMessage(QStringLiteral("Please open or create a workspace first."), QStringLiteral("Ferranox"));
        return false;
    }
    bool saved = false;
    QString reason;
    {
        WaitCursor wait;
        CConf kernel("Rtdb.ini");
        // A filtered grid is refused unless DataInFile is 1. This branch leaves saved false, so
        // its reason appears in the failure message below.
        if (m_filter > 0 && kernel.GetIntValue("RtdbKernel", "DataInFile", 0) != 1)
            reason = QStringLiteral("\nOnly a table shown whole is saved; this one is filtered.");
        else if (!(saved = m_ref.Table().SaveData(0)))
            reason = QStringLiteral("\n") + Q(m_ref.Table().GetLastError());
    }
    if (saved) {
        ShowMessage(QStringLiteral("Successfully saved '") + name + QStringLiteral("' data."));
        return true;
    }
    Log().warn("The table %s was not saved", name.toStdString().c_str());
    ShowMessage(QStringLiteral("Failed to save '") + name + QStringLiteral("' data.") + reason);
    return false;
}

// Writes the header and all rows, hidden columns included, because LoadFromCsv expects as many
// columns as the model has. The text is complete before the file is touched.
bool CRtdbGrid::SaveAsCsv(const QString& path)
{
    std::string text;
    RtdbCsv::Row header;
    for (int c = 0; c < m_model->columnCount(); ++c)
        header.push_back(m_model->ColumnAt(c).header.toStdString());
    text += RtdbCsv::WriteRow(header);
    for (int r = 0; r < m_model->rowCount(); ++r) {
        RtdbCsv::Row row;
        for (int c = 0; c < m_model->columnCount(); ++c) {
            // Cell gives the real text and not the mask. Secrets are enciphered on the way out and
            // LoadFromCsv deciphers them; empty ones stay empty on both ways.
            std::string cell = m_model->Cell(r, c).toStdString();
            if (m_model->ColumnAt(c).secret && !cell.empty())
                cell = QXDes::SimpleEncrypt(cell);
            row.push_back(std::move(cell));
        }
        text += RtdbCsv::WriteRow(row);
    }
    std::string error;
    if (!platform::ReplaceFileText(path.toStdString(), text, &error)) {
        Log().warn("The grid could not write %s", path.toStdString().c_str());
        ShowMessage(QStringLiteral("The file cannot be written: ") + path);
        return false;
    }
    return true;
}

// Updates existing rows from a CSV file and never adds or removes any. Lines are matched to rows
// by id, so their order does not matter. A failure midway stops the import and keeps the changes
// already made.
bool CRtdbGrid::LoadFromCsv(const QString& path)
{
    std::string all;
    std::vector<RtdbCsv::Row> rows;
    std::string error;
    if (!platform::ReadFileText(path.toStdString(), all) || !RtdbCsv::Read(all, rows, error) || rows.empty()) {
        ShowMessage(QStringLiteral("The file cannot be read: ") + path + (error.empty() ? QString() : "\n" + Q(error)));
        return false;
    }
    // The id is the first column after the optional "No." column, so the latter's value is never
    // used for matching.
    const int idColumn = m_noColumn;
    // Only the number of columns is compared, not their names. A file saved with the "No." column,
    // say six columns, is refused while the grid shows five.
    if (static_cast<int>(rows[0].size()) != m_model->columnCount()) {
        ShowMessage(QStringLiteral("The file does not hold the columns of '") + Q(TableName()) + "'.");
        return false;
    }
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const RtdbCsv::Row& line = rows[i];
        // Lines of another width are skipped, as are ids the grid does not have, and the import
        // goes on.
        if (static_cast<int>(line.size()) != m_model->columnCount())
            continue;
        int row = -1;
        for (int r = 0; r < m_model->rowCount(); ++r)
            if (m_model->Cell(r, idColumn) == Q(line[idColumn]))
                row = r;
        if (row < 0)
            continue;
        for (int c = idColumn + 1; c < m_model->columnCount(); ++c) {
            std::string value = line[c];
            // value starts as the file's text and is replaced only for a non-empty secret. The
            // message counts lines after the header, so the first data line is 1.
            if (m_model->ColumnAt(c).secret && !line[c].empty() && !QXDes::Decrypt(line[c], value)) {
                ShowMessage(QStringLiteral("A secret of row %1 does not decipher with this key.").arg(i));
                return false;
            }
            // Unchanged cells are passed over, so EndEdit runs only for real changes in columns
            // that may be edited.
            if (!m_model->ColumnAt(c).editable || Q(value) == m_model->Cell(row, c))
                continue;
            if (!EndEdit(row, c, Q(value)))
                return false;
        }
    }
    return true;
}

// Tests one cell for Find and both replace commands. The whole-word option compares the entire
// cell: "port" then does not match "port 22", though it does without the option.
bool CRtdbGrid::CellMatches(int row, int column, const QString& text, bool matchCase, bool wholeWord) const
{
    // A masked cell is searched as the user sees it.
    const QString cell = m_model->data(m_model->index(row, column), Qt::DisplayRole).toString();
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return wholeWord ? cell.compare(text, cs) == 0 : cell.contains(text, cs);
}

// Searches from the cell next to the current one, row by row, and stops at the end of the table
// without wrapping. The text is remembered even if nothing is found, for the next dialog.
bool CRtdbGrid::Find(const QString& text, bool matchCase, bool wholeWord, bool down)
{
    m_lastFind = text;
    const int rows = m_model->rowCount(), cols = m_model->columnCount();
    if (text.isEmpty() || rows == 0)
        return false;
    const QModelIndex cur = currentIndex();
    // Cells are numbered row * cols + column: with 4 columns, row 1 column 3 is 7, and the next
    // one down, 8, is row 2 column 0. Without a current cell the start lies just outside the
    // table, so the first step lands on the first or last cell.
    long long at = cur.isValid() ? static_cast<long long>(cur.row()) * cols + cur.column() : (down ? -1 : rows * cols);
    const long long total = static_cast<long long>(rows) * cols;
    for (long long step = 1; step <= total; ++step) {
        const long long pos = down ? at + step : at - step;
        if (pos < 0 || pos >= total)
            break;
        const int r = static_cast<int>(pos / cols), c = static_cast<int>(pos % cols);
        if (isColumnHidden(c))
            continue;
        if (CellMatches(r, c, text, matchCase, wholeWord)) {
            setCurrentIndex(m_model->index(r, c));
            scrollTo(currentIndex());
            return true;
        }
    }
    return false;
}

// Replaces in the current cell if it matches and may be edited, then moves to the next match
// downwards. On a cell that does not match it only searches. The result tells whether a further
// match was found, except that a refused edit returns false and stays on the cell.
bool CRtdbGrid::ReplaceCurrent(const QString& text, const QString& with, bool matchCase, bool wholeWord)
{
    const QModelIndex cur = currentIndex();
    if (m_editable && cur.isValid() && CellMatches(cur.row(), cur.column(), text, matchCase, wholeWord) &&
        (m_model->flags(cur) & Qt::ItemIsEditable)) {
        QString cell = m_model->Cell(cur.row(), cur.column());
        if (wholeWord)
            cell = with;
        else
            cell.replace(text, with, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
        if (!EndEdit(cur.row(), cur.column(), cell))
            return false;
    }
    return Find(text, matchCase, wholeWord, true);
}

// Returns the number of cells changed, not of occurrences. Each cell is visited once, so replacing
// "a" by "aa" does not run on. A refused edit ends the pass and earlier changes stay.
int CRtdbGrid::ReplaceAll(const QString& text, const QString& with, bool matchCase, bool wholeWord)
{
    // An empty text is contained in every cell and would match them all.
    if (!m_editable || text.isEmpty())
        return 0;
    int count = 0;
    for (int r = 0; r < m_model->rowCount(); ++r)
        for (int c = 0; c < m_model->columnCount(); ++c) {
            const QModelIndex i = m_model->index(r, c);
            if (isColumnHidden(c) || !(m_model->flags(i) & Qt::ItemIsEditable) ||
                !CellMatches(r, c, text, matchCase, wholeWord))
                continue;
            QString cell = m_model->Cell(r, c);
            if (wholeWord)
                cell = with;
            else
                cell.replace(text, with, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
            if (!EndEdit(r, c, cell))
                return count;
            ++count;
        }
    return count;
}

// Runs the dialog for both commands. The work happens in the signal handlers while the dialog is
// open; they hold it by reference, which is valid because their connections end when it is
// destroyed.
void CRtdbGrid::RunFind(bool replace)
{
    const QModelIndex cur = currentIndex();
    CFindDlg dlg(replace, this);
    dlg.SetFindText(replace && cur.isValid() ? m_model->Cell(cur.row(), cur.column()) : m_lastFind);
    connect(&dlg, &CFindDlg::FindNext, this, [this, &dlg]() {
        if (!Find(dlg.FindText(), dlg.MatchCase(), dlg.WholeWord(), dlg.Down()))
            ShowMessage(QStringLiteral("Cannot find \"%1\".").arg(dlg.FindText()));
    });
    connect(&dlg, &CFindDlg::Replace, this, [this, &dlg]() {
        ReplaceCurrent(dlg.FindText(), dlg.ReplaceText(), dlg.MatchCase(), dlg.WholeWord());
    });
    connect(&dlg, &CFindDlg::ReplaceAll, this, [this, &dlg]() {
        ReplaceAll(dlg.FindText(), dlg.ReplaceText(), dlg.MatchCase(), dlg.WholeWord());
    });
    platform::DoModal(dlg);
}

// One dialog serves both uses: mode 1 is protection, 0 visibility. Only OK reloads the table, to
// rebuild the grid with the new choice.
void CRtdbGrid::RunColumnDialog(bool protection)
{
    CColumnDlg dlg(this, m_section, &m_settings, m_noColumn, protection ? 1 : 0);
    if (platform::DoModal(dlg) == platform::IDOK)
        LoadTable(m_tableId, m_filter, true);
}

void CRtdbGrid::TelnetEntry(bool appliance)
{
    const QModelIndex cur = currentIndex();
    if (!cur.isValid() || !m_store)
        return;
    // The lookup needs the record's id, which differs from the row number.
    const int id = m_model->RowId(cur.row());
    // What a telnet entry starts is not settled: the record is only looked up.
    const bool found = appliance ? m_store->FindApplianceByID(id) != nullptr : m_store->FindTelnetProxyByID(id) != nullptr;
    if (!found)
        ShowMessage(QStringLiteral("Row data error, cannot continue."));
}

// Switches one secret cell between mask and text. The checks run in this order because the command
// may come without a current cell, and both the row and the column are used as indexes afterwards.
void CRtdbGrid::ToggleSecret(int row, int column)
{
    if (row < 0 || !IsFieldColumn(column) || !m_model->ColumnAt(column).secret)
        return;
    m_model->SetRevealed(row, column, !m_model->IsRevealed(row, column));
}
