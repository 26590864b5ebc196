/*
 * Shows the grid's fields as a checkable list and, on OK, turns the checks into a string of '1'
 * and '0' kept under the table's section name. The start state comes from the live grid and its
 * model, not from the settings. accept() changes only the settings, so the grid itself stays as it
 * was until they are applied elsewhere.
 */
#include "devicetools/grid/CColumnDlg.h"

#include "devicetools/grid/CRtdbGrid.h"
#include "devicetools/grid/CRtdbGridModel.h"
#include "outside/basekit/CConf.h"
#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

CColumnDlg::CColumnDlg(CRtdbGrid* grid, std::string section, CConf* settings, int noColumns, int mode)
    : QDialog(grid), m_section(std::move(section)), m_settings(settings), m_mode(mode)
{
    setObjectName(QStringLiteral("CColumnDlg"));
    setWindowTitle(mode ? QStringLiteral("Column Protection") : QStringLiteral("Column Visibility"));
    m_list = new QListWidget(this);
    CRtdbGridModel* model = grid->Model();
    // Starting at noColumns leaves out the leading columns that hold no field, so list entry i and
    // character i of the flags belong to the same field.
    for (int c = noColumns; c < model->columnCount(); ++c) {
        auto* item = new QListWidgetItem(model->ColumnAt(c).header, m_list);
        const bool on = mode ? model->ColumnAt(c).editable : !grid->isColumnHidden(c);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

void CColumnDlg::accept()
{
    std::string flags;
    for (int i = 0; i < m_list->count(); ++i)
        flags += m_list->item(i)->checkState() == Qt::Checked ? '1' : '0';
    if (!m_settings->SetValue(m_mode ? "FieldEditable" : "FieldVisible", m_section, flags)) {
        platform::MessageBox(this, QStringLiteral("The column settings cannot be written to ") +
                                       QString::fromStdString(m_settings->GetFileName()));
        // The base accept() is not reached, so the dialog stays open with the checks as set.
        return;
    }
    QDialog::accept();
}
