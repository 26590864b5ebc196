#pragma once
// The dialog in which the device property page adds or modifies one layer-3
// interface: name, address, mask and bandwidth (kbit/s).
#include <QDialog>

#include <set>
#include <string>

class CIpAddressCtrl;
class QLineEdit;
class QSpinBox;

class CInterfaceDlg : public QDialog {
    Q_OBJECT
public:
    // mode 0 add, 1 modify (the row's name and address before the change are
    // not counted as taken).
    CInterfaceDlg(QWidget* parent, int mode, std::set<std::string> names, std::set<std::string> addresses,
                  const std::string& oldName, const std::string& oldAddress);

    void SetValues(const std::string& name, const std::string& address, const std::string& mask, int bandwidth);
    std::string Name() const;
    std::string Address() const;
    std::string Mask() const;
    int Bandwidth() const;

    QLineEdit* NameEdit() const { return m_name; }
    CIpAddressCtrl* AddressCtrl() const { return m_address; }
    CIpAddressCtrl* MaskCtrl() const { return m_mask; }
    QSpinBox* BandwidthBox() const { return m_bandwidth; }

    void accept() override;

private:
    std::set<std::string> m_names, m_addresses;
    QLineEdit* m_name;
    CIpAddressCtrl* m_address;
    CIpAddressCtrl* m_mask;
    QSpinBox* m_bandwidth;
};
