#pragma once
// The cells of the table grid: one row per record (its id beside the cell
// texts), one column per field after an optional "No." column. Cells hold
// the text the grid shows (translated where the column has a list); secret
// columns show a mask unless the cell was revealed. The grid owns the model
// and checks every edit (EditHook) before a cell changes.
#include <QAbstractTableModel>
#include <QSet>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class CRtdbGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr const char* kMask = "\u25cf\u25cf\u25cf\u25cf\u25cf\u25cf";

    struct Column {
        QString header;
        int valueType = 0;      // 0 text, 1 integer, 2 real, 3 numeric edit
        bool secret = false;
        bool editable = true;
        std::vector<std::pair<QString, QString>> pairs;   // value, text of a translated column
    };
    struct Row {
        int id = 0;
        std::vector<QString> cells;
    };
    // (row, column, new text) -> true when the cell may take it; the hook
    // sets the cell itself (SetCell) when the stored text differs.
    using EditHook = std::function<bool(int, int, const QString&)>;

    explicit CRtdbGridModel(QObject* parent = nullptr);

    void Reset(std::vector<Column> columns, std::vector<Row> rows);
    void SetEditHook(EditHook hook) { m_editHook = std::move(hook); }
    void SetEditable(bool editable) { m_editable = editable; }
    void SetFixedColumns(int count) { m_fixedColumns = count; }
    int FixedColumns() const { return m_fixedColumns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    const QString& Cell(int row, int column) const { return m_rows[row].cells[column]; }
    void SetCell(int row, int column, const QString& text);
    int RowId(int row) const { return m_rows[row].id; }
    Column& ColumnAt(int column) { return m_columns[column]; }
    const Column& ColumnAt(int column) const { return m_columns[column]; }
    // The value a shown text stands for in a translated column (the text
    // itself elsewhere).
    QString ValueOf(int column, const QString& shown) const;
    QString TextOf(int column, const QString& value) const;

    void AppendRow(Row row);
    void RemoveRow(int row);
    // Stable; integer and real columns by number.
    void Sort(int column, Qt::SortOrder order);

    bool IsRevealed(int row, int column) const;
    void SetRevealed(int row, int column, bool shown);

private:
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    QSet<QPair<int, int>> m_revealed;   // (record id, column)
    EditHook m_editHook;
    bool m_editable = false;
    int m_fixedColumns = 0;
};
