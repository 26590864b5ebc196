#pragma once
// The object browser: the open workspace as a tree in the device-tree pane
// (type nodes with their devices, the WAN clouds, the device groups), the
// devices' interfaces, ports, ACLs and routing protocols on demand, the
// context menus and commands, and the drag source of devices and addresses.
//
// The browser owns no window: the pane window hands it its tree view
// (Initialize), which then shows the browser's own item model, and forwards
// the view's notifications. Items carry two values: the item data (kDataRole)
// and the image index (kImageRole) into the browser's image list, whose
// layout is shared with the search and the map drop side: the
// tree's own images, one device image per device type in the device factory's
// index order, then the object images (GetObjectImageBase() + k). Owned by
// ObjectBrowserManager. GUI thread only.
#include "app/IShellFrame.h"
#include "outside/basekit/QXGuid2.h"

#include "app/browser/ObjectTreeModel.h"

#include <QIcon>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QTreeView>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct BrowserMenu;
class BrowserImageDelegate;
class CDeviceGroupManager;
class CNetworkBase;
struct MplsCloud;
class CPropertyBar;
class GlobalNetworkInfo;
class QMenu;
class ConfDeviceInfo;
namespace netmodel { class DeviceList; }

class ObjectBrowser : public IShellBrowser {
public:
    static constexpr int kDataRole = ObjectTreeModel::DataRole;
    static constexpr int kImageRole = ObjectTreeModel::ImageRole;

    // Object images, counted from GetObjectImageBase().
    enum ObjectImage {
        kLanImage = 5,
        kWanImage = 6,
        kEndSystemImage = 7,
        kPortImage = 9,
        kSystemGroupImage = 18,
        kInterfaceImage = 20,
        kAclNodeImage = 21,
        kAclImage = 22,
        kRoutingNodeImage = 23,
        kRoutingImage = 24,
        kGroupImage = 28,
        kObjectImageCount = 29,
    };
    static constexpr int kDragSourceId = 180;

    // Multi-selection menu commands.
    static constexpr UINT kMultiMap = 2025;
    static constexpr UINT kMultiRemove = 2026;
    static constexpr UINT kMultiAddToGroup = 2027;
    // Device-group highlight commands.
    static constexpr UINT kHighlightGroup = 33182;
    static constexpr UINT kHighlightGroupExclusive = 33183;
    static constexpr UINT kClearGroupHighlight = 33184;
    // The external tools of a device's menu.
    static constexpr UINT kFirstToolCommand = 20;
    static constexpr UINT kLastToolCommand = 29;

    ObjectBrowser();
    ~ObjectBrowser() override;

    // --- IObjectBrowser ---
    void Initialize(QTreeView* tree, QWidget* owner) override;
    bool Query(int) override { return false; }
    void Refill() override;
    void OnDoubleClick(const QModelIndex& item, LRESULT* result) override;
    void OnItemExpanding(const QModelIndex& item, LRESULT* result) override;
    void OnRightClick(const QModelIndex& item, const QPoint& globalPos, LRESULT* result) override;
    void OnClick(const QModelIndex& item, LRESULT* result, int unused) override;
    bool RouteCommand(UINT id, int code, void* extra, void* handlerInfo) override;
    void OnBeginDrag(const QModelIndex& item, LRESULT* result) override;
    void RefreshGroupDevicesByName(const QString& name) override;
    int GetBaseImageCount() const override { return m_baseImageCount; }
    int GetObjectImageBase() const override { return m_objectImageBase; }
    void ShowPathOnMap(const QString& source, const QString& destination, int end) override;
    void SetSearchTree(QTreeView* tree) override;
    void SetSearchMode(bool on) override { m_searchMode = on; }
    bool IsSearchMode() const override { return m_searchMode; }
    void ExecuteCommand(UINT id) override;

    // --- IShellBrowser ---
    QTreeView* GetTree() const override { return m_tree; }
    bool LeaveSearch() override;
    bool SelectDeviceItem(const std::string& name) override { return SelectDeviceItemAt(name).isValid(); }

    // The workspace tree's items; the views show it, the browser owns it.
    ObjectTreeModel* GetModel() const { return m_model.get(); }

    // --- the model's side (ObjectBrowserManager) ---
    void Fill();
    void Clear();
    void SetNetworkGuid(const QXGuid2& guid) { m_networkGuid = guid; }
    const QXGuid2& GetNetworkGuid() const { return m_networkGuid; }
    void AddDeviceItem(const char* name, int deviceType, long long itemData);
    QModelIndex SelectDeviceItemAt(const std::string& name);
    void RemoveDeviceItem(const char* name);
    void RenameDeviceItem(const std::string& oldName, ConfDeviceInfo* device);
    void AddDeviceGroupItem(netmodel::DeviceList* group);
    void RemoveDeviceGroupItem(const char* name);
    // Members listed again where they are shown; a changed group's name too.
    void RefreshGroupDevices(netmodel::DeviceList* group);
    void RefreshGroupItem(netmodel::DeviceList* group);
    void RemoveDeletedDeviceGroup(const char* name);
    void RefreshMplsClouds();
    QString GetSelectedDeviceName() const;
    QWidget* GetOwnerWnd() const { return m_owner; }
    CNetworkBase* GetCurrentNetwork() const;

    // The property pane that clicks show objects in (not owned; may be null).
    void SetPropertyBar(CPropertyBar* bar) { m_propertyBar = bar; }

    // --- what the views and tests read ---
    // The drag text of the active tree's selected items ("180,data,image,name"
    // records joined by "@").
    QString BuildDragText() const;
    // The command ids of the context menu for an item (0 is a separator).
    std::vector<UINT> MenuCommands(const QModelIndex& item);
    // Runs a menu's commands: the test seam replaces the popup with a chooser
    // that answers the command to run (0: none).
    using MenuRunner = std::function<UINT(const BrowserMenu& menu)>;
    void SetMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }
    const QIcon& ImageIcon(int image) const;
    // An item's values, whichever tree's model it is of.
    static long long ItemData(const QModelIndex& item);
    static int ItemImage(const QModelIndex& item);
    static QString ItemText(const QModelIndex& item);

private:
    QTreeView* ActiveTree() const;
    QModelIndex NewItem(const QModelIndex& parent, const QString& text, int image, long long data, bool counted = false,
                        bool lazy = false);
    bool IsDeviceImage(int image) const { return image >= 0 && image < m_objectImageBase; }
    int ObjectOffset(const QModelIndex& item) const { return ItemImage(item) - m_objectImageBase; }
    int DeviceTypeOfImage(int image) const;
    // The first top-level item of the model with that item data.
    static QModelIndex TopNodeWithData(const QAbstractItemModel* model, long long data);
    std::vector<QModelIndex> SelectedItems() const;
    void SelectOnly(const QModelIndex& item) const;
    bool ShowSubType(int subType) const;
    void FillDeviceGroups();
    const std::vector<MplsCloud>& MplsClouds() const;
    CDeviceGroupManager* DeviceGroups() const;
    bool IsGroupItem(const QModelIndex& item) const;
    netmodel::DeviceList* GroupOf(const QModelIndex& item) const;
    void FillGroupDevices(const QModelIndex& item, const netmodel::DeviceList& group);
    void RefillGroupMembers(const QModelIndex& item);
    BrowserMenu GroupMenu(const QModelIndex& item);
    bool RouteGroupCommand(UINT id, const QModelIndex& item);
    void DeleteDeviceGroup(const QModelIndex& item);
    void BuildImageList();
    // Children of a device (interfaces, ports, ACLs, routing protocols),
    // made when the model first fetches them.
    void BuildDeviceChildren(const QModelIndex& device);
    void MakeChildren(const QModelIndex& item);
    void AddInterfaces(const QModelIndex& device, const GlobalNetworkInfo& model);
    void AddSwitchPorts(const QModelIndex& device, const GlobalNetworkInfo& model);
    void AddConfigNodes(const QModelIndex& device, const GlobalNetworkInfo* model);
    void RemoveChildren(const QModelIndex& item, const std::function<bool(const QModelIndex&)>& which);
    void ShowInPropertyBar(const QModelIndex& item);
    void RunMenu(const BrowserMenu& menu, const QPoint& globalPos);
    BrowserMenu SingleMenu(const QModelIndex& item);
    BrowserMenu MultiMenu() const;
    std::map<std::string, int> CollectSelectedDevices() const;
    void RemoveSelectedDevices();
    void DeleteMplsCloud(const QModelIndex& item);
    BrowserMenu DeviceMenu(const std::string& name, int type);
    static bool IsDeviceCommand(UINT id);
    void RunDeviceCommand(UINT id, const QModelIndex& item);
    void DeleteEndSystem(const QModelIndex& item);
    void EditEndSystem(const QModelIndex& item);
    void ForwardCommand(UINT id);
    // The path-end commands (ID_DIAGRAM_DEVICE_FROM_HERE and the one after).
    void ChoosePathEnd(UINT id);
    void PlacePathEnd(const QString& name, int kind);

    std::unique_ptr<ObjectTreeModel> m_model;
    QPointer<QTreeView> m_tree;
    QPointer<QTreeView> m_searchTree;
    // Draws the search tree's items with this browser's images (the tree's child).
    QPointer<BrowserImageDelegate> m_searchImages;
    bool m_searchMode = false;
    QPointer<QWidget> m_owner;
    // The fill's nodes: the model's top level. No LAN node is ever made.
    QPersistentModelIndex m_wanCloudRoot;
    QPersistentModelIndex m_deviceGroupRoot;
    QPersistentModelIndex m_systemGroupRoot;
    QPersistentModelIndex m_mplsCloudRoot;
    std::vector<QIcon> m_imageList;
    int m_baseImageCount = 0;
    int m_objectImageBase = 0;
    int m_systemGroupCount = 0;
    int m_deviceGroupCount = 0;
    QString m_pathSource;
    QString m_pathDestination;
    QString m_previousSource;
    QString m_previousDestination;
    QXGuid2 m_networkGuid;
    CPropertyBar* m_propertyBar = nullptr;
    MenuRunner m_menuRunner;
};
