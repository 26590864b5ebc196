#pragma once
// The access settings of one device as live access uses them: the management address, the login
// (user and password), telnet or SSH and their ports. OK checks the address and ports and saves
// the device's setting; the password is shown masked and never logged.
#include <QDialog>

class DeviceSetting;
class QComboBox;
class QLineEdit;
class QSpinBox;

class LiveAccessSettingsDlg : public QDialog {
    Q_OBJECT
public:
    LiveAccessSettingsDlg(const QString& device, DeviceSetting& setting, QWidget* parent);

    QLineEdit* GetAddressEdit() const { return m_address; }
    QLineEdit* GetUserEdit() const { return m_user; }
    QLineEdit* GetPasswordEdit() const { return m_password; }
    QComboBox* GetMethodCombo() const { return m_method; }
    QSpinBox* GetTelnetPort() const { return m_telnet; }
    QSpinBox* GetSshPort() const { return m_ssh; }

    void accept() override;

private:
    DeviceSetting& m_setting;
    QLineEdit* m_address;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QComboBox* m_method;
    QSpinBox* m_telnet;
    QSpinBox* m_ssh;
};
