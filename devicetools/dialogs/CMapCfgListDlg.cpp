/*
 * Builds the list, the buttons and the optional toggle that the map configuration dialogs share,
 * and keeps a device record for each list row. Item i of the list and m_rows[i] belong together,
 * so rows must be added and removed through AddRow() and RemoveRow(), and the list must not be
 * sorted on its own.
 */
#include "devicetools/dialogs/CMapCfgListDlg.h"

#include "devicetools/dialogs/CStateListCtrl.h"
#include "outside/devicebridge/GuiCenter.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CMapCfgListDlg::CMapCfgListDlg(CTopologyBaseView* view, QWidget* parent, bool checkBoxes)
    : QDialog(parent), m_view(view), m_checkBoxes(checkBoxes)
{
    m_layout = new QVBoxLayout(this);
    m_list = new CStateListCtrl(this);
    m_list->setObjectName("6656");
    m_layout->addWidget(m_list, 1);
    auto* bottom = new QHBoxLayout;
    if (checkBoxes) {
        m_toggle = new QPushButton(QStringLiteral("Deselect All"), this);
        m_toggle->setObjectName("242");
        bottom->addWidget(m_toggle);
        connect(m_toggle, &QPushButton::clicked, this, &CMapCfgListDlg::ToggleSelectAll);
    }
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    bottom->addWidget(m_buttons);
    m_layout->addLayout(bottom);
    // accept() is virtual, so this connection reaches the override of the derived dialog.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(520, 400);
}

QPushButton* CMapCfgListDlg::GetOkButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

void CMapCfgListDlg::ToggleSelectAll()
{
    // The flag follows the button's presses, not the rows: after the user unchecks rows by hand,
    // the next press still does what the label says.
    if (m_selectAll) {
        m_toggle->setText(QStringLiteral("Select All"));
        m_list->SetAllChecked(false);
    } else {
        m_toggle->setText(QStringLiteral("Deselect All"));
        m_list->SetAllChecked(true);
    }
    m_selectAll = !m_selectAll;
}

void CMapCfgListDlg::AddRow(const MapDeviceFiles& device, const QStringList& columns)
{
    auto* item = new QTreeWidgetItem(m_list, columns);
    // Setting a state is what makes Qt show a check box; without it the row has none.
    if (m_checkBoxes)
        item->setCheckState(0, Qt::Checked);
    m_rows.push_back(device);
}

void CMapCfgListDlg::RemoveRow(int row)
{
    // takeTopLevelItem() hands over ownership, hence the delete. The row must exist, because
    // erase() does not check it.
    delete m_list->takeTopLevelItem(row);
    m_rows.erase(m_rows.begin() + row);
}

void CMapCfgListDlg::ValidateMap(bool again)
{
    GuiCenter* centre = GuiCenter::Instance();
    if (!again || centre->IsValidatePaneOpen())
        centre->RefreshValidateMap(m_view, true);
}
