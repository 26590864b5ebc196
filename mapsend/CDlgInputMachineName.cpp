/*
 * Asks the user who should receive a map and turns the answer into one text of names and addresses
 * separated by ";". The constructor builds the widgets and then fills the list from
 * P2PHostManager. Nothing is collected until OK, when accept() reads the list and the edit line
 * into m_selected and m_target. A caller therefore reads the getters after the dialog has closed
 * with OK; after Cancel they are still empty.
 */
#include "mapsend/CDlgInputMachineName.h"

#include "mapsend/P2PHostManager.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

CDlgInputMachineName::CDlgInputMachineName(QWidget* parent)
    : QDialog(parent), m_list(new QTreeWidget(this)), m_edit(new QLineEdit(this))
{
    setObjectName(QStringLiteral("CDlgInputMachineName"));
    setWindowTitle(QStringLiteral("Send Kel-Map to Remote Deskhall"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select one or more appliance users from the list below:"), this));
    m_list->setObjectName(QStringLiteral("ctl%1").arg(kUserList));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setHeaderLabels({QStringLiteral("Username"), QStringLiteral("IP Address")});
    m_list->header()->resizeSection(0, 180);
    m_list->header()->resizeSection(1, 80);
    layout->addWidget(m_list);
    layout->addWidget(
        new QLabel(QStringLiteral("Or you can input the target IP address or computer name here:"), this));
    m_edit->setObjectName(QStringLiteral("ctl%1").arg(kTargetEdit));
    layout->addWidget(m_edit);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ctl1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ctl2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgInputMachineName::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgInputMachineName::reject);
    layout->addWidget(buttons);
    resize(340, 310);
    // Runs last, when the list has its columns and both widgets are in the layout.
    OnInitDialog();
}

// Clears the list first, so a second call replaces the rows instead of adding to them. Column 0
// holds the name and column 1 the address, the order accept() reads them back in.
void CDlgInputMachineName::OnInitDialog()
{
    m_edit->setFocus();
    m_list->clear();
    for (const _P2PHOST& host : P2PHostManager::Instance()->GetHosts())
        m_list->addTopLevelItem(
            new QTreeWidgetItem({QString::fromStdString(host.name), QString::fromStdString(host.ip)}));
}

void CDlgInputMachineName::accept()
{
    m_selected.clear();
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        if (item->isSelected())
            m_selected.push_back(_P2PHOST{item->text(0).toStdString(), item->text(1).toStdString(), 0});
    }
    std::string text = m_edit->text().toStdString();
    // Separates the typed text from the first name, unless the user already ended it with ";".
    if (!text.empty() && text.back() != ';')
        text += ';';
    for (const _P2PHOST& user : m_selected)
        text += user.name + ";";
    // Takes off the one separator left at the end, whether it was added here or typed.
    if (!text.empty() && text.back() == ';')
        text.pop_back();
    m_edit->setText(QString::fromStdString(text));
    m_target = text;
    QDialog::accept();
}
