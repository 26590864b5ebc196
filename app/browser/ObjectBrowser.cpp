/*
 * Shows the workspace's devices, clouds and groups as a tree and keeps it in step as devices are
 * added, renamed or removed. Fill rebuilds the whole item model from the network model; the other
 * methods then find a type node by the number stored with it and change single items below it. An
 * item's image index is part of its meaning: device images come first and object images follow
 * from m_objectImageBase, and both the search for root nodes and the drag text rely on that split.
 * Initialize must come first, since it supplies the tree and the images.
 */
#include "app/browser/ObjectBrowser.h"

#include "app/browser/BrowserImageDelegate.h"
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
#include "outside/netmodel/DeviceList.h"
#include "outside/worksetstore/CBaseline.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QPixmap>

#include <algorithm>

namespace {

constexpr UINT kLeaveSearchMessage = 1794; // WM_USER + 770
constexpr const char* kShowSubTypeSection = "Show SubType";
constexpr const char* kFixGraphicsFile = "fix_graphics.ini";

// Main types whose items are made lazy in Fill, so that their children are created on demand.
bool HasPlaceholder(int mainType)
{
    return mainType == 1000 || mainType == 1001 || mainType == 1002 || mainType == 1009 || mainType == 1030;
}

} // namespace

ObjectBrowser::ObjectBrowser() : m_model(std::make_unique<ObjectTreeModel>())
{
    // Both callbacks capture this; the model is owned here, and the views are taken off it in the
    // destructor.
    m_model->SetIconSource([this](int image) { return ImageIcon(image); });
    m_model->SetChildMaker([this](ObjectTreeModel&, const QModelIndex& device) { MakeChildren(device); });
}

ObjectBrowser::~ObjectBrowser()
{
    // The views let go of the model before it goes.
    for (QTreeView* tree : {m_tree.data(), m_searchTree.data()})
        if (tree && tree->model() == m_model.get())
            tree->setModel(nullptr);
    // The search tree keeps its delegate, without this browser's images.
    if (m_searchImages)
        m_searchImages->Detach();
}

// An item without data gives 0, which BuildDragText takes as nothing to drag.
long long ObjectBrowser::ItemData(const QModelIndex& item)
{
    return item.data(kDataRole).toLongLong();
}

// Gives -1 when no image is stored, since 0 is a real image index.
int ObjectBrowser::ItemImage(const QModelIndex& item)
{
    const QVariant image = item.data(kImageRole);
    return image.isValid() ? image.toInt() : -1;
}

QString ObjectBrowser::ItemText(const QModelIndex& item)
{
    return item.data(Qt::DisplayRole).toString();
}

// An index out of range gives a shared empty icon, so callers need no check. The reference into
// the list holds only until BuildImageList runs again.
const QIcon& ObjectBrowser::ImageIcon(int image) const
{
    static const QIcon none;
    return image >= 0 && image < static_cast<int>(m_imageList.size()) ? m_imageList[image] : none;
}

void ObjectBrowser::Initialize(QTreeView* tree, QWidget* owner)
{
    m_tree = tree;
    m_owner = owner;
    BuildImageList();
    if (tree && tree->model() != m_model.get())
        tree->setModel(m_model.get());
}

void ObjectBrowser::BuildImageList()
{
    // The tree's own images come from its items' icons; Qt trees keep none,
    // so the list starts with the device images.
    m_imageList.clear();
    // No images precede the device images, so the base is 0. It is still added to and taken off
    // each index, which keeps the arithmetic right should the base change.
    m_baseImageCount = 0;
    for (const QImage& image : graphics::CSymbolManager::Instance()->GetImageListForDevice(16))
        m_imageList.emplace_back(QPixmap::fromImage(image));
    for (QIcon& icon : browserimages::ObjectImages())
        m_imageList.push_back(std::move(icon));
    // Object image k is found at this base plus k: with 40 device images, number 6 is at 46. This
    // needs GetImageListSize to agree with the number of images loaded above.
    m_objectImageBase = m_baseImageCount + graphics::CSymbolManager::Instance()->GetImageListSize();
}

QTreeView* ObjectBrowser::ActiveTree() const
{
    QTreeView* tree = m_searchMode ? m_searchTree.data() : m_tree.data();
    return tree && tree->model() ? tree : nullptr;
}

QModelIndex ObjectBrowser::NewItem(const QModelIndex& parent, const QString& text, int image, long long data,
                                   bool counted, bool lazy)
{
    return m_model->AddNode(parent, text, image, data, -1, counted, lazy);
}

int ObjectBrowser::DeviceTypeOfImage(int image) const
{
    // The factory counts from the first device image, so the base is taken off first.
    return QXDeviceFactory::Instance()->GetDeviceTypeByIndex(image - m_baseImageCount);
}

// Without a matching open network or a cloud store, the caller gets an empty list and can loop
// over it without a check.
const std::vector<MplsCloud>& ObjectBrowser::MplsClouds() const
{
    static const std::vector<MplsCloud> none;
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    return GetCurrentNetwork() && baseline && baseline->GetMplsClouds() ? baseline->GetMplsClouds()->GetClouds() : none;
}

// Only top-level rows are compared and the first match wins. A null model ends the loop at once
// and gives an invalid index.
QModelIndex ObjectBrowser::TopNodeWithData(const QAbstractItemModel* model, long long data)
{
    for (int i = 0; model && i < model->rowCount(); ++i)
        if (ItemData(model->index(i, 0)) == data)
            return model->index(i, 0);
    return {};
}

std::vector<QModelIndex> ObjectBrowser::SelectedItems() const
{
    QTreeView* tree = ActiveTree();
    if (!tree || !tree->selectionModel())
        return {};
    const QModelIndexList selected = tree->selectionModel()->selectedRows();
    return {selected.begin(), selected.end()};
}

void ObjectBrowser::SelectOnly(const QModelIndex& item) const
{
    // An item is selected in the tree whose model holds it.
    QTreeView* tree = item.isValid() && m_tree && item.model() == m_tree->model() ? m_tree.data() : ActiveTree();
    if (!tree || !tree->selectionModel())
        return;
    tree->selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (item.isValid())
        tree->scrollTo(item);
}

// A missing entry counts as false, so the sub type's devices are listed under their main type.
bool ObjectBrowser::ShowSubType(int subType) const
{
    return CConf(kFixGraphicsFile).GetBoolValue(kShowSubTypeSection, std::to_string(subType), false);
}

// Answers only while the open workspace is the one whose GUID this browser holds. A zero GUID, no
// baseline or another workspace gives null, which callers take as no network.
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
    m_systemGroupCount = m_deviceGroupCount = 0;
    // May be null; the type nodes are then still made, without devices.
    const GlobalNetworkInfo* model = GlobalNetworkInfo::instance();

    // The devices by sub type, with their identifiers, in model order.
    std::map<int, std::vector<std::pair<ConfDeviceInfo*, long long>>> bySubType;
    if (model) {
        long long id = 0;
        // The number runs over all devices, not per type: for a router, a switch and a router, the
        // router list holds 1 and 3. It is the number that devicekinds::IdOf returns.
        for (ConfDeviceInfo* d : model->getDevices(0, 0))
            bySubType[devicekinds::SubTypeOf(*d)].emplace_back(d, ++id);
    }

    QXDeviceFactory* factory = QXDeviceFactory::Instance();
    graphics::CSymbolManager* symbols = graphics::CSymbolManager::Instance();
    // Read once for the whole fill; ShowSubType would construct a CConf for each sub type asked
    // about.
    const CConf fixGraphics(kFixGraphicsFile);
    // One reset for the views instead of a signal per item; the roots are
    // taken from the rebuilt model afterwards.
    m_model->BeginRebuild();
    // The old root positions belong to the rows being discarded, so they are dropped here and
    // looked up again after EndRebuild.
    m_mplsCloudRoot = m_systemGroupRoot = m_deviceGroupRoot = m_wanCloudRoot = QPersistentModelIndex();

    std::vector<int> codes;
    std::vector<std::string> names;
    DeviceType::GetMainDevTypes(codes, names);
    bool expandFirst = false;
    for (std::size_t t = 0; t < codes.size(); ++t) {
        const int code = codes[t];
        if (code == 1028 || code == 1027)
            continue;
        const std::vector<QXDevice*> registers = factory->GetRegisters(code);
        int image = 0;
        if (code == 1001) {
            // The picture of type 1001 is that of sub type 2001 when it is registered. Other types
            // take the picture of their first registered sub type.
            const bool has2001 = std::any_of(registers.begin(), registers.end(),
                                             [](const QXDevice* r) { return r->GetSubType() == 2001; });
            image = has2001 ? symbols->GetImageListIndex(2001) : 0;
        } else if (!registers.empty()) {
            image = symbols->GetImageListIndex(registers.front()->GetSubType());
        }
        // A sub type without a picture may give a negative index; it is raised to 0, the first
        // device image.
        image = std::max(image, 0) + m_baseImageCount;
        // True only before the first node is made, so the choice concerns that node alone. It
        // depends on registered sub types, not on whether there are devices.
        if (m_model->rowCount() == 0)
            expandFirst = !registers.empty();
        const QModelIndex node = NewItem({}, QString::fromStdString(names[t]), image, code, true);

        for (const QXDevice* reg : registers) {
            const int s = reg->GetSubType();
            const int subImage = std::max(symbols->GetImageListIndex(s), 0) + m_baseImageCount;
            // With the flag set, the sub type gets a top node of its own carrying its number. For
            // 2001 this is a node with data 2001; without the flag its devices go under the 1001
            // node.
            const bool own = fixGraphics.GetBoolValue(kShowSubTypeSection, std::to_string(s), false);
            const QModelIndex parent =
                own ? NewItem({}, QString::fromStdString(reg->GetTypeName()), subImage, s, true) : node;
            if (s == CMplsCloudStore::kDeviceType) {
                // The clouds are the workspace store's, not the model's.
                for (const MplsCloud& cloud : MplsClouds())
                    NewItem(parent, QString::fromStdString(cloud.name), subImage, -cloud.id);
                continue;
            }
            const auto found = bySubType.find(s);
            if (found == bySubType.end())
                continue;
            // Layer-3 devices and switches offer expansion; their children
            // are made when first fetched.
            const bool lazy = HasPlaceholder(reg->GetMainType());
            // The number is stored negated, while type nodes carry positive codes: the third
            // device of the model gets -3.
            for (const auto& [device, id] : found->second)
                NewItem(parent, QString::fromStdString(device->name), subImage, -id, false, lazy);
        }
    }
    m_objectImageBase = m_baseImageCount + symbols->GetImageListSize();

    // Made even when the model has no such device, so the node is there to receive one later.
    const QModelIndex wan = NewItem({}, QStringLiteral("WAN Cloud"), m_objectImageBase + kWanImage, 1008, true);
    const auto clouds = bySubType.find(1008);
    if (clouds != bySubType.end()) {
        // The sub type alone does not decide: the factory's main type must be 1008 too.
        for (const auto& [device, id] : clouds->second)
            if (devicekinds::MainTypeOf(*device) == 1008)
                NewItem(wan, QString::fromStdString(device->name), m_objectImageBase + kWanImage, id);
    }

    FillDeviceGroups();
    // Views learn of the new rows here. The indexes below are taken after this point because those
    // from before the reset cannot be relied on.
    m_model->EndRebuild();

    m_mplsCloudRoot = TopNodeWithData(m_model.get(), 1024);
    // The WAN and group roots are recognised by their image offset; the group roots must also
    // carry -1, which tells them from other top nodes with the same picture.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex top = m_model->index(row, 0);
        const int k = ItemImage(top) - m_objectImageBase;
        if (k == kWanImage)
            m_wanCloudRoot = top;
        else if (k == kGroupImage && ItemData(top) == -1)
            m_deviceGroupRoot = top;
        else if (k == kSystemGroupImage && ItemData(top) == -1)
            m_systemGroupRoot = top;
    }
    if (expandFirst)
        m_tree->expand(m_model->index(0, 0));
}

void ObjectBrowser::Clear()
{
    if (!m_tree)
        return;
    m_model->Clear();
    // Emptied along with the rows, so that later calls such as RemoveDeviceGroupItem see an
    // invalid root and do nothing.
    m_mplsCloudRoot = m_systemGroupRoot = m_deviceGroupRoot = m_wanCloudRoot = QPersistentModelIndex();
}

// Fill discards every item, so the selection is remembered as texts from the item up to its top
// node and looked up again in the new rows.
void ObjectBrowser::Refill()
{
    if (!m_tree)
        return;
    QStringList path; // selected item first
    for (QModelIndex item = m_tree->currentIndex(); item.isValid(); item = item.parent())
        path.push_back(ItemText(item));
    Fill();
    // Fill may have changed or lost the tree, so it is tested again.
    if (!m_tree || path.isEmpty())
        return;
    QModelIndex parent;
    QModelIndex found;
    // The path was collected from the bottom, so it is walked backwards. For R1 under Router it
    // holds R1, Router: Router is sought among the top rows, then R1 below it.
    for (int i = path.size() - 1; i >= 0; --i) {
        found = QModelIndex();
        for (int c = 0; c < m_model->rowCount(parent); ++c) {
            if (ItemText(m_model->index(c, 0, parent)) == path[i]) {
                found = m_model->index(c, 0, parent);
                break;
            }
        }
        // When one level is gone, for instance a deleted device, nothing is selected rather than
        // its parent.
        if (!found.isValid())
            return;
        parent = found;
    }
    if (found != m_tree->currentIndex())
        SelectOnly(found);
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
    // The flag picks the node just as in Fill; a different choice would look under a node that
    // does not hold this sub type.
    const QModelIndex node = TopNodeWithData(m_model.get(), own ? deviceType : mainType);
    if (!node.isValid())
        return;
    const QString text = QString::fromUtf8(name);
    // A name already under the node adds nothing and leaves the selection alone.
    if (m_model->FindChild(node, text).isValid())
        return;
    const int image = std::max(graphics::CSymbolManager::Instance()->GetImageListIndex(reg->GetSubType()), 0) +
                      m_baseImageCount;
    // Sorted into the run of children with the same image, without regard to case.
    const int rows = m_model->rowCount(node);
    // With no child of the same image, the new item goes to the end. Otherwise it goes before the
    // first such child that is not smaller, or after the last one.
    int position = rows;
    int lastOfRun = -1;
    // For A at row 2 and C at row 3 with the same image, B stops at C and takes row 3, while D
    // passes both and takes row 4. The value -2 marks that a row has been chosen, so the step
    // after the loop leaves it alone.
    for (int i = 0; i < rows; ++i) {
        const QModelIndex child = m_model->index(i, 0, node);
        if (ItemImage(child) != image)
            continue;
        if (ItemText(child).compare(text, Qt::CaseInsensitive) >= 0) {
            position = i;
            lastOfRun = -2;
            break;
        }
        lastOfRun = i;
    }
    if (lastOfRun >= 0)
        position = lastOfRun + 1;
    // No placeholder: an added device offers no expansion.
    const QModelIndex item = m_model->AddNode(node, text, image, itemData, position);
    SelectOnly(item);
}

QModelIndex ObjectBrowser::SelectDeviceItemAt(const std::string& name)
{
    // The device must be in the open network's model, because its types decide which node is
    // searched.
    CNetworkBase* network = GetCurrentNetwork();
    const GlobalNetworkInfo* model = network ? network->GetGNI() : nullptr;
    ConfDeviceInfo* device = model ? model->getDevice(name, false) : nullptr;
    // The device's node is the workspace tree's, in search mode too (a search
    // result opened shows the device there).
    QTreeView* tree = m_tree;
    if (!device || !tree)
        return {};
    const QAbstractItemModel* items = tree->model();
    const int sub = devicekinds::SubTypeOf(*device);
    const int main = devicekinds::MainTypeOf(*device);
    QModelIndex node;
    // End systems (1004) and WAN clouds (1008) are matched by the start of the item's text, other
    // devices by the whole text.
    bool prefix = true;
    if (main == 1004) {
        // End systems are looked up by sub type whatever the Show SubType flag says.
        node = TopNodeWithData(items, sub);
    } else if (main == 1007) {
        return {}; // no LAN node is made
    } else if (main == 1008) {
        node = TopNodeWithData(items, 1008);
    } else {
        // The same "Show SubType" flag as the fill and the add.
        node = TopNodeWithData(items, ShowSubType(sub) ? sub : main);
        prefix = false;
    }
    if (!node.isValid())
        return {};
    const QString text = QString::fromStdString(name);
    for (int i = 0; i < items->rowCount(node); ++i) {
        const QModelIndex child = items->index(i, 0, node);
        if (prefix ? ItemText(child).startsWith(text) : ItemText(child) == text) {
            SelectOnly(child);
            return child;
        }
    }
    return {};
}

void ObjectBrowser::RemoveDeviceItem(const char* name)
{
    if (!name)
        return;
    const QString text = QString::fromUtf8(name);
    // The counts of the workspace tree's nodes follow their children.
    for (QTreeView* tree : {m_tree.data(), m_searchTree.data()}) {
        // The search tree has a model of its own, so the removal goes through the general Qt
        // interface instead of ObjectTreeModel.
        QAbstractItemModel* items = tree ? tree->model() : nullptr;
        bool removed = false;
        for (int n = 0; items && n < items->rowCount() && !removed; ++n) {
            const QModelIndex node = items->index(n, 0);
            for (int c = 0; c < items->rowCount(node); ++c) {
                if (ItemText(items->index(c, 0, node)) != text)
                    continue;
                // The rows below move up after this, so both loops end here: each tree loses one
                // item at most, the first with that text.
                items->removeRow(c, node);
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
    const QModelIndex node =
        TopNodeWithData(m_model.get(), ShowSubType(sub) ? sub : devicekinds::MainTypeOf(*device));
    // The record already holds the new name at this point; the item can be found only by the old
    // one.
    const QModelIndex item = node.isValid() ? m_model->FindChild(node, QString::fromStdString(oldName)) : QModelIndex();
    if (!item.isValid())
        return;
    // The item keeps its row, so a renamed device is not sorted in anew.
    m_model->SetName(item, QString::fromStdString(device->name));
    if (CNetworkBase* network = GetCurrentNetwork())
        m_model->SetNodeData(item, devicekinds::IdOf(*network->GetGNI(), *device));
}

void ObjectBrowser::RemoveDeviceGroupItem(const char* name)
{
    if (!m_deviceGroupRoot.isValid() || !name)
        return;
    const QModelIndex item = m_model->FindChild(m_deviceGroupRoot, QString::fromUtf8(name));
    // The count falls only when the model really removed the row.
    if (item.isValid() && m_model->RemoveNode(item))
        --m_deviceGroupCount;
}

// Removes each group item of that name, where RemoveDeviceGroupItem takes just the first.
void ObjectBrowser::RemoveDeletedDeviceGroup(const char* name)
{
    if (!m_deviceGroupRoot.isValid() || !name)
        return;
    const QString text = QString::fromUtf8(name);
    // The item is searched for anew after each removal, since the index used for removing is no
    // longer valid.
    for (QModelIndex item = m_model->FindChild(m_deviceGroupRoot, text); item.isValid();
         item = m_model->FindChild(m_deviceGroupRoot, text)) {
        m_model->RemoveNode(item);
        --m_deviceGroupCount;
    }
}

void ObjectBrowser::RefreshMplsClouds()
{
    // Without a registered type 1024, Fill has no place for the clouds, and without the browser's
    // network the cloud list is empty, so a refill would gain nothing.
    if (GetCurrentNetwork() && QXDeviceFactory::Instance()->GetRegister(1024))
        Refill();
}

QString ObjectBrowser::GetSelectedDeviceName() const
{
    QTreeView* tree = ActiveTree();
    // The active tree is asked, so in search mode this is the current search result.
    const QModelIndex item = tree ? tree->currentIndex() : QModelIndex();
    if (!item.isValid() || !IsDeviceImage(ItemImage(item)))
        return QString();
    return ItemText(item);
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

void ObjectBrowser::SetSearchTree(QTreeView* tree)
{
    if (!tree) {
        platform::MessageBox(m_owner, QStringLiteral("please use the search tree."));
        return;
    }
    // The same tree given again keeps its delegate, so repeated calls do not pile up delegates.
    if (tree != m_searchTree) {
        // The former tree may live on with its old delegate, which calls into this browser, so
        // that link is cut first.
        if (m_searchImages)
            m_searchImages->Detach();
        // The tree is passed as parent because setItemDelegate does not take ownership.
        m_searchImages = new BrowserImageDelegate([this](int image) { return ImageIcon(image); }, tree);
        tree->setItemDelegate(m_searchImages);
    }
    m_searchTree = tree;
}

// Makes one record per selected item, joined by @, each with the drag source, the item's data, its
// image without the base, and a name. The name is the last field. Interfaces and ports are partly
// or wholly replaced by their device, so the drop side gets the device's data.
QString ObjectBrowser::BuildDragText() const
{
    QStringList records;
    for (const QModelIndex& item : SelectedItems()) {
        const QModelIndex parent = item.parent();
        // Type nodes have no parent and items with data 0 stand for no object, so neither gives a
        // record.
        if (ItemData(item) == 0 || !parent.isValid())
            continue;
        QString name = ItemText(item);
        long long data = ItemData(item);
        int image = ItemImage(item);
        const int k = image - m_objectImageBase;
        if (k == kGroupImage || k == kSystemGroupImage) {
            // A system group's item shows its name cut short.
            const netmodel::DeviceList* group = GroupOf(item);
            if (!group)
                continue;
            name = QString::fromStdString(group->GetName());
        } else if (k == kInterfaceImage) {
            const QString text = ItemText(item);
            // The last pair of brackets is taken, so brackets earlier in an interface's name do no
            // harm.
            const int open = text.lastIndexOf(QLatin1Char('('));
            const int close = text.lastIndexOf(QLatin1Char(')'));
            // An interface that is shut down or has no address is dragged as its device: name,
            // data and image all come from the parent.
            if (text.indexOf(QLatin1String("(No IP Address)"), 1) > 0 || text.indexOf(QLatin1String("(shutdown)"), 1) > 0) {
                name = ItemText(parent);
                data = ItemData(parent);
                image = ItemImage(parent);
            } else if (open >= 0 && open < close) {
                // The text e0 (A) has its brackets at 3 and 5, so one character from position 4 is
                // taken and the name is A. The data is the device's, but the image stays that of
                // the interface.
                name = text.mid(open + 1, close - open - 1);
                data = ItemData(parent);
            }
        } else if (k == kPortImage) {
            // A port is dragged as its device in all three fields.
            name = ItemText(parent);
            data = ItemData(parent);
            image = ItemImage(parent);
        }
        // Item data is pointer-wide; the drop side reads it as a 64-bit number.
        records.push_back(QStringLiteral("%1,%2,%3,%4").arg(kDragSourceId).arg(data).arg(image - m_baseImageCount).arg(name));
    }
    // Empty when nothing selected can be dragged, which OnBeginDrag takes as the sign not to
    // start.
    return records.join(QLatin1Char('@'));
}

void ObjectBrowser::OnBeginDrag(const QModelIndex&, LRESULT* result)
{
    // Set before the early return, so the caller gets 0 whether or not a drag starts.
    if (result)
        *result = 0;
    QTreeView* tree = ActiveTree();
    const QString text = BuildDragText();
    if (!tree || text.isEmpty())
        return;
    auto* drag = new QDrag(tree); // the tree deletes it after the drop
    auto* mime = new QMimeData;
    mime->setText(text);
    // The drag object takes ownership of the data.
    drag->setMimeData(mime);
    // Returns only when the drop is done or cancelled.
    drag->exec(Qt::CopyAction | Qt::MoveAction);
}
