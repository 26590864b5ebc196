/*
 * Lets the user enter the values of one interface and closes with OK only when they pass the
 * checks in accept(). The caller hands in the names and addresses already taken, may fill the
 * fields with SetValues, and afterwards reads the result through the getters. The checks use the
 * same getters, so what was checked is what the caller gets.
 */
#include "devicetools/page/CInterfaceDlg.h"

#include "devicetools/page/CIpAddressCtrl.h"
#include "outside/basekit/AddressText.h"
#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

CInterfaceDlg::CInterfaceDlg(QWidget* parent, int mode, std::set<std::string> names,
                             std::set<std::string> addresses, const std::string& oldName,
                             const std::string& oldAddress)
    : QDialog(parent), m_names(std::move(names)), m_addresses(std::move(addresses))
{
    setObjectName(QStringLiteral("CInterfaceDlg"));
    setWindowTitle(mode ? QStringLiteral("Modify Interface") : QStringLiteral("Add Interface"));
    // The row being modified must not clash with itself, so its old name and address are taken out
    // of this dialog's copies of the sets.
    if (mode) {
        m_names.erase(oldName);
        m_addresses.erase(oldAddress);
    }
    m_name = new QLineEdit(this);
    m_name->setMaxLength(64);
    m_address = new CIpAddressCtrl(this);
    m_mask = new CIpAddressCtrl(this);
    m_mask->SetAddress(QStringLiteral("255.255.255.0"));
    m_bandwidth = new QSpinBox(this);
    // The range has to come before the value: a QSpinBox starts with 0 to 99 and would cut 100000
    // down to 99.
    m_bandwidth->setRange(1, 100000000);
    m_bandwidth->setValue(100000);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Interface Name:"), m_name);
    form->addRow(QStringLiteral("IP address:"), m_address);
    form->addRow(QStringLiteral("Mask:"), m_mask);
    form->addRow(QStringLiteral("Bandwidth:"), m_bandwidth);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CInterfaceDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CInterfaceDlg::SetValues(const std::string& name, const std::string& address, const std::string& mask,
                              int bandwidth)
{
    m_name->setText(QString::fromStdString(name));
    m_address->SetAddress(QString::fromStdString(address));
    m_mask->SetAddress(QString::fromStdString(mask));
    m_bandwidth->setValue(bandwidth);
}

std::string CInterfaceDlg::Name() const { return m_name->text().trimmed().toStdString(); }
std::string CInterfaceDlg::Address() const { return m_address->Address().toStdString(); }
std::string CInterfaceDlg::Mask() const { return m_mask->Address().toStdString(); }
int CInterfaceDlg::Bandwidth() const { return m_bandwidth->value(); }

void CInterfaceDlg::accept()
{
    QString problem;
    if (Name().empty() || Name().find(' ') != std::string::npos)
        problem = QStringLiteral("Please enter an interface name without blanks.");
    else if (!m_address->IsComplete())
        problem = QStringLiteral("Please enter a valid IP address.");
    else if (StrIsMask(Mask()) < 0)
        problem = QStringLiteral("Please enter a valid mask.");
    else if (m_names.count(Name()) || m_addresses.count(Address()))
        problem = QStringLiteral("The interface name or IP address already exists.");
    if (!problem.isEmpty()) {
        platform::MessageBox(this, problem, QStringLiteral("Error"));
        return;
    }
    QDialog::accept();
}
