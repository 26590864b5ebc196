/*
 * Builds and runs the dialog for a generic device, from typed or SNMP-fetched data to a
 * configuration file and a switch record. InitPage fills the widgets once, and from then on the
 * two lists hold the working data: layer-3 rows live purely as text, while each layer-2 row is
 * paired with a port object through m_rowPorts. OnSnmpGet asks the device on a worker thread, and
 * its answer returns to the GUI thread through OnSnmpResult. OnApply checks the input, writes the
 * text from BuildConfigText, rebuilds the network, and only then stores the access settings and,
 * through StoreSwitch, the ports. That order matters, because the settings and the switch part
 * attach to the device the rebuilt model has read from the file.
 */
#include "devicetools/page/CGenericDevicePage.h"

#include "devicetools/page/CInterfaceDlg.h"
#include "devicetools/page/CIpAddressCtrl.h"
#include "devicetools/page/CSwitchPortDlg.h"
#include "devicetools/viewer/CShowFileContentDlg.h"
#include "outside/basekit/CAdoSqlEx.h"
#include "outside/basekit/CConf.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "outside/netaddrlib/InterfaceTypeCfg.h"
#include "outside/netfacts/AnInterfaceInfo.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/netfacts/RouterInfo.h"
#include "outside/netsense/NetIpTool.h"
#include "outside/prefiller/GenericDevConfBuilder.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "platform/core/FileText.h"
#include "platform/core/TextHelpers.h"
#include "platform/ui/MessageBox.h"
#include "switchfacts/CL2InfoAccess.h"
#include "switchfacts/ConfDeviceInfo.h"
#include "switchfacts/DeviceSetting.h"
#include "switchfacts/SwitchInfo.h"
#include "switchfacts/Switchfacts.h"
#include "switchfacts/SwitchPort.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <boost/regex.hpp>
#include <log4cpp/Category.hh>

#include <filesystem>
#include <sys/stat.h>

namespace {

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("devicetools.page");
}

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The all-blank case needs its own return, since there is no first character to start from. For "
// ab " the first kept index is 1 and the last is 2, so the length is 2 - 1 + 1 = 2.
std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Digits only: an empty text, a sign, a decimal point or a word such as "auto" gives false.
// Callers use it to decide whether a speed can be taken as a number or must be replaced by the
// interface type's bandwidth.
bool IsWholeNumber(const std::string& s)
{
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// Only the starting text of the community field; in edit mode InitPage overwrites it with the
// device's own value when a setting is found.
std::string DefaultReadCommunity()
{
    return CConf("Rtdb.ini").GetStringValue("LATQ.Defaults", "SnmpReadCommunity", "public");
}

// The owner's name of the interface with the address, empty when none.
std::string OwnerOfAddress(const GlobalNetworkInfo* model, const std::string& address)
{
    if (!model)
        return {};
    const AnInterfaceInfo* itf = model->getInterface(address);
    if (!itf)
        return {};
    const RouterInfo* owner = model->getRouter(itf->getRouterNumber(), false);
    // An interface whose router cannot be found still yields "?", not an empty text. Callers read
    // empty as "address is free", so an address with an unknown owner still counts as taken.
    return owner ? owner->name : std::string("?");
}

} // namespace

bool CGenericDevicePage::IsValidDeviceName(const char* text)
{
    // The pattern is compiled once and has to match the whole text, so an empty name fails. It
    // admits the space, which OnApply turns down afterwards with a message of its own.
    static const boost::regex pattern("^[0-9a-zA-Z \\.\\-_]+$");
    return text && boost::regex_match(text, pattern);
}

// Creates the widgets and connections but reads nothing from the network; that waits for InitPage,
// so the setters can still be called in between. Each control is named "ctl" plus its id constant,
// for example "ctl270" for the name field, and can be found by that name.
CGenericDevicePage::CGenericDevicePage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CGenericDevicePage"));
    setWindowTitle(QStringLiteral("Unclassified Device"));
    m_name = new QLineEdit(Q(m_deviceName), this);
    m_name->setObjectName(QStringLiteral("ctl%1").arg(kNameEdit));
    m_name->setMaxLength(100);
    m_community = new QLineEdit(Q(DefaultReadCommunity()), this);
    m_community->setObjectName(QStringLiteral("ctl%1").arg(kCommunityEdit));
    m_community->setMaxLength(100);
    // The characters are readable only while the field is being edited and are masked otherwise.
    m_community->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    m_address = new CIpAddressCtrl(this);
    m_address->setObjectName(QStringLiteral("ctl%1").arg(kAddressCtrl));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("ctl%1").arg(kTypeCombo));
    m_l3 = new QTreeWidget(this);
    m_l3->setObjectName(QStringLiteral("ctl%1").arg(kL3List));
    m_l3->setColumnCount(4);
    m_l3->setHeaderLabels({QStringLiteral("Interface Name"), QStringLiteral("IP address"), QStringLiteral("Mask"),
                           QStringLiteral("Bandwidth")});
    m_l3->setRootIsDecorated(false);
    // Several rows can be selected for deletion, so "selected" and "current" differ here:
    // OnModifyL3 works on the current row alone.
    m_l3->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_l3->setColumnWidth(0, 100);
    m_l3->setColumnWidth(1, 80);
    m_l3->setColumnWidth(2, 86);
    m_l3->setColumnWidth(3, 66);
    m_l2 = new QTreeWidget(this);
    m_l2->setObjectName(QStringLiteral("ctl%1").arg(kL2List));
    m_l2->setColumnCount(5);
    m_l2->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Speed"), QStringLiteral("Duplex"),
                           QStringLiteral("Mode"), QStringLiteral("Vlan")});
    m_l2->setRootIsDecorated(false);
    m_l2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_l2->setColumnWidth(0, 100);
    for (int c = 1; c < 5; ++c)
        m_l2->setColumnWidth(c, 90);

    auto button = [this](int id, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QStringLiteral("ctl%1").arg(id));
        // Push buttons in a QDialog are auto-default unless told otherwise, and pressing Enter in
        // a field could then trigger one of them.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* add = button(kAddL3, QStringLiteral("Add"));
    QPushButton* del = button(kDeleteL3, QStringLiteral("Delete"));
    QPushButton* modify = button(kModifyL3, QStringLiteral("Modify"));
    QPushButton* addL2 = button(kAddL2, QStringLiteral("Add"));
    QPushButton* delL2 = button(kDeleteL2, QStringLiteral("Delete"));
    QPushButton* modifyL2 = button(kModifyL2, QStringLiteral("Modify"));
    QPushButton* snmp = button(kSnmpGet, QStringLiteral("SNMP Get"));
    QPushButton* show = button(kShowConfig, QStringLiteral("Configuration..."));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Device Name:"), m_name);
    form->addRow(QStringLiteral("Device Type:"), m_type);
    form->addRow(QStringLiteral("Management IP:"), m_address);
    form->addRow(QStringLiteral("SNMP RO String:"), m_community);
    auto* rowButtons = new QHBoxLayout;
    for (QPushButton* b : {add, del, modify, snmp, show})
        rowButtons->addWidget(b);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel,
                                         this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_l3);
    layout->addLayout(rowButtons);
    layout->addWidget(m_l2);
    auto* portButtons = new QHBoxLayout;
    for (QPushButton* b : {addL2, delL2, modifyL2})
        portButtons->addWidget(b);
    portButtons->addStretch();
    layout->addLayout(portButtons);
    layout->addWidget(buttons);

    connect(add, &QPushButton::clicked, this, &CGenericDevicePage::OnAddL3);
    connect(del, &QPushButton::clicked, this, &CGenericDevicePage::OnDeleteL3);
    connect(modify, &QPushButton::clicked, this, &CGenericDevicePage::OnModifyL3);
    connect(m_l3, &QTreeWidget::itemDoubleClicked, this, &CGenericDevicePage::OnModifyL3);
    connect(addL2, &QPushButton::clicked, this, &CGenericDevicePage::OnAddL2);
    connect(delL2, &QPushButton::clicked, this, &CGenericDevicePage::OnDeleteL2);
    connect(modifyL2, &QPushButton::clicked, this, &CGenericDevicePage::OnModifyL2);
    connect(m_l2, &QTreeWidget::itemDoubleClicked, this, &CGenericDevicePage::OnModifyL2);
    connect(snmp, &QPushButton::clicked, this, &CGenericDevicePage::OnSnmpGet);
    // Shows the text as it would be built from the fields at this moment, including edits that
    // have not been applied.
    connect(show, &QPushButton::clicked, this, [this]() {
        CShowFileContentDlg text(this);
        text.setWindowTitle(QStringLiteral("Configuration of ") + m_name->text());
        text.GetEditor()->setPlainText(Q(BuildConfigText()));
        text.SetEditable(false);
        platform::DoModal(text);
    });
    // OK goes through the overridden accept, which applies first and closes only on success. Apply
    // does not emit accepted, so it has its own connection below.
    connect(buttons, &QDialogButtonBox::accepted, this, &CGenericDevicePage::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &CGenericDevicePage::OnApply);
}

// The worker captures this, so it must be finished before the members go; destroying a std::thread
// that is still joinable would also end the program. A result it has already queued is dropped by
// Qt together with this object.
CGenericDevicePage::~CGenericDevicePage()
{
    // SNMP requests end within their time limits.
    if (m_worker.joinable())
        m_worker.join();
}

// Call this before InitPage has run: the page is filled only once, and the edit-mode part of the
// filling depends on the flag set here.
void CGenericDevicePage::SetDeviceName(const std::string& name)
{
    m_deviceName = name;
    m_editMode = true;
    m_name->setText(Q(name));
}

// May return null when no network was set and none is open, so callers test the result before
// using it.
CNetworkBase* CGenericDevicePage::Network() const
{
    return m_network ? m_network : QXRoot::Instance()->GetCurrentNetwork();
}

void CGenericDevicePage::showEvent(QShowEvent* event)
{
    InitPage();
    QDialog::showEvent(event);
}

void CGenericDevicePage::InitPage()
{
    // Showing the dialog again must not reload it, or the user's edits would be lost and the type
    // entries added twice. OnApply calls this too, for a page that was never shown.
    if (m_initialised)
        return;
    m_initialised = true;
    CNetworkBase* network = Network();
    const GlobalNetworkInfo* model = network ? network->GetGNI() : nullptr;
    int chosenType = -1;
    if (m_editMode && model) {
        // The type chosen for a generic device is its layer-2 part's.
        const DeviceInfo* record = model->getSwitchfacts()->getDevice(m_deviceName, false);
        if (!record)
            record = model->getDevice(m_deviceName, false);
        if (record) {
            // The record's own sub type decides the main type here and overrides SetDeviceType, so
            // that the combo below lists the family the device belongs to. A negative main type
            // means no match and keeps the value already set.
            chosenType = record->getSubType();
            const int main = QXDeviceFactory::Instance()->GetMainType(chosenType);
            if (main >= 0)
                m_mainType = main;
        }
    }
    QXDeviceFactory* factory = QXDeviceFactory::Instance();
    // Each entry carries its sub type id as item data, which is what SelectedType returns; the
    // visible name is not used for lookups.
    for (const int sub : factory->GetSubTypes(m_mainType)) {
        m_type->addItem(Q(factory->GetSubTypeName(sub)), sub);
        if (sub == chosenType)
            m_type->setCurrentIndex(m_type->count() - 1);
    }
    if (m_type->currentIndex() < 0 && m_type->count())
        m_type->setCurrentIndex(0);
    // The type can be picked only for a new device. OnApply locks it as well once the device has
    // been stored.
    m_type->setEnabled(!m_editMode);
    // A new device has nothing to load, and m_openedAddress stays empty for it.
    if (!m_editMode)
        return;
    m_name->setEnabled(false);
    if (model)
        if (DeviceSetting* setting = model->getDeviceSetting(m_deviceName)) {
            m_community->setText(Q(setting->getSnmpRO()));
            m_address->SetAddress(Q(setting->getManageIpAddr().textForm()));
        }
    // Only a RouterInfo has layer-3 interfaces to list; for another kind of device the cast gives
    // null and the list stays empty.
    if (model)
        if (const auto* router = dynamic_cast<const RouterInfo*>(model->getDevice(m_deviceName, false)))
                for (const auto& itf : router->getInterfaces()) {
                    if (!itf)
                        continue;
                    std::string address = itf->getPrimaryIp(), mask = itf->getMaskText();
                    if (platform::iequals(address, "0.0.0.0"))
                        address.clear();
                    if (platform::iequals(mask, "0.0.0.0"))
                        mask.clear();
                    // The rows are added directly and not through AddInterfaceRow, which would
                    // drop an earlier interface with the same name or address.
                    auto* item = new QTreeWidgetItem(m_l3);
                    item->setText(0, Q(itf->getName()));
                    item->setText(1, Q(address));
                    item->setText(2, Q(mask));
                    item->setText(3, QString::number(itf->getBandwidth()));
                }
    if (model)
        if (const SwitchInfo* sw = model->getSwitchfacts()->getSwitch(m_deviceName))
            for (const SwitchPort* port : sw->getSortSwitchPorts(true)) {
                // The rows get copies, so editing or deleting a port on the page leaves the
                // model's switch untouched until Apply.
                auto copy = std::make_unique<SwitchPort>(*port);
                copy->switchName = m_deviceName;
                AddPortRow(std::move(copy));
            }
    // Remembers the management address the page opened with, read back from the control so that
    // its text form matches the one OnApply compares it with.
    m_openedAddress = m_address->Address().toStdString();
}

// With an empty combo the main type stands in for the sub type.
int CGenericDevicePage::SelectedType() const
{
    return m_type->currentIndex() >= 0 ? m_type->currentData().toInt() : m_mainType;
}

void CGenericDevicePage::AddInterfaceRow(const std::string& name, const std::string& address,
                                         const std::string& mask, const std::string& bandwidth)
{
    for (int i = m_l3->topLevelItemCount() - 1; i >= 0; --i) {
        const QTreeWidgetItem* row = m_l3->topLevelItem(i);
        if (row->text(0) == Q(name) || (!address.empty() && row->text(1) == Q(address)))
            delete m_l3->takeTopLevelItem(i);
    }
    auto* item = new QTreeWidgetItem(m_l3);
    item->setText(0, Q(name));
    item->setText(1, Q(address));
    item->setText(2, Q(mask));
    item->setText(3, Q(bandwidth));
}

void CGenericDevicePage::OnAddL3()
{
    std::set<std::string> names, addresses;
    for (int i = 0; i < m_l3->topLevelItemCount(); ++i) {
        names.insert(m_l3->topLevelItem(i)->text(0).toStdString());
        addresses.insert(m_l3->topLevelItem(i)->text(1).toStdString());
    }
    CInterfaceDlg dlg(this, 0, names, addresses, {}, {});
    if (platform::DoModal(dlg) != platform::IDOK)
        return;
    // Checked again here because AddInterfaceRow does not refuse a clash: it would silently
    // replace the existing row.
    if (names.count(dlg.Name()) || addresses.count(dlg.Address())) {
        platform::MessageBox(this, QStringLiteral("The interface name or IP address already exists."));
        return;
    }
    AddInterfaceRow(dlg.Name(), dlg.Address(), dlg.Mask(), std::to_string(dlg.Bandwidth()));
}

// Serves both the Modify button and a double click. The dialog receives every name and address in
// use plus the row's own old pair, so it can tell the row's unchanged values from those of another
// row.
void CGenericDevicePage::OnModifyL3()
{
    QTreeWidgetItem* row = m_l3->currentItem();
    if (!row)
        return;
    std::set<std::string> names, addresses;
    for (int i = 0; i < m_l3->topLevelItemCount(); ++i) {
        names.insert(m_l3->topLevelItem(i)->text(0).toStdString());
        addresses.insert(m_l3->topLevelItem(i)->text(1).toStdString());
    }
    const std::string oldName = row->text(0).toStdString(), oldAddress = row->text(1).toStdString();
    CInterfaceDlg dlg(this, 1, names, addresses, oldName, oldAddress);
    dlg.SetValues(oldName, oldAddress, row->text(2).toStdString(), row->text(3).toInt());
    if (platform::DoModal(dlg) != platform::IDOK)
        return;
    // The dialog refused another row's name or address, so no row is lost here.
    row->setText(0, Q(dlg.Name()));
    row->setText(1, Q(dlg.Address()));
    row->setText(2, Q(dlg.Mask()));
    row->setText(3, QString::number(dlg.Bandwidth()));
}

// An empty result means that nothing was selected or that the user declined; with no selection the
// question is not asked. The list is a separate snapshot, so callers may delete the items while
// they walk it.
QList<QTreeWidgetItem*> CGenericDevicePage::RowsToDelete(QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty() ||
        platform::MessageBox(this, QStringLiteral("Are you sure you want to delete selected items?"), {},
                             platform::MB_YESNO) != platform::IDYES)
        return {};
    return selected;
}

void CGenericDevicePage::OnDeleteL3()
{
    // Deleting a tree item also takes it out of its tree widget.
    for (QTreeWidgetItem* item : RowsToDelete(m_l3))
        delete item;
}

void CGenericDevicePage::ShowPortRow(QTreeWidgetItem* row, const SwitchPort& port)
{
    row->setText(0, Q(port.name));
    row->setText(1, Q(port.speedText));
    row->setText(2, Q(port.getStrDuplex()));
    row->setText(3, Q(port.mode));
    row->setText(4, Q(port.getVlansString()));
}

// Takes ownership of the port and ignores null. Port names are unique in the list: a port with a
// known name reuses that row in place, so the row keeps its position.
void CGenericDevicePage::AddPortRow(std::unique_ptr<SwitchPort> port)
{
    if (!port)
        return;
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < m_l2->topLevelItemCount() && !row; ++i)
        if (m_l2->topLevelItem(i)->text(0) == Q(port->name))
            row = m_l2->topLevelItem(i);
    if (!row)
        row = new QTreeWidgetItem(m_l2);
    // The cells must be filled before the next statement, which moves the port away and leaves the
    // pointer null.
    ShowPortRow(row, *port);
    m_rowPorts[row] = std::move(port);   // a replaced row's port is freed here
}

// Gives null for a row index out of range as well as for a row without a port. The map keeps
// ownership, so the pointer is valid only until that row is replaced or deleted.
const SwitchPort* CGenericDevicePage::PortOfRow(int row) const
{
    const auto it = m_rowPorts.find(m_l2->topLevelItem(row));
    return it == m_rowPorts.end() ? nullptr : it->second.get();
}

void CGenericDevicePage::OnAddL2()
{
    // The name is needed first because the new port records it as its switch name.
    if (m_name->text().isEmpty()) {
        platform::MessageBox(this, QStringLiteral("Please enter a device name."));
        return;
    }
    CSwitchPortDlg dlg(this);
    if (platform::DoModal(dlg) != platform::IDOK)
        return;
    std::unique_ptr<SwitchPort> port = dlg.MakePort();
    port->switchName = m_name->text().toStdString();
    AddPortRow(std::move(port));
}

void CGenericDevicePage::OnModifyL2()
{
    const QList<QTreeWidgetItem*> selected = m_l2->selectedItems();
    // Unlike OnModifyL3, this goes by the selection and does nothing unless exactly one row is
    // selected.
    if (selected.size() != 1)
        return;
    const auto it = m_rowPorts.find(selected.front());
    if (it == m_rowPorts.end())
        return;
    CSwitchPortDlg dlg(this, it->second.get());
    if (platform::DoModal(dlg) != platform::IDOK)
        return;
    // The port is changed in place, so the map entry stays as it is and only the cells need
    // refreshing.
    dlg.ApplyTo(*it->second);
    ShowPortRow(selected.front(), *it->second);
}

void CGenericDevicePage::OnDeleteL2()
{
    // The rows own their ports; the switch record takes the rows as they are
    // on Apply, so a port leaves it only then.
    for (QTreeWidgetItem* item : RowsToDelete(m_l2)) {
        // The map is keyed by the item's address. An entry left behind would keep the port alive,
        // and a later row allocated at the same address would find it.
        m_rowPorts.erase(item);
        delete item;
    }
}

void CGenericDevicePage::OnSnmpGet()
{
    // One request at a time. The flag is set here and cleared in OnSnmpResult, both on the GUI
    // thread, so a second click cannot slip in between.
    if (m_fetching)
        return;
    if (!m_address->IsComplete()) {
        platform::MessageBox(this, QStringLiteral("Please enter a valid IP address."));
        return;
    }
    const std::string community = Trim(m_community->text().toStdString());
    if (community.empty()) {
        platform::MessageBox(this, QStringLiteral("Please enter the SNMP RO string."));
        return;
    }
    // Stays 0 when there is no network, model or setting, or when the setting uses no appliance.
    int appliance = 0;
    if (CNetworkBase* network = Network())
        if (GlobalNetworkInfo* model = network->GetGNI())
            if (DeviceSetting* setting = model->getDeviceSetting(m_deviceName))
                if (setting->isApplianceUsed())
                    appliance = setting->getApplianceID();
    // What the worker needs is copied into locals first, so that it reads no widget and no
    // changing member; it uses this only to post the result.
    const std::string address = m_address->Address().toStdString();
    const bool newDevice = !m_editMode;
    const int port = m_snmpPort;
    const int timeoutMs = m_snmpTimeoutMs;
    // An earlier request has delivered its result by now, but its thread object remains joinable
    // until joined, and assigning over a joinable std::thread ends the program.
    if (m_worker.joinable())
        m_worker.join();
    m_fetching = true;
    m_worker = std::thread([this, address, community, appliance, newDevice, port, timeoutMs]() {
        SnmpProperty property(community, "", 1, port);
        property.timeoutMs = timeoutMs;
        SnmpResult r;
        std::string objectId;
        // The system name is asked only for a new device, since an existing one keeps its name.
        if (newDevice)
            NetIpTool::GetSysName_SysObjectID(appliance, address, property, r.sysName, objectId, r.error);
        r.ok = NetIpTool::SnmpGetInterface(address, property, r.names, r.addresses, r.masks, r.speeds, appliance,
                                           r.error);
        // The result is captured by value and queued, so OnSnmpResult runs in the GUI thread's
        // event loop, where widgets may be touched, after the worker's own data is gone.
        QMetaObject::invokeMethod(this, [this, r, address]() { OnSnmpResult(r, address); }, Qt::QueuedConnection);
    });
}

void CGenericDevicePage::OnSnmpResult(const SnmpResult& r, const std::string& address)
{
    // Cleared before any message box opens and before SnmpFinished is emitted, so a new request
    // can start from either.
    m_fetching = false;
    if (!m_editMode && !r.sysName.empty()) {
        // The device is named after the system name up to its first dot.
        m_name->setText(Q(r.sysName.substr(0, r.sysName.find('.'))));
    }
    if (!r.ok) {
        Log().info("SNMP Get of %s failed: %s", address.c_str(), r.error.c_str());
        platform::MessageBox(this, QStringLiteral("The system failed to get interfaces via SNMP.") +
                                       (r.error.empty() ? QString() : "\n" + Q(r.error)));
        emit SnmpFinished(false);
        return;
    }
    InterfaceTypeCfg* types = InterfaceTypeCfg::Instance();
    m_shortNames.clear();
    for (const auto& [index, name] : r.names)
        m_shortNames.push_back(types->getIfNameBknFromMib(name));
    // An answer from another address than the last one replaces the whole list, including rows
    // typed by hand or loaded from the model. Asking the same address again merges:
    // AddInterfaceRow renews matching rows and leaves the others.
    if (address != m_fetchedAddress) {
        m_l3->clear();
        m_fetchedAddress = address;
    }
    for (const auto& [index, fullName] : r.names) {
        const auto a = r.addresses.find(index);
        // Rows need an address; interfaces without one are left out.
        if (a == r.addresses.end() || a->second.empty())
            continue;
        // Masks are keyed by IP address, whereas names, addresses and speeds are keyed by the
        // interface index.
        const auto m = r.masks.find(a->second);
        const auto s = r.speeds.find(index);
        std::string speed = s == r.speeds.end() ? std::string() : s->second;
        const std::string shortName = types->getIfNameBknFromMib(fullName);
        // A missing or non-numeric speed falls back to the bandwidth of the interface type, and a
        // zero to 1000000. The row shows a thousandth of the value, cut to a whole number:
        // "100000000" gives 100000, and the zero fallback gives 1000.
        if (!IsWholeNumber(speed))
            speed = std::to_string(types->getBandwidth(shortName));
        if (speed == "0")
            speed = "1000000";
        AddInterfaceRow(shortName, a->second, m == r.masks.end() ? std::string() : m->second,
                        std::to_string(std::stoll(speed) / 1000));
    }
    emit SnmpFinished(true);
}

// Works from the widgets alone, so the preview and Apply produce the same text for the same
// fields. The list holds short interface names, which are expanded to full ones for the
// configuration. Layer-2 ports are not part of the text; StoreSwitch saves them separately.
std::string CGenericDevicePage::BuildConfigText() const
{
    GenericDevConfBuilder builder;
    builder.SetName(m_name->text().toStdString());
    builder.SetType(QXDeviceFactory::Instance()->GetSubTypeName(SelectedType()));
    InterfaceTypeCfg* types = InterfaceTypeCfg::Instance();
    for (int i = 0; i < m_l3->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = m_l3->topLevelItem(i);
        builder.AddIf(types->getFullIfNameFromBkn(row->text(0).toStdString()), row->text(1).toStdString(),
                      row->text(2).toStdString(), row->text(3).toStdString());
    }
    builder.SetSnmpRO(Trim(m_community->text().toStdString()));
    return builder.Build();
}

// The result is always false, so that a check can show its message and leave with a single return
// statement.
bool CGenericDevicePage::Refuse(const QString& text, const QString& caption)
{
    platform::MessageBox(this, text, caption);
    return false;
}

// All input checks come before the first write, so a refused entry leaves the files and the model
// unchanged. The return value decides whether accept closes the dialog.
bool CGenericDevicePage::OnApply()
{
    InitPage();
    const QString error = QStringLiteral("Error");
    const std::string name = m_name->text().toStdString();
    if (name.empty())
        return Refuse(QStringLiteral("Please enter a device name."), error);
    // Counts the bytes of the UTF-8 text: 32 pass, 33 are refused.
    if (name.size() >= 33)
        return Refuse(QStringLiteral("This device name is too long, it cannot be longer than 32 characters."), error);
    // The allowed characters leave out slashes, which matters because the name becomes part of the
    // temporary path below.
    if (!IsValidDeviceName(name.c_str()))
        return Refuse(QStringLiteral("Please enter a valid device name"), error);
    if (name.find(' ') != std::string::npos)
        return Refuse(QStringLiteral("The device name cannot include the space character."), error);
    const std::string community = Trim(m_community->text().toStdString());
    // The trimmed text goes back into the field, so the page shows exactly what is stored and
    // BuildConfigText uses the same value.
    m_community->setText(Q(community));
    if (community.empty())
        return Refuse(QStringLiteral("Please enter the SNMP RO string."));
    if (community.find(' ') != std::string::npos)
        return Refuse(QStringLiteral("The SNMP community string cannot include the space character."), error);
    if (!m_address->IsComplete())
        return Refuse(QStringLiteral("Please enter a valid IP address."));
    if (m_l3->topLevelItemCount() == 0)
        return Refuse(QStringLiteral("Please add L3 interface information."));

    CNetworkBase* network = Network();
    if (!network || !network->GetGNI())
        return Refuse(QStringLiteral("Please open or create a workspace first."), QStringLiteral("Ferranox"));
    const GlobalNetworkInfo* model = network->GetGNI();
    // Decides whether an owner makes an address taken. In edit mode the device's own addresses do
    // not count: while "R1" is edited, an address owned by "r1" is accepted, one owned by "R2" is
    // not. For a new device any owner counts.
    auto counts = [&](const std::string& owner) {
        return !owner.empty() && (!m_editMode || !platform::iequals(owner, m_deviceName));
    };
    std::vector<std::string> taken;
    for (int i = 0; i < m_l3->topLevelItemCount(); ++i) {
        const std::string address = m_l3->topLevelItem(i)->text(1).toStdString();
        // The loopback address is exempt, since it can appear on more than one device. Clashes are
        // collected first, so the user sees them all in one message.
        if (address != "127.0.0.1" && counts(OwnerOfAddress(model, address)))
            taken.push_back(address);
    }
    if (!taken.empty()) {
        std::string text = taken.size() == 1 ? "The following IP is in Workspace:\r\n"
                                             : "The following IPs are in Workspace:\r\n";
        for (const std::string& a : taken)
            text += a + "\r\n";
        return Refuse(Q(text));
    }
    // In edit mode the device is expected to be in the model, so only a new one is tested.
    if (!m_editMode && model->getDevice(name, false))
        return Refuse(QStringLiteral("The hostname already in the workspace, please enter another one."), error);
    const std::string manage = m_address->Address().toStdString();
    const std::string manageOwner = OwnerOfAddress(model, manage);
    // A new device may not use a management address that any interface owns. In edit mode the
    // address the page opened with always passes, whoever owns it; a changed one is refused only
    // when it belongs to another device.
    if (!manageOwner.empty() &&
        (!m_editMode || (manage != m_openedAddress && !platform::iequals(manageOwner, m_deviceName)))) {
        m_address->Field(0)->setFocus();
        return Refuse(QStringLiteral("The management IP is in Workspace."));
    }

    // The text goes to the temporary folder first (readable by the user alone:
    // it holds the community).
    const std::string text = BuildConfigText();
    const std::string tempFolder = QXFileSystem::GetTempFolder();
    QXFileSystem::CreateFolder(tempFolder);
    const std::string tempPath = tempFolder + name + ".cfg";
    // Clears a leftover of the same name; removing a path that does not exist is not an error.
    std::filesystem::remove(tempPath);
    std::string why;
    // The final file below is written from the text in memory, not copied from this one. A failure
    // here therefore stops Apply before the workspace's folder is touched.
    if (!platform::CreateFileText(tempPath, text, 0600, &why))
        return Refuse(QStringLiteral("The configuration file cannot be saved: the file may be read only."),
                      QStringLiteral("Exception"));
    // Lives until OnApply returns, so the temporary file, which holds the community, is deleted on
    // every later path, refusals included.
    struct RemoveTemp {
        std::string path;
        ~RemoveTemp() { std::filesystem::remove(path); }
    } removeTemp{tempPath};

    QXFileSystem* fs = QXFileSystem::Instance();
    const std::string folder = fs->GetConfigFileFolder();
    if (m_editMode) {
        // The name is only a fallback: a device whose record names a configuration file keeps that
        // file, so the edit replaces it instead of adding a second one.
        std::string fileName = name + ".config";
        if (ConfDeviceInfo* record = model->getDevice(m_deviceName, false))
            if (!record->getConfigFileName().empty())
                fileName = record->getConfigFileName();
        const std::string path = fs->GetConfigFilePath(fileName, 1021, false);
        // An empty path means that the file was not found. The new text is not written in that
        // case, and the logged reason is empty.
        if (path.empty() || !platform::ReplaceFileText(path, text, &why)) {
            Log().warn("The configuration of %s was not replaced: %s", name.c_str(), why.c_str());
            return Refuse(QStringLiteral("The systme failed to replace the configuration file."));
        }
    } else {
        QXFileSystem::CreateFolder(folder);
        const std::string path = folder + QXFileSystem::SafeName(name) + ".config";
        if (folder.empty() || !platform::CreateFileText(path, text, 0644, &why)) {
            Log().warn("The device %s was not added: %s", name.c_str(), why.c_str());
            return Refuse(QStringLiteral("The device cannot be added: ") + Q(why), QStringLiteral("Ferranox"));
        }
    }
    // The model pointer taken earlier describes the network before this call. The code below asks
    // the network for its model again and must keep doing so.
    network->Rebuild(folder);
    // Every view of the old model goes over to the new one.
    if (network == QXRoot::Instance()->GetCurrentNetwork())
        QXRoot::Instance()->GetWorkspaceRoot().ReinstallCurrent();
    // The rebuild reads the device from the file just written; its absence means the text did not
    // come back as a device, and there is nothing to attach settings or ports to.
    if (!network->GetGNI() || !network->GetGNI()->getDevice(name, false))
        return Refuse(QStringLiteral("The device was written but its configuration could not be read back."),
                      QStringLiteral("Ferranox"));

    DeviceSetting* setting = network->GetGNI()->getDeviceSetting(name);
    // Missing or unsaved access settings only warn. The device itself is already stored, so Apply
    // goes on to the ports.
    if (!setting) {
        platform::MessageBox(this, QStringLiteral("The access settings of ") + Q(name) +
                                       QStringLiteral(" cannot be found; the device was stored without them."));
    } else {
        setting->setManageIp(manage);
        setting->setSnmpRO(community);
        if (!setting->saveToDB(nullptr, true, true))
            platform::MessageBox(this, QStringLiteral("The access settings of ") + Q(name) +
                                           QStringLiteral(" could not be saved."));
    }
    if (!StoreSwitch(*network, name, manage, community))
        return false;
    // From here the page edits the device it has just stored. A second Apply then replaces the
    // file and does not trip over the device's own name and addresses.
    m_deviceName = name;
    m_editMode = true;
    m_openedAddress = manage;
    m_name->setEnabled(false);
    m_type->setEnabled(false);
    return true;
}

// Builds a fresh switch record from the layer-2 rows, attaches it to the model and writes it to
// the database if there is one. Returns true also when there is nothing to attach to or no
// database; false means only that the database write failed, and the user has then been told.
bool CGenericDevicePage::StoreSwitch(CNetworkBase& network, const std::string& name, const std::string& manage,
                                     const std::string& community)
{
    GlobalNetworkInfo* model = network.GetGNI();
    if (!model || !model->getDevice(name, false))
        return true;
    const int type = SelectedType();
    QXDeviceFactory* factory = QXDeviceFactory::Instance();
    auto sw = std::make_unique<SwitchInfo>(name, false);
    sw->setIsGeneric(true);
    const int main = factory->GetMainType(type);
    // A sub type without a known main type falls back to the page's main type.
    sw->setSwitchType(main >= 0 ? main : m_mainType, type);
    sw->setQXDevice(factory->CreateDevice(type));
    sw->setManagementIP(manage + " 255.255.255.0", "255.255.255.0");
    sw->setSnmpString(community, "");
    InterfaceTypeCfg* types = InterfaceTypeCfg::Instance();
    for (int i = 0; i < m_l2->topLevelItemCount(); ++i) {
        const SwitchPort* row = PortOfRow(i);
        if (!row)
            continue;
        // The switch takes copies: the rows keep theirs for a later Apply.
        auto port = std::make_unique<SwitchPort>(*row);
        // The copy brings along the row id of the port it was made from; it is reset because the
        // ports are inserted anew below.
        port->rowId = 0;
        // A speed such as "auto" is replaced by the type's bandwidth in the copy alone, so the row
        // on the page keeps its text.
        if (!IsWholeNumber(port->speedText))
            port->setSpeed(std::to_string(types->getBandwidth(port->name)));
        // Ownership passes only if the switch accepts the port. Otherwise the unique_ptr keeps it
        // and frees it at the end of this pass.
        if (sw->addSwitchPort(port.get(), false, nullptr))
            (void)port.release();   // the switch owns it now
    }
    // The record is moved into the model, so from here on it is reached only through the returned
    // pointer.
    SwitchInfo* stored = model->attachLayer2Part(std::move(sw));
    if (!stored)
        return true;
    // The ports are stored at once, as a whole: the switch's old rows go.
    CAdoSqlEx* db = CL2InfoAccess::Instance()->GetAdoDB(nullptr);
    if (!db)
        return true;   // saved with the workspace
    CL2InfoAccess* access = CL2InfoAccess::Instance();
    // The savepoint ties the delete and the insert together: if the insert fails, the rollback
    // brings the deleted rows back. The chain stops at the first failure, so nothing is deleted
    // without a savepoint.
    bool ok = db->Execute("SAVEPOINT generic_switch") >= 0;
    ok = ok && access->DeleteSwitchInfo(0, name, db) && access->InsertSwitchInfo(stored, db);
    if (!ok) {
        // Read before the rollback, because the statements that follow could replace the last
        // error.
        const std::string why = db->GetLastError();
        db->Execute("ROLLBACK TO SAVEPOINT generic_switch");
        // Rolling back to a savepoint leaves it open, so it has to be released here as well as on
        // the success path.
        db->Execute("RELEASE SAVEPOINT generic_switch");
        Log().warn("The layer-2 ports of %s were not saved: %s", name.c_str(), why.c_str());
        return Refuse(QStringLiteral("The layer-2 ports of ") + Q(name) + QStringLiteral(" could not be saved."),
                      QStringLiteral("Ferranox"));
    }
    db->Execute("RELEASE SAVEPOINT generic_switch");
    return true;
}

// A refused Apply leaves the dialog open with the user's input intact.
void CGenericDevicePage::accept()
{
    if (OnApply())
        QDialog::accept();
}
