#include "mapview/dialogs/CResolveIPNetworkObjectDlg.h"

#include "mapview/drop/DevicePlacement.h"

#include "devicetools/commands/CContextHelper.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/netfacts/RouterInfo.h"
#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QHostAddress>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

CResolveIPNetworkObjectDlg::Discovery& DiscoveryHook()
{
    static CResolveIPNetworkObjectDlg::Discovery discovery;
    return discovery;
}

} // namespace

void CResolveIPNetworkObjectDlg::SetDiscovery(Discovery discovery)
{
    DiscoveryHook() = std::move(discovery);
}

CResolveIPNetworkObjectDlg::CResolveIPNetworkObjectDlg(const QString& address, const GlobalNetworkInfo* model,
                                                       QWidget* parent)
    : QDialog(parent), m_address(address), m_model(model)
{
    setObjectName(QStringLiteral("CResolveIPNetworkObjectDlg"));
    setWindowTitle(QStringLiteral("Resolve IP Address"));
    auto* layout = new QVBoxLayout(this);
    m_prompt = new QLabel(this);
    m_prompt->setObjectName(QStringLiteral("224"));
    layout->addWidget(m_prompt);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("251"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setHeaderLabels({QStringLiteral("Devive"), QStringLiteral("Type"), QStringLiteral("Interface"),
                             QStringLiteral("Interface IP"), QStringLiteral("Mask")});
    for (int c = 0; c < 5; ++c)
        m_list->setColumnWidth(c, 70);
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CResolveIPNetworkObjectDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { OnOK(); });
}

void CResolveIPNetworkObjectDlg::AddRow(const ConfDeviceInfo& device, const std::string& ifName,
                                        const std::string& address, const std::string& mask)
{
    const int type = placement::RegistryTypeOf(device);
    const int main = QXDeviceFactory::Instance()->GetMainType(type);
    auto* row = new QTreeWidgetItem(m_list);
    row->setText(0, QString::fromStdString(device.name));
    row->setText(1, QString::fromStdString(QXDeviceFactory::Instance()->GetSubTypeName(main)));
    row->setText(2, QString::fromStdString(ifName));
    row->setText(3, QString::fromStdString(address));
    row->setText(4, QString::fromStdString(mask));
    row->setData(0, Qt::UserRole, type);
}

int CResolveIPNetworkObjectDlg::Fill()
{
    m_list->clear();
    QHostAddress parsed;
    if (!m_model || !parsed.setAddress(m_address) || parsed.protocol() != QAbstractSocket::IPv4Protocol)
        return 0;
    const std::uint32_t address = parsed.toIPv4Address();
    int rows = 0;
    // Every interface whose network holds the address.
    for (const AnInterfaceInfo* itf : m_model->getInterfaces()) {
        if (!itf->getAddress() || (itf->getAddress() & itf->getMask()) != (address & itf->getMask()))
            continue;
        const RouterInfo* router = m_model->getRouter(itf->getRouterNumber(), false);
        if (!router)
            continue;
        AddRow(*router, itf->getName(), itf->getPrimaryIp(), itf->getMaskText());
        ++rows;
    }
    // And every end host's interface in that network.
    for (const ConfDeviceInfo* device : m_model->getDevices(DeviceTypeCode::kEndHostMainType, 0)) {
        const auto* host = dynamic_cast<const EndhostServer*>(device);
        if (!host)
            continue;
        for (const EndhostInterface& itf : host->getInterfaces()) {
            if (!itf.address || (itf.address & itf.mask) != (address & itf.mask))
                continue;
            AddRow(*host, itf.name, IpAddress(itf.address).textForm(), IpAddress(itf.mask).textForm());
            ++rows;
        }
    }
    for (int c = 0; c < 5; ++c)
        m_list->resizeColumnToContents(c);
    m_prompt->setText(QStringLiteral("There are %1 items matching %2,please select one of them...").arg(rows).arg(m_address));
    return rows;
}

int CResolveIPNetworkObjectDlg::DoModal()
{
    if (m_model && Fill() == 0) {
        const QString question =
            QStringLiteral("Cannot find the IP address in the current workspace:%1.\n\t\t\t\t\t\t\tDo you want to "
                           "discover it in the live network?")
                .arg(m_address);
        if (platform::MessageBox(parentWidget(), question, {}, platform::MB_YESNO | platform::MB_ICONQUESTION) ==
            platform::IDYES) {
            // An address that does not convert is never sent on.
            QHostAddress parsed;
            if (!parsed.setAddress(m_address) || parsed.protocol() != QAbstractSocket::IPv4Protocol)
                platform::MessageBox(parentWidget(), QStringLiteral("%1 is not an IP address.").arg(m_address));
            else if (!DiscoveryHook())
                platform::MessageBox(parentWidget(),
                                     QStringLiteral("The live network cannot be searched from this program."));
            else if (DiscoveryHook()(parsed.toIPv4Address()))
                CContextHelper::LiveAccessOp56();
        }
        return platform::IDCANCEL;
    }
    return platform::DoModal(*this) == platform::IDOK ? platform::IDOK : platform::IDCANCEL;
}

void CResolveIPNetworkObjectDlg::OnOK()
{
    if (m_list->topLevelItemCount() == 0) {
        platform::MessageBox(this, QStringLiteral("No network object."));
        return;
    }
    QTreeWidgetItem* row = m_list->currentItem();
    if (!row || !row->isSelected()) {
        platform::MessageBox(this, QStringLiteral("Please select a network object."));
        return;
    }
    m_name = row->text(0).toStdString();
    m_type = row->data(0, Qt::UserRole).toInt();
    done(platform::IDOK);
}
