#pragma once
// The object browser: the open workspace as a tree in the device-tree pane
// (type nodes with their devices, the WAN clouds, the device groups), the
// devices' interfaces, ports, ACLs and routing protocols on demand, the
// context menus and commands, and the drag source of devices and addresses.
//
// The browser owns no window: the pane window hands it the tree (Initialize)
// and forwards the tree's notifications. Items carry two values: the item
// data (kDataRole) and the image index (kImageRole) into the browser's image
// list, whose layout is shared with the search and the map drop side: the
// tree's own images, one device image per device type in the device factory's
// index order, then the object images (GetObjectImageBase() + k). Owned by
// ObjectBrowserManager. GUI thread only.
#include "app/IShellFrame.h"
#include "outside/basekit/QXGuid2.h"

#include <QIcon>
#include <QPointer>
#include <QTreeWidget>
#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

class CNetworkBase;
class CPropertyBar;
class GlobalNetworkInfo;
class QMenu;
class ConfDeviceInfo;

class ObjectBrowser : public IShellBrowser {
public:
    static constexpr int kDataRole = Qt::UserRole;
    static constexpr int kImageRole = Qt::UserRole + 1;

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

    ObjectBrowser();
    ~ObjectBrowser() override;

    // --- IObjectBrowser ---
    void Initialize(QTreeWidget* tree, QWidget* owner, QTreeWidgetItem* root) override;
    bool Query(int) override { return false; }
    void Refill() override;
    void OnDoubleClick(QTreeWidgetItem* item, LRESULT* result) override;
    void OnItemExpanding(QTreeWidgetItem* item, LRESULT* result) override;
    void OnRightClick(QTreeWidgetItem* item, const QPoint& globalPos, LRESULT* result) override;
    void OnClick(QTreeWidgetItem* item, LRESULT* result, int unused) override;
    bool RouteCommand(UINT id, int code, void* extra, void* handlerInfo) override;
    void OnBeginDrag(QTreeWidgetItem* item, LRESULT* result) override;
    void RefreshGroupDevicesByName(const QString& name) override;
    int GetBaseImageCount() const override { return m_baseImageCount; }
    int GetObjectImageBase() const override { return m_objectImageBase; }
    void ShowPathOnMap(const QString& source, const QString& destination, int end) override;
    void SetSearchTree(QTreeWidget* tree) override;
    void SetSearchMode(bool on) override { m_searchMode = on; }
    bool IsSearchMode() const override { return m_searchMode; }
    void ExecuteCommand(UINT id) override;

    // --- IShellBrowser ---
    QTreeWidget* GetTree() const override { return m_tree; }
    bool LeaveSearch() override;
    bool SelectDeviceItem(const std::string& name) override { return SelectDeviceItemAt(name) != nullptr; }

    // --- the model's side (ObjectBrowserManager) ---
    void Fill();
    void Clear();
    void SetNetworkGuid(const QXGuid2& guid) { m_networkGuid = guid; }
    const QXGuid2& GetNetworkGuid() const { return m_networkGuid; }
    void AddDeviceItem(const char* name, int deviceType, long long itemData);
    QTreeWidgetItem* SelectDeviceItemAt(const std::string& name);
    void RemoveDeviceItem(const char* name);
    void RenameDeviceItem(const std::string& oldName, ConfDeviceInfo* device);
    void RemoveDeviceGroupItem(const char* name);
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
    std::vector<UINT> MenuCommands(QTreeWidgetItem* item);
    // Runs a menu's commands: the test seam replaces the popup with a chooser
    // that answers the command to run (0: none).
    using MenuRunner = std::function<UINT(const std::vector<std::pair<UINT, QString>>& items)>;
    void SetMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }
    const QIcon& ImageIcon(int image) const;
    static long long ItemData(const QTreeWidgetItem* item);
    static int ItemImage(const QTreeWidgetItem* item);

private:
    QTreeWidget* ActiveTree() const;
    QTreeWidgetItem* NewItem(QTreeWidgetItem* parent, const QString& text, int image, long long data,
                             QTreeWidgetItem* after = nullptr);
    bool IsDeviceImage(int image) const { return image >= 0 && image < m_objectImageBase; }
    int ObjectOffset(const QTreeWidgetItem* item) const { return ItemImage(item) - m_objectImageBase; }
    int DeviceTypeOfImage(int image) const;
    QTreeWidgetItem* TopNodeWithData(long long data) const;
    bool ShowSubType(int subType) const;
    void AdjustCount(QTreeWidgetItem* node, int change) const;
    void FillDeviceGroups();
    void BuildImageList();
    // Children of a device (interfaces, ports, ACLs, routing protocols).
    void BuildDeviceChildren(QTreeWidgetItem* device);
    void AddInterfaces(QTreeWidgetItem* device, const GlobalNetworkInfo& model);
    void AddSwitchPorts(QTreeWidgetItem* device, const GlobalNetworkInfo& model);
    void AddConfigNodes(QTreeWidgetItem* device, const GlobalNetworkInfo* model);
    void ShowInPropertyBar(QTreeWidgetItem* item);
    void RunMenu(const std::vector<std::pair<UINT, QString>>& items, const QPoint& globalPos);
    std::vector<std::pair<UINT, QString>> SingleMenu(QTreeWidgetItem* item);
    std::vector<std::pair<UINT, QString>> MultiMenu() const;
    std::map<std::string, int> CollectSelectedDevices() const;
    void RemoveSelectedDevices();
    void ForwardCommand(UINT id);
    void PlacePathEnd(const QString& name, int kind);

    QPointer<QTreeWidget> m_tree;
    QPointer<QTreeWidget> m_searchTree;
    bool m_searchMode = false;
    QPointer<QWidget> m_owner;
    QTreeWidgetItem* m_root = nullptr;
    std::vector<QTreeWidgetItem*> m_topItems;
    QTreeWidgetItem* m_lanRoot = nullptr;
    QTreeWidgetItem* m_wanCloudRoot = nullptr;
    QTreeWidgetItem* m_deviceGroupRoot = nullptr;
    QTreeWidgetItem* m_systemGroupRoot = nullptr;
    QTreeWidgetItem* m_mplsCloudRoot = nullptr;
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
