/*
 * Shows a store table as text cells and writes edits back into its binary records. LoadTable()
 * builds fields, columns and rows, then ApplySpecifications() turns stored values into display
 * texts. Typed edits reach EndEdit() through the model's hook, while edit() sends picker columns
 * to OpenPicker(). Both find the record by the row's id, so row order need not match the table's.
 * Model columns and m_columns run in parallel, and m_fields is shifted against them by m_noColumn.
 */
#include "devicetools/grid/CRtdbGrid.h"

#include "devicetools/grid/CRtdbGridModel.h"
#include "devicetools/grid/CTableItemDlg.h"
#include "netlattice/Netlattice.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStyledItemDelegate>

#include <log4cpp/Category.hh>

namespace {

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("devicetools.grid");
}

// Combo lists for translated columns, a masked line for secret cells.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(CRtdbGridModel* model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const CRtdbGridModel::Column& col = m_model->ColumnAt(index.column());
        // A column with pairs offers their texts. The value goes along as item data, but
        // setModelData() hands back the text, which EndEdit() translates into the value.
        if (!col.pairs.empty()) {
            auto* combo = new QComboBox(parent);
            for (const auto& [value, text] : col.pairs)
                combo->addItem(text, value);
            return combo;
        }
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // Only a secret that is still hidden is masked while typing; a revealed cell is edited
            // in clear.
            if (col.secret && !m_model->IsRevealed(index.row(), index.column()))
                line->setEchoMode(QLineEdit::Password);
        }
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // A cell text missing from the list gives -1, which leaves the combo without a choice.
            combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    CRtdbGridModel* m_model;
};

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

CRtdbGrid::CRtdbGrid(Netlattice* store, QWidget* parent)
    : QTableView(parent), m_store(store), m_model(std::make_unique<CRtdbGridModel>()), m_settings("fix_Rtdb.ini")
{
    setObjectName(QStringLiteral("ctl%1").arg(kControlId));
    // Any nonzero setting becomes 1, because m_noColumn also serves as the offset from field to
    // column: with it at 1, field 2 stands in column 3.
    m_noColumn = m_settings.GetIntValue("Control", "ID32Column", 1) != 0 ? 1 : 0;
    m_setIdHere = m_settings.GetIntValue("Control", "SetID32Here", 0);
    setModel(m_model.get());
    setItemDelegate(new GridDelegate(m_model.get(), this));
    // The hook captures the grid itself, which is sound because the grid owns the model and
    // detaches from it in the destructor.
    m_model->SetEditHook([this](int row, int column, const QString& text) { return EndEdit(row, column, text); });
    setSortingEnabled(false);
    horizontalHeader()->setSectionsClickable(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
}

CRtdbGrid::~CRtdbGrid()
{
    // The view lets go of the model before the model goes.
    setModel(nullptr);
}

std::string CRtdbGrid::TableName() const
{
    return m_ref.IsOpen() ? m_ref.TableName() : std::string();
}

int CRtdbGrid::ColumnOfField(const std::string& name) const
{
    // "No." has field -1 and is passed over before it could index m_fields. Hidden columns are
    // found too.
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].field >= 0 && m_fields[m_columns[c].field].name == name)
            return static_cast<int>(c);
    return -1;
}

void CRtdbGrid::LoadTable(int tableId, int filter, bool keepLayout)
{
    if (!m_store)
        return;
    // Keeping the layout reuses the table already attached with its m_filter; the arguments then
    // count only if no table is open yet.
    if (!keepLayout || !m_ref.IsOpen()) {
        CRtDataBase db;
        CRtTable table;
        // An unknown id returns before anything is changed, so the old table, title and cells
        // stay.
        if (tableId <= 0 || !m_store->FindTable(static_cast<unsigned>(tableId), db, table)) {
            Log().warn("The grid found no table %d", tableId);
            return;
        }
        m_tableId = tableId;
        m_filter = filter;
        m_ref = RtdbTableRef(std::move(db), std::move(table));
        // The title is the frame's that holds the grid: its MDI child, else its window.
        QWidget* titled = window();
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (qobject_cast<QMdiSubWindow*>(w)) {
                titled = w;
                break;
            }
        if (titled && titled != this)
            titled->setWindowTitle(Q(m_ref.TableName()));
    }
    setUpdatesEnabled(false);
    // "database.table" names the section with the table's own keys, and the same string is the key
    // under FieldVisible and FieldEditable.
    m_section = m_ref.DatabaseName(*m_store) + "." + m_ref.TableName();
    m_filterColumn = m_settings.GetStringValue(m_section, "FilterCol");
    if (m_filterColumn.size() > 39)
        m_filterColumn.resize(39);

    const RtdbTableDef* def = m_ref.Table().GetDefinition();
    m_fields.clear();
    for (const RtdbFieldDef& f : def->fields)
        m_fields.push_back(RtdbField::FromDef(f));
    // It stays -1, and every record is loaded, when the filter is 0 or less or FilterCol names no
    // field.
    int filterField = -1;
    if (m_filter > 0)
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].name == m_filterColumn)
                filterField = static_cast<int>(i);

    std::vector<CRtdbGridModel::Column> columns;
    m_columns.clear();
    if (m_noColumn) {
        CRtdbGridModel::Column no;
        no.header = QStringLiteral("No.");
        no.valueType = 1;
        no.editable = false;
        columns.push_back(no);
        m_columns.push_back(ColumnInfo{});
    }
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        CRtdbGridModel::Column col;
        col.header = Q(m_fields[i].name);
        col.valueType = m_fields[i].ValueType();
        col.secret = m_fields[i].secret;
        columns.push_back(col);
        ColumnInfo info;
        info.field = static_cast<int>(i);
        m_columns.push_back(info);
    }

    std::vector<CRtdbGridModel::Row> rows;
    CRtTable& table = m_ref.Table();
    const int count = table.GetRecordCount();
    rows.reserve(count);
    const RtdbField* filterBy = filterField >= 0 ? &m_fields[filterField] : nullptr;
    for (int i = 0; i < count; ++i) {
        const char* record = table.GetAt(i);
        if (filterBy) {
            std::int32_t v = 0;
            // memcpy reads the 32-bit value at an offset that need not be aligned.
            std::memcpy(&v, record + filterBy->offset, sizeof v);
            if (v != m_filter)
                continue;
        }
        CRtdbGridModel::Row row;
        // Each record begins with its id. The row keeps it as the link back that RecordOfRow()
        // follows.
        std::memcpy(&row.id, record, sizeof row.id);
        row.cells.reserve(columns.size());
        // Numbered by the rows taken so far, not by record index, so a filtered load still counts
        // 0, 1, 2 without gaps.
        if (m_noColumn)
            row.cells.push_back(QString::number(static_cast<int>(rows.size())));
        for (const RtdbField& f : m_fields)
            row.cells.push_back(Q(f.Format(record)));
        rows.push_back(std::move(row));
    }
    // The new columns carry no pairs and the cells hold untranslated values, the state from which
    // ApplySpecifications() starts.
    m_model->Reset(std::move(columns), std::move(rows));
    m_model->SetFixedColumns(m_noColumn + 1);

    ApplySpecifications();

    // Visibility: the id field's column hides behind "No."; FieldVisible
    // hides fields ("0"), the first field always shown; the filter field's
    // own column hides in a filtered load; fields outside the shown set hide.
    for (int c = 0; c < m_model->columnCount(); ++c)
        setColumnHidden(c, false);
    if (m_noColumn)
        setColumnHidden(m_noColumn, true);
    else
        setColumnWidth(0, 20);
    // Character i belongs to field i: "1101" hides only field 2, which is column 3 when "No." is
    // present. Fields past the end of a short string stay visible.
    const std::string visible = m_settings.GetStringValue("FieldVisible", m_section);
    for (std::size_t i = 1; i < m_fields.size() && i < visible.size(); ++i)
        if (visible[i] == '0')
            setColumnHidden(m_noColumn + static_cast<int>(i), true);
    if (filterField >= 0)
        setColumnHidden(m_noColumn + filterField, true);
    if (!m_shownFields.empty())
        for (std::size_t i = 1; i < m_fields.size(); ++i)
            if (std::find(m_shownFields.begin(), m_shownFields.end(), m_fields[i].name) == m_shownFields.end())
                setColumnHidden(m_noColumn + static_cast<int>(i), true);
    // Without a string, every field but the id may be edited. Once there is one, a field needs its
    // own '1', so a short string locks the rest, unlike FieldVisible: "011" allows fields 1 and 2
    // and locks field 3 onwards.
    const std::string editableFields = m_settings.GetStringValue("FieldEditable", m_section);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        bool on = true;
        if (!editableFields.empty())
            on = i < editableFields.size() && editableFields[i] == '1';
        m_model->ColumnAt(m_noColumn + static_cast<int>(i)).editable = on && i > 0;
    }

    m_editable = m_settings.GetIntValue(m_section, "Editable", 1) == 1;
    m_model->SetEditable(m_editable);
    ApplyPreSort();
    // Sized from the first rows (the header's precision), so a large table loads fast.
    if (m_settings.GetIntValue("Control", "AutoColumn", 3) > 0)
        resizeColumnsToContents();
    setUpdatesEnabled(true);
}

// Needs a field column, since the -1 of "No." is no index into m_fields.
QString CRtdbGrid::FormatCell(int column, const char* record) const
{
    const ColumnInfo& info = m_columns[column];
    return Q(m_fields[info.field].Format(record));
}

// Reads each field's specification and applies it by letter: B changes the value type, A and E
// translate the cells through a list, C sets up a picker. It can run again on a loaded grid,
// because translated columns are first put back to their values.
void CRtdbGrid::ApplySpecifications()
{
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        ColumnInfo& info = m_columns[c];
        CRtdbGridModel::Column& col = m_model->ColumnAt(static_cast<int>(c));
        info.picker = false;
        info.spec = RtdbColumnSpec();
        // The old pairs are the only way from text back to value, so the cells are reverted before
        // the pairs are cleared.
        if (!col.pairs.empty()) {
            // Back to the values before a list is applied again.
            for (int r = 0; r < m_model->rowCount(); ++r)
                m_model->SetCell(r, static_cast<int>(c), m_model->ValueOf(static_cast<int>(c), m_model->Cell(r, static_cast<int>(c))));
            col.pairs.clear();
        }
        if (info.field <= 0)
            continue;   // "No." and the id
        const RtdbColumnSpec spec =
            RtdbColumnSpec::Parse(m_settings.GetStringValue(m_section, m_fields[info.field].name));
        info.spec = spec;
        // Handled ahead of the m_translate check, so B takes effect even with translation off.
        if (spec.letter == 'B') {
            col.valueType = 3;
            continue;
        }
        if (!m_translate)
            continue;
        if (spec.letter == 'A' || spec.letter == 'E') {
            RtdbColumnSpec::Pairs pairs;
            // Without pairs the column keeps its raw values and the delegate gives it an ordinary
            // editor.
            if (!RtdbColumnSpec::ReadPairs(*m_store, spec, pairs) || pairs.empty())
                continue;
            for (const auto& [v, t] : pairs)
                col.pairs.emplace_back(Q(v), Q(t));
            for (int r = 0; r < m_model->rowCount(); ++r)
                m_model->SetCell(r, static_cast<int>(c), m_model->TextOf(static_cast<int>(c), m_model->Cell(r, static_cast<int>(c))));
        } else if (spec.letter == 'C') {
            ApplyPicker(static_cast<int>(c), spec);
        }
    }
}

// Fills the column's pairs from the referenced table, each mapping a key to "category.text". If a
// record has key 7, category 2 and text "R1", and the category list maps 2 to "Core", the pair is
// 7 and "Core.R1". On false the column keeps raw values and no picker.
bool CRtdbGrid::ApplyPicker(int column, const RtdbColumnSpec& spec)
{
    ColumnInfo& info = m_columns[column];
    if (!RtdbColumnSpec::ParseReference(spec.text, info.reference))
        return false;
    RtdbTableRef ref;
    if (!ref.Open(*m_store, info.reference.database, info.reference.table))
        return false;
    const RtdbTableDef* def = ref.Table().GetDefinition();
    const RtdbFieldDef* text = def->FindField(info.reference.textField);
    const RtdbFieldDef* key = def->FindField(info.reference.keyField);
    const RtdbFieldDef* category = def->FindField(info.reference.categoryField);
    // The key has to be an integer because OpenPicker() handles the choice as a number.
    if (!text || !key || !category || key->kind != RtdbFieldDef::Kind::Int)
        return false;
    CConf& settings = m_settings;
    const RtdbColumnSpec catSpec = RtdbColumnSpec::Parse(
        settings.GetStringValue(ref.DatabaseName(*m_store) + "." + ref.TableName(), info.reference.categoryField));
    RtdbColumnSpec::Pairs categories;
    // The result may be ignored: with no pairs read, the category appears as formatted from the
    // record.
    RtdbColumnSpec::ReadPairs(*m_store, catSpec, categories);
    const RtdbField textField = RtdbField::FromDef(*text), keyField = RtdbField::FromDef(*key),
                    catField = RtdbField::FromDef(*category);
    CRtdbGridModel::Column& col = m_model->ColumnAt(column);
    for (int i = 0; i < ref.Table().GetRecordCount(); ++i) {
        const char* record = ref.Table().GetAt(i);
        std::string cat = catField.Format(record);
        for (const auto& [v, t] : categories)
            if (v == cat)
                cat = t;
        col.pairs.emplace_back(Q(keyField.Format(record)), Q(cat + "." + textField.Format(record)));
    }
    // Set only once the pairs are built, so edit() does not open a picker for a reference that
    // failed.
    info.picker = true;
    for (int r = 0; r < m_model->rowCount(); ++r)
        m_model->SetCell(r, column, m_model->TextOf(column, m_model->Cell(r, column)));
    return true;
}

bool CRtdbGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Qt also calls edit() when the current cell merely changes or a selected one is clicked.
    // Those triggers go on to the base class, or the picker would pop up while moving through the
    // grid. Returning false after the picker tells Qt that no cell editor was opened.
    if (index.isValid() && IsFieldColumn(index.column()) && m_columns[index.column()].picker &&
        (m_model->flags(index) & Qt::ItemIsEditable) && trigger != QAbstractItemView::NoEditTriggers &&
        trigger != QAbstractItemView::CurrentChanged && trigger != QAbstractItemView::SelectedClicked) {
        OpenPicker(index.row(), index.column());
        return false;
    }
    if (index.isValid() && trigger != QAbstractItemView::NoEditTriggers)
        m_textBeforeEdit = m_model->Cell(index.row(), index.column());
    return QTableView::edit(index, trigger, event);
}

bool CRtdbGrid::OpenPicker(int row, int column)
{
    const ColumnInfo& info = m_columns[column];
    const std::string spec = info.spec.text;
    CTableItemDlg dlg(this);
    // visualRect() is relative to the viewport, so the cell's lower left corner is mapped to the
    // screen for the dialog.
    const QPoint at = viewport()->mapToGlobal(visualRect(m_model->index(row, column)).bottomLeft());
    // The cell shows translated text, so ValueOf() has to give the key back; a value that is no
    // number becomes 0.
    const int current = m_model->ValueOf(column, m_model->Cell(row, column)).toInt();
    if (!dlg.Prepare(m_store, &m_settings, spec, current, at.x(), at.y()))
        return false;
    if (platform::DoModal(dlg) != platform::IDOK)
        return false;
    // Looked up after the modal loop has ended, so no record pointer is held while other events
    // run.
    char* record = RecordOfRow(row);
    if (!record) {
        ShowMessage(QStringLiteral("Row data error, cannot continue."));
        return false;
    }
    if (!m_fields[info.field].StoreNumber(record, dlg.GetValue()))
        return false;
    m_ref.Table().SetModified(true);
    CRtdbGridModel::Column& col = m_model->ColumnAt(column);
    const QString value = QString::number(dlg.GetValue());
    // The chosen entry may be new to the list or carry another text. Its pair is updated or added
    // so that the new cell text can be mapped back to its number later.
    bool known = false;
    for (auto& [v, t] : col.pairs)
        if (v == value) {
            t = dlg.GetText();
            known = true;
        }
    if (!known)
        col.pairs.emplace_back(value, dlg.GetText());
    m_model->SetCell(row, column, dlg.GetText());
    return true;
}

// Goes by the id kept in the row, which stays right after filtering or sorting. Null for a row out
// of range or an id of 0 or less, so callers check before they write.
char* CRtdbGrid::RecordOfRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return nullptr;
    const int id = m_model->RowId(row);
    if (id <= 0)
        return nullptr;
    return m_ref.Table().FindIDExclusive(id);
}

bool CRtdbGrid::EndEdit(int row, int column, const QString& text)
{
    if (!IsFieldColumn(column) || m_columns[column].field < 0)
        return false;
    // An unchanged text succeeds without touching the record, so the table is not marked modified.
    if (text == m_model->Cell(row, column))
        return true;
    const int field = m_columns[column].field;
    // The record holds the value, not the text: with a pair of "2" and "Core", an edit to "Core"
    // reaches Store() as "2".
    std::string value = (m_translate ? m_model->ValueOf(column, text) : text).toStdString();
    char* record = RecordOfRow(row);
    if (!record) {
        ShowMessage(QStringLiteral("Row data error, cannot continue."));
        return false;
    }
    std::string stored;
    const RtdbField& f = m_fields[field];
    switch (f.Store(record, value, stored)) {
    // A refusal leaves both the modified mark and the cell untouched. For a secret field the
    // message shows "*" in place of the typed text, and the log entry names only the field.
    case RtdbField::Check::Refused:
        Log().info("An edit of %s.%s was refused", m_section.c_str(), f.name.c_str());
        ShowMessage(QStringLiteral("'%1' is not a valid value of the field '%2'.")
                        .arg(f.secret ? QStringLiteral("*") : text, Q(f.name)));
        return false;
    // A cut value is accepted like a stored one. The cell is then set from what Store() reports
    // back, so it can differ from the text typed.
    case RtdbField::Check::Cut:
    case RtdbField::Check::Stored: break;
    }
    m_ref.Table().SetModified(true);
    m_model->SetCell(row, column, m_translate ? m_model->TextOf(column, Q(stored)) : Q(stored));
    return true;
}

void CRtdbGrid::ShowMessage(const QString& text, const QString& caption)
{
    platform::MessageBox(this, text, caption);
}
