/*
 * Keeps the grid's columns and rows in two vectors that share their column indexes, and announces
 * changes of cells and rows through the Qt model signals so that attached views follow. A user's
 * edit arrives in setData and goes to the edit hook, or straight to SetCell if none is set.
 * Masking happens only when data is asked for display; the cells themselves hold the real text.
 * Row and column numbers passed to the cell methods must be valid, as most of them do not check.
 */
#include "devicetools/grid/CRtdbGridModel.h"

#include <QColor>

#include <algorithm>
#include <numeric>

CRtdbGridModel::CRtdbGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// Replaces the whole content at once. Each row must bring a cell for every column, since nothing
// is padded here and data indexes without a check. Revealed secrets are masked again.
void CRtdbGridModel::Reset(std::vector<Column> columns, std::vector<Row> rows)
{
    beginResetModel();
    m_columns = std::move(columns);
    m_rows = std::move(rows);
    m_revealed.clear();
    endResetModel();
}

// The table is flat: a valid parent is a cell, and cells have no children.
int CRtdbGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CRtdbGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant CRtdbGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = index.row(), c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // An empty secret shows as empty. The mask has a fixed length, so it does not tell how
        // long the text is.
        if (m_columns[c].secret && !m_rows[r].cells[c].isEmpty() && !IsRevealed(r, c))
            return QString::fromUtf8(kMask);
        return m_rows[r].cells[c];
    case Qt::EditRole:
        return m_rows[r].cells[c];
    case Qt::TextAlignmentRole:
        return m_columns[c].valueType == 0 ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (c < m_fixedColumns)
            return QColor(0xEE, 0xEE, 0xEE);
        return {};
    default:
        return {};
    }
}

QVariant CRtdbGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < static_cast<int>(m_columns.size()) ? m_columns[section].header : QVariant();
    return {};
}

Qt::ItemFlags CRtdbGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Three conditions must hold: the grid is editable, the column lies right of the fixed ones,
    // and the column allows edits.
    if (index.isValid() && m_editable && index.column() >= m_fixedColumns && m_columns[index.column()].editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool CRtdbGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    if (text == m_rows[index.row()].cells[index.column()])
        return true;   // unchanged: accepted at once
    // With a hook nothing is written here: its answer is returned, and the cell changes only
    // through SetCell.
    if (m_editHook)
        return m_editHook(index.row(), index.column(), text);
    SetCell(index.row(), index.column(), text);
    return true;
}

void CRtdbGridModel::SetCell(int row, int column, const QString& text)
{
    m_rows[row].cells[column] = text;
    const QModelIndex i = this->index(row, column);
    emit dataChanged(i, i);
}

// Turns a shown text back into its value. If two values share a text, the first pair wins; a text
// without a pair is returned as it is.
QString CRtdbGridModel::ValueOf(int column, const QString& shown) const
{
    for (const auto& [value, text] : m_columns[column].pairs)
        if (text == shown)
            return value;
    return shown;
}

QString CRtdbGridModel::TextOf(int column, const QString& value) const
{
    for (const auto& [v, text] : m_columns[column].pairs)
        if (v == value)
            return text;
    return value;
}

void CRtdbGridModel::AppendRow(Row row)
{
    const int at = static_cast<int>(m_rows.size());
    // Brings a short row up to one cell per column, which data and Sort rely on.
    row.cells.resize(m_columns.size());
    beginInsertRows({}, at, at);
    m_rows.push_back(std::move(row));
    endInsertRows();
}

void CRtdbGridModel::RemoveRow(int row)
{
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

// Sorts the rows and moves the persistent indexes along, so selection and current cell stay with
// their records.
void CRtdbGridModel::Sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= static_cast<int>(m_columns.size()))
        return;
    emit layoutAboutToBeChanged();
    // perm lists old row numbers in their new order: keys 30, 10, 20 sorted upwards give 1, 2, 0.
    std::vector<int> perm(m_rows.size());
    std::iota(perm.begin(), perm.end(), 0);
    const bool numeric = m_columns[column].valueType != 0;
    if (numeric) {
        std::vector<double> keys(m_rows.size());
        // The keys are converted once, not at each comparison. Text that is no number counts as 0.
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            keys[i] = m_rows[i].cells[column].toDouble();
        std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
            // Descending swaps the operands instead of reversing the result, so equal rows keep
            // their order both ways.
            return order == Qt::AscendingOrder ? keys[a] < keys[b] : keys[b] < keys[a];
        });
    } else {
        std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
            const int cmp = QString::compare(m_rows[a].cells[column], m_rows[b].cells[column]);
            return order == Qt::AscendingOrder ? cmp < 0 : cmp > 0;
        });
    }
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    for (const int i : perm)
        sorted.push_back(std::move(m_rows[i]));
    m_rows = std::move(sorted);
    // Read only after layoutAboutToBeChanged, because views may create persistent indexes in
    // answer to that signal.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    std::vector<int> where(perm.size());
    // where is the inverse of perm, from old row to new: in the example old row 0 is now row 2.
    for (std::size_t i = 0; i < perm.size(); ++i)
        where[perm[i]] = static_cast<int>(i);
    for (const QModelIndex& i : before)
        after.push_back(index(where[i.row()], i.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

// Keyed by record id, so a revealed cell stays revealed when sorting moves its row.
bool CRtdbGridModel::IsRevealed(int row, int column) const
{
    return m_revealed.contains({m_rows[row].id, column});
}

void CRtdbGridModel::SetRevealed(int row, int column, bool shown)
{
    if (shown)
        m_revealed.insert({m_rows[row].id, column});
    else
        m_revealed.remove({m_rows[row].id, column});
    // The stored text is the same, but its display changes, so the view has to be told.
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i);
}
