/*
 * Turns devices, interfaces, switch ports and the workspace into rows of the property grid. The
 * objects keep just names and text and look up the model of the current network each time they
 * fill the grid, so a refill shows the present state and no pointer into the model is held between
 * calls. A missing network or item shortens the rows instead of failing. The ids given to the rows
 * are those by which the pane finds rows and recognises edits.
 */
#include "app/panes/DeviceProperties.h"

#include "app/browser/DeviceKinds.h"
#include "app/browser/WorkspaceDeviceEdits.h"
#include "outside/widgetlib/CPropertyGrid.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CWorkspaceDevices.h"

namespace {

// Null while no network is open, so each caller tests it before a lookup.
const GlobalNetworkInfo* Model()
{
    CNetworkBase* network = QXRoot::Instance()->GetCurrentNetwork();
    return network ? network->GetGNI() : nullptr;
}

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

CDeviceProperty::CDeviceProperty(std::string device) : m_device(std::move(device)) {}

// Gives -1 when there is no network or the device is unknown; the pane tests for a negative value
// before it asks the device factory.
int CDeviceProperty::GetDeviceSubType() const
{
    const GlobalNetworkInfo* model = Model();
    ConfDeviceInfo* d = model ? model->getDevice(m_device, false) : nullptr;
    return d ? devicekinds::SubTypeOf(*d) : -1;
}

// With reset false the rows are added without emptying the grid first. The device is looked up
// anew, as it may have been renamed or deleted since the last call.
void CDeviceProperty::ShowProperty(CPropertyGrid& grid, bool reset)
{
    if (reset)
        grid.ResetContent();
    const GlobalNetworkInfo* model = Model();
    ConfDeviceInfo* d = model ? model->getDevice(m_device, false) : nullptr;
    QTreeWidgetItem* cat = grid.AddCategory(QStringLiteral("Device"));
    // The last argument lets the name be edited only while the model knows the device. An unknown
    // device gets this one row and nothing more.
    grid.AddItem(cat, kName, QStringLiteral("Name"), Q(m_device), d != nullptr);
    if (!d)
        return;
    const int sub = devicekinds::SubTypeOf(*d);
    grid.AddItem(cat, kType, QStringLiteral("Type"), Q(QXDeviceFactory::Instance()->GetSubTypeName(sub)));
    grid.AddItem(cat, kConfigFile, QStringLiteral("Configuration File"), Q(d->getConfigFileName()));
    // The class of the device decides what is counted: ports for a switch, interfaces for a
    // router. Other devices get no such row.
    if (SwitchInfo* sw = dynamic_cast<SwitchInfo*>(d)) {
        grid.AddItem(cat, kAddress, QStringLiteral("Management Address"), Q(GlobalNetworkInfo::getManageAddress(*sw)));
        grid.AddItem(cat, kInterfaces, QStringLiteral("Ports"), QString::number(sw->getSwitchPorts(true).size()));
    } else if (RouterInfo* r = dynamic_cast<RouterInfo*>(d)) {
        grid.AddItem(cat, kInterfaces, QStringLiteral("Interfaces"),
                     QString::number(model->getRouterInterfaces(m_device, false).size()));
        (void)r;
    }
    // The description is read from the workspace's stored properties, not from the model, and it
    // is the other row that can be edited.
    grid.AddItem(cat, kDescription, QStringLiteral("Description"),
                 Q(workspaceedits::GetDeviceProperty(m_device, kDescriptionProperty)), true);
}

// The configuration text is fixed here, so a later refill repeats it, while the address and state
// are read anew.
CInterfaceProperty::CInterfaceProperty(std::string device, std::string interfaceName, std::string configText,
                                       const void*)
    : m_device(std::move(device)), m_interface(std::move(interfaceName)), m_config(std::move(configText))
{
}

void CInterfaceProperty::ShowProperty(CPropertyGrid& grid, bool reset)
{
    if (reset)
        grid.ResetContent();
    QTreeWidgetItem* cat = grid.AddCategory(QStringLiteral("Interface"));
    grid.AddItem(cat, kName, QStringLiteral("Name"), Q(m_interface));
    grid.AddItem(cat, kDevice, QStringLiteral("Device"), Q(m_device));
    const GlobalNetworkInfo* model = Model();
    // The pane also uses this class for ACL and route table titles. A title such as "ACL: 101"
    // matches no interface, so just the name and device rows appear.
    const AnInterfaceInfo* itf = model ? model->getInterface(m_device, m_interface, false) : nullptr;
    if (itf) {
        grid.AddItem(cat, kAddress, QStringLiteral("Address"), Q(itf->getPrimaryIp()));
        grid.AddItem(cat, kMask, QStringLiteral("Mask"), Q(itf->getMaskText()));
        grid.AddItem(cat, kBandwidth, QStringLiteral("Bandwidth"), QString::number(itf->getBandwidth()));
        grid.AddItem(cat, kState, QStringLiteral("State"), itf->isUp() ? QStringLiteral("up") : QStringLiteral("shutdown"));
    }
    // An interface without text, or a title shown in its place, gets no empty Configuration
    // category.
    if (!m_config.empty()) {
        QTreeWidgetItem* conf = grid.AddCategory(QStringLiteral("Configuration"));
        grid.AddItem(conf, kConfig, QStringLiteral("Text"), Q(m_config));
    }
}

CSwitchPortProperty::CSwitchPortProperty(std::string switchName, std::string port)
    : m_switch(std::move(switchName)), m_port(std::move(port))
{
}

// The names are shown even if the model has no such port; speed and status need the port itself.
void CSwitchPortProperty::ShowProperty(CPropertyGrid& grid, bool reset)
{
    if (reset)
        grid.ResetContent();
    QTreeWidgetItem* cat = grid.AddCategory(QStringLiteral("Switch Port"));
    grid.AddItem(cat, kDevice, QStringLiteral("Device"), Q(m_switch));
    grid.AddItem(cat, kPort, QStringLiteral("Port"), Q(m_port));
    const GlobalNetworkInfo* model = Model();
    if (const SwitchPort* port = model ? model->getSwitchPort(m_switch, m_port) : nullptr) {
        grid.AddItem(cat, kBandwidth, QStringLiteral("Bandwidth"), QString::number(port->speed));
        // Any status above 0 reads as up; 0 and negative values read as down.
        grid.AddItem(cat, kStatus, QStringLiteral("Status"), port->liveStatus > 0 ? QStringLiteral("up") : QStringLiteral("down"));
    }
}

// Without an open workspace the category stands alone, with no rows under it.
void CBaselineProperty::ShowProperty(CPropertyGrid& grid, bool reset)
{
    if (reset)
        grid.ResetContent();
    QTreeWidgetItem* cat = grid.AddCategory(QStringLiteral("Workspace"));
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    if (!baseline)
        return;
    grid.AddItem(cat, kName, QStringLiteral("Name"), Q(baseline->GetName()));
    grid.AddItem(cat, kFolder, QStringLiteral("Folder"), Q(baseline->GetFolder()));
    const CNetworkBase* network = baseline->GetNetwork();
    // A workspace that has no network yet counts as having 0 devices.
    grid.AddItem(cat, kDevices, QStringLiteral("Devices"),
                 QString::number(network ? network->GetDevices().GetCount() : 0));
}

