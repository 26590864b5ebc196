/*
 * Lets the user enter the values of one switch port, either for a new port or starting from those
 * of an existing one. accept() checks the name and the VLAN text and keeps the dialog open on a
 * problem. MakePort and ApplyTo do no checks of their own, so they belong after an accepted
 * dialog. MakePort builds the port from the name and leaves the rest to ApplyTo.
 */
#include "devicetools/page/CSwitchPortDlg.h"

#include "platform/ui/MessageBox.h"
#include "switchfacts/SwitchPort.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include <boost/regex.hpp>

namespace {

bool IsVlanText(const std::string& text)
{
    // Accepts an empty text, "all" in upper or lower case, or a comma list of numbers and ranges.
    // In "1,3-5" the 1 is the first item and ",3-5" one repeat of the last group; "1-x" and "1, 3"
    // do not match.
    static const boost::regex pattern("^(all|\\d+(-\\d+)?(,\\d+(-\\d+)?)*)?$", boost::regex::icase);
    return boost::regex_match(text, pattern);
}

} // namespace

CSwitchPortDlg::CSwitchPortDlg(QWidget* parent, const SwitchPort* port) : QDialog(parent)
{
    setObjectName(QStringLiteral("CSwitchPortDlg"));
    setWindowTitle(port ? QStringLiteral("Modify Port") : QStringLiteral("Add Port"));
    m_name = new QLineEdit(this);
    m_name->setMaxLength(64);
    m_speed = new QLineEdit(this);
    m_speed->setMaxLength(20);
    m_duplex = new QComboBox(this);
    m_duplex->addItem(QStringLiteral("auto"), 0);
    m_duplex->addItem(QStringLiteral("half"), 1);
    m_duplex->addItem(QStringLiteral("full"), 2);
    m_mode = new QComboBox(this);
    for (const char* mode : {"access", "trunk", "dynamic"})
        m_mode->addItem(QString::fromLatin1(mode));
    m_vlans = new QLineEdit(this);
    if (port) {
        m_name->setText(QString::fromStdString(port->name));
        m_name->setEnabled(false);
        m_speed->setText(QString::fromStdString(port->speedText));
        // findData gives -1 for a duplex value not in the list; the first entry, auto, is shown
        // then.
        m_duplex->setCurrentIndex(std::max(0, m_duplex->findData(port->duplex)));
        // The combo box is not editable, so setCurrentText can only pick an entry that exists. A
        // mode outside the three is added first; otherwise the box would stay on "access" and OK
        // would change the port's mode.
        if (m_mode->findText(QString::fromStdString(port->mode)) < 0)
            m_mode->addItem(QString::fromStdString(port->mode));
        m_mode->setCurrentText(QString::fromStdString(port->mode));
        m_vlans->setText(QString::fromStdString(port->getVlansString()));
    }
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Port Name:"), m_name);
    form->addRow(QStringLiteral("Speed:"), m_speed);
    form->addRow(QStringLiteral("Duplex:"), m_duplex);
    form->addRow(QStringLiteral("Mode:"), m_mode);
    form->addRow(QStringLiteral("Vlan:"), m_vlans);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSwitchPortDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CSwitchPortDlg::~CSwitchPortDlg() = default;

bool CSwitchPortDlg::IsValidPortName(const std::string& name)
{
    // A first character that is no letter refuses "0/2", and a blank or an underscore is refused
    // anywhere.
    static const boost::regex pattern("^[A-Za-z][A-Za-z0-9/.:\\-]*$");
    return boost::regex_match(name, pattern);
}

std::unique_ptr<SwitchPort> CSwitchPortDlg::MakePort() const
{
    auto port = std::make_unique<SwitchPort>(m_name->text().trimmed().toStdString());
    ApplyTo(*port);
    return port;
}

void CSwitchPortDlg::ApplyTo(SwitchPort& port) const
{
    // The speed is free text that accept() does not check, so "auto" is as good as "100".
    port.setSpeed(m_speed->text().trimmed().toStdString());
    port.setDuplex(m_duplex->currentData().toInt());
    port.setMode(m_mode->currentText().toStdString());
    port.setVlansString(m_vlans->text().trimmed().toStdString());
}

void CSwitchPortDlg::accept()
{
    QString problem;
    // The name field is disabled when an existing port is shown, so a name that cannot be edited
    // is not checked and cannot block OK.
    if (m_name->isEnabled() && !IsValidPortName(m_name->text().trimmed().toStdString()))
        problem = QStringLiteral("Please enter a valid port name, such as FastEthernet0/1.");
    else if (!IsVlanText(m_vlans->text().trimmed().toStdString()))
        problem = QStringLiteral("Please enter the VLANs as numbers and ranges, such as 1,3-5.");
    if (!problem.isEmpty()) {
        platform::MessageBox(this, problem, QStringLiteral("Error"));
        return;
    }
    QDialog::accept();
}
