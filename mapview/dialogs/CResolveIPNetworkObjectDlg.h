#pragma once
// Asks which network object of the workspace owns an IP address: every
// device interface in the address's network is a row; the chosen row's
// device name and type are the results. Without a match it offers to
// discover the address in the live network instead and ends cancelled.
#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

class ConfDeviceInfo;
class GlobalNetworkInfo;
class QLabel;
class QTreeWidget;

class CResolveIPNetworkObjectDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 243;
    // The live discovery of an address (host order); the program installs it.
    // Without one the user is told that the live network cannot be searched.
    using Discovery = std::function<bool(std::uint32_t address)>;
    static void SetDiscovery(Discovery discovery);

    CResolveIPNetworkObjectDlg(const QString& address, const GlobalNetworkInfo* model, QWidget* parent = nullptr);

    // IDOK with the results set, or IDCANCEL.
    int DoModal();
    const std::string& GetDeviceName() const { return m_name; }
    int GetDeviceType() const { return m_type; }
    QTreeWidget* GetList() const { return m_list; }
    // OK (and a double click on a row).
    void OnOK();

private:
    int Fill();
    void AddRow(const ConfDeviceInfo& device, const std::string& ifName, const std::string& address,
                const std::string& mask);

    QString m_address;
    const GlobalNetworkInfo* m_model;
    QTreeWidget* m_list;
    QLabel* m_prompt;
    std::string m_name;
    int m_type = -1;
};
