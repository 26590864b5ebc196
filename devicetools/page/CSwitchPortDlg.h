#pragma once
// The dialog in which the device property page adds or modifies one layer-2
// port: name, speed, duplex, mode and VLANs. A port name is letters first,
// then letters, digits and "/.:-"; a modified port keeps its name.
#include <QDialog>

#include <memory>
#include <string>

class QComboBox;
class QLineEdit;
class SwitchPort;

class CSwitchPortDlg : public QDialog {
    Q_OBJECT
public:
    // Add mode without a port; modify mode shows that port's values.
    explicit CSwitchPortDlg(QWidget* parent, const SwitchPort* port = nullptr);
    ~CSwitchPortDlg() override;

    static bool IsValidPortName(const std::string& name);
    // A new port of the values (add mode).
    std::unique_ptr<SwitchPort> MakePort() const;
    // Writes the values into the port (modify mode; the name stays).
    void ApplyTo(SwitchPort& port) const;

    QLineEdit* NameEdit() const { return m_name; }
    QLineEdit* SpeedEdit() const { return m_speed; }
    QComboBox* DuplexCombo() const { return m_duplex; }
    QComboBox* ModeCombo() const { return m_mode; }
    QLineEdit* VlansEdit() const { return m_vlans; }

    void accept() override;

private:
    QLineEdit* m_name;
    QLineEdit* m_speed;
    QComboBox* m_duplex;
    QComboBox* m_mode;
    QLineEdit* m_vlans;
};
