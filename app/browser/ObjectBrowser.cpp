#include "app/browser/ObjectBrowser.h"

#include "app/browser/BrowserImages.h"
#include "app/browser/DeviceKinds.h"
#include "facetpack/ResourceIds.h"
#include "outside/basekit/CConf.h"
#include "outside/basekit/DeviceType.h"
#include "outside/basekit/IMessageWindow.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/graphics/CSymbolManager.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/CBaseline.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QPixmap>
#include <QTreeWidget>

#include <algorithm>

namespace {

constexpr UINT kLeaveSearchMessage = 1794; // WM_USER + 770
constexpr const char* kShowSubTypeSection = "Show SubType";
constexpr const char* kFixGraphicsFile = "fix_graphics.ini";

bool HasPlaceholder(int mainType)
{
    return mainType == 1000 || mainType == 1001 || mainType == 1002 || mainType == 1009 || mainType == 1030;
}

QString Counted(const QString& name, int count)
{
    return QStringLiteral("%1(%2)").arg(name).arg(count);
}

} // namespace

ObjectBrowser::ObjectBrowser() = default;
ObjectBrowser::~ObjectBrowser() = default;

long long ObjectBrowser::ItemData(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kDataRole).toLongLong() : 0;
}

int ObjectBrowser::ItemImage(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kImageRole).toInt() : -1;
}

const QIcon& ObjectBrowser::ImageIcon(int image) const
{
    static const QIcon none;
    return image >= 0 && image < static_cast<int>(m_imageList.size()) ? m_imageList[image] : none;
}

void ObjectBrowser::Initialize(QTreeWidget* tree, QWidget* owner, QTreeWidgetItem* root)
{
    // Items remembered from another tree are not ours to delete.
    if (tree != m_tree) {
        m_topItems.clear();
        m_lanRoot = m_wanCloudRoot = m_deviceGroupRoot = m_systemGroupRoot = m_mplsCloudRoot = nullptr;
    }
    m_tree = tree;
    m_owner = owner;
    m_root = root ? root : (tree ? tree->invisibleRootItem() : nullptr);
    BuildImageList();
}

void ObjectBrowser::BuildImageList()
{
    // The tree's own images come from its items' icons; Qt trees keep none,
    // so the list starts with the device images.
    m_imageList.clear();
    m_baseImageCount = 0;
    for (const QImage& image : graphics::CSymbolManager::Instance()->GetImageListForDevice(16))
        m_imageList.emplace_back(QPixmap::fromImage(image));
    for (QIcon& icon : browserimages::ObjectImages())
        m_imageList.push_back(std::move(icon));
    m_objectImageBase = m_baseImageCount + graphics::CSymbolManager::Instance()->GetImageListSize();
}

QTreeWidget* ObjectBrowser::ActiveTree() const
{
    return m_searchMode ? m_searchTree.data() : m_tree.data();
}

QTreeWidgetItem* ObjectBrowser::NewItem(QTreeWidgetItem* parent, const QString& text, int image, long long data,
                                        QTreeWidgetItem* after)
{
    auto* item = after ? new QTreeWidgetItem(parent, after) : new QTreeWidgetItem(parent);
    item->setText(0, text);
    item->setData(0, kDataRole, data);
    item->setData(0, kImageRole, image);
    item->setIcon(0, ImageIcon(image));
    return item;
}

int ObjectBrowser::DeviceTypeOfImage(int image) const
{
    return QXDeviceFactory::Instance()->GetDeviceTypeByIndex(image - m_baseImageCount);
}

QTreeWidgetItem* ObjectBrowser::TopNodeWithData(long long data) const
{
    if (!m_root)
        return nullptr;
    for (int i = 0; i < m_root->childCount(); ++i)
        if (ItemData(m_root->child(i)) == data)
            return m_root->child(i);
    return nullptr;
}

bool ObjectBrowser::ShowSubType(int subType) const
{
    return CConf(kFixGraphicsFile).GetBoolValue(kShowSubTypeSection, std::to_string(subType), false);
}

void ObjectBrowser::AdjustCount(QTreeWidgetItem* node, int change) const
{
    if (!node || m_searchMode)
        return;
    const QString text = node->text(0);
    const int open = text.indexOf(QLatin1Char('('));
    const int close = text.indexOf(QLatin1Char(')'));
    if (open < 0 || close < 0)
        return;
    const int count = text.mid(open + 1, close - open - 1).toInt() + change;
    node->setText(0, Counted(text.left(open), count));
}

CNetworkBase* ObjectBrowser::GetCurrentNetwork() const
{
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    if (!baseline || m_networkGuid == QXGuid2(0) || !(baseline->GetGuid() == m_networkGuid))
        return nullptr;
    return baseline->GetNetwork();
}

void ObjectBrowser::Fill()
{
    if (!m_tree)
        return;
    // Showing the pane may give the browser another tree (Initialize).
    if (IShellFrame* shell = GetMainShell())
        shell->ShowDockingPane(ID_PROJECT_PANE, true);
    if (!m_tree)
        return;
    Clear();
    m_systemGroupCount = m_deviceGroupCount = 0;
    const GlobalNetworkInfo* model = GlobalNetworkInfo::instance();

    // The devices by sub type, with their identifiers, in model order.
    std::map<int, std::vector<std::pair<ConfDeviceInfo*, long long>>> bySubType;
    if (model) {
        long long id = 0;
        for (ConfDeviceInfo* d : model->getDevices(0, 0))
            bySubType[devicekinds::SubTypeOf(*d)].emplace_back(d, ++id);
    }

    QXDeviceFactory* factory = QXDeviceFactory::Instance();
    graphics::CSymbolManager* symbols = graphics::CSymbolManager::Instance();
    const CConf fixGraphics(kFixGraphicsFile);
    const bool updates = m_tree->updatesEnabled();
    m_tree->setUpdatesEnabled(false);

    std::vector<int> codes;
    std::vector<std::string> names;
    DeviceType::GetMainDevTypes(codes, names);
    bool first = true;
    for (std::size_t t = 0; t < codes.size(); ++t) {
        const int code = codes[t];
        if (code == 1028 || code == 1027)
            continue;
        const std::vector<QXDevice*> registers = factory->GetRegisters(code);
        int image = 0;
        if (code == 1001) {
            const bool has2001 = std::any_of(registers.begin(), registers.end(),
                                             [](const QXDevice* r) { return r->GetSubType() == 2001; });
            image = has2001 ? symbols->GetImageListIndex(2001) : 0;
        } else if (!registers.empty()) {
            image = symbols->GetImageListIndex(registers.front()->GetSubType());
        }
        image = std::max(image, 0) + m_baseImageCount;
        const QString typeName = QString::fromStdString(names[t]);
        QTreeWidgetItem* node = NewItem(m_root, typeName, image, code);
        m_topItems.push_back(node);
        if (code == 1024)
            m_mplsCloudRoot = node;

        int count = 0;
        for (const QXDevice* reg : registers) {
            const int s = reg->GetSubType();
            const int subImage = std::max(symbols->GetImageListIndex(s), 0) + m_baseImageCount;
            const bool own = fixGraphics.GetBoolValue(kShowSubTypeSection, std::to_string(s), false);
            QTreeWidgetItem* parent = node;
            if (own) {
                parent = NewItem(m_root, QString::fromStdString(reg->GetTypeName()), subImage, s);
                m_topItems.push_back(parent);
            }
            int subCount = 0;
            const auto found = bySubType.find(s);
            if (found != bySubType.end()) {
                for (const auto& [device, id] : found->second) {
                    QTreeWidgetItem* item = NewItem(parent, QString::fromStdString(device->name), subImage, -id);
                    if (HasPlaceholder(reg->GetMainType()))
                        NewItem(item, QString(), subImage, -1);
                    ++subCount;
                }
            }
            if (own)
                parent->setText(0, Counted(parent->text(0), subCount));
            else
                count += subCount;
        }
        node->setText(0, Counted(typeName, count));
        if (first && !registers.empty())
            node->setExpanded(true);
        first = false;
    }
    m_objectImageBase = m_baseImageCount + symbols->GetImageListSize();

    m_wanCloudRoot = NewItem(m_root, QStringLiteral("WAN Cloud"), m_objectImageBase + kWanImage, 1008);
    m_topItems.push_back(m_wanCloudRoot);
    int clouds = 0;
    const auto wan = bySubType.find(1008);
    if (wan != bySubType.end()) {
        for (const auto& [device, id] : wan->second) {
            if (devicekinds::MainTypeOf(*device) != 1008)
                continue;
            NewItem(m_wanCloudRoot, QString::fromStdString(device->name), m_objectImageBase + kWanImage, id);
            ++clouds;
        }
    }
    m_wanCloudRoot->setText(0, Counted(QStringLiteral("WAN Cloud"), clouds));

    FillDeviceGroups();
    if (m_root != m_tree->invisibleRootItem())
        m_root->setExpanded(true);
    m_tree->setUpdatesEnabled(updates);
}

void ObjectBrowser::FillDeviceGroups()
{
    // Device groups are documents of the workspace's device-group manager;
    // this workspace store keeps none, so there are no group nodes to make.
}

void ObjectBrowser::Clear()
{
    if (!m_tree) {
        m_topItems.clear();
        return;
    }
    m_tree->clearSelection();
    m_tree->setCurrentItem(nullptr);
    for (QTreeWidgetItem* item : m_topItems)
        delete item;
    m_topItems.clear();
    m_mplsCloudRoot = m_systemGroupRoot = m_deviceGroupRoot = m_wanCloudRoot = nullptr;
}

void ObjectBrowser::Refill()
{
    if (!m_tree)
        return;
    QStringList path; // selected item first
    for (QTreeWidgetItem* item = m_tree->currentItem(); item && item != m_root; item = item->parent())
        path.push_back(item->text(0));
    Fill();
    if (!m_tree || path.isEmpty())
        return;
    QTreeWidgetItem* parent = m_root;
    QTreeWidgetItem* found = nullptr;
    for (int i = path.size() - 1; i >= 0; --i) {
        found = nullptr;
        for (int c = 0; parent && c < parent->childCount(); ++c) {
            if (parent->child(c)->text(0) == path[i]) {
                found = parent->child(c);
                break;
            }
        }
        if (!found)
            return;
        parent = found;
    }
    if (found != m_tree->currentItem()) {
        m_tree->setCurrentItem(found);
        m_tree->scrollToItem(found);
    }
}

void ObjectBrowser::AddDeviceItem(const char* name, int deviceType, long long itemData)
{
    if (!m_tree || m_searchMode || !name)
        return;
    QXDeviceFactory* factory = QXDeviceFactory::Instance();
    QXDevice* reg = factory->GetRegister(deviceType);
    if (!reg)
        return;
    const int mainType = factory->GetMainType(deviceType);
    const bool own = ShowSubType(reg->GetSubType());
    QTreeWidgetItem* node = TopNodeWithData(own ? deviceType : mainType);
    if (!node)
        return;
    const QString text = QString::fromUtf8(name);
    for (int i = 0; i < node->childCount(); ++i)
        if (node->child(i)->text(0) == text)
            return;
    const int image = std::max(graphics::CSymbolManager::Instance()->GetImageListIndex(reg->GetSubType()), 0) +
                      m_baseImageCount;
    // Sorted into the run of children with the same image, without regard to case.
    int position = node->childCount();
    int lastOfRun = -1;
    for (int i = 0; i < node->childCount(); ++i) {
        if (ItemImage(node->child(i)) != image)
            continue;
        if (node->child(i)->text(0).compare(text, Qt::CaseInsensitive) >= 0) {
            position = i;
            lastOfRun = -2;
            break;
        }
        lastOfRun = i;
    }
    if (lastOfRun >= 0)
        position = lastOfRun + 1;
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    item->setData(0, kDataRole, itemData);
    item->setData(0, kImageRole, image);
    item->setIcon(0, ImageIcon(image));
    node->insertChild(position, item);
    m_tree->setCurrentItem(item);
    AdjustCount(node, 1);
}

QTreeWidgetItem* ObjectBrowser::SelectDeviceItemAt(const std::string& name)
{
    CNetworkBase* network = GetCurrentNetwork();
    const GlobalNetworkInfo* model = network ? network->GetGNI() : nullptr;
    ConfDeviceInfo* device = model ? model->getDevice(name, false) : nullptr;
    QTreeWidget* tree = ActiveTree();
    if (!device || !tree)
        return nullptr;
    const int sub = devicekinds::SubTypeOf(*device);
    const int main = devicekinds::MainTypeOf(*device);
    QTreeWidgetItem* node = nullptr;
    bool prefix = true;
    if (main == 1004) {
        node = TopNodeWithData(sub);
    } else if (main == 1007) {
        node = m_lanRoot;
    } else if (main == 1008) {
        node = m_wanCloudRoot;
    } else {
        // The same "Show SubType" flag as the fill and the add.
        node = TopNodeWithData(ShowSubType(sub) ? sub : main);
        prefix = false;
    }
    if (!node)
        return nullptr;
    const QString text = QString::fromStdString(name);
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem* child = node->child(i);
        if (prefix ? child->text(0).startsWith(text) : child->text(0) == text) {
            tree->setCurrentItem(child);
            tree->scrollToItem(child);
            return child;
        }
    }
    return nullptr;
}

void ObjectBrowser::RemoveDeviceItem(const char* name)
{
    if (!name)
        return;
    const QString text = QString::fromUtf8(name);
    for (QTreeWidget* tree : {m_tree.data(), m_searchTree.data()}) {
        if (!tree)
            continue;
        QTreeWidgetItem* top = tree == m_tree ? m_root : tree->invisibleRootItem();
        if (!top)
            continue;
        bool removed = false;
        for (int n = 0; n < top->childCount() && !removed; ++n) {
            QTreeWidgetItem* node = top->child(n);
            for (int c = 0; c < node->childCount(); ++c) {
                if (node->child(c)->text(0) != text)
                    continue;
                delete node->child(c);
                if (!m_searchMode)
                    AdjustCount(node, -1);
                removed = true;
                break;
            }
        }
    }
}

void ObjectBrowser::RenameDeviceItem(const std::string& oldName, ConfDeviceInfo* device)
{
    if (!m_tree || !device)
        return;
    // The node the device was added to (the sub-type node with "Show SubType",
    // else its main type's node).
    const int sub = devicekinds::SubTypeOf(*device);
    QTreeWidgetItem* node = TopNodeWithData(ShowSubType(sub) ? sub : devicekinds::MainTypeOf(*device));
    if (!node)
        return;
    const QString old = QString::fromStdString(oldName);
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem* item = node->child(i);
        if (item->text(0) != old)
            continue;
        item->setText(0, QString::fromStdString(device->name));
        if (CNetworkBase* network = GetCurrentNetwork())
            item->setData(0, kDataRole, devicekinds::IdOf(*network->GetGNI(), *device));
        return;
    }
}

void ObjectBrowser::RemoveDeviceGroupItem(const char* name)
{
    if (!m_deviceGroupRoot || !name)
        return;
    const QString text = QString::fromUtf8(name);
    for (int i = 0; i < m_deviceGroupRoot->childCount(); ++i) {
        if (m_deviceGroupRoot->child(i)->text(0) == text) {
            delete m_deviceGroupRoot->child(i);
            m_deviceGroupRoot->setText(0, QStringLiteral("Device Group(%1)").arg(--m_deviceGroupCount));
            return;
        }
    }
}

void ObjectBrowser::RemoveDeletedDeviceGroup(const char* name)
{
    if (!m_deviceGroupRoot || !name)
        return;
    const QString text = QString::fromUtf8(name);
    for (int i = m_deviceGroupRoot->childCount() - 1; i >= 0; --i) {
        if (m_deviceGroupRoot->child(i)->text(0) == text) {
            delete m_deviceGroupRoot->child(i);
            m_deviceGroupRoot->setText(0, QStringLiteral("Device Group(%1)").arg(--m_deviceGroupCount));
        }
    }
}

void ObjectBrowser::RefreshGroupDevicesByName(const QString&)
{
    // No device groups in this workspace store (FillDeviceGroups).
}

void ObjectBrowser::RefreshMplsClouds()
{
    if (GetCurrentNetwork() && QXDeviceFactory::Instance()->GetRegister(1024))
        Refill();
}

QString ObjectBrowser::GetSelectedDeviceName() const
{
    QTreeWidget* tree = ActiveTree();
    QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
    if (!item || !IsDeviceImage(ItemImage(item)))
        return QString();
    return item->text(0);
}

bool ObjectBrowser::LeaveSearch()
{
    if (!m_searchMode || !m_owner)
        return false;
    // The owner window answers the message when it takes numbered messages.
    if (auto* window = dynamic_cast<IMessageWindow*>(m_owner.data()))
        return window->IsWindow() && window->SendMessage(kLeaveSearchMessage, 0, 0) != 0;
    return false;
}

void ObjectBrowser::SetSearchTree(QTreeWidget* tree)
{
    if (!tree) {
        platform::MessageBox(m_owner, QStringLiteral("please use the search tree."));
        return;
    }
    m_searchTree = tree;
}

QString ObjectBrowser::BuildDragText() const
{
    QTreeWidget* tree = ActiveTree();
    if (!tree)
        return QString();
    QStringList records;
    for (QTreeWidgetItem* item : tree->selectedItems()) {
        QTreeWidgetItem* parent = item->parent();
        if (ItemData(item) == 0 || !parent)
            continue;
        QString name = item->text(0);
        long long data = ItemData(item);
        int image = ItemImage(item);
        const int k = image - m_objectImageBase;
        if (k == kInterfaceImage) {
            const QString text = item->text(0);
            const int open = text.lastIndexOf(QLatin1Char('('));
            const int close = text.lastIndexOf(QLatin1Char(')'));
            if (text.indexOf(QLatin1String("(No IP Address)"), 1) > 0 || text.indexOf(QLatin1String("(shutdown)"), 1) > 0) {
                name = parent->text(0);
                data = ItemData(parent);
                image = ItemImage(parent);
            } else if (open >= 0 && open < close) {
                name = text.mid(open + 1, close - open - 1);
                data = ItemData(parent);
            }
        } else if (k == kPortImage) {
            name = parent->text(0);
            data = ItemData(parent);
            image = ItemImage(parent);
        }
        // Item data is pointer-wide; the drop side reads it as a 64-bit number.
        records.push_back(QStringLiteral("%1,%2,%3,%4").arg(kDragSourceId).arg(data).arg(image - m_baseImageCount).arg(name));
    }
    return records.join(QLatin1Char('@'));
}

void ObjectBrowser::OnBeginDrag(QTreeWidgetItem*, LRESULT* result)
{
    if (result)
        *result = 0;
    QTreeWidget* tree = ActiveTree();
    const QString text = BuildDragText();
    if (!tree || text.isEmpty())
        return;
    auto* drag = new QDrag(tree); // the tree deletes it after the drop
    auto* mime = new QMimeData;
    mime->setText(text);
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction | Qt::MoveAction);
}
