/*
 * Switches one grid between the entries of Tables(): a tab change leads to SelectTab(), which ends
 * an edit, sets the shown fields and loads the store table. Save and OK both go through
 * SaveStore(). Tabs and grid are placed by hand in resizeEvent(), while the buttons sit in a
 * layout below them.
 */
#include "devicetools/grid/CRtGridDlg.h"

#include "devicetools/grid/CRtdbGrid.h"
#include "netlattice/Netlattice.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>

#include <log4cpp/Category.hh>

const std::vector<CRtGridDlg::AccessTable>& CRtGridDlg::Tables()
{
    // The order here is the tab order, so a tab index is also an index into this list. Tabs 202
    // and 203 load the same table 103 and differ in the community field shown. Jumpbox passes the
    // filter 100, which keeps the records whose filter column holds 100 if the settings name such
    // a column.
    static const std::vector<AccessTable> tables{
        {"Telnet Info", 201, 102, -1, {}},
        {"Enable Password", 204, 104, -1, {}},
        {"SNMP RO Community String", 202, 103, -1, {"ReadCommunity"}},
        {"SNMP RW Community String", 203, 103, -1, {"WriteCommunity"}},
        {"Jumpbox", 205, 110, 100, {}},
        {"Appliance", 206, 109, -1, {}},
    };
    return tables;
}

CRtGridDlg::CRtGridDlg(Netlattice* store, QWidget* parent) : QDialog(parent), m_store(store)
{
    setObjectName(QStringLiteral("CRtGridDlg"));
    setWindowTitle(QStringLiteral("Grid Dialog"));
    resize(640, 420);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("ctl%1").arg(kTabControlId));
    m_tabs->setExpanding(false);
    m_grid = new CRtdbGrid(store, this);
    for (const AccessTable& t : Tables()) {
        const int i = m_tabs->addTab(QString::fromUtf8(t.title));
        m_tabs->setTabData(i, t.tabId);
    }

    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("ctl%1").arg(kSaveId));
    auto* add = new QPushButton(QStringLiteral("Add"), this);
    add->setObjectName(QStringLiteral("ctl%1").arg(kAddId));
    auto* del = new QPushButton(QStringLiteral("Delete"), this);
    del->setObjectName(QStringLiteral("ctl%1").arg(kDeleteId));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ctl%1").arg(platform::IDOK));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("ctl%1").arg(platform::IDCANCEL));
    // With auto default off, a focused button does not take over as default, so Enter keeps going
    // to OK.
    for (QPushButton* b : {save, add, del, ok, cancel})
        b->setAutoDefault(false);
    ok->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addWidget(save);
    row->addWidget(add);
    row->addWidget(del);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    row->setContentsMargins(8, 0, 8, 8);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addStretch();
    outer->addLayout(row);

    connect(save, &QPushButton::clicked, this, [this]() { SaveStore(); });
    connect(add, &QPushButton::clicked, this, [this]() { m_grid->OnCommand(CRtdbGrid::ID_ADD_RECORD); });
    connect(del, &QPushButton::clicked, this, [this]() {
        m_grid->selectRow(m_grid->currentIndex().row() >= 0 ? m_grid->currentIndex().row() : 0);
        m_grid->RemoveRecords();
    });
    connect(ok, &QPushButton::clicked, this, &CRtGridDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The first addTab() already made tab 0 current, before this connection existed, so the first
    // load is started by hand below.
    connect(m_tabs, &QTabBar::currentChanged, this, &CRtGridDlg::SelectTab);
    SelectTab(0);
}

void CRtGridDlg::SelectTab(int index)
{
    if (index < 0 || index >= static_cast<int>(Tables().size()))
        return;
    // A call from code only moves the tab bar here; the signal then comes in with equal indexes
    // and does the load, so the table is loaded once.
    if (m_tabs->currentIndex() != index) {
        m_tabs->setCurrentIndex(index);   // comes back here
        return;
    }
    // Ends any cell editing, then the tab's table with a fresh layout.
    if (QWidget* editor = m_grid->indexWidget(m_grid->currentIndex()))
        editor->clearFocus();
    m_grid->setCurrentIndex({});
    const AccessTable& t = Tables()[index];
    // The fields must be set before LoadTable(), which applies them. An empty list lifts the
    // restriction left by the previous tab.
    m_grid->SetShownFields(t.fields);
    m_grid->LoadTable(t.storeTable, t.filter, false);
}

void CRtGridDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    m_tabs->setGeometry(0, 0, width(), 25);
    // The tabs take the top 25 pixels and 33 stay free below for the buttons: a height of 420
    // gives the grid 362.
    m_grid->setGeometry(0, 25, width(), std::max(0, height() - 58));
}

bool CRtGridDlg::SaveStore()
{
    if (!m_store)
        return false;
    if (m_store->Save())
        return true;
    log4cpp::Category::getInstance("devicetools.grid").warn("The access tables were not saved: %s",
                                                            m_store->GetLastError().c_str());
    platform::MessageBox(this, QStringLiteral("The access tables could not be saved.\n") +
                                   QString::fromStdString(m_store->GetLastError()));
    return false;
}

void CRtGridDlg::accept()
{
    // An open editor commits its text on losing the focus, so the last cell typed reaches its
    // record before the store is written.
    if (QWidget* editor = m_grid->indexWidget(m_grid->currentIndex()))
        editor->clearFocus();
    if (!SaveStore())
        return;   // the dialog stays open with the edits
    QDialog::accept();
}
