#pragma once
// The table grid: one table of the store's table database in an editable
// QTableView, one row per record and one column per field, values formatted
// by field type and translated by the column specifications of
// "fix_Rtdb.ini". Edits are checked and written straight into the records;
// adding, removing, copying within an area, filling, find and replace,
// sorting, CSV export and saving work on the table shown. Secret fields
// (passwords, communities) show masked unless revealed cell by cell; the CSV
// export writes them enciphered.
//
// The grid owns its model; the store (not owned) outlives it. GUI thread only.
#include <QString>
#include <QTableView>

#include <memory>
#include <string>
#include <vector>

#include "devicetools/grid/RtdbColumnSpec.h"
#include "devicetools/grid/RtdbField.h"
#include "devicetools/grid/RtdbTableRef.h"
#include "outside/basekit/CConf.h"
#include "platform/core/WinTypes.h"

class CRtdbGridModel;
class Netlattice;
class QMenu;

class CRtdbGrid : public QTableView {
    Q_OBJECT
public:
    enum : UINT {
        ID_TOGGLE_NO_COLUMN = 3001,
        ID_COLUMN_VISIBILITY = 3002,
        ID_COLUMN_PROTECTION = 3003,
        ID_SORT_UP = 3004,
        ID_SORT_DOWN = 3005,
        ID_PRESORT = 3006,
        ID_NO_PRESORT = 3007,
        ID_SET_FIXED = 3008,
        ID_NO_FIXED = 3009,
        ID_ADD_RECORD = 3010,
        ID_REMOVE_RECORD = 3011,
        ID_COPY_IN_AREA = 3012,
        ID_FILL = 3013,
        ID_REFRESH = 3014,
        ID_SAVE_CSV = 3015,
        ID_TRANSLATE = 3016,
        ID_FIND = 3017,
        ID_REPLACE = 3018,
        ID_TELNET_APPLIANCE = 3019,
        ID_TELNET_JUMPBOX = 3020,
        ID_SHOW_SECRET = 3021,
        ID_SAVE_TABLE = 57603,
    };
    static constexpr int kControlId = 160;

    CRtdbGrid(Netlattice* store, QWidget* parent = nullptr);
    ~CRtdbGrid() override;

    // Loads a table of the store (filter -1 or 0: every record). Keeping the
    // layout reloads the table shown with its filter.
    void LoadTable(int tableId, int filter, bool keepLayout);
    // Only these fields (by C name; empty: all) are shown by the next loads.
    void SetShownFields(std::vector<std::string> names) { m_shownFields = std::move(names); }

    int TableId() const { return m_tableId; }
    int FilterValue() const { return m_filter; }
    bool IsEditable() const { return m_editable; }
    bool IsTranslating() const { return m_translate; }
    int NoColumnCount() const { return m_noColumn; }
    const std::string& SectionName() const { return m_section; }
    std::string TableName() const;
    CRtdbGridModel* Model() const { return m_model.get(); }
    // The column of a field (C name), -1 when none.
    int ColumnOfField(const std::string& name) const;

    bool OnCommand(UINT id);
    bool IsCommandEnabled(UINT id) const;
    // The menu for a right click on row (-1: header) and column; the actions
    // carry their command id as data.
    std::unique_ptr<QMenu> BuildContextMenu(int row, int column);

    // The end of an edit: checks text and writes it into the row's record.
    // False (with the message) when refused; the cell keeps its old text.
    bool EndEdit(int row, int column, const QString& text);
    bool AddRecord();
    bool RemoveRecords();
    bool CopyInArea();
    bool FillIncrementally();
    void Refresh();
    bool SaveTableData();
    // Writes the grid (header and every row) as RFC 4180 text; secret
    // fields enciphered. False with a message when the file cannot be written.
    bool SaveAsCsv(const QString& path);
    // Reads a file written by SaveAsCsv into the records of its rows (by id
    // column), each value through the edit checks; false with a message
    // when the file cannot be read or does not fit the table.
    bool LoadFromCsv(const QString& path);

    // From the current cell on (excluded), in row order; the found cell becomes current.
    bool Find(const QString& text, bool matchCase, bool wholeWord, bool down = true);
    // Replaces the current cell's match, then finds the next one.
    bool ReplaceCurrent(const QString& text, const QString& with, bool matchCase, bool wholeWord);
    int ReplaceAll(const QString& text, const QString& with, bool matchCase, bool wholeWord);
    // The text of the last search, empty before the first.
    const QString& LastFind() const { return m_lastFind; }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct ColumnInfo {
        int field = -1;           // index into m_fields, -1 for "No."
        RtdbColumnSpec spec;
        bool picker = false;      // a C column
        RtdbColumnSpec::Reference reference;
    };

    void ApplySpecifications();
    bool ApplyPicker(int column, const RtdbColumnSpec& spec);
    bool OpenPicker(int row, int column);
    void ApplyPreSort();
    void SortColumn(int column, bool up);
    QString FormatCell(int column, const char* record) const;
    char* RecordOfRow(int row);
    bool IsFieldColumn(int column) const { return column >= m_noColumn && column < static_cast<int>(m_columns.size()); }
    void RenumberFrom(int row);
    bool WorkspaceNeeded() const;
    void ShowMessage(const QString& text, const QString& caption = {});
    bool CellMatches(int row, int column, const QString& text, bool matchCase, bool wholeWord) const;
    void RunColumnDialog(bool protection);
    void RunFind(bool replace);
    std::vector<int> SelectedRows() const;
    void TelnetEntry(bool appliance);
    void ToggleSecret(int row, int column);

    Netlattice* m_store;
    std::unique_ptr<CRtdbGridModel> m_model;
    CConf m_settings;
    RtdbTableRef m_ref;                 // the table shown, attached while shown
    std::string m_section;
    QString m_textBeforeEdit;
    bool m_translate = true;
    int m_noColumn = 1;
    int m_setIdHere = 0;
    int m_tableId = -1;
    int m_filter = -1;
    std::string m_filterColumn;
    bool m_editable = false;
    std::vector<RtdbField> m_fields;
    std::vector<ColumnInfo> m_columns;
    std::vector<std::string> m_shownFields;
    QString m_lastFind;
};
