/*
 * Edits one device's access settings in a form. The constructor fills the fields from the setting;
 * accept checks address and user name, copies the fields back and closes the dialog only once the
 * save succeeds. The setting is held by reference, so it must outlive the dialog.
 */
#include "outside/devicebridge/LiveAccessSettingsDlg.h"

#include "outside/netaddrlib/IpAddress.h"
#include "platform/ui/MessageBox.h"
#include "switchfacts/DeviceSetting.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

LiveAccessSettingsDlg::LiveAccessSettingsDlg(const QString& device, DeviceSetting& setting, QWidget* parent)
    : QDialog(parent), m_setting(setting)
{
    setObjectName("LiveAccessSettingsDlg");
    setWindowTitle(QStringLiteral("Access Settings of ") + device);
    auto* form = new QFormLayout(this);
    m_address = new QLineEdit(this);
    // A zero address means none is set, so the field stays empty.
    if (!setting.getManageIpAddr().isZero())
        m_address->setText(QString::fromStdString(setting.getManageIpAddr().textForm()));
    m_user = new QLineEdit(QString::fromStdString(setting.getUserName()), this);
    m_password = new QLineEdit(QString::fromStdString(setting.getPassWord()), this);
    m_password->setEchoMode(QLineEdit::Password);
    m_method = new QComboBox(this);
    m_method->addItems({"Telnet", "SSH"});
    // The index follows the order of the items above, and accept reads it the same way. A setting
    // with the SSH bit shows SSH, whatever other method bits it has.
    m_method->setCurrentIndex((setting.getAccessMethod() & DeviceSetting::AccessSSH) ? 1 : 0);
    m_telnet = new QSpinBox(this);
    m_ssh = new QSpinBox(this);
    for (QSpinBox* port : {m_telnet, m_ssh})
        port->setRange(1, 65535);
    // A port of 0 or less counts as not set and shows the standard one, 23 here and 22 for SSH; OK
    // then stores the shown value.
    m_telnet->setValue(setting.getTelnetPort() > 0 ? setting.getTelnetPort() : 23);
    m_ssh->setValue(setting.getSSHPort() > 0 ? setting.getSSHPort() : 22);
    form->addRow(QStringLiteral("Management address:"), m_address);
    form->addRow(QStringLiteral("User name:"), m_user);
    form->addRow(QStringLiteral("Password:"), m_password);
    form->addRow(QStringLiteral("Access method:"), m_method);
    form->addRow(QStringLiteral("Telnet port:"), m_telnet);
    form->addRow(QStringLiteral("SSH port:"), m_ssh);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &LiveAccessSettingsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void LiveAccessSettingsDlg::accept()
{
    const std::string address = m_address->text().trimmed().toStdString();
    if (!address.empty() && (!IpAddress::isValidIpAddress(address) || IpAddress(address).isZero())) {
        platform::MessageBox(this, QStringLiteral("The IP address is invalid."), {}, platform::MB_ICONINFORMATION);
        return;
    }
    const std::string user = m_user->text().trimmed().toStdString();
    // The ends are already trimmed, so " admin " passes as "admin" but "net admin" is refused.
    if (!user.empty() && (user[0] == '-' || user.find_first_of(" \t") != std::string::npos)) {
        platform::MessageBox(this, QStringLiteral("The user name must not begin with '-' nor hold blanks."));
        return;
    }
    m_setting.setManageIp(address);
    m_setting.setUserName(user);
    // Not trimmed like the other texts, since blanks can be part of a password.
    m_setting.setPassWord(m_password->text().toStdString());
    const bool ssh = m_method->currentIndex() == 1;
    constexpr int kTelnet = 0x400;
    // Both method bits are cleared before the chosen one is set, so exactly one method remains and
    // the other bits keep their values.
    m_setting.setAccessMethod((m_setting.getAccessMethod() & ~(DeviceSetting::AccessSSH | kTelnet)) |
                              (ssh ? DeviceSetting::AccessSSH : kTelnet));
    m_setting.setTelnetPort(m_telnet->value());
    m_setting.setSSHPort(m_ssh->value());
    if (!m_setting.save(nullptr, false)) {
        platform::MessageBox(this, QStringLiteral("The access settings could not be saved."));
        return;
    }
    QDialog::accept();
}
