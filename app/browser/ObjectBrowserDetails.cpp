// The object browser's device children (built on demand), clicks and double-clicks.
#include "app/browser/ObjectBrowser.h"

#include "app/browser/DeviceKinds.h"
#include "app/panes/CPropertyBar.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/basekit/QXFileSystem.h"
#include "outside/confparse/QXParserGetConfig.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/devicebridge/QXRoot.h"

#include <QTreeWidget>

#include <cctype>

namespace {

bool HasInterfaces(int mainType)
{
    return mainType == 1000 || mainType == 1001 || mainType == 1002 || mainType == 1030;
}

void DeleteChildren(QTreeWidgetItem* item, const std::function<bool(QTreeWidgetItem*)>& which)
{
    for (int i = item->childCount() - 1; i >= 0; --i)
        if (which(item->child(i)))
            delete item->child(i);
}

} // namespace

void ObjectBrowser::OnItemExpanding(QTreeWidgetItem* item, LRESULT* result)
{
    if (result)
        *result = 0;
    if (!m_tree || m_searchMode || !item)
        return;
    BuildDeviceChildren(item);
}

void ObjectBrowser::BuildDeviceChildren(QTreeWidgetItem* device)
{
    const int image = ItemImage(device);
    if (!IsDeviceImage(image) || !device->parent())
        return;
    QXDeviceFactory* factory = QXDeviceFactory::Instance();
    QXDevice* reg = factory->GetRegister(DeviceTypeOfImage(image));
    if (!reg)
        return;
    if (device->childCount() > 0 && ItemData(device->child(0)) != -1)
        return; // built already
    CNetworkBase* network = GetCurrentNetwork();
    const GlobalNetworkInfo* model = network ? network->GetGNI() : nullptr;
    if (!model)
        return;
    const bool updates = m_tree->updatesEnabled();
    m_tree->setUpdatesEnabled(false);
    DeleteChildren(device, [](QTreeWidgetItem*) { return true; });
    const int main = reg->GetMainType();
    if (HasInterfaces(main)) {
        AddInterfaces(device, *model);
        AddSwitchPorts(device, *model);
        AddConfigNodes(device, model);
    } else if (main == 1009) {
        AddSwitchPorts(device, *model);
    }
    m_tree->setUpdatesEnabled(updates);
}

void ObjectBrowser::AddInterfaces(QTreeWidgetItem* device, const GlobalNetworkInfo& model)
{
    const int image = m_objectImageBase + kInterfaceImage;
    DeleteChildren(device, [image](QTreeWidgetItem* c) { return ItemImage(c) == image; });
    int position = 0;
    for (const AnInterfaceInfo* itf : model.getRouterInterfaces(device->text(0).toStdString(), true)) {
        QString state;
        if (!itf->isUp())
            state = QStringLiteral("shutdown");
        else if (itf->getPrimaryIp() == "0.0.0.0")
            state = QStringLiteral("No IP Address");
        else
            state = QString::fromStdString(itf->getPrimaryIp());
        NewItem(device, QStringLiteral("%1(%2)").arg(QString::fromStdString(itf->getName()), state), image,
                ++position);
    }
}

void ObjectBrowser::AddSwitchPorts(QTreeWidgetItem* device, const GlobalNetworkInfo& model)
{
    const int image = m_objectImageBase + kPortImage;
    DeleteChildren(device, [image](QTreeWidgetItem* c) { return ItemImage(c) == image; });
    ConfDeviceInfo* record = model.getDevice(device->text(0).toStdString(), true);
    if (!record)
        return;
    std::vector<const SwitchPort*> ports;
    if (auto* sw = dynamic_cast<SwitchInfo*>(record)) {
        for (const SwitchPort* p : sw->getSortSwitchPorts(true))
            ports.push_back(p);
    } else if (auto* router = dynamic_cast<RouterInfo*>(record)) {
        for (const auto& p : router->getSwitchPorts())
            ports.push_back(p.get());
    } else {
        return;
    }
    // The port identifier is the port's place on its device.
    long long id = 0;
    for (const SwitchPort* port : ports) {
        ++id;
        if (port)
            NewItem(device, QString::fromStdString(port->name), image, id);
    }
}

void ObjectBrowser::AddConfigNodes(QTreeWidgetItem* device, const GlobalNetworkInfo* model)
{
    ConfDeviceInfo* record = model ? model->getDevice(device->text(0).toStdString(), true) : nullptr;
    const std::string file = record ? record->getConfigFileName() : std::string();
    const int sub = record ? devicekinds::SubTypeOf(*record) : 0;
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    const std::string path = baseline ? baseline->GetFileSystem().GetConfigFilePath(file, sub, false) : std::string();

    DeleteChildren(device, [](QTreeWidgetItem* c) { return c->text(0) == QLatin1String("ACL"); });
    std::vector<std::string> acls;
    if (!path.empty())
        qxparser::QXParserGetConfig::getAcls(path, 0, acls);
    if (!acls.empty()) {
        QTreeWidgetItem* node = NewItem(device, QStringLiteral("ACL"), m_objectImageBase + kAclNodeImage, 0);
        long long position = 0;
        for (const std::string& acl : acls)
            NewItem(node, QString::fromStdString(acl.substr(0, acl.find('\n'))), m_objectImageBase + kAclImage,
                    ++position);
    }

    DeleteChildren(device, [](QTreeWidgetItem* c) { return c->text(0) == QLatin1String("Routing Protocol"); });
    std::string text;
    if (!path.empty())
        qxparser::QXParserGetConfig::GetRoutingProtocols(path, 0, text);
    std::vector<std::string> lines;
    std::string piece;
    for (const char c : text + '\n') {
        if (c == '\n') {
            if (!piece.empty())
                lines.push_back(piece);
            piece.clear();
        } else if (std::isprint(static_cast<unsigned char>(c))) {
            piece += c;
        }
    }
    if (!lines.empty()) {
        QTreeWidgetItem* node =
            NewItem(device, QStringLiteral("Routing Protocol"), m_objectImageBase + kRoutingNodeImage, 0);
        long long position = 0;
        for (const std::string& line : lines)
            NewItem(node, QString::fromStdString(line), m_objectImageBase + kRoutingImage, ++position);
    }
}

void ObjectBrowser::OnDoubleClick(QTreeWidgetItem* item, LRESULT* result)
{
    if (result)
        *result = 0;
    if (!m_tree || m_searchMode)
        return;
    if (!item)
        item = m_tree->currentItem();
    if (!item)
        return;
    if (IsDeviceImage(ItemImage(item)))
        BuildDeviceChildren(item);
    // Groups and table nodes: this workspace store has neither.
}

void ObjectBrowser::OnClick(QTreeWidgetItem* item, LRESULT* result, int)
{
    if (result)
        *result = 0;
    QTreeWidget* tree = ActiveTree();
    if (!tree || !item || !item->parent() || !m_propertyBar)
        return;
    m_propertyBar->ResetShownKind();
    tree->setCurrentItem(item);
    ShowInPropertyBar(item);
}

void ObjectBrowser::ShowInPropertyBar(QTreeWidgetItem* item)
{
    QTreeWidgetItem* parent = item->parent();
    QTreeWidgetItem* grand = parent ? parent->parent() : nullptr;
    QTreeWidgetItem* great = grand ? grand->parent() : nullptr;
    auto text = [](QTreeWidgetItem* i) { return i->text(0).toStdString(); };
    // Items directly below the invisible root have no parent item; their node
    // data then counts as missing.
    auto data = [](QTreeWidgetItem* i) { return static_cast<int>(ItemData(i)); };
    const int image = ItemImage(item);
    if (IsDeviceImage(image)) {
        if (!parent || ItemData(parent) != 1024)
            m_propertyBar->ShowDeviceProperty(text(item).c_str(), false);
        return;
    }
    switch (image - m_objectImageBase) {
    case kLanImage: case kWanImage: case kEndSystemImage:
        m_propertyBar->ShowDeviceProperty(text(item).c_str(), false);
        return;
    case kSystemGroupImage:
        if (m_searchMode)
            m_propertyBar->ShowDeviceProperty(text(item).c_str(), false);
        return;
    case kPortImage:
        if (parent)
            m_propertyBar->ShowSwitchPortProperty(text(parent).c_str(), text(item).c_str(), false);
        return;
    case kInterfaceImage: {
        if (!parent)
            return;
        QString name = item->text(0);
        const int open = name.lastIndexOf(QLatin1Char('('));
        if (open > 0)
            name = name.left(open);
        m_propertyBar->ShowInterfaceProperty(text(parent).c_str(), name.toStdString().c_str(),
                                             grand ? data(grand) : 0, false, nullptr);
        return;
    }
    case kAclNodeImage:
        if (parent && grand)
            m_propertyBar->ShowACLProperty(text(parent).c_str(), data(grand), false);
        return;
    case kAclImage:
        if (grand && great)
            m_propertyBar->ShowACLNodeProperty(text(grand).c_str(), text(item).c_str(), data(great), false);
        return;
    case kRoutingNodeImage:
        if (parent && grand)
            m_propertyBar->ShowRTProperty(text(parent).c_str(), data(grand), false);
        return;
    case kRoutingImage:
        if (grand && great)
            m_propertyBar->ShowRTNodeProperty(text(grand).c_str(), text(item).c_str(), data(great), false);
        return;
    default:
        return;
    }
}
