#pragma once
// The device property page of a device without a configuration file of its
// own (a generic device): name, type, management address, SNMP read
// community, layer-3 interfaces and layer-2 ports. Apply writes the device's configuration
// text, adds the device to the workspace (or replaces its file in edit mode,
// see SetDeviceName), rebuilds the network from the workspace's files and
// stores the access data in the device's setting and the ports in the
// device's switch record (held and saved by the workspace). SNMP Get fills the
// interfaces from the device itself on a worker thread. GUI thread only.
#include <QDialog>

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

class CIpAddressCtrl;
class CNetworkBase;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class SwitchPort;

class CGenericDevicePage : public QDialog {
    Q_OBJECT
public:
    static constexpr int kNameEdit = 270;
    static constexpr int kCommunityEdit = 256;
    static constexpr int kAddressCtrl = 255;
    static constexpr int kL3List = 192;
    static constexpr int kTypeCombo = 6650;
    static constexpr int kAddL3 = 273;
    static constexpr int kDeleteL3 = 274;
    static constexpr int kModifyL3 = 275;
    static constexpr int kL2List = 193;
    static constexpr int kAddL2 = 276;
    static constexpr int kDeleteL2 = 277;
    static constexpr int kModifyL2 = 278;
    static constexpr int kSnmpGet = 1320;
    static constexpr int kShowConfig = 279;

    explicit CGenericDevicePage(QWidget* parent = nullptr);
    ~CGenericDevicePage() override;

    // Before the page opens: the main type whose sub types the combo offers.
    void SetDeviceType(int mainType) { m_mainType = mainType; }
    // Edit mode for that device.
    void SetDeviceName(const std::string& name);
    // The workspace's network (the open workspace's unless set).
    void SetNetwork(CNetworkBase* network) { m_network = network; }
    // The SNMP port asked and the time limit of each try (161 and 1500 ms unless set).
    void SetSnmpTarget(int port, int timeoutMs)
    {
        m_snmpPort = port;
        m_snmpTimeoutMs = timeoutMs;
    }

    // Fills the page (done when it is shown first).
    void InitPage();
    // True when the device was stored; false keeps the page open.
    bool OnApply();

    static bool IsValidDeviceName(const char* text);

    // --- layer-3 rows ---
    // Removes rows of the same name or address, then appends.
    void AddInterfaceRow(const std::string& name, const std::string& address, const std::string& mask,
                         const std::string& bandwidth);
    void OnAddL3();
    void OnModifyL3();
    void OnDeleteL3();
    // --- layer-2 rows; each row owns its port until Apply copies it ---
    // Replaces the row of the same name or appends.
    void AddPortRow(std::unique_ptr<SwitchPort> port);
    const SwitchPort* PortOfRow(int row) const;
    void OnAddL2();
    void OnModifyL2();
    void OnDeleteL2();
    // Starts SNMP Get; SnmpFinished comes when it is done.
    void OnSnmpGet();
    bool IsFetching() const { return m_fetching; }
    std::string BuildConfigText() const;

    bool IsEditMode() const { return m_editMode; }
    QLineEdit* NameEdit() const { return m_name; }
    QLineEdit* CommunityEdit() const { return m_community; }
    CIpAddressCtrl* AddressCtrl() const { return m_address; }
    QTreeWidget* L3List() const { return m_l3; }
    QTreeWidget* L2List() const { return m_l2; }
    QComboBox* TypeCombo() const { return m_type; }

    void accept() override;

signals:
    void SnmpFinished(bool ok);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct SnmpResult {
        bool ok = false;
        std::string error;
        std::string sysName;
        std::map<int, std::string> names, addresses, speeds;
        std::map<std::string, std::string> masks;
    };
    void OnSnmpResult(const SnmpResult& result, const std::string& address);
    CNetworkBase* Network() const;
    int SelectedType() const;
    bool Refuse(const QString& text, const QString& caption = {});
    // The selected rows once the user confirmed; none otherwise.
    QList<QTreeWidgetItem*> RowsToDelete(QTreeWidget* list);
    void ShowPortRow(QTreeWidgetItem* row, const SwitchPort& port);
    bool StoreSwitch(CNetworkBase& network, const std::string& name, const std::string& manage,
                     const std::string& community);

    std::string m_deviceName = "unnamed";
    bool m_editMode = false;
    int m_mainType = 1021;
    bool m_initialised = false;
    std::string m_openedAddress;
    std::string m_fetchedAddress;
    std::vector<std::string> m_shortNames;
    CNetworkBase* m_network = nullptr;
    int m_snmpPort = 161;
    int m_snmpTimeoutMs = 1500;
    std::thread m_worker;
    std::atomic<bool> m_fetching{false};

    QLineEdit* m_name;
    QLineEdit* m_community;
    CIpAddressCtrl* m_address;
    QTreeWidget* m_l3;
    QTreeWidget* m_l2;
    std::map<const QTreeWidgetItem*, std::unique_ptr<SwitchPort>> m_rowPorts;
    QComboBox* m_type;
};
