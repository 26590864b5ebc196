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
#include "outside/netmodel/DeviceList.h"


#include <cctype>

namespace {

// Main types whose devices get the full set of children in MakeChildren: interfaces, ports, then
// the ACL and routing nodes. A type left out here gets no interface items, whatever the model
// holds for the device.
bool HasInterfaces(int mainType)
{
    return mainType == 1000 || mainType == 1001 || mainType == 1002 || mainType == 1030;
}

} // namespace

// Tests direct children only; a removed row takes its own subtree with it. The Add functions call
// this before they insert, so running one again replaces its items instead of doubling them.
void ObjectBrowser::RemoveChildren(const QModelIndex& item, const std::function<bool(const QModelIndex&)>& which)
{
    // Runs from the last row up because a removal shifts the rows after it. With rows 0 to 3 and
    // matches at 1 and 2, row 2 goes first and row 1 still has its number.
    for (int i = m_model->rowCount(item) - 1; i >= 0; --i)
        if (which(m_model->index(i, 0, item)))
            m_model->removeRow(i, item);
}

void ObjectBrowser::OnItemExpanding(const QModelIndex& item, LRESULT* result)
{
    if (result)
        *result = 0;
    if (!m_tree || m_searchMode || !item.isValid())
        return;
    BuildDeviceChildren(item);
}

// The model check comes first: an index of another model, such as a search result's, must not be
// passed to this model's fetch calls.
void ObjectBrowser::BuildDeviceChildren(const QModelIndex& device)
{
    // The model makes them once (a device's or a group's), when a view or
    // this asks first.
    if (device.model() == m_model.get() && m_model->canFetchMore(device))
        m_model->fetchMore(device);
}

// Fills one item according to its kind. A group lists its member devices; if its group can't be
// found, it stays empty.
void ObjectBrowser::MakeChildren(const QModelIndex& device)
{
    if (IsGroupItem(device)) {
        if (const netmodel::DeviceList* group = GroupOf(device))
            FillGroupDevices(device, *group);
        return;
    }
    // A device image alone doesn't make an item a device here: it must also have a parent, so
    // top-level nodes are left alone.
    const int image = ItemImage(device);
    if (!IsDeviceImage(image) || !device.parent().isValid())
        return;
    QXDevice* reg = QXDeviceFactory::Instance()->GetRegister(DeviceTypeOfImage(image));
    CNetworkBase* network = GetCurrentNetwork();
    const GlobalNetworkInfo* model = network ? network->GetGNI() : nullptr;
    if (!reg || !model)
        return;
    const int main = reg->GetMainType();
    // The call order is the order of the children under the device: interfaces, ports, ACL,
    // routing protocols.
    if (HasInterfaces(main)) {
        AddInterfaces(device, *model);
        AddSwitchPorts(device, *model);
        AddConfigNodes(device, model);
    } else if (main == 1009) {
        AddSwitchPorts(device, *model);
    }
}

// Removes the old interface items by image, so ports and configuration nodes under the same device
// stay. Item data is the interface's position in the list, from 1.
void ObjectBrowser::AddInterfaces(const QModelIndex& device, const GlobalNetworkInfo& model)
{
    const int image = m_objectImageBase + kInterfaceImage;
    RemoveChildren(device, [image](const QModelIndex& c) { return ItemImage(c) == image; });
    int position = 0;
    for (const AnInterfaceInfo* itf : model.getRouterInterfaces(ItemText(device).toStdString(), true)) {
        QString state;
        if (!itf->isUp())
            state = QStringLiteral("shutdown");
        else if (itf->getPrimaryIp() == "0.0.0.0")
            state = QStringLiteral("No IP Address");
        else
            state = QString::fromStdString(itf->getPrimaryIp());
        // ShowInPropertyBar cuts the name back out of this label at the last parenthesis, so the
        // state must stay at the end and contain no "(" itself.
        NewItem(device, QStringLiteral("%1(%2)").arg(QString::fromStdString(itf->getName()), state), image,
                ++position);
    }
}

void ObjectBrowser::AddSwitchPorts(const QModelIndex& device, const GlobalNetworkInfo& model)
{
    const int image = m_objectImageBase + kPortImage;
    RemoveChildren(device, [image](const QModelIndex& c) { return ItemImage(c) == image; });
    // The old port items are already gone at this point, so a device that has no record ends up
    // with no ports.
    ConfDeviceInfo* record = model.getDevice(ItemText(device).toStdString(), true);
    if (!record)
        return;
    std::vector<const SwitchPort*> ports;
    // The record's class decides the source: a switch gives its sorted ports, a router its ports
    // in stored order, and another record adds none.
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
        // Counted before the null test so that a gap keeps its number: for ports A, null, C the
        // items get 1 and 3.
        ++id;
        if (port)
            NewItem(device, QString::fromStdString(port->name), image, id);
    }
}

// Reads ACLs and routing protocols from the device's configuration file in the current baseline,
// not from the network model. Without a path, both old nodes are still removed and no new ones are
// made.
void ObjectBrowser::AddConfigNodes(const QModelIndex& device, const GlobalNetworkInfo* model)
{
    ConfDeviceInfo* record = model ? model->getDevice(ItemText(device).toStdString(), true) : nullptr;
    const std::string file = record ? record->getConfigFileName() : std::string();
    const int sub = record ? devicekinds::SubTypeOf(*record) : 0;
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    const std::string path = baseline ? baseline->GetFileSystem().GetConfigFilePath(file, sub, false) : std::string();

    RemoveChildren(device, [](const QModelIndex& c) { return ItemText(c) == QLatin1String("ACL"); });
    std::vector<std::string> acls;
    if (!path.empty())
        qxparser::QXParserGetConfig::getAcls(path, 0, acls);
    if (!acls.empty()) {
        const QModelIndex node = NewItem(device, QStringLiteral("ACL"), m_objectImageBase + kAclNodeImage, 0);
        long long position = 0;
        // Only the first line of an ACL's text becomes the label: "101\npermit ip any any" shows
        // as "101". Text without a line break is kept whole, since find then returns npos.
        for (const std::string& acl : acls)
            NewItem(node, QString::fromStdString(acl.substr(0, acl.find('\n'))), m_objectImageBase + kAclImage,
                    ++position);
    }

    RemoveChildren(device, [](const QModelIndex& c) { return ItemText(c) == QLatin1String("Routing Protocol"); });
    std::string text;
    if (!path.empty())
        qxparser::QXParserGetConfig::GetRoutingProtocols(path, 0, text);
    std::vector<std::string> lines;
    std::string piece;
    // The added line break flushes the last line, which would otherwise be lost. Unprintable
    // characters such as a carriage return are dropped and blank lines skipped: "ospf 1\r\n\nbgp
    // 65001" gives "ospf 1" and "bgp 65001". The cast is needed because isprint is undefined for
    // negative values.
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
        const QModelIndex node =
            NewItem(device, QStringLiteral("Routing Protocol"), m_objectImageBase + kRoutingNodeImage, 0);
        long long position = 0;
        for (const std::string& line : lines)
            NewItem(node, QString::fromStdString(line), m_objectImageBase + kRoutingImage, ++position);
    }
}

// Without a valid clicked item, the tree's current item is used. A device's children are made at
// most once, so a second double-click doesn't read them again.
void ObjectBrowser::OnDoubleClick(const QModelIndex& clicked, LRESULT* result)
{
    if (result)
        *result = 0;
    if (!m_tree || m_searchMode)
        return;
    const QModelIndex item = clicked.isValid() ? clicked : m_tree->currentIndex();
    if (!item.isValid())
        return;
    if (IsDeviceImage(ItemImage(item))) {
        BuildDeviceChildren(item);
    } else if (IsGroupItem(item)) {
        // Members of a user group or a system group are listed again; those
        // of a category only the first time.
        if (item.parent() == m_deviceGroupRoot || item.parent().parent() == m_systemGroupRoot)
            RefillGroupMembers(item);
        else
            BuildDeviceChildren(item);
    }
    // Table nodes: this workspace store has none.
}

// Works on the active tree, so it also serves search results, unlike expanding and
// double-clicking. Top-level items are ignored.
void ObjectBrowser::OnClick(const QModelIndex& item, LRESULT* result, int)
{
    if (result)
        *result = 0;
    QTreeView* tree = ActiveTree();
    if (!tree || !item.isValid() || !item.parent().isValid() || !m_propertyBar)
        return;
    m_propertyBar->ResetShownKind();
    tree->setCurrentIndex(item);
    ShowInPropertyBar(item);
}

// Chooses the property page by image and takes the names from the item's ancestors. For an
// interface, the parent is the device and the grandparent's data is passed along; an ACL or
// routing entry lies one level deeper, so its device is the grandparent and the data comes from
// the level above.
void ObjectBrowser::ShowInPropertyBar(const QModelIndex& item)
{
    const QModelIndex parent = item.parent();
    const QModelIndex grand = parent.parent();
    const QModelIndex great = grand.parent();
    auto text = [](const QModelIndex& i) { return ItemText(i).toStdString(); };
    // Items directly below the top have no parent item; their node data then
    // counts as missing.
    auto data = [](const QModelIndex& i) { return static_cast<int>(ItemData(i)); };
    const int image = ItemImage(item);
    if (IsDeviceImage(image)) {
        if (!parent.isValid() || ItemData(parent) != 1024)
            m_propertyBar->ShowDeviceProperty(text(item).c_str(), false);
        return;
    }
    switch (image - m_objectImageBase) {
    case kLanImage: case kWanImage: case kEndSystemImage:
        m_propertyBar->ShowDeviceProperty(text(item).c_str(), false);
        return;
    // A system group shows properties only as a search result; in the workspace tree the click
    // leaves the pane without a new page.
    case kSystemGroupImage:
        if (m_searchMode)
            m_propertyBar->ShowDeviceProperty(text(item).c_str(), false);
        return;
    case kPortImage:
        if (parent.isValid())
            m_propertyBar->ShowSwitchPortProperty(text(parent).c_str(), text(item).c_str(), false);
        return;
    case kInterfaceImage: {
        if (!parent.isValid())
            return;
        QString name = ItemText(item);
        const int open = name.lastIndexOf(QLatin1Char('('));
        if (open > 0)
            name = name.left(open);
        // A missing grandparent passes 0 here, whereas the ACL and routing cases below show
        // nothing without theirs.
        m_propertyBar->ShowInterfaceProperty(text(parent).c_str(), name.toStdString().c_str(),
                                             grand.isValid() ? data(grand) : 0, false, nullptr);
        return;
    }
    case kAclNodeImage:
        if (parent.isValid() && grand.isValid())
            m_propertyBar->ShowACLProperty(text(parent).c_str(), data(grand), false);
        return;
    case kAclImage:
        if (grand.isValid() && great.isValid())
            m_propertyBar->ShowACLNodeProperty(text(grand).c_str(), text(item).c_str(), data(great), false);
        return;
    case kRoutingNodeImage:
        if (parent.isValid() && grand.isValid())
            m_propertyBar->ShowRTProperty(text(parent).c_str(), data(grand), false);
        return;
    case kRoutingImage:
        if (grand.isValid() && great.isValid())
            m_propertyBar->ShowRTNodeProperty(text(grand).c_str(), text(item).c_str(), data(great), false);
        return;
    default:
        return;
    }
}
