/*
 * Lets the user pick one record of a referenced table and hands back its key and a display text.
 * Prepare must succeed before the dialog is shown: it resolves the reference, loads the category
 * pairs and fills the list through FillList. A change of category or filter runs FillList again,
 * which rereads the records from the table held in m_ref. OK and a double click both end in
 * accept, where the picked value and text are taken over.
 */
#include "devicetools/grid/CTableItemDlg.h"

#include "outside/basekit/CConf.h"
#include "outside/tablestore/CRtdbManager.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

CTableItemDlg::CTableItemDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CTableItemDlg"));
    setWindowTitle(QStringLiteral("Select an item"));
    m_categories = new QComboBox(this);
    m_categories->setObjectName(QStringLiteral("ctl%1").arg(kCategoryId));
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("ctl%1").arg(kFilterId));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ctl%1").arg(kListId));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Type:"), m_categories);
    form->addRow(QStringLiteral("Filter:"), m_filter);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTableItemDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CTableItemDlg::accept);
    connect(m_categories, &QComboBox::currentIndexChanged, this, &CTableItemDlg::FillList);
    connect(m_filter, &QLineEdit::textChanged, this, &CTableItemDlg::FillList);
}

// Works on locals until the last check has passed, so a false return leaves the members set by an
// earlier call as they were.
bool CTableItemDlg::Prepare(CRtdbManager* manager, CConf* settings, const std::string& spec, int current, int left,
                            int top)
{
    RtdbColumnSpec::Reference r;
    if (!manager || !RtdbColumnSpec::ParseReference(spec, r))
        return false;
    RtdbTableRef ref;
    if (!ref.Open(*manager, r.database, r.table))
        return false;
    const RtdbTableDef* def = ref.Table().GetDefinition();
    const RtdbFieldDef* text = def->FindField(r.textField);
    const RtdbFieldDef* key = def->FindField(r.keyField);
    const RtdbFieldDef* category = def->FindField(r.categoryField);
    if (!text || !key || !category || key->kind != RtdbFieldDef::Kind::Int)
        return false;
    RtdbColumnSpec::Pairs pairs;
    if (settings) {
        char buffer[400];
        // The category field's own column specification, filed under "database.table", supplies
        // the combo entries. Only letters A and E yield pairs; with another letter, or without
        // settings, the combo stays empty and FillList does not restrict by category.
        settings->GetStringValue((ref.DatabaseName(*manager) + "." + ref.TableName()).c_str(), r.categoryField.c_str(),
                                 buffer, sizeof buffer);
        const RtdbColumnSpec catSpec = RtdbColumnSpec::Parse(buffer);
        if (catSpec.letter == 'A' || catSpec.letter == 'E')
            if (!RtdbColumnSpec::ReadPairs(*manager, catSpec, pairs))
                return false;
    }
    m_textField = RtdbField::FromDef(*text);
    m_keyField = RtdbField::FromDef(*key);
    m_categoryField = RtdbField::FromDef(*category);
    m_categoryPairs = std::move(pairs);
    m_ref = std::move(ref);
    m_value = current;
    m_left = left;
    m_top = top;

    // The category of the record with the current value is chosen first.
    std::string currentCategory;
    for (int i = 0; i < m_ref.Table().GetRecordCount(); ++i) {
        const char* record = m_ref.Table().GetAt(i);
        // The loop runs to the end, so among records with the same key the last one decides the
        // category.
        if (m_keyField.Format(record) == std::to_string(current))
            currentCategory = m_categoryField.Format(record);
    }
    // Filling the combo changes its index and could run FillList several times; blocked, it runs
    // once, after the index is final.
    QSignalBlocker block(m_categories);
    m_categories->clear();
    int chosen = -1;
    for (const auto& [value, shown] : m_categoryPairs) {
        m_categories->addItem(QString::fromStdString(shown), QString::fromStdString(value));
        if (value == currentCategory)
            chosen = m_categories->count() - 1;
    }
    m_categories->setCurrentIndex(chosen);
    FillList();
    return true;
}

void CTableItemDlg::FillList()
{
    m_list->clear();
    if (!m_ref.IsOpen())
        return;
    // A category that matches no entry leaves the index at -1, and the first entry is taken
    // instead. For an E list that is ("0", "Null"), and the value "0" lets records of every
    // category through.
    if (m_categories->count() > 0 && m_categories->currentIndex() < 0) {
        // Without the blocker this would enter FillList again, and the outer call would then add
        // the records a second time.
        QSignalBlocker block(m_categories);
        m_categories->setCurrentIndex(0);
    }
    // Without categories every record is offered.
    const std::string category =
        m_categories->currentIndex() >= 0 ? m_categories->currentData().toString().toStdString() : std::string("0");
    const QString filter = m_filter->text();
    int widest = 0;
    for (int i = 0; i < m_ref.Table().GetRecordCount(); ++i) {
        const char* record = m_ref.Table().GetAt(i);
        if (category != "0" && m_categoryField.Format(record) != category)
            continue;
        const QString text = QString::fromStdString(m_textField.Format(record));
        if (!filter.isEmpty() && !text.contains(filter))
            continue;
        auto* item = new QListWidgetItem(text, m_list);
        const int value = std::stoi(m_keyField.Format(record));
        item->setData(Qt::UserRole, value);
        // m_value is still the value given to Prepare or last accepted, so refiltering selects
        // that record again if it is listed.
        if (value == m_value)
            m_list->setCurrentItem(item);
        widest = std::max(widest, m_list->fontMetrics().horizontalAdvance(text));
    }
    // A widest text of 200 pixels asks for 230; one of 700 is held at 600.
    m_list->setMinimumWidth(std::min(widest + 30, 600));
}

void CTableItemDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The base class may place the dialog itself, so the move has to follow it.
    move(m_left, m_top);
}

void CTableItemDlg::accept()
{
    QListWidgetItem* item = m_list->currentItem();
    const bool needCategory = m_categories->count() > 0;
    // The current item can be unselected, so both are tested. A refusal keeps the dialog open and
    // m_value as it was.
    if ((needCategory && m_categories->currentIndex() < 0) || !item || !item->isSelected()) {
        platform::MessageBox(this, QStringLiteral("Please select an item"));
        return;
    }
    // Both results are set before the base call, which closes the dialog and notifies its
    // listeners. With category "Pump" and item "P1" the text is "Pump.P1".
    m_value = item->data(Qt::UserRole).toInt();
    m_text = needCategory ? m_categories->currentText() + QStringLiteral(".") + item->text() : item->text();
    QDialog::accept();
}
